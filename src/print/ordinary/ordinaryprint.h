#pragma once
// The ordinary CU print: one PDF of the certificates of a range of employee
// records, written over the official pages and opened in the viewer.
#include <string>

#include "print/kit/printfiles.h"

namespace ordinary {

// The program's folder & "\cuo2024-" & the current CU code & ".pdf".
std::string ordinaryOutputPath();

// Prints the employees of the current set from record "Dal record" to "Al
// record" (the texts of the dialog's boxes): the frontespizio page before the
// first employee printed, then for each employee, read once and blanked,
// its sequence of pages. Nothing is written back, and the shared field
// tables are not touched. A range without employees gives a document of one
// blank page.
printkit::PrintRun printOrdinaryCU(const printkit::FrontTable& front, const std::string& from, const std::string& to,
                                   const std::string& outputPath);

}  // namespace ordinary
