#pragma once
// The CU of self-employed payees: two pages per payee of a range of
// self-employed records, one PDF opened in the viewer.
#include <string>

#include "print/kit/pagetable.h"
#include "print/kit/printfiles.h"

namespace ordinary {

struct SelfEmployedPages {
    printkit::Page registry;  // cus124.pdf
    printkit::Page amounts;   // cus824.pdf
};
const SelfEmployedPages& selfEmployedPages();

// The program's folder & "\tresko-" & the current CU code & ".pdf".
std::string selfEmployedOutputPath();

// Prints the payees of the current set from "Dal record" to "Al record":
// each record, read once, cut into entries 1 to 55 of the run's own table
// (NUL-only fields as blanks, every field upper-cased).
printkit::PrintRun printSelfEmployedCU(const printkit::FrontTable& front, const std::string& from,
                                       const std::string& to, const std::string& outputPath);

}  // namespace ordinary
