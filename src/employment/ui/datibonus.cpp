#include "employment/ui/datibonus.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "employment/deductiondays.h"
#include "platform/codec.h"
#include "shell/kit/widgets.h"
#include "store/config.h"
#include "store/state.h"
#include "store/text.h"

namespace employment {
namespace {

constexpr int kHeight = 26;
constexpr int kDaysBox = 3;
// Rows of boxes, each under its label; the sections' titles above them.
constexpr int kRow1 = 104, kRow2 = 164, kBonus1 = 264, kBonus2 = 324, kSubstitute = 384;

QRect at(int x, int y, int chars) { return {x, y, kit::boxWidth(chars), kHeight}; }

std::vector<kit::BoxSpec> bonusBoxes() {
    const QString code = QStringLiteral(" Codice Bonus 1=Riconosciuto, 2=Non riconosciuto o non erogato");
    return {
        {1, "Data inizio", at(16, kRow1, 8), 8, 29, " Data inizio rapporto"},
        {2, "Data fine", at(176, kRow1, 8), 8, 30, " Data fine rapporto"},
        {3, "GG. detrazioni fiscali", at(336, kRow1, 3), 3, 27,
         " Giorni detrazioni fiscali- Clicca sul pulsante a fianco per calcolare i giorni"},
        {4, "GG detrazioni (marittimi)", at(536, kRow1, 3), 3, 216, " Giorni lavoratori Marittimi"},
        {5, "In forza al 31\\12", at(16, kRow2, 1), 1, 31, " Barrare se in forza al 31 Dicembre"},
        {6, "Periodi particolari", at(176, kRow2, 1), 1, 32,
         " Indicare 1 se rapporto ripreso nell'anno - 2 se non opera la verifica delle detrazioni"},
        {15, "Tipo rapporto", at(336, kRow2, 1), 1, 168,
         " Tipo rapporto I=Tempo Indeterminato, D=Tempo Determinato, E=Lavoratore Extra"},
        {7, "Codice Bonus", at(16, kBonus1, 1), 1, kit::second(121), code},
        {8, "Bonus erogato", at(136, kBonus1, 12), 12, kit::second(122), " Importo Bonus erogato"},
        {9, "Bonus non erogato", at(296, kBonus1, 12), 12, kit::second(123), " Importo Bonus NON erogato"},
        {10, "Bonus recuperato", at(456, kBonus1, 12), 12, kit::second(124), " Importo Bonus Recuperato"},
        {16, "Bonus da recuperare", at(616, kBonus1, 12), 12, kit::second(125),
         " Importo Bonus da recuperare entro le operazioni di conguaglio"},
        {11, "Codice Bonus", at(16, kBonus2, 1), 1, kit::second(126), code},
        {12, "Bonus erogato", at(136, kBonus2, 12), 12, kit::second(127), " Importo Bonus erogato"},
        {13, "Bonus non erogato", at(296, kBonus2, 12), 12, kit::second(128), " Importo Bonus NON erogato"},
        {17, "Bonus recuperato", at(456, kBonus2, 12), 12, kit::second(129), " Importo Bonus Recuperato"},
        {18, "Bonus da recuperare", at(616, kBonus2, 12), 12, kit::second(130),
         " Importo Bonus da recuperare oltre le operazioni di conguaglio"},
        {14, "Codice fiscale sostituto", at(16, kSubstitute, 16), 16, kit::second(131), " Codice fiscale sostituto"},
    };
}

kit::Variant bonusKeys() {
    kit::Variant v{kit::BoxEntry::Help, kit::PageKeys::Full};
    v.focusRecosAfterSave = true;
    return v;  // no pad on leaving a box: the save gives each entry its width
}

QLabel* label(QWidget* page, const QString& text, int x, int y) {
    QLabel* l = kit::makeLabel(page, text, QRect());
    l->setGeometry(x, y, l->sizeHint().width(), 20);
    return l;
}

void section(QWidget* page, const QString& title, int top, int height) {
    auto* frame = new QFrame(page);
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(8, top, page->width() - 16, height);
    frame->lower();
    QLabel* l = label(page, title, 16, top + 6);
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    l->adjustSize();
}

}  // namespace

datibonus::datibonus(QWidget* parent)
    : kit::RecordPage(parent, "datibonus", QStringLiteral("CU 2024- Dati rapporto di lavoro \\ Trattamento Integrativo"),
                QSize(800, 450), bonusKeys(), bonusBoxes()) {
    setFont(kit::windowFont());
    for (int i : indices()) {
        QLineEdit* b = box(i);
        label(this, b->accessibleName(), b->x(), b->y() - 21)->setBuddy(b);
    }
    label(this, QStringLiteral("Dipendente"), 16, 18);
    addRecordBox(kit::RecordBox::Reco, "reco", QStringLiteral("Dipendente"), at(110, 14, 4), kit::NumberText::Digits, 3);
    header_ = kit::makeShownText(this, "Text3", {110 + kit::boxWidth(4) + 8, 14, 380, kHeight}, "Dipendente");
    addStepButton("recop", -1, {560, 12, 32, 30});
    addStepButton("recos", 1, {596, 12, 32, 30});
    addSaveButton({690, 8, 40, 40});
    addChainButton("esci", QStringLiteral("Esci"), QStyle::SP_DialogCloseButton, {736, 8, 40, 40});
    QLineEdit* days = box(kDaysBox);
    QToolButton* count = kit::makePictureButton(this, QStringLiteral("Command1"), QStringLiteral("Calcolo giorni detrazioni"),
                                                QStyle::SP_BrowserReload,
                                                {days->geometry().right() + 6, days->y(), kHeight, kHeight});
    connect(count, &QToolButton::clicked, this, &datibonus::countDeductionDays);
    section(this, QStringLiteral("Dati relativi al rapporto di lavoro"), 52, 148);
    section(this, QStringLiteral("Dati relativi al Trattamento Integrativo"), 212, 206);
    kit::colourBoxesAndLabels(this);

    store::setYear();
    openRecords({kit::employeeRecords(), kit::Stepping::RecordBox, kit::StartAt::FirstRecord});
}

void datibonus::recordShown() {
    const store::FieldTable& t = store::shared().fieldTable;
    header_->setText(platform::decode(store::trim(t[2]) + "-" + store::trim(t[3]) + "-" + store::trimLeft(t[1])));
}

void datibonus::countDeductionDays() {
    if (const auto days = employment::countDeductionDays(text(1), text(2))) setText(kDaysBox, *days);
}

}  // namespace employment
