/*
 * A small print dialog: ticks choose the sections, one button prints, the other closes. The
 * constructor builds the widgets first and opens the print data last, refusing the window when
 * there is none. Printing passes the ticks and that data to print770 and closes the dialog only
 * after a successful write.
 */
#include "m770/ui/laser770.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QStatusBar>

#include "shell/kit/widgets.h"

namespace m770 {
namespace {

using kit::px;

// Places in this window are written in twips; px converts each value to pixels.
QRect twips(int left, int top, int width, int height) { return {px(left), px(top), px(width), px(height)}; }

QLabel* decoration(QWidget* parent, const char* text, const QRect& place, double points) {
    QLabel* l = kit::makeLabel(parent, QString::fromLatin1(text), place);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(points);
    f.setBold(true);
    l->setFont(f);
    return l;
}

}  // namespace

laser770::laser770(QWidget* parent)
    : kit::Page(parent, QStringLiteral("laser770"), QStringLiteral("Stampa modello 770/2022"),
                QSize(px(5400), px(5600)), kit::Variant{kit::BoxEntry::Plain, kit::PageKeys::None}, {}) {
    hideStatusBar();
    decoration(contents(), "2024", twips(240, 120, 2400, 720), 27.75);
    decoration(contents(), "Stampa", twips(2760, 360, 2400, 480), 15.75);

    auto* frame = new QFrame(contents());
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(twips(480, 1080, 4440, 2640));
    const char* labels[] = {"Frontespizio", "Quadri ST/SV", "Quadro SX", "Quadro DI"};
    // Counted from 1 so that the index in check_ matches the name, Check(1) to Check(4); only the
    // label array starts at 0. The tops fall at 1320, 1920, 2520 and 3120, and the last box ends
    // at 3540, inside the frame's lower edge at 3720.
    for (int k = 1; k <= 4; ++k) {
        auto* c = new QCheckBox(QString::fromLatin1(labels[k - 1]), contents());
        c->setLayoutDirection(Qt::RightToLeft);  // the label stands left of its box
        c->setGeometry(twips(720, 1080 + 600 * k - 360, 3000, 420));
        kit::setAccessible(c, c->text(), QStringLiteral("Check(%1)").arg(k));
        // Ticked on every opening.
        c->setChecked(true);
        check_[static_cast<size_t>(k)] = c;
    }

    QToolButton* go = kit::makePictureButton(contents(), QStringLiteral("Command1"), QString(), QStyle::SP_FileIcon,
                                             twips(1560, 4080, 855, 855));
    kit::setAccessible(go, QStringLiteral("Stampa"), QStringLiteral("Command1"));
    connect(go, &QToolButton::clicked, this, &laser770::print);
    connect(kit::makePictureButton(contents(), QStringLiteral("Esci"), QStringLiteral("Torna al Menu' principale"),
                                   QStyle::SP_DialogCloseButton, twips(2880, 4080, 855, 855)),
            &QToolButton::clicked, this, &QWidget::close);

    kit::chainTabs(this, {"Check(1)", "Check(2)", "Check(3)", "Check(4)", "Command1", "Esci"});

    start_ = open770Print();
    if (!start_) refuse();
}

void laser770::print() {
    // Empty after a refused opening; without this test the dereference below would have no value
    // to read.
    if (!start_) return;
    Sections s;
    s.frontespizio = check_[1]->isChecked();
    s.rows = check_[2]->isChecked();
    s.quadroSx = check_[3]->isChecked();
    // A print that could not be written has said so; the dialog stays.
    if (print770(*start_, s).written) close();
}

}  // namespace m770
