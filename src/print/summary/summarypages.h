#pragma once
// The pages of the summary CU of employees as tables of the print kit: the
// seven pages of every employee, the two choice pages, and the one page in
// which the provisional certificate differs.
#include <vector>

#include "print/kit/pagetable.h"

namespace summary {

// The summary certificate, or the provisional one: page 1 carries the year
// 2024 and the title "Certificazione Provvisoria" in place of the year 2023.
enum class Variant { Summary, Provisional };

struct SummaryPages {
    printkit::Page page1;             // cus124.pdf, summary
    printkit::Page page1Provisional;  // cus124.pdf, provisional
    printkit::Page page2, page3, page4, page5, page6;
    printkit::Page annotations;       // cus724.pdf
    printkit::Page choice1, choice2;  // cus1024.pdf, cus1124.pdf
};
const SummaryPages& summaryPages();

// The seven pages of an employee, in order.
const std::vector<printkit::PageStep>& employeeSequence(Variant variant);
// The choice pages, after the seven when "Stampa scelte " asks for them.
const std::vector<printkit::PageStep>& choiceSequence();

// The start and end of employment A29 and A30 of the employee in hand become
// 8 blanks when they are "00000000", in memory only, once it is cut and
// before its pages: a date of zeros is none.
void blankZeroDates(store::FieldTable& a);
// Whether the employment has ended: character 4 of A121 is "1", or the end
// date A30 reads above 0.
bool ceased(const printkit::Tables& t);

}  // namespace summary
