#include "m770/commitment770.h"

#include "archive/cuheader.h"
#include "archive/files.h"
#include "archive/frontespizio770.h"
#include "header/commitment.h"
#include "m770/frontespizio.h"
#include "platform/pdfwriter.h"
#include "print/kit/formats.h"
#include "print/kit/printfiles.h"
#include "shell/archives.h"
#include "store/config.h"
#include "store/state.h"
#include "store/text.h"

namespace m770 {
namespace {

constexpr int kTypeSlot = 84;
constexpr int kDateSlot = 86;

// Slot n of the frontespizio as it stands in its record.
std::string slotOf(const std::string& record, int n) {
    const store::Field& f = archive::front770Field(n);
    return store::midFit(record, f.pos, f.width);
}

std::string companyRecord(int n) {
    return archive::readCompanyRecord(archive::currentCode(), n).value_or(store::blanks(archive::kCompanyLength));
}

}  // namespace

std::optional<Commitment770> open770Commitment() {
    store::setYear();
    if (!openDeclarationSet(shell::kNoSetChosen)) return std::nullopt;
    Commitment770 c;
    shell::Boxes& tx = c.tx;
    const std::string record1 = companyRecord(1);
    tx[2] = slotOf(record1, 20);
    tx[4] = slotOf(record1, 3);
    tx[3] = store::trim(slotOf(record1, 5)) + " " + store::trim(slotOf(record1, 6));
    tx[1] = header::commitmentIntermediary(slotOf(record1, 18));
    const std::string record3 = companyRecord(archive::kFront770Record);
    tx[5] = slotOf(record3, kTypeSlot);
    tx[6] = header::commitmentTypeText(tx[5]);
    tx[7] = printkit::slashDate(slotOf(record3, kDateSlot));
    c.outputPath = header::commitmentOutputPath();
    return c;
}

printkit::Page commitment770Page(const shell::Boxes& tx) {
    constexpr double s = header::kCommitmentTextSize;
    auto text = [](double y, const std::string& t) { return printkit::fixedText(1.1, y, s, t); };
    return {"impegno.pdf",
            s,
            {text(4.2, tx[1]), text(5.9, kCommitment770Title), text(6.7, tx[6]), text(5.0, tx[2]), text(9.2, tx[3]),
             text(10.0, tx[4]), text(14.7, tx[7])}};
}

bool print770Commitment(const shell::Boxes& tx, const std::string& outputPath) {
    platform::PdfWriter pdf;
    printkit::beginDocument(pdf, outputPath);
    printkit::Tables none;
    printkit::drawPage(pdf, commitment770Page(tx), none);
    return printkit::finishDocument(pdf);
}

}  // namespace m770
