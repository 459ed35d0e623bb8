#include "m770/ui/Impe77.h"

#include <QGroupBox>
#include <QStatusBar>

#include "header/ui/pagetools.h"
#include "shell/kit/widgets.h"

namespace m770 {
namespace {

using kit::px;

constexpr int kLeft = 30, kRowH = 26, kWidth = 7965;

// Every box only shows; its label stands above it.
std::vector<kit::BoxSpec> boxes() {
    auto b = [](int index, const char* label, int x, int y, int chars) {
        return kit::BoxSpec{index, QString::fromUtf8(label), QRect(x, y, header::boxWidth(chars), kRowH), 0, 0, {},
                            true};
    };
    return {b(1, "Cognome e Nome / Denominazione", kLeft, 56, 49),
            b(2, "Codice Fiscale", kLeft, 110, 16),
            b(3, "Cognome e Nome / Denominazione", kLeft, 208, 49),
            b(4, "Codice Fiscale", kLeft, 262, 16),
            b(5, "Tipo impegno", kLeft, 360, 1),
            b(6, "Descrizione tipo impegno", kLeft + header::boxWidth(1) + 8, 360, 34),
            b(7, "Data dell'impegno", kLeft, 414, 10)};
}

}  // namespace

Impe77::Impe77(QWidget* parent)
    : kit::Page(parent, QStringLiteral("Impe77"), QStringLiteral("Impegno alla presentazione telematica 770/2024"),
                QSize(px(kWidth), px(8400)), kit::Variant{kit::BoxEntry::Plain, kit::PageKeys::Full}, boxes()) {
    header::useBoxFont(*this);
    statusBar()->hide();
    const int width = px(kWidth);
    auto frame = [this, width](const char* title, int top, int height) {
        auto* g = new QGroupBox(QString::fromUtf8(title), this);
        g->setGeometry(10, top, width - 20, height);
        g->lower();
    };
    frame("Dati intermediario", 8, 146);
    frame("Dati contribuente", 160, 146);
    frame("Dati Impegno", 312, 240);
    auto label = [this](const char* text, int y) {
        kit::makeLabel(this, QString::fromUtf8(text), QRect(kLeft, y, 400, 22));
    };
    label("Cognome e Nome / Denominazione", 34);
    label("Codice Fiscale", 88);
    label("Cognome e Nome / Denominazione", 186);
    label("Codice Fiscale", 240);
    label("Tipo impegno", 338);
    label("Data dell'impegno", 392);

    // The three buttons carry pictures only; their names say what they do.
    auto button = [this](const char* name, const char* what, QStyle::StandardPixmap icon, const QRect& place) {
        QToolButton* b = kit::makePictureButton(this, QString::fromLatin1(name), QString(), icon, place);
        kit::setAccessible(b, QString::fromUtf8(what), QString::fromLatin1(name));
        return b;
    };
    QToolButton* date = button("Command2", "Data odierna", QStyle::SP_FileDialogDetailedView,
                               QRect(kLeft + header::boxWidth(10) + 8, 414, 26, 26));
    QToolButton* go = button("Command1", "Stampa", QStyle::SP_FileIcon, QRect(kLeft, 470, 48, 48));
    QToolButton* quit = button("esci", "Esci", QStyle::SP_DialogCloseButton, QRect(kLeft + 64, 470, 48, 48));
    connect(date, &QToolButton::clicked, this, &Impe77::putToday);
    connect(go, &QToolButton::clicked, this, &Impe77::print);
    connect(quit, &QToolButton::clicked, this, &QWidget::close);
    QWidget* order[] = {box(1), box(2), box(4), box(3), box(6), box(7), box(5), quit, go, date};
    for (size_t k = 1; k < std::size(order); ++k) setTabOrder(order[k - 1], order[k]);

    auto loaded = open770Commitment();
    if (!loaded) {
        refused_ = true;
        return;
    }
    commitment_ = std::move(*loaded);
    header::pushBoxes(*this, commitment_.tx);
    box(1)->setFocus(Qt::OtherFocusReason);
}

void Impe77::putToday() { setText(7, header::todayText()); }

void Impe77::print() {
    // Each box as it holds it now: the date button's date, a box the focus
    // passed through trimmed.
    header::pullBoxes(*this, commitment_.tx);
    if (print770Commitment(commitment_.tx, commitment_.outputPath)) close();
}

}  // namespace m770
