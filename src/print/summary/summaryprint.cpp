/*
 * Prints the certificates of a range of employee records into one PDF. printSummaryCU gives the
 * print kit two callbacks, one that cuts a record into field tables and one that draws pages from
 * them, and the provisional print takes the same path with another variant.
 */
#include "print/summary/summaryprint.h"

#include "archive/employee.h"
#include "archive/files.h"
#include "print/kit/pagetable.h"
#include "store/text.h"

namespace summary {

std::string summaryOutputPath() { return printkit::programFolder() + "\\cus2024-" + archive::currentCode() + ".pdf"; }

// "s" and "S" give true; "N", an empty text and "S " give false, since nothing is trimmed here.
bool choicePagesWanted(const std::string& choices) { return store::upper(choices) == "S"; }

printkit::PrintRun printSummaryCU(const printkit::FrontTable& front, const std::string& from, const std::string& to,
                                  const std::string& choices, const std::string& outputPath, Variant variant) {
    const bool withChoices = choicePagesWanted(choices);
    // The drawing callback holds variant and withChoices by reference, so this object must not
    // outlive the call.
    const printkit::PayeePrint employee{[](const std::string& record, printkit::PayeeTables& payee) {
                                            printkit::cutEmployee(record, payee);
                                            // Follows the cut, which would otherwise put the zeros
                                            // back.
                                            blankZeroDates(payee.first);
                                        },
                                        [&](platform::PdfWriter& pdf, const printkit::Tables& tables) {
                                            printkit::drawPages(pdf, employeeSequence(variant), tables);
                                            if (withChoices) printkit::drawPages(pdf, choiceSequence(), tables);
                                        }};
    return printkit::printPayees(front, archive::employeeFile(archive::currentCode(), archive::Spelling::Pages),
                                 archive::kEmployeeLength, printkit::printRange(from, to), outputPath, employee);
}

printkit::PrintRun printProvisionalCU(const printkit::FrontTable& front, const std::string& from, const std::string& to,
                                      const std::string& choices, const std::string& outputPath) {
    return printSummaryCU(front, from, to, choices, outputPath, Variant::Provisional);
}

}  // namespace summary
