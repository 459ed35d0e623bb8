#include "print/ordinary/ordinaryprint.h"

#include "archive/files.h"
#include "print/kit/pagetable.h"
#include "print/ordinary/ordinarypages.h"

namespace ordinary {

std::string ordinaryOutputPath() {
    return printkit::programFolder() + "\\cuo2024-" + archive::currentCode() + ".pdf";
}

printkit::PrintRun printOrdinaryCU(const printkit::FrontTable& front, const std::string& from, const std::string& to,
                                   const std::string& outputPath) {
    bool first = true;
    return printkit::printPayees(
        front, archive::employeeFile(archive::currentCode(), archive::Spelling::Pages), archive::kEmployeeLength,
        printkit::printRange(from, to), outputPath, [&](platform::PdfWriter& pdf, printkit::Tables& tables, int n) {
            if (!printkit::readEmployeeForPrint(n)) return false;
            if (first) printkit::drawPage(pdf, ordinaryPages().frontespizio, tables);
            first = false;
            printkit::drawPages(pdf, employeeSequence(), tables);
            return true;
        });
}

}  // namespace ordinary
