#include "print/ordinary/selfemployedprint.h"

#include "archive/files.h"
#include "archive/selfemployed.h"
#include "store/channels.h"
#include "store/state.h"

namespace ordinary {
namespace {

using printkit::A;
using printkit::addLine;
using printkit::F;
using printkit::Format;
using printkit::formatted;
using printkit::Page;
using printkit::stored;

Page registryPage() {
    constexpr double s = 10;
    Page p{"cus124.pdf", s, {}};
    auto& i = p.items;
    i.push_back(printkit::fixedText(17.0, 2.7, s, "2023"));
    addLine(i, 5.1, s, {{F(3), 5.1}, {F(5), 9.8}, {F(6), 15.5}});
    addLine(i, 5.9, s, {{F(28), 5.1}, {F(29), 11.5}, {F(30), 12.5}, {F(31), 14.0}});
    addLine(i, 6.7, s, {{F(7), 5.1}, {F(8), 9.8}, {F(27), 16.5}, {F(32), 18.2}});
    addLine(i, 7.5, s, {{A(1), 5.1}, {A(2), 9.8}, {A(3), 15.5}});
    i.push_back(stored(5.0, 8.7, s, A(4)));
    i.push_back(formatted(5.8, 8.7, s, A(5), Format::SplitDate, 1, 2));
    addLine(i, 8.7, s, {{A(6), 8.6}, {A(7), 12.9}, {A(8), 15.7}, {A(9), 17.1}, {A(10), 18.5}});
    addLine(i, 9.9, s, {{A(11), 5.1}, {A(12), 15.4}, {A(13), 16.5}});
    addLine(i, 11.1, s, {{A(14), 5.1}, {A(15), 15.5}, {A(16), 16.5}});
    addLine(i, 12.3, s, {{F(9), 5.1}});
    addLine(i, 13.4, s, {{A(17), 5.1}, {A(18), 9.8}});
    addLine(i, 14.6, s, {{A(19), 5.1}, {A(20), 16.5}, {A(21), 18.2}});
    i.push_back(formatted(5.1, 15.9, s, F(26), Format::SplitDate, 2, 1));
    return p;
}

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
    static const SelfEmployedPages pages{registryPage(), amountsPage()};
    return pages;
}

std::string selfEmployedOutputPath() {
    return printkit::programFolder() + "\\tresko-" + archive::currentCode() + ".pdf";
}

bool readSelfEmployedForPrint(int n) {
    store::SharedState& s = store::shared();
    s.currentChannel = store::channel::kPrintFile;
    s.recordNumber = n;
    return archive::readSelfEmployedRecord();
}

printkit::PrintRun printSelfEmployedCU(const printkit::FrontTable& front, const std::string& from,
                                       const std::string& to, const std::string& outputPath) {
    return printkit::printPayees(
        front, archive::selfEmployedFile(archive::currentCode(), archive::Spelling::Pages),
        archive::kSelfEmployedLength, printkit::printRange(from, to), outputPath,
        [](platform::PdfWriter& pdf, printkit::Tables& tables, int n) {
            if (!readSelfEmployedForPrint(n)) return false;
            printkit::drawPage(pdf, selfEmployedPages().registry, tables);
            printkit::drawPage(pdf, selfEmployedPages().amounts, tables);
            return true;
        });
}

}  // namespace ordinary
