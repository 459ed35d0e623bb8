/*
 * Loads the commitment's box texts from the current set and prints them. The load copies slots of
 * a local frontespizio table into the boxes. The print reads no archive, only the texts and path
 * its caller hands over.
 */
#include "m770/commitment770.h"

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

}  // namespace

std::optional<Commitment770> open770Commitment() {
    // The year comes first: opening the set derives the file extension from it, "2024" giving
    // ".024".
    store::setYear();
    if (!openDeclarationSet(shell::kNoSetChosen)) return std::nullopt;
    Commitment770 c;
    shell::Boxes& tx = c.tx;
    // Records 1 and 3 as every reader of the frontespizio takes them: blanks
    // where a record cannot be read or record 3 is not in use.
    FrontTable front{};
    // Cutting two empty records first leaves blanks in the table should the read below fail.
    archive::cutFrontespizio({}, {}, front);
    archive::readFrontespizio(archive::currentCode(), archive::Spelling::Sets, front);
    tx[2] = front[20];
    tx[4] = front[3];
    // With slot 6 blank the name keeps the joining blank at its end.
    tx[3] = store::trim(front[5]) + " " + store::trim(front[6]);
    tx[1] = header::commitmentIntermediary(front[18]);
    tx[5] = front[kTypeSlot];
    tx[6] = header::commitmentTypeText(tx[5]);
    tx[7] = printkit::slashDate(front[kDateSlot]);
    c.outputPath = header::commitmentOutputPath();
    return c;
}

// Box 5, the bare type code, is not printed; box 6 carries its text.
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
