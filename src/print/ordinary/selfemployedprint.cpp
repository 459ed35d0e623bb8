/*
 * Prints self-employed records as two pages each, a registry page from the print kit and an
 * amounts page laid out here. One callback cuts a record into the payee's first table, the other
 * draws both pages from it. The page tables are built once and name entries, not values, so the
 * same set serves every payee.
 */
#include "print/ordinary/selfemployedprint.h"

#include "archive/files.h"
#include "archive/selfemployed.h"

namespace ordinary {
namespace {

using printkit::A;
using printkit::addLine;
using printkit::Page;
using printkit::stored;

// stored and fixedText take x before y, while addLine takes the y of the row first and then an x
// beside each entry: A(22) lands at x 11.4, y 5.1. Moving a row changes one number; moving a
// column means changing its x on each row.
Page amountsPage() {
    constexpr double s = 11;
    Page p{"cus824.pdf", s, {}};
    auto& i = p.items;
    i.push_back(stored(5.1, 1.1, s, A(1)));
    i.push_back(printkit::fixedText(19.0, 1.1, s, "0 1"));
    addLine(i, 3.9, s, {{A(52), 5.0}});
    addLine(i, 5.1, s, {{A(53), 6.3}, {A(54), 8.3}, {A(22), 11.4}, {A(23), 16.4}});
    addLine(i, 6.3, s, {{A(55), 5.0}, {A(24), 6.4}, {A(25), 11.4}, {A(26), 16.4}});
    addLine(i, 7.5, s, {{A(28), 6.4}, {A(29), 11.4}, {A(30), 16.4}});
    addLine(i, 8.7, s, {{A(31), 6.4}, {A(32), 11.4}, {A(33), 16.4}});
    addLine(i, 9.8, s, {{A(34), 6.4}, {A(35), 11.4}, {A(36), 16.4}});
    addLine(i, 10.9, s, {{A(37), 6.4}, {A(38), 11.4}, {A(39), 16.4}});
    addLine(i, 12.1, s, {{A(40), 6.4}, {A(41), 11.4}});
    addLine(i, 13.5, s, {{A(42), 6.4}, {A(43), 11.4}});
    addLine(i, 14.7, s, {{A(44), 6.4}, {A(45), 11.4}, {A(46), 16.0}});
    addLine(i, 15.9, s, {{A(47), 6.4}, {A(48), 11.4}, {A(49), 16.4}});
    return p;
}

}  // namespace

const SelfEmployedPages& selfEmployedPages() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const SelfEmployedPages pages{printkit::summaryFirstPage("2023"), amountsPage()};
    return pages;
}

std::string selfEmployedOutputPath() {
    return printkit::programFolder() + "\\tresko-" + archive::currentCode() + ".pdf";
}

printkit::PrintRun printSelfEmployedCU(const printkit::FrontTable& front, const std::string& from,
                                       const std::string& to, const std::string& outputPath) {
    const printkit::PayeePrint payee{
        [](const std::string& record, printkit::PayeeTables& t) { archive::cutSelfEmployedRecord(record, t.first); },
        [](platform::PdfWriter& pdf, const printkit::Tables& tables) {
            printkit::drawPage(pdf, selfEmployedPages().registry, tables);
            printkit::drawPage(pdf, selfEmployedPages().amounts, tables);
        }};
    return printkit::printPayees(front, archive::selfEmployedFile(archive::currentCode(), archive::Spelling::Pages),
                                 archive::kSelfEmployedLength, printkit::printRange(from, to), outputPath, payee);
}

}  // namespace ordinary
