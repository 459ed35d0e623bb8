/*
 * Builds a page of twenty-eight numbered boxes over the INPS and INAIL blocks of one employee
 * record. socialBoxes ties the boxes to entries through inpsEntry and inailEntry, except box 21,
 * which shows a description derived from the code in box 20. That pair is kept in step from two
 * sides: recordShown looks the description up when a record is shown, and pickQualifica sets both
 * boxes from the chosen row. The constructor lays out the page, colours it and then opens the
 * records, which needs the header to exist.
 */
#include "family/ui/datiprev.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QToolButton>

#include "family/blocks.h"
#include "family/qualifica.h"
#include "platform/codec.h"
#include "shell/kit/picker.h"
#include "shell/kit/widgets.h"
#include "store/state.h"

namespace family {
namespace {

using kit::px;

constexpr int kBoxHeight = 390;
// Month m, counted from 0, has box 8 + m, so the month tables below must keep their twelve items
// in calendar order.
constexpr int kMonthBox = 8;  // boxes 8 to 19: January to December
const char* const kMonths[] = {"Gen", "Feb", "Mar", "Apr", "Mag", "Giu", "Lug", "Ago", "Set", "Ott", "Nov", "Dic"};
// The boxes and the labels above them both take their left edge from here, so they move together.
// The steps are 720 up to November but 840 to December, which is why this is a table and not a
// formula.
constexpr int kMonthLeft[] = {3720, 4440, 5160, 5880, 6600, 7320, 8040, 8760, 9480, 10200, 10920, 11760};

// Takes the layout's larger units and converts them with px, whereas label() further down takes
// pixels as they are. A number moved from one to the other must be converted.
QRect place(int x, int y, int w) { return {px(x), px(y), px(w), px(kBoxHeight)}; }

// Boxes 1 to 19 show the INPS block in order, 20 and 22 to 28 the INAIL block.
int inpsEntry(int box) { return kInpsBlock.first + box - 1; }
// Box 20 is entry 440, and boxes 22 to 28 are entries 441 to 447, the end of the block. Box 21 has
// no entry and must not be passed: the formula would give it 440, the entry of the code.
int inailEntry(int box) { return box == kQualificaCodeBox ? kInailBlock.first : kInailBlock.first + box - 21; }

// The marks take "X" or a blank; the qualifica (box 20) is a code, whose
// "c" and "z" stay in lower case.
constexpr shell::BoxKind kMark = shell::BoxKind::Mark;

// Boxes 1 to 19 run through the whole INPS block without a gap: box 1 is entry 362 and box 19 is
// entry 380. Inserting a box among them would shift the entries of those after it.
std::vector<kit::BoxSpec> socialBoxes() {
    const QString mark = QStringLiteral(" barrare se coperti i contributi");
    const QString amount = QStringLiteral(" Indicare l'importo");
    const QString start = QStringLiteral(" Inizio periodo assicurativo se intervenuto nell'anno");
    const QString end = QStringLiteral(" Fine periodo assicurativo se intervenuto nell'anno");
    // clang-format off
    std::vector<kit::BoxSpec> boxes = {
        {.index = 1, .label = "Matricola azienda", .place = place(1560, 1080, 3360), .width = 12, .field = inpsEntry(1),
         .help = " Indicare la matricola"},
        {.index = 2, .label = "INPS", .place = place(7440, 1080, 360), .width = 1, .field = inpsEntry(2), .help = mark,
         .kind = kMark},
        {.index = 3, .label = "Altro ente", .place = place(10440, 1080, 360), .width = 1, .field = inpsEntry(3),
         .help = mark, .kind = kMark},
        {.index = 4, .label = "Imponibile previd.", .place = place(1560, 1800, 1800), .width = 12,
         .field = inpsEntry(4), .help = amount, .kind = shell::BoxKind::Amount},
        {.index = 5, .label = "Imponibile IVS", .place = place(6360, 1800, 1440), .width = 12, .field = inpsEntry(5),
         .help = amount, .kind = shell::BoxKind::Amount},
        {.index = 6, .label = "Contributi dipendente", .place = place(10560, 1800, 1560), .width = 12,
         .field = inpsEntry(6), .help = amount, .kind = shell::BoxKind::Amount},
        {.index = 7, .label = "Modelli EMENS: tutti", .place = place(1560, 2880, 480), .width = 1,
         .field = inpsEntry(7), .help = " barrare se retribuiti tutti i periodi", .kind = kMark},
    };
    // January (m = 0) becomes box 8 on entry 369 and December (m = 11) box 19 on entry 380. The
    // month's short name goes into the label, since the boxes are otherwise alike.
    for (int m = 0; m < 12; ++m)
        boxes.push_back({.index = kMonthBox + m,
                         .label = QStringLiteral("Escluso il mese %1").arg(QString::fromLatin1(kMonths[m])),
                         .place = place(kMonthLeft[m], 2880, 360), .width = 1, .field = inpsEntry(kMonthBox + m),
                         .help = " barrare se il mese e' escluso", .kind = kMark});
    // Kept as a list of its own because the month boxes are added by the loop above; appended
    // after them, it leaves the specs in box order, 1 to 28.
    const std::vector<kit::BoxSpec> inail = {
        {.index = 20, .label = "Qualifica", .place = place(1560, 4200, 480), .width = 1, .field = inailEntry(20),
         .help = " selezionare la relativa qualifica"},
        // The qualifica's description: shown, never stored, no help of its
        // own; it follows the code loaded or picked, so it takes no typing.
        {.index = 21, .label = "Descrizione qualifica", .place = place(2280, 4200, 4320), .readOnly = true},
        {.index = 22, .label = "PAT", .place = place(9600, 4200, 2040), .width = 11, .field = inailEntry(22),
         .help = " Pat INAIL"},
        {.index = 23, .label = "Data inizio: giorno", .place = place(1560, 4920, 360), .width = 2,
         .field = inailEntry(23), .help = start},
        {.index = 24, .label = "Data inizio: mese", .place = place(1920, 4920, 360), .width = 2,
         .field = inailEntry(24), .help = start},
        {.index = 25, .label = "Data fine: giorno", .place = place(5160, 4920, 360), .width = 2,
         .field = inailEntry(25), .help = end},
        {.index = 26, .label = "Data fine: mese", .place = place(5520, 4920, 360), .width = 2, .field = inailEntry(26),
         .help = end},
        {.index = 27, .label = "Codice comune", .place = place(8160, 4920, 720), .width = 4, .field = inailEntry(27),
         .help = " Comune dove e' stata svolta attivita' tutelata", .save = kit::SaveRule::Upper,
         .name = kit::headed("Codice comune", "Sezione INAIL")},
        {.index = 28, .label = "Pers. viagg.", .place = place(11160, 4920, 480), .width = 1, .field = inailEntry(28),
         .help = " Barrare se appartenente alla categoria Personale Viaggiante", .kind = kMark},
    };
    // clang-format on
    boxes.insert(boxes.end(), inail.begin(), inail.end());
    return boxes;
}

// A free function, so that it can run while the base class is still being constructed. The name is
// read once at that point; a page already open keeps its title if the shared name changes.
QString caption() {
    return QStringLiteral("Dati Previdenziali INPS/INAIL Anno 2024 - Ditta ") +
           platform::decode(store::shared().substituteName);
}

// The width of each month's label over its box, at the page's 12 points.
constexpr int kMonthWidth[] = {33, 29, 31, 28, 34, 27, 29, 31, 27, 26, 32, 26};

// A label in its room, 19 pixels high, in the page's 12 points or in
// `points` where its room is narrower than its text in 12.
QLabel* label(QWidget* page, const QString& text, int x, int y, int width, double points = 0) {
    return kit::makeLabel(page, text, QRect(x, y, width, 19), points);
}

}  // namespace

// The order of the steps matters in two places: the INAIL title gets its own colour after the
// general colouring, and the records are opened last, when the header and the description box that
// recordShown fills are there.
datiprev::datiprev(QWidget* parent)
    : kit::RecordPage(parent, "datiprev", caption(), QSize(px(12330), px(6180)),
                      kit::Variant{kit::BoxEntry::Help, kit::PageKeys::None}, socialBoxes()) {
    setFont(kit::windowFont());
    label(contents(), QStringLiteral("Dipendente"), 8, 24, 94);
    addRecordBox(kit::RecordBox::Reco, "reco", QStringLiteral("Dipendente"), place(1560, 240, 360),
                 kit::NumberText::Digits, 2);
    // Kept in a member because recordShown rewrites it for the record being shown.
    header_ = kit::makeShownText(contents(), "Text3", place(2040, 240, 5520), "Nome dipendente");
    addStepButton("recop", -1, {px(7680), px(240), px(495), px(360)});
    addStepButton("recos", 1, {px(8280), px(240), px(495), px(360)});
    label(contents(), QStringLiteral("Record"), 592, 24, 56);
    addRecordBox(kit::RecordBox::Shown, "Text1", QStringLiteral("Record"), place(9720, 240, 480));
    addRecordBox(kit::RecordBox::Limit, "Text2", QStringLiteral("Ultimo record"), place(10200, 240, 480));
    auto* panel = new QFrame(contents());
    panel->setGeometry(px(10800), px(120), px(1335), px(735));
    // A plain child widget does not paint its background by itself; without this the role set on
    // the next line would not show.
    panel->setAutoFillBackground(true);
    panel->setBackgroundRole(QPalette::Mid);
    // Keeps the panel behind its siblings, as it is only a backdrop for the save and exit buttons
    // added next.
    panel->lower();
    addSaveButton({px(10920), px(240), px(480), px(495)});
    addChainButton("esci", QStringLiteral("Esci"), QStyle::SP_DialogCloseButton,
                   {px(11520), px(240), px(495), px(495)});

    label(contents(), QStringLiteral("Matricola azienda"), 4, 64, 100, 8.5);
    label(contents(), QStringLiteral("INPS"), 448, 72, 37);
    label(contents(), QStringLiteral("Altro ente"), 608, 72, 79);
    label(contents(), QStringLiteral("Imponibile previd."), 4, 112, 100, 8.5);
    label(contents(), QStringLiteral("Imponibile IVS"), 328, 112, 96, 10);
    label(contents(), QStringLiteral("Contributi dipendente"), 523, 112, 181);
    label(contents(), QStringLiteral("Tutti"), 104, 168, 35);
    label(contents(), QStringLiteral("Modelli EMENS"), 16, 184, 88, 8.5);
    // The label's left edge is the box's own, converted in the same way; its width comes from
    // kMonthWidth, as the names differ in length.
    for (int m = 0; m < 12; ++m)
        label(contents(), QString::fromLatin1(kMonths[m]), px(kMonthLeft[m]), 168, kMonthWidth[m]);
    label(contents(), QStringLiteral("Esclusi i mesi"), 144, 200, 104, 11.5);

    // This frame is not lowered, so the title is created after it and lies on top. Its bottom
    // edge, 3480 + 495 = 3975, stays above the first row of INAIL boxes at 4200, so it covers none
    // of them.
    auto* section = new QFrame(contents());
    section->setFrameShape(QFrame::Box);
    section->setGeometry(0, px(3480), width(), px(495));
    QLabel* inail = kit::makeLabel(contents(), QStringLiteral("Sezione INAIL"), QRect(16, 240, 117, 18));
    QFont bold = kit::windowFont(11.25);
    bold.setBold(true);
    inail->setFont(bold);

    label(contents(), QStringLiteral("Qualifica"), 16, 280, 71);
    // The name "Command2" is also the one listed in the tab chain below, right after box 21;
    // rename both together.
    QToolButton* pick =
        kit::makePictureButton(contents(), QStringLiteral("Command2"), QStringLiteral("Pagina avanti"),
                               QStyle::SP_FileDialogContentsView, {px(6720), px(4200), px(495), px(375)});
    // Its tooltip is a page button's: assistive technology knows it by the
    // box it fills.
    pick->setAccessibleName(kit::lensName(boxLabel(kQualificaCodeBox)));
    connect(pick, &QToolButton::clicked, this, &datiprev::pickQualifica);
    label(contents(), QStringLiteral("PAT"), 584, 280, 29);
    label(contents(), QStringLiteral("Data inizio"), 16, 328, 85);
    label(contents(), QStringLiteral("Data fine"), 272, 328, 72, 11.5);
    label(contents(), QStringLiteral("Codice comune"), 395, 320, 149);
    label(contents(), QStringLiteral("Pers. viagg."), 672, 320, 72, 9);
    kit::colourBoxesAndLabels(this);
    // The palette is read and changed after colourBoxesAndLabels, which would otherwise recolour
    // this title with the other labels. Starting from the label's present palette changes the text
    // colour alone.
    QPalette teal = inail->palette();
    teal.setColor(QPalette::WindowText, QColor(0, 128, 128));
    inail->setPalette(teal);
    // clang-format off
    kit::chainTabs(this, {"reco", "Text3", "recop", "recos", "conferma", "esci", 1, 2, 3, 4, 5, 6, 7,
                          8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, "Command2",
                          22, 23, 24, 25, 26, 27, 28});
    // clang-format on

    openRecords({kit::employeeRecords(), kit::Stepping::RecordBox, kit::StartAt::CurrentEmployee});
}

// Refreshes what the boxes' own entries do not supply: the header line and the description in box
// 21.
void datiprev::recordShown() {
    header_->setText(platform::decode(employeeHeader()));
    // The description of the code loaded, so that none is left from another
    // employee.
    setText(kQualificaTextBox, qualificaDescription(store::shared().fieldTable[kInailBlock.first]));
}

// Fills the list, lets the user pick, and copies the choice into the boxes. Picking "c Ricoverati"
// puts "c" in box 20 and "Ricoverati" in box 21.
void datiprev::pickQualifica() {
    // The picker is given the page but no rows: it works from the shared pick list, so the rows
    // must be put there before it opens.
    fillQualificaPickList();
    const auto q = chosenQualifica(kit::pickFromList(this));
    // After a cancel both boxes keep their texts, so code and description still belong together.
    if (!q) return;
    // The two boxes are set as a pair. Box 21 is read-only and has no entry, so the code in box 20
    // is the part of the choice that belongs to the record.
    setText(kQualificaCodeBox, q->code);
    setText(kQualificaTextBox, q->description);
}

}  // namespace family
