/*
 * Shows the commitment data of a chosen set in read-only boxes and prints it as a PDF over a
 * template page. Choosing a set loads `view_` and pushes its texts into the boxes; printing draws
 * from `view_` itself, not from the boxes. The box and frame layouts are free functions with a
 * `lift`, which moves the contents up by that many pixels, and both must be given the same lift to
 * stay aligned.
 */
#include "header/ui/impecu.h"

#include <QGroupBox>

#include "archive/files.h"
#include "platform/pdfwriter.h"
#include "shell/chooser.h"
#include "shell/kit/formpage.h"
#include "shell/kit/widgets.h"
#include "store/config.h"

namespace header {
namespace {

using kit::px;

constexpr int kLeft = 30, kRowH = 26, kWidth = 7965;
constexpr const char* kTaxpayer = "Dati contribuente";
constexpr const char* kIntermediary = "Dati intermediario";

}  // namespace

std::vector<kit::BoxSpec> commitmentBoxes(int lift) {
    // The name and code of either party are known by its frame's title.
    auto b = [lift](int index, const char* label, int x, int y, int chars, const char* frame = nullptr) {
        // The caption given here is not the visible one: the labels above the boxes are made with
        // the frames. Without a frame title the name stays empty.
        return kit::BoxSpec{
            .index = index,
            .label = QString::fromUtf8(label),
            .place = QRect(x, y - lift, kit::boxWidth(chars), kRowH),
            .readOnly = true,
            .name = frame ? kit::headed(QString::fromUtf8(label), QString::fromUtf8(frame)) : QString()};
    };
    return {b(3, "Cognome e Nome / Denominazione", kLeft, 90, 49, kTaxpayer),
            b(4, "Codice Fiscale", kLeft, 144, 16, kTaxpayer),
            b(1, "Cognome e Nome / Denominazione", kLeft, 246, 45, kIntermediary),
            b(2, "Codice Fiscale", kLeft, 300, 16, kIntermediary),
            b(5, "Tipo impegno", kLeft, 400, 1),
            b(6, "Descrizione tipo impegno", kLeft + kit::boxWidth(1) + 8, 400, 34),
            b(7, "Data dell'impegno", kLeft, 454, 10)};
}

// Only the first frame keeps its top, at 8, and gives up `lift` in height; the others move up
// whole. The gaps so stay at 10 pixels: the first ends at 184 - lift, the second starts at 194 -
// lift.
void addCommitmentFrames(kit::Page& page, int width, int lift) {
    auto frame = [&](const char* title, int top, int height) {
        auto* g = new QGroupBox(QString::fromUtf8(title), page.contents());
        g->setGeometry(10, top, width - 20, height);
        // Puts the frame beneath its siblings, so that it does not cover boxes already standing in
        // the same area.
        g->lower();
    };
    frame(kTaxpayer, 8, 176 - lift);
    frame(kIntermediary, 194 - lift, 146);
    frame("Dati Impegno", 350 - lift, 214);
    // Labels are 22 pixels high and stand 22 above their box, as 68 for the box at 90; moving a
    // box means moving its label too.
    auto label = [&](const char* name, const char* text, int y) {
        kit::makeLabel(page.contents(), QString::fromUtf8(text), QRect(kLeft, y - lift, 400, 22))
            ->setObjectName(QString::fromLatin1(name));
    };
    label("Label4", "Cognome e Nome / Denominazione", 68);
    label("Label1", "Codice Fiscale", 122);
    label("Label2", "Cognome e Nome / Denominazione", 224);
    label("Label3", "Codice Fiscale", 278);
    label("Label5", "Tipo impegno", 378);
    label("Label6", "Data dell'impegno", 432);
}

ImpeCU::ImpeCU(QWidget* parent)
    : kit::Page(parent, QStringLiteral("ImpeCU"), QStringLiteral("Impegno alla presentazione telematica tresko"),
                QSize(px(kWidth), px(9225)), kit::Variant{kit::BoxEntry::Plain, kit::PageKeys::Full},
                commitmentBoxes()) {
    const int width = px(kWidth);
    addCommitmentFrames(*this, width);
    kit::makeLabel(contents(), QStringLiteral("Codice CU"), QRect(kLeft, 36, 110, 22))
        ->setObjectName(QStringLiteral("Label7"));

    connect(kit::makePictureButton(contents(), QStringLiteral("Command10"), QStringLiteral("Cerca CU"),
                                   QStyle::SP_FileDialogContentsView, QRect(kLeft + 110, 33, 28, 28)),
            &QToolButton::clicked, this, &ImpeCU::chooseArchiveSet);
    connect(kit::makePictureButton(contents(), QStringLiteral("Command1"), QStringLiteral("Stampa"),
                                   QStyle::SP_FileIcon, QRect(kLeft, 500, 48, 48)),
            &QToolButton::clicked, this, &ImpeCU::print);
    connect(kit::makePictureButton(contents(), QStringLiteral("esci"), QStringLiteral("Esci"),
                                   QStyle::SP_DialogCloseButton, QRect(width - kLeft - 48, 500, 48, 48)),
            &QToolButton::clicked, this, &QWidget::close);

    kit::chainTabs(this, {"Command10", 3, 4, 1, 2, 5, 6, 7, "Command1", "esci"});

    // The boxes stay empty until a set is chosen.
    store::readDataDrive();
    store::setYear();
    // Set once at opening, after the drive and the year; choosing another set later leaves the
    // path as it is.
    outputPath_ = commitmentOutputPath();
}

void ImpeCU::chooseArchiveSet() {
    if (!kit::chooseCu(this)) return;
    // The boxes change only when the load succeeds, while the current-code file is written after
    // any confirmed choice.
    if (loadCommitmentView(view_)) kit::pushBoxes(*this, view_.tx);
    archive::writeCurrentCodeFile();
}

void ImpeCU::print() {
    platform::PdfWriter pdf;
    pdf.SetPageView(0);
    pdf.BeginDoc(outputPath_);
    pdf.SetFont("CourierNew", 8, 1, 0);
    pdf.SetScale(3, 1.0);
    pdf.BeginPage(0);
    // The template goes onto the page before the texts, so that they are drawn over it.
    pdf.ImportPage(commitmentTemplatePath(), 1, 0, 0, 0, 0);
    // Replaces the size 8 set above before the first text is drawn.
    pdf.SetFont("CourierNew", kCommitmentTextSize, 1, 0);
    pdf.SetColorText("Black");
    // The texts as loaded, blanks kept, whatever entering a box trimmed.
    for (const PlacedText& t : commitmentTexts(view_)) pdf.DrawText(t.xCm, t.yCm, t.text, 1);
    pdf.EndPage();
    // A failed write has been told by the writer; the window stays for another try.
    if (!pdf.EndDoc()) return;
    // Reached only once the document has been completed; the window then closes after a single
    // print.
    pdf.OpenDoc();
    close();
}

}  // namespace header
