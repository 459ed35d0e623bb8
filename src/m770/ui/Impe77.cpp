#include "m770/ui/Impe77.h"

#include <QLineEdit>
#include <QStatusBar>

#include "header/ui/impecu.h"
#include "shell/kit/formpage.h"
#include "shell/kit/widgets.h"

namespace m770 {
namespace {

using kit::px;

constexpr int kLeft = 30, kWidth = 7965;
// The window has no CU code row: its frames stand that much higher.
constexpr int kLift = header::kCodeRow;

}  // namespace

Impe77::Impe77(QWidget* parent)
    : kit::Page(parent, QStringLiteral("Impe77"), QStringLiteral("Impegno alla presentazione telematica 770/2024"),
                QSize(px(kWidth), px(8400)), kit::Variant{kit::BoxEntry::Plain, kit::PageKeys::Full},
                header::commitmentBoxes(kLift)) {
    hideStatusBar();
    header::addCommitmentFrames(*this, px(kWidth), kLift);

    // The three buttons carry pictures only; their names say what they do.
    auto button = [this](const char* name, const char* what, QStyle::StandardPixmap icon, const QRect& place) {
        QToolButton* b = kit::makePictureButton(contents(), QString::fromLatin1(name), QString(), icon, place);
        kit::setAccessible(b, QString::fromUtf8(what), QString::fromLatin1(name));
        return b;
    };
    const QRect date = box(7)->geometry();
    QToolButton* today = button("Command2", "Data odierna", QStyle::SP_FileDialogDetailedView,
                                QRect(date.right() + 8, date.top(), 26, 26));
    QToolButton* go = button("Command1", "Stampa", QStyle::SP_FileIcon, QRect(kLeft, 500 - kLift, 48, 48));
    QToolButton* quit = button("esci", "Esci", QStyle::SP_DialogCloseButton, QRect(kLeft + 64, 500 - kLift, 48, 48));
    connect(today, &QToolButton::clicked, this, &Impe77::putToday);
    connect(go, &QToolButton::clicked, this, &Impe77::print);
    connect(quit, &QToolButton::clicked, this, &QWidget::close);
    // The order this dialog is given.
    kit::chainTabs(this, {1, 2, 4, 3, 6, 7, 5, "esci", "Command1", "Command2"});

    auto loaded = open770Commitment();
    if (!loaded) {
        refuse();
        return;
    }
    commitment_ = std::move(*loaded);
    kit::pushBoxes(*this, commitment_.tx);
    box(1)->setFocus(Qt::OtherFocusReason);
}

void Impe77::putToday() { setText(7, kit::todayText()); }

void Impe77::print() {
    // Each box as it holds it now: the date button's date, a box the focus
    // passed through trimmed.
    kit::pullBoxes(*this, commitment_.tx);
    if (print770Commitment(commitment_.tx, commitment_.outputPath)) close();
}

}  // namespace m770
