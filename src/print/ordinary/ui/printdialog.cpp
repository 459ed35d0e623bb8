#include "print/ordinary/ui/printdialog.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/messages.h"
#include "print/ordinary/ordinaryprint.h"
#include "print/ordinary/selfemployedprint.h"
#include "shell/kit/widgets.h"
#include "store/config.h"
#include "store/text.h"

namespace ordinary {
namespace {

using kit::px;

constexpr int kWidthTwips = 8415;
constexpr int kFrameLeft = 840, kFrameTop = 5400;

QRect twips(int left, int top, int width, int height) { return {px(left), px(top), px(width), px(height)}; }

// A box of the range frame, in twips from the frame's corner.
QRect inFrame(int left, int top, int width, int height) {
    return twips(kFrameLeft + left, kFrameTop + top, width, height);
}

kit::BoxSpec rangeBox(int index, const char* label, int top, const char* help) {
    return {index, QString::fromUtf8(label), inFrame(4320, top, 1695, 405), 0, 0, QString::fromUtf8(help)};
}

kit::BoxSpec nameBox() { return {0, QStringLiteral("Sostituto"), twips(840, 4920, 6495, 405), 0, 0, {}}; }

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

CuPrintDialog::CuPrintDialog(QWidget* parent, const Form& form, std::vector<kit::BoxSpec> boxes)
    : kit::Page(parent, QString::fromLatin1(form.name), QString(), QSize(px(kWidthTwips), px(form.heightTwips)),
                kit::Variant{kit::BoxEntry::Help, kit::PageKeys::Full}, std::move(boxes)) {
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    label(this, "CERTIFICAZIONE", twips(120, 120, 3855, 495), 21.75, true, "grey");
    label(this, "UNICA", twips(120, 600, 1575, 495), 21.75, true, "black");
    label(this, "2024", twips(1800, 600, 1095, 495), 21.75, true, "lightgrey");
    label(this, form.heading, twips(1080, 3840, 6855, 615), 21.75, false, "darkblue");

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(twips(kFrameLeft, kFrameTop, 6495, form.frameHeightTwips));
    frame->lower();
    label(this, "Dal record", inFrame(240, 480, 1755, 405), 14.25, false, "darkblue");
    label(this, "Al record", inFrame(240, 1200, 1755, 525), 14.25, false, "darkblue");
    label(this, "Data rilascio", inFrame(240, 1920, 1755, 525), 14.25, false, "darkblue");
    if (form.typology) label(this, "Tipologia", inFrame(240, 2640, 2475, 645), 14.25, false, "darkblue");

    // The print button has no tooltip of its own; its name says what it does.
    QToolButton* go = kit::makePictureButton(this, QStringLiteral("Command1"), QString(), QStyle::SP_FileIcon,
                                             twips(7440, form.printTopTwips, 855, 855));
    kit::setAccessible(go, QStringLiteral("Stampa"), QStringLiteral("Command1"));
    connect(go, &QToolButton::clicked, this, &CuPrintDialog::print);
    connect(kit::makePictureButton(this, QStringLiteral("Esci"), QStringLiteral("Torna al Menu' principale"),
                                   QStyle::SP_DialogCloseButton, twips(7440, form.printTopTwips + 1080, 855, 855)),
            &QToolButton::clicked, this, &QWidget::close);
}

void CuPrintDialog::showStart() {
    setText(0, start_.name);
    setText(1, "1");
    setText(2, store::digits(start_.lastRecord));
    setText(3, start_.releaseDate);
    // The user starts from the range.
    box(1)->setFocus(Qt::OtherFocusReason);
}

void CuPrintDialog::print() {
    if (runPrint(text(1), text(2))) close();
}

bool CuPrintDialog::eventFilter(QObject* watched, QEvent* event) {
    // Up in the name box goes to the first range box, as everywhere above it.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Up &&
        watched == box(0)) {
        box(1)->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return kit::Page::eventFilter(watched, event);
}

stordn::stordn(QWidget* parent)
    : CuPrintDialog(parent, Form{"stordn", "Stampa Certificazione Ordinaria", 8385, 2535, 6000, false},
                    {nameBox(), rangeBox(1, "Dal record", 480, " Digitare n.record del 1^ dipendente "),
                     rangeBox(2, "Al record", 1200, " N.record finale dipendenti"),
                     rangeBox(3, "Data rilascio", 1920, " Data rilascio ggmmaaaa")}) {
    store::setYear();
    start_ = printkit::startPrintDialog(printkit::Payees::Employees);
    if (start_.kind == "2") platform::notice("Certificazione incoerente : e' di lavoro autonomo");
    outputPath_ = ordinaryOutputPath();
    showStart();
}

bool stordn::runPrint(const std::string& from, const std::string& to) {
    return printOrdinaryCU(start_.front, from, to, outputPath_).written;
}

stlau::stlau(QWidget* parent)
    : CuPrintDialog(parent, Form{"stlau", "Stampa Certificazione Autonomi", 9105, 3255, 6720, true},
                    {nameBox(), rangeBox(1, "Dal record", 480, " Digitare n.record del 1^ percipiente "),
                     rangeBox(2, "Al record", 1200, " N.record finale dipendenti"),
                     rangeBox(3, "Data rilascio", 1920, " Data rilascio ggmmaaaa"),
                     rangeBox(4, "Tipologia", 2640, " 0 = Modello Sintetico    1 = Modello Ordinario")}) {
    start_ = printkit::startPrintDialog(printkit::Payees::SelfEmployed);
    if (start_.kind == "1") platform::notice("Certificazione incoerente : e' di lavoro dipendente");
    outputPath_ = selfEmployedOutputPath();
    showStart();
    setText(4, "0");
}

bool stlau::runPrint(const std::string& from, const std::string& to) {
    return printSelfEmployedCU(start_.front, from, to, outputPath_).written;
}

}  // namespace ordinary
