/*
 * Builds the window the CU prints share and carries a click on its print button to the run of the
 * derived dialog. The box functions describe the input boxes; the constructor passes them to
 * kit::Page, then adds the title, the frame, the labels and the two buttons. After construction
 * loadStart has to fill start_ before showStart copies it into the boxes. From then on print()
 * checks the set again, calls runPrint and closes the dialog only on success.
 */
#include "print/kit/ui/printdialog.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>

#include "archive/files.h"
#include "platform/messages.h"
#include "shell/archives.h"
#include "shell/kit/widgets.h"
#include "store/text.h"

namespace printkit {
namespace {

using kit::px;

constexpr int kWidthTwips = 8415;
constexpr int kFrameLeft = 840, kFrameTop = 5400;

QRect twips(int left, int top, int width, int height) { return {px(left), px(top), px(width), px(height)}; }

// A place in the range frame, in twips from the frame's corner.
QRect inFrame(int left, int top, int width, int height) {
    return twips(kFrameLeft + left, kFrameTop + top, width, height);
}

QLabel* label(QWidget* parent, const char* text, const QRect& place, double points, bool bold, const char* colour) {
    QLabel* l = kit::makeLabel(parent, QString::fromUtf8(text), place);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(points);
    f.setBold(bold);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(QLatin1String(colour)));
    return l;
}

}  // namespace

// Only the row varies: the column is 4320 twips from the frame's corner, so a top of 480 lands at
// 5160, 5880 on the page.
kit::BoxSpec rangeBox(int index, const char* label, int top, const char* help) {
    return {.index = index,
            .label = QString::fromUtf8(label),
            .place = inFrame(4320, top, 1695, 405),
            .help = QString::fromUtf8(help)};
}

// Shown only, as the release date: the certificates print the name and the
// date of the frontespizio, so the boxes take no typing.
kit::BoxSpec nameBox() {
    return {.index = 0, .label = QStringLiteral("Sostituto"), .place = twips(840, 4920, 6495, 405), .readOnly = true};
}

std::vector<kit::BoxSpec> dialogBoxes(const char* payee, std::vector<kit::BoxSpec> fourth) {
    // Kept in a local because rangeBox takes a bare pointer; it copies the text into a QString
    // before returning, so the string may end with this function.
    const std::string first = std::string(" Digitare n.record del 1^ ") + payee + " ";
    std::vector<kit::BoxSpec> boxes = {nameBox(), rangeBox(1, "Dal record", 480, first.c_str()),
                                       rangeBox(2, "Al record", 1200, " N.record finale dipendenti"),
                                       rangeBox(3, "Data rilascio", 1920, " Data rilascio ggmmaaaa")};
    // back() is the release date only until `fourth` is appended, so this stays ahead of the loop.
    boxes.back().readOnly = true;
    for (kit::BoxSpec& b : fourth) boxes.push_back(std::move(b));
    return boxes;
}

void CuPrintDialog::showEvent(QShowEvent* event) {
    kit::Page::showEvent(event);
    kit::centreOnScreen(this);
}

CuPrintDialog::CuPrintDialog(QWidget* parent, const Form& form, std::vector<kit::BoxSpec> boxes,
                             const kit::TabOrder& tabs)
    : kit::Page(parent, QString::fromLatin1(form.name), QString(), QSize(px(kWidthTwips), px(form.heightTwips)),
                kit::Variant{kit::BoxEntry::Help, kit::PageKeys::Full}, std::move(boxes)) {
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    setAccessibleName(QString::fromUtf8(form.spokenName ? form.spokenName : form.heading));
    // The title's lines in the sizes in which each fits its place.
    label(contents(), "CERTIFICAZIONE", twips(120, 120, 3855, 495), 20.25, true, "grey");
    label(contents(), "UNICA", twips(120, 600, 1575, 495), 21.75, true, "black");
    label(contents(), form.year, twips(1800, 600, form.yearWidthTwips, 495), 19.75, true, "lightgrey");
    label(contents(), form.heading, twips(1080, 3840, 6855, 615), form.headingPoints, false, "darkblue");

    auto* frame = new QFrame(contents());
    frame->setFrameShape(QFrame::Box);
    // The height comes from the form because a fourth row ends at 2640 + 645 = 3285 twips, and the
    // frame has to reach past that to enclose it.
    frame->setGeometry(twips(kFrameLeft, kFrameTop, 6495, form.frameHeightTwips));
    // Puts the frame beneath its siblings, so it cannot cover the boxes that lie inside its
    // rectangle.
    frame->lower();
    label(contents(), "Dal record", inFrame(240, 480, 1755, 405), 14.25, false, "darkblue");
    label(contents(), "Al record", inFrame(240, 1200, 1755, 525), 14.25, false, "darkblue");
    label(contents(), "Data rilascio", inFrame(240, 1920, 1755, 525), 13.75, false, "darkblue");
    // This is the label alone; the row's box arrives through `boxes`, so a form that names a
    // fourth row has to supply both.
    if (form.fourth) label(contents(), form.fourth, inFrame(240, 2640, 2475, 645), 14.25, false, "darkblue");

    // The print button has no tooltip of its own; its name says what it does.
    QToolButton* go = kit::makePictureButton(contents(), QStringLiteral("Command1"), QString(), QStyle::SP_FileIcon,
                                             twips(7440, form.printTopTwips, 855, 855));
    kit::setAccessible(go, QStringLiteral("Stampa"), QStringLiteral("Command1"));
    connect(go, &QToolButton::clicked, this, &CuPrintDialog::print);
    connect(kit::makePictureButton(contents(), QStringLiteral("Esci"), QStringLiteral("Torna al Menu' principale"),
                                   QStyle::SP_DialogCloseButton, twips(7440, form.printTopTwips + 1080, 855, 855)),
            &QToolButton::clicked, this, &QWidget::close);
    // Comes last, since the tab order includes the two buttons and they must exist by now.
    kit::chainTabs(this, tabs);
}

void CuPrintDialog::showStart() {
    setText(0, start_.name);
    setText(1, "1");
    // The range starts as 1 to the record limit, so printing without typing asks for every record
    // up to it.
    setText(2, store::digits(start_.lastRecord));
    setText(3, start_.releaseDate);
    // The user starts from the range.
    box(1)->setFocus(Qt::OtherFocusReason);
}

bool CuPrintDialog::loadStart(Payees payees) {
    start_ = startPrintDialog(payees);
    // Asked after the read, because startPrintDialog reads the drive and the current-code file
    // again; start_ is filled even when the answer is no.
    if (archive::archiveSetChosen()) return true;
    platform::notice(shell::kNoSetChosen);
    refuse();
    return false;
}

void CuPrintDialog::print() {
    // The set may have gone since the dialog opened.
    if (!archive::archiveSetChosen()) {
        platform::notice(shell::kNoSetChosen);
        return;
    }
    // A run that returns false leaves the dialog open, so the user can try again from it.
    if (runPrint()) close();
}

bool CuPrintDialog::eventFilter(QObject* watched, QEvent* event) {
    // Up in the name box goes to the first range box, as everywhere above it.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Up && watched == box(0)) {
        box(1)->setFocus(Qt::OtherFocusReason);
        // Returning true ends the event here, so kit::Page's own filter does not handle the same
        // key as well.
        return true;
    }
    return kit::Page::eventFilter(watched, event);
}

}  // namespace printkit
