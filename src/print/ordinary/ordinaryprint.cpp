/*
 * Turns a range of employee records into one PDF by handing printPayees two callbacks. The first
 * cuts a record into the payee's tables and blanks its zero entries; the second draws the pages
 * from those tables. The loop over the records is left to printPayees.
 */
#include "print/ordinary/ordinaryprint.h"

#include "archive/files.h"
#include "print/kit/pagetable.h"
#include "print/ordinary/ordinarypages.h"

namespace ordinary {

std::string ordinaryOutputPath() { return printkit::programFolder() + "\\cuo2024-" + archive::currentCode() + ".pdf"; }

printkit::PrintRun printOrdinaryCU(const printkit::FrontTable& front, const std::string& from, const std::string& to,
                                   const std::string& outputPath) {
    // Captured by reference, so the flag keeps its state from one employee to the next and the
    // frontespizio is drawn only once. It is a local of this function, so the callbacks must not
    // be kept after it returns.
    bool first = true;
    const printkit::PayeePrint employee{[](const std::string& record, printkit::PayeeTables& payee) {
                                            printkit::cutEmployee(record, payee);
                                            blankZeroEntries(payee.first);
                                        },
                                        [&first](platform::PdfWriter& pdf, const printkit::Tables& tables) {
                                            if (first) printkit::drawPage(pdf, ordinaryPages().frontespizio, tables);
                                            first = false;
                                            printkit::drawPages(pdf, employeeSequence(), tables);
                                        }};
    return printkit::printPayees(front, archive::employeeFile(archive::currentCode(), archive::Spelling::Pages),
                                 archive::kEmployeeLength, printkit::printRange(from, to), outputPath, employee);
}

}  // namespace ordinary
