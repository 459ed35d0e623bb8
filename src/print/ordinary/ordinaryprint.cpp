#include "print/ordinary/ordinaryprint.h"

#include "archive/files.h"
#include "platform/pdfwriter.h"
#include "print/kit/pagetable.h"
#include "print/ordinary/ordinarypages.h"
#include "store/state.h"

namespace ordinary {

std::string ordinaryOutputPath() {
    return printkit::programFolder() + "\\cuo2024-" + archive::currentCode() + ".pdf";
}

PrintRun printOrdinaryCU(const printkit::FrontTable& front, const std::string& from, const std::string& to,
                         const std::string& outputPath) {
    store::SharedState& s = store::shared();
    printkit::Tables tables{&front, &s.fieldTable, &s.secondFieldTable};
    platform::PdfWriter pdf;
    printkit::beginDocument(pdf, outputPath);
    PrintRun run;
    const std::string employees = archive::employeeFile(archive::currentCode(), archive::Spelling::Pages);
    printkit::forEachPrintable(employees, archive::kEmployeeLength, printkit::printRange(from, to), [&](int n) {
        if (!printkit::readEmployeeForPrint(n)) return;
        if (run.employees++ == 0) printkit::drawPage(pdf, ordinaryPages().frontespizio, tables);
        printkit::drawPages(pdf, employeeSequence(), tables);
    });
    run.written = printkit::finishDocument(pdf);
    return run;
}

}  // namespace ordinary
