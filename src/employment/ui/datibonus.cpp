/*
 * Builds a page that edits one employee record at a time through eighteen numbered boxes.
 * bonusBoxes describes the boxes and bonusKeys the key behaviour; both go to the base class before
 * the constructor's body adds the header, buttons and frames and, as its last step, opens the
 * records. recordShown refreshes the header from the shared field table, while the count button
 * runs countDeductionDays, which reads boxes 1 and 2 and writes box 3. The box numbers tie these
 * parts together: the specs, the bonus rows, the tab chain and the count all use them.
 */
#include "employment/ui/datibonus.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

#include "employment/deductiondays.h"
#include "platform/codec.h"
#include "shell/kit/widgets.h"
#include "store/config.h"
#include "store/state.h"
#include "store/text.h"

namespace employment {
namespace {

constexpr int kHeight = 26;
// Must stay equal to the .index of the days box in bonusBoxes: the count button is placed beside
// this box and its result goes into it.
constexpr int kDaysBox = 3;
// Rows of boxes, each under its label; the sections' titles above them.
constexpr int kRow1 = 104, kRow2 = 164, kBonus1 = 264, kBonus2 = 324, kSubstitute = 384;

// The width on screen follows from a number of characters. The specs give that number twice, here
// and as .width, so a box made longer needs both changed: box 8 has 12 in each.
QRect at(int x, int y, int chars) { return {x, y, kit::boxWidth(chars), kHeight}; }

// The boxes of the two bonus rows, which repeat their labels.
constexpr int kBonusRows[2][5] = {{7, 8, 9, 10, 16}, {11, 12, 13, 17, 18}};

// The index is the box's number on the page, not its place in the list: 15, 16, 17 and 18 stand
// among lower numbers, in the row where they are shown. The field is the entry the box is tied to,
// and the two are unrelated: box 3 has entry 27, box 4 entry 216.
std::vector<kit::BoxSpec> bonusBoxes() {
    // Shared by boxes 7 and 11, the code boxes of the two bonus rows, so that their help texts
    // cannot drift apart.
    const QString code = QStringLiteral(" Codice Bonus 1=Riconosciuto, 2=Non riconosciuto o non erogato");
    // clang-format off
    std::vector<kit::BoxSpec> boxes = {
        {.index = 1, .label = "Data inizio", .place = at(16, kRow1, 8), .caption = {16, 83, 85, 20}, .width = 8, .field = 29,
         .help = " Data inizio rapporto", .kind = shell::BoxKind::Date},
        {.index = 2, .label = "Data fine", .place = at(176, kRow1, 8), .caption = {176, 83, 74, 20}, .width = 8, .field = 30,
         .help = " Data fine rapporto", .kind = shell::BoxKind::Date},
        {.index = 3, .label = "GG. detrazioni fiscali", .place = at(336, kRow1, 3), .caption = {336, 83, 166, 20}, .width = 3, .field = 27,
         .help = " Giorni detrazioni fiscali- Clicca sul pulsante a fianco per calcolare i giorni"},
        {.index = 4, .label = "GG detrazioni (marittimi)", .place = at(536, kRow1, 3), .caption = {536, 83, 201, 20}, .width = 3, .field = 216,
         .help = " Giorni lavoratori Marittimi"},
        {.index = 5, .label = "In forza al 31\\12", .place = at(16, kRow2, 1), .caption = {16, 143, 131, 20}, .width = 1, .field = 31,
         .help = " Barrare se in forza al 31 Dicembre", .kind = shell::BoxKind::Mark},
        {.index = 6, .label = "Periodi particolari", .place = at(176, kRow2, 1), .caption = {176, 143, 141, 20}, .width = 1, .field = 32,
         .help = " Indicare 1 se rapporto ripreso nell'anno - 2 se non opera la verifica delle detrazioni"},
        {.index = 15, .label = "Tipo rapporto", .place = at(336, kRow2, 1), .caption = {336, 143, 108, 20}, .width = 1, .field = 168,
         .help = " Tipo rapporto I=Tempo Indeterminato, D=Tempo Determinato, E=Lavoratore Extra"},
        {.index = 7, .label = "Codice Bonus", .place = at(16, kBonus1, 1), .caption = {16, 243, 109, 20}, .width = 1, .field = kit::second(121),
         .help = code},
        {.index = 8, .label = "Bonus erogato", .place = at(136, kBonus1, 12), .caption = {136, 243, 117, 20}, .width = 12, .field = kit::second(122),
         .help = " Importo Bonus erogato", .kind = shell::BoxKind::Amount},
        {.index = 9, .label = "Bonus non erogato", .place = at(296, kBonus1, 12), .caption = {296, 243, 152, 20}, .width = 12,
         .field = kit::second(123), .help = " Importo Bonus NON erogato", .kind = shell::BoxKind::Amount},
        {.index = 10, .label = "Bonus recuperato", .place = at(456, kBonus1, 12), .caption = {456, 243, 142, 20}, .width = 12,
         .field = kit::second(124), .help = " Importo Bonus Recuperato", .kind = shell::BoxKind::Amount},
        {.index = 16, .label = "Bonus da recuperare", .place = at(616, kBonus1, 12), .caption = {616, 243, 167, 20}, .width = 12,
         .field = kit::second(125), .help = " Importo Bonus da recuperare entro le operazioni di conguaglio", .kind = shell::BoxKind::Amount},
        {.index = 11, .label = "Codice Bonus", .place = at(16, kBonus2, 1), .caption = {16, 303, 109, 20}, .width = 1, .field = kit::second(126),
         .help = code},
        {.index = 12, .label = "Bonus erogato", .place = at(136, kBonus2, 12), .caption = {136, 303, 117, 20}, .width = 12, .field = kit::second(127),
         .help = " Importo Bonus erogato", .kind = shell::BoxKind::Amount},
        {.index = 13, .label = "Bonus non erogato", .place = at(296, kBonus2, 12), .caption = {296, 303, 152, 20}, .width = 12,
         .field = kit::second(128), .help = " Importo Bonus NON erogato", .kind = shell::BoxKind::Amount},
        {.index = 17, .label = "Bonus recuperato", .place = at(456, kBonus2, 12), .caption = {456, 303, 142, 20}, .width = 12,
         .field = kit::second(129), .help = " Importo Bonus Recuperato", .kind = shell::BoxKind::Amount},
        {.index = 18, .label = "Bonus da recuperare", .place = at(616, kBonus2, 12), .caption = {616, 303, 167, 20}, .width = 12,
         .field = kit::second(130), .help = " Importo Bonus da recuperare oltre le operazioni di conguaglio", .kind = shell::BoxKind::Amount},
        {.index = 14, .label = "Codice fiscale sostituto", .place = at(16, kSubstitute, 16), .caption = {16, 363, 186, 20}, .width = 16,
         .field = kit::second(131), .help = " Codice fiscale sostituto", .save = kit::SaveRule::Upper},
    };
    // clang-format on
    // Assistive technology knows each box of a bonus row by its row too.
    for (kit::BoxSpec& b : boxes)
        for (int row = 1; row <= 2; ++row)
            if (std::ranges::count(kBonusRows[row - 1], b.index)) b.name = kit::inRow(b.label, row);
    // By now the ten boxes listed in kBonusRows have a name of their own: boxes 8 and 12 share the
    // label "Bonus erogato", but one is named with row 1 and the other with row 2. Boxes 1 to 6,
    // 14 and 15 are in neither row and get no name here.
    return boxes;
}

// focusRecosAfterSave goes with the button "recos", which the constructor adds with a step of 1;
// keep the flag and that button together.
kit::Variant bonusKeys() {
    kit::Variant v{kit::BoxEntry::Help, kit::PageKeys::Full};
    v.focusRecosAfterSave = true;
    return v;  // no pad on leaving a box: the save gives each entry its width
}

// A framed section, its title (in bold, `titleWidth` wide) at its top left.
void section(QWidget* page, const QString& title, int titleWidth, int top, int height) {
    auto* frame = new QFrame(page);
    frame->setFrameShape(QFrame::Box);
    // The width is read from the page at this moment, so the page must have its size before a
    // section is added. A page 800 wide gives a frame of 784, with 8 pixels left free on both
    // sides.
    frame->setGeometry(8, top, page->width() - 16, height);
    // The boxes exist before the frame does, and a newer sibling lies on top. Without this the
    // frame would cover them and take their mouse clicks.
    frame->lower();
    QLabel* l = kit::makeLabel(page, title, QRect(16, top + 6, titleWidth, 19));
    // Works on a copy of the label's font, so that family and size stay and the weight alone
    // changes.
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
}

}  // namespace

// The base class receives the box specs first, so box(kDaysBox) can be used in the body. The
// header must be made before the records are opened, since recordShown writes to it.
datibonus::datibonus(QWidget* parent)
    : kit::RecordPage(parent, "datibonus",
                      QStringLiteral("CU 2024- Dati rapporto di lavoro \\ Trattamento Integrativo"), QSize(800, 450),
                      bonusKeys(), bonusBoxes()) {
    setFont(kit::windowFont());
    kit::makeLabel(contents(), QStringLiteral("Dipendente"), QRect(16, 18, 94, 20));
    addRecordBox(kit::RecordBox::Reco, "reco", QStringLiteral("Dipendente"), at(110, 14, 4), kit::NumberText::Digits,
                 3);
    // Starts 8 pixels to the right of the record box, which itself begins at 110 and is four
    // characters wide.
    header_ =
        kit::makeShownText(contents(), "Text3", {110 + kit::boxWidth(4) + 8, 14, 380, kHeight}, "Nome dipendente");
    addStepButton("recop", -1, {560, 12, 32, 30});
    addStepButton("recos", 1, {596, 12, 32, 30});
    addSaveButton({690, 8, 40, 40});
    addChainButton("esci", QStringLiteral("Esci"), QStyle::SP_DialogCloseButton, {736, 8, 40, 40});
    QLineEdit* days = box(kDaysBox);
    // Placed from the geometry of box 3, so the button follows if that box moves or widens.
    // QRect::right() is the last pixel inside the box, so adding 6 leaves a gap of 5 pixels.
    QToolButton* count =
        kit::makePictureButton(contents(), QStringLiteral("Command1"), QStringLiteral("Calcolo giorni detrazioni"),
                               QStyle::SP_BrowserReload, {days->geometry().right() + 6, days->y(), kHeight, kHeight});
    connect(count, &QToolButton::clicked, this, &datibonus::countDeductionDays);
    // The frames must enclose their rows. This one runs from 52 to 200 and the second row of boxes
    // ends at 164 + 26 = 190; the next runs from 212 to 418 and its last row ends at 384 + 26 =
    // 410.
    section(contents(), QStringLiteral("Dati relativi al rapporto di lavoro"), 298, 52, 148);
    section(contents(), QStringLiteral("Dati relativi al Trattamento Integrativo"), 352, 212, 206);
    kit::colourBoxesAndLabels(this);
    // clang-format off
    kit::chainTabs(this, {"reco", "Text3", "recop", "recos", "conferma", "esci", 1, 2, 3, "Command1",
                          4, 5, 6, 15, 7, 8, 9, 10, 16, 11, 12, 13, 17, 18, 14});
    // clang-format on

    store::setYear();
    openRecords({kit::employeeRecords(), kit::Stepping::RecordBox, kit::StartAt::FirstRecord});
}

// Joins entries 2, 3 and 1 with hyphens and decodes the joined bytes once for display. Entry 1
// loses its leading blanks but keeps trailing ones, which fall at the end of the header.
void datibonus::recordShown() {
    const store::FieldTable& t = store::shared().fieldTable;
    header_->setText(platform::decode(store::trim(t[2]) + "-" + store::trim(t[3]) + "-" + store::trimLeft(t[1])));
}

// This member hides the free function of the same name, so the call below needs its namespace;
// unqualified, it would find this method, which takes no arguments, and not compile. The income
// year is left to the default, kIncomeYear.
void datibonus::countDeductionDays() {
    // A date that is no day leaves the days as they were; the beep says so.
    if (const auto days = employment::countDeductionDays(text(1), text(2))) {
        // The condition asks whether there is a result, not whether it is above zero: an end in an
        // earlier year gives a count of 0, which is written to the box like any other.
        setText(kDaysBox, *days);
    } else {
        kit::beep();
    }
}

}  // namespace employment
