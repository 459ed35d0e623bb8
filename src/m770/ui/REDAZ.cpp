/*
 * Builds the preparation window from two tables: one ties each box to a slot of the page's table,
 * the other says which boxes stand side by side and under which caption. The layout is worked out
 * before the base window is constructed, because the window's size and its boxes both come from
 * it. Combos, buttons and tab order are then attached to the finished boxes. The declaration set
 * is opened last, and the page is loaded only when that succeeds. Box exits and saving hand the
 * page's own routines to the helpers of the base class.
 */
#include "m770/ui/REDAZ.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QToolButton>

#include "m770/ui/pagelayout.h"
#include "platform/messages.h"
#include "shell/kit/widgets.h"

namespace m770 {
namespace {

// Widths in pixels of a combo, of a picture button and of the year panel. The rows of the layout
// reserve kCombo or kPicture plus 6 beside a box, and the constructor places the control with the
// same constant, so changing the value here keeps both in step.
constexpr int kCombo = 300, kPicture = 28, kPanel = 110;

// Help texts shared by several boxes of one section; boxes with a text of their own give it in the
// table.
constexpr const char* kCompiled = " X = compilato";
constexpr const char* kSeparate = " Gestione separata";
constexpr const char* kSignature = " Firma della dichiarazione";
constexpr const char* kIntermediary = " Dati Intermediario";
constexpr const char* kConformity = " Visto di conformita'";

// The marks take "X" or a blank (the codes beside them keep what is typed);
// the fiscal codes are kept in capitals.
constexpr shell::BoxKind kMark = shell::BoxKind::Mark;
constexpr kit::SaveRule kUpper = kit::SaveRule::Upper;

// Each box an entry of the page's table, at its slot's width; in the order
// the window shows them, section by section.
std::vector<kit::BoxSpec> boxTable() {
    // clang-format off
    return {
        {.index = 29, .label = "Quadri comp. DI", .field = kit::ofPage(109), .help = kCompiled, .kind = kMark},
        {.index = 1, .label = "Quadri comp. ST", .field = kit::ofPage(68), .help = kCompiled, .kind = kMark},
        {.index = 2, .label = "Quadri comp. SV", .field = kit::ofPage(69), .help = kCompiled, .kind = kMark},
        {.index = 3, .label = "Quadri comp. SX", .field = kit::ofPage(70), .help = kCompiled, .kind = kMark},
        {.index = 4, .label = "Quadri comp. Dip.", .field = kit::ofPage(72), .help = kCompiled, .kind = kMark},
        {.index = 5, .label = "Quadri comp. Auton.", .field = kit::ofPage(73), .help = kCompiled, .kind = kMark},
        {.index = 6, .label = "Tipologia Invio", .field = kit::ofPage(98),
         .help = " Tipologia Invio : 1=unico invio , 2=piu' flussi"},
        {.index = 7, .label = "Attestazione", .field = kit::ofPage(76), .help = " Attestazione esecuzione controlli"},
        {.index = 8, .label = "Casi di non trasmissione ST/SV", .field = kit::ofPage(101),
         .help = " Non trasmissione "},
        {.index = 9, .label = "Situazioni particolari", .field = kit::ofPage(77), .help = " Casi particolari previsti"},
        {.index = 10, .label = "Cod.Fisc.Altro intermediario", .field = kit::ofPage(74), .help = kSeparate, .save = kUpper},
        {.index = 11, .label = "Dipend.", .field = kit::ofPage(99), .help = kSeparate, .kind = kMark},
        {.index = 12, .label = "Autonomo", .field = kit::ofPage(100), .help = kSeparate, .kind = kMark},
        {.index = 13, .label = "Cod.Fisc.Altro intermediario, seconda riga", .field = kit::ofPage(105),
         .help = kSeparate, .save = kUpper},
        {.index = 14, .label = "Dipend., seconda riga", .field = kit::ofPage(106), .help = kSeparate, .kind = kMark},
        {.index = 15, .label = "Autonomo, seconda riga", .field = kit::ofPage(107), .help = kSeparate, .kind = kMark},
        {.index = 28, .label = "Incaricato in gestione separata", .field = kit::ofPage(71), .help = kSeparate, .kind = kMark},
        {.index = 16, .label = "Tip.   Soggetto", .field = kit::ofPage(78), .help = kSignature},
        {.index = 17, .label = "Codice Fiscale", .field = kit::ofPage(79), .help = kSignature, .save = kUpper},
        {.index = 18, .label = "Tipo secondo soggetto", .field = kit::ofPage(80), .help = kSignature},
        {.index = 19, .label = "Codice Fiscale secondo soggetto", .field = kit::ofPage(81), .help = kSignature, .save = kUpper},
        {.index = 20, .label = "Tipo terzo soggetto", .field = kit::ofPage(82), .help = kSignature},
        {.index = 21, .label = "Codice Fiscale terzo soggetto", .field = kit::ofPage(83), .help = kSignature, .save = kUpper},
        {.index = 22, .label = "CodIce Fiscale", .field = kit::ofPage(108), .help = kIntermediary, .save = kUpper},
        {.index = 23, .label = "Tipo", .field = kit::ofPage(84), .help = kIntermediary},
        {.index = 24, .label = "Ricezione Avviso Telematico Autom.", .field = kit::ofPage(85), .help = kIntermediary, .kind = kMark},
        {.index = 25, .label = "Data dell'Impegno", .field = kit::ofPage(86), .help = kIntermediary, .kind = shell::BoxKind::Date},
        {.index = 26, .label = "Codice Fiscale del professionista", .field = kit::ofPage(103), .help = kConformity, .save = kUpper},
        {.index = 27, .label = "Firma", .field = kit::ofPage(104), .help = kConformity, .kind = kMark},
    };
    // clang-format on
}

// Laid out on the first call and kept for the life of the program, so the references handed out
// stay valid and every window shares one layout. A row with a title and no boxes heads a section.
// Where a caption repeats, the table holds the distinct name and "shown" the short one: box 18 is
// "Tipo secondo soggetto" but shows "Tip.   Soggetto", like box 16. Each box of the table has its
// place in these rows, so a new box needs an entry in both.
const Layout& pageLayout() {
    // clang-format off
    static const Layout l = layOut(
        boxTable(),
        {
            {{}, "REDAZIONE DELLA DICHIARAZIONE"},
            {{{.box = 29, .shown = "Quadri comp.   DI", .labelWidth = 113}, {.box = 1, .shown = "ST", .labelWidth = 23},
              {.box = 2, .shown = "SV", .labelWidth = 24}, {.box = 3, .shown = "SX", .labelWidth = 24},
              {.box = 4, .shown = "Dip.", .labelWidth = 32}, {.box = 5, .shown = "Auton.", .labelWidth = 47}}},
            {{{.box = 6, .labelWidth = 95}, {.box = 7, .labelWidth = 83}, {.box = 8, .labelWidth = 193},
              {.box = 9, .labelWidth = 131}}},
            {{}, "GESTIONE SEPARATA"},
            {{{.box = 10, .labelWidth = 174}, {.box = 11, .labelWidth = 55}, {.box = 12, .labelWidth = 70}}},
            {{{.box = 13, .shown = "Cod.Fisc.Altro intermediario", .labelWidth = 174},
              {.box = 14, .shown = "Dipend.", .labelWidth = 55}, {.box = 15, .shown = "Autonomo", .labelWidth = 70}}},
            {{{.box = 28, .labelWidth = 194}}},
            {{}, "FIRMA DELLA DICHIARAZIONE"},
            {{{.box = 16, .beside = kCombo + 6, .labelWidth = 95}, {.box = 17, .labelWidth = 93}}},
            {{{.box = 18, .beside = kCombo + 6, .shown = "Tip.   Soggetto", .labelWidth = 95},
              {.box = 19, .shown = "Codice Fiscale", .labelWidth = 93}}},
            {{{.box = 20, .beside = kCombo + 6, .shown = "Tip.   Soggetto", .labelWidth = 95},
              {.box = 21, .shown = "Codice Fiscale", .labelWidth = 93}}},
            {{}, "IMPEGNO ALLA PRESENTAZIONE"},
            {{{.box = 22, .labelWidth = 93}, {.box = 23, .beside = kCombo + 6, .labelWidth = 33},
              {.box = 24, .labelWidth = 223}}},
            {{{.box = 25, .beside = kPicture + 6, .labelWidth = 118}}},
            {{}, "VISTO DI CONFORMITA'"},
            {{{.box = 26, .labelWidth = 202}, {.box = 27, .labelWidth = 41}}},
        });
    // clang-format on
    return l;
}

}  // namespace

// Taken from the layout the window itself uses, so the two cannot differ.
const std::vector<kit::BoxSpec>& preparationBoxes() { return pageLayout().boxes; }

// The size and the boxes are passed to the base class from the same layout object. The window is
// made kPanel wider than the rows need.
REDAZ::REDAZ(QWidget* parent)
    : FormPage(parent, QStringLiteral("REDAZ"), QStringLiteral("Mod. 770/2023 - Redazione-Firma-Impegno"),
               pageLayout().size + QSize(kPanel, 0),
               kit::Variant{kit::BoxEntry::Help, kit::PageKeys::EscapeUp, -1, true}, pageLayout().boxes) {
    putLabels(*this, pageLayout());
    // Each combo is placed relative to the box its declaration names, so the boxes must exist
    // already; the base constructor was given them.
    for (const ComboDecl& c : preparationCombos()) addCombo(*this, c, beside(*this, c.box, kCombo));
    // The object names given to the buttons are the ones the tab chain below lists, so renaming a
    // control means changing it there too. The button stands in the room the layout reserved
    // beside box 25.
    QToolButton* today =
        addPicture(*this, "Command2", "", QStyle::SP_FileDialogInfoView, beside(*this, 25, kPicture), "Data odierna");
    connect(today, &QToolButton::clicked, this, &REDAZ::putToday);

    // The decorative panel of the year, at the bottom left.
    auto* panel = new QFrame(contents());
    panel->setFrameShape(QFrame::StyledPanel);
    // Measured from the window's lower edge, so the panel moves down when the layout grows: with a
    // height of 600 its top is at 506 and its bottom at 566.
    panel->setGeometry(14, height() - 24 - 70, kPanel, 60);
    kit::makeLabel(panel, QStringLiteral("/2024"), QRect(8, 4, kPanel - 16, 24));
    kit::makeLabel(panel, QStringLiteral("Anno 2023"), QRect(8, 30, kPanel - 16, 24));

    // The bar is divided into three places, counted from 0, and each call gives its own place and
    // the total. A fourth button would mean changing the total in all three calls.
    QToolButton* first = addPicture(*this, "Command1", "Pagina 1", QStyle::SP_ArrowLeft, barPlace(*this, 0, 3));
    addSaveButton(barPlace(*this, 1, 3));
    QToolButton* quit = addPicture(*this, "Command3", "", QStyle::SP_DialogCloseButton, barPlace(*this, 2, 3), "Esci");
    // Both close the page and leave the company file open for the pages beneath.
    connect(first, &QToolButton::clicked, this, &REDAZ::close);
    connect(quit, &QToolButton::clicked, this, &REDAZ::close);
    // clang-format off
    kit::chainTabs(this, {29, 1, 2, 3, 4, 5,
                          6, 7, 8, 9,
                          10, 11, 12,
                          13, 14, 15,
                          28,
                          16, "Combo1", 17,
                          18, "Combo2", 19,
                          20, "Combo3", 21,
                          22, 23, "Combo4", 24,
                          25, "Command2",
                          26, 27,
                          "Command1", "conferma", "Command3"});
    // clang-format on

    if (!openDeclarationSet()) {
        // The widgets all stand by now, but the load is skipped, so a refused window never gets
        // any page data.
        refuse();
        return;
    }
    // Comes last because the load needs the opened set, and its values need the boxes to be shown
    // in.
    open(loadPreparationPage);
}

// The page's rule decides whether the exit is accepted. The list names the box being left as the
// only one to show again; a rule that also changed another box would need that box listed here.
bool REDAZ::checkBox(int index) { return leaveWith(leavePreparationBox, index, {index}); }

// Only the choice of routine belongs to this class; the steps around the save are the base
// class's.
void REDAZ::save() { saveWith(savePreparationPage); }

// Changes box 25 alone, the one tied to slot 86; nothing is written here, so the date reaches the
// file only through a save.
void REDAZ::putToday() { setText(25, kit::todayText()); }

}  // namespace m770
