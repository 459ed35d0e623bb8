#pragma once
// The summary CU of employees and the provisional CU: one PDF of the
// certificates of a range of employee records, written over the official
// pages and opened in the viewer.
#include <string>

#include "print/kit/printfiles.h"
#include "print/summary/summarypages.h"

namespace summary {

// The program's folder & "\cus2024-" & the current CU code & ".pdf", the file
// of both prints: either replaces the other's.
std::string summaryOutputPath();

// Whether "Stampa scelte " asks for the choice pages: "S", upper-cased, and
// nothing more.
bool choicePagesWanted(const std::string& choices);

// Prints the employees of the current set from record "Dal record" to "Al
// record" (the texts of the dialog's boxes): the seven pages of each, then
// the choice pages when `choices` asks for them, each employee read once.
// Nothing is written back, and the shared field tables are not touched. A
// range without employees gives a document of one blank page.
printkit::PrintRun printSummaryCU(const printkit::FrontTable& front, const std::string& from, const std::string& to,
                                  const std::string& choices, const std::string& outputPath,
                                  Variant variant = Variant::Summary);
// The same print with the provisional page 1.
printkit::PrintRun printProvisionalCU(const printkit::FrontTable& front, const std::string& from, const std::string& to,
                                      const std::string& choices, const std::string& outputPath);

}  // namespace summary
