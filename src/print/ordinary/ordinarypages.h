#pragma once
// The pages of the ordinary CU as tables of the print kit: the frontespizio
// and quadro CT pages of the withholding agent, then the employee's pages 3
// to 13 with the module copies of page 6, and the order in which they come.
#include <vector>

#include "print/kit/pagetable.h"

namespace ordinary {

struct OrdinaryPages {
    printkit::Page frontespizio;  // cuo124.pdf, once per run
    printkit::Page quadroCt;      // cuo224.pdf, before each employee when F16 is "X"
    printkit::Page page3, page4, page5;
    printkit::Page page6[3];  // module 1, then the copies for modules 2 and 3
    printkit::Page page7, page8, page9, page10, page11, page12, page13;
};
const OrdinaryPages& ordinaryPages();

// Before each printed employee: the quadro CT page when F16, upper-cased, is
// "X", then the employee's pages; page 6 again for module 2 when B110 is
// above 0 and for module 3 when B117 is.
const std::vector<printkit::PageStep>& employeeSequence();

// The zero blanking of the employee in hand, in memory only, once it is cut
// and before its pages, which draw the blanked entries: A29 and A30 become 8
// blanks when they read 0; the entries 33 to 48, 55 to 292 and 448 to 464
// become one blank when they read 0, but for the codes A63, A68, A111, A116
// and A121, which the pages draw as cut.
void blankZeroEntries(store::FieldTable& a);
// What the blanking counts as 0: an empty text, or one made only of digits,
// signs, points and commas whose numeric value is 0 ("0", "0.00", "0,00",
// "-0"); a text with a comma and no point reads the comma as its decimal
// point ("0,50" is printed). A mark, a letter code or a fiscal code is never
// blanked.
bool readsZero(const std::string& entry);

}  // namespace ordinary
