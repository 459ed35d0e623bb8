/*
 * Builds the page for the substitute's own data, with seventeen boxes tied to slots of the page
 * record, and opens the pages that follow it. The constructor places lists, search buttons and
 * large buttons around the boxes of a layout worked out once, then loads the record if a
 * declaration set is open. From there the boxes and page_ are kept in step: pull() before a
 * function works on the record, push() after it changed it. The description of the legal nature
 * stands outside the box table and is set separately.
 */
#include "m770/ui/sosti770.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "m770/ui/pagelayout.h"
#include "platform/codec.h"
#include "platform/messages.h"
#include "shell/kit/widgets.h"
#include "shell/kit/windows.h"

namespace m770 {
namespace {

// Pixel widths of what stands right of a box; rows() keeps the same widths free, so a change here
// moves both together.
constexpr int kCombo = 200, kWideCombo = 330, kPicture = 28, kCarica = 300;

// Each box an entry of the page's table, at its slot's width; the fiscal
// codes and the province kept in capitals.
std::vector<kit::BoxSpec> boxTable() {
    // clang-format off
    return {
        {.index = 1, .label = "Tipo dichiarazione", .field = kit::ofPage(50), .help = " Tipo dichiarazione"},
        {.index = 2, .label = "Eventi eccezionali", .field = kit::ofPage(87), .help = " Eventi eccezionali"},
        {.index = 3, .label = "Eventi eccez. quadri ST\\SV", .field = kit::ofPage(91),
         .help = " Eventi eccezionali Quadri ST/SV"},
        {.index = 4, .label = "Cognome\\ Denominazione", .field = kit::ofPage(5),
         .help = " Cognome/Denominazione 24 caratteri"},
        {.index = 5, .label = "Nome", .field = kit::ofPage(6), .help = " Nome 24 caratteri"},
        {.index = 6, .label = "Codice fiscale", .field = kit::ofPage(3), .help = " Codice fiscale", .save = kit::SaveRule::Upper},
        {.index = 7, .label = "Comune di nascita", .field = kit::ofPage(51), .help = " Comune di nascita 24 caratteri"},
        {.index = 8, .label = "Provincia", .field = kit::ofPage(52), .help = " Sigla Provincia", .save = kit::SaveRule::Upper},
        {.index = 9, .label = "Data di nascita", .field = kit::ofPage(53), .help = " Data di nascita", .kind = shell::BoxKind::Date},
        {.index = 10, .label = "Sesso", .field = kit::ofPage(54), .help = " Sesso"},
        {.index = 11, .label = "Telefono", .field = kit::ofPage(7), .help = " Recapito telefonico"},
        {.index = 12, .label = "Posta elettronica", .field = kit::ofPage(8), .help = " Indirizzo di posta elettronica"},
        {.index = 13, .label = "Codice attività", .field = kit::ofPage(27),
         .help = " Codice attivita' (seleziona codice)"},
        {.index = 14, .label = "Stato società", .field = kit::ofPage(55), .help = " Stato societa'"},
        {.index = 15, .label = "Natura giuridica", .field = kit::ofPage(56), .help = " Natura giuridica"},
        {.index = 16, .label = "Codice fiscale sostituto op.str.", .field = kit::ofPage(90),
         .help = " Codice fiscale Sostituto per operazioni straordinarie", .save = kit::SaveRule::Upper},
        {.index = 17, .label = "Situazione", .field = kit::ofPage(57), .help = " Situazione Societa'"},
    };
    // clang-format on
}

// The room beside a box must match what the constructor puts there. Box 15 keeps 300 + 28 + 12 =
// 340 pixels: a gap of 6, the description, another gap of 6 and the search button. Only box 17 has
// room for a wide list.
const std::vector<Row>& rows() {
    // clang-format off
    static const std::vector<Row> r = {
        {{{.box = 1, .beside = kCombo + 6, .labelWidth = 117}, {.box = 2, .labelWidth = 116},
          {.box = 3, .labelWidth = 168}}},
        {{{.box = 4, .labelWidth = 167}, {.box = 5, .labelWidth = 43}, {.box = 6, .labelWidth = 91}}},
        {{{.box = 7, .labelWidth = 120}, {.box = 8, .labelWidth = 62}, {.box = 9, .labelWidth = 98},
          {.box = 10, .beside = kCombo + 6, .labelWidth = 43}}},
        {{{.box = 11, .labelWidth = 58}, {.box = 12, .labelWidth = 109},
          {.box = 13, .beside = kPicture + 6, .labelWidth = 95}}},
        {{{.box = 14, .beside = kCombo + 6, .labelWidth = 86},
          {.box = 15, .beside = kCarica + kPicture + 12, .labelWidth = 104}}},
        {{{.box = 17, .beside = kWideCombo + 6, .labelWidth = 71}, {.box = 16, .labelWidth = 188}}},
    };
    // clang-format on
    return r;
}

const Layout& pageLayout() {
    static const Layout l = layOut(boxTable(), rows());
    return l;
}

}  // namespace

const std::vector<kit::BoxSpec>& substituteBoxes() { return pageLayout().boxes; }

// The 60 pixels added to the layout's height make room for the row of large buttons, which the
// layout knows nothing of.
sosti770::sosti770(QWidget* parent)
    : FormPage(parent, QStringLiteral("sosti770"), QStringLiteral("Frontespizio Mod. 770/2024 - Dati sostituto"),
               pageLayout().size + QSize(0, 60), kit::Variant{kit::BoxEntry::Help, kit::PageKeys::EscapeUp, -1, true},
               pageLayout().boxes) {
    putLabels(*this, pageLayout());
    std::vector<QComboBox*> combos;
    // A keep of 20 gives a list 200 pixels wide, 21 one of 330; a declaration that goes over 20
    // therefore needs a row with kWideCombo kept free.
    for (const ComboDecl& c : substituteCombos())
        combos.push_back(addCombo(*this, c, beside(*this, c.box, c.keep > 20 ? kWideCombo : kCombo)));
    // The first list is taken by position, so substituteCombos() must keep the declaration type as
    // its first entry.
    combos[0]->setEditText(QString::fromLatin1(kDeclarationTypeShown));

    // Created before the search button for the legal nature, which is placed 6 pixels right of it.
    carica_ = kit::makeShownText(contents(), "carica", beside(*this, 15, kCarica), "Descrizione natura giuridica");
    QToolButton* ateco = addPicture(*this, "Command1", "Cerca codice attivita'", QStyle::SP_FileDialogContentsView,
                                    beside(*this, 13, kPicture));
    QToolButton* natura = addPicture(*this, "Command2", "Cerca natura giuridica", QStyle::SP_FileDialogContentsView,
                                     QRect(carica_->geometry().right() + 7, carica_->y(), kPicture, kPicture));
    connect(ateco, &QToolButton::clicked, this, &sosti770::pickAteco);
    connect(natura, &QToolButton::clicked, this, &sosti770::pickNaturaGiuridica);

    // The four large buttons under the boxes, left to right.
    const int y = pageLayout().size.height() - 24 - 40 - 16 - 10;
    // With six rows the layout is 346 high, so y is 256: the buttons run from 256 to 300, between
    // the last row, which ends at 230, and the bottom bar, which starts at 332 on a page 406 high.
    // A step of 190 leaves 10 pixels between buttons 180 wide.
    auto big = [this, y](int n, const char* name, const char* caption) {
        return kit::makeButton(contents(), QString::fromLatin1(name), QString::fromUtf8(caption),
                               QRect(14 + n * 190, y, 180, 44));
    };
    QPushButton* take = big(0, "Command7", "Preleva dati Sostituto");
    QPushButton* representative = big(1, "Command5", "Rappresentante");
    QPushButton* preparation = big(2, "Command6", "Redazione/Firma");
    QPushButton* credits = big(3, "Command3", "Crediti Anno precedente");
    connect(take, &QPushButton::clicked, this, &sosti770::takeData);
    connect(representative, &QPushButton::clicked, this, [this]() { kit::openWindow("rap770", this); });
    connect(preparation, &QPushButton::clicked, this, [this]() { kit::openWindow("REDAZ", this); });
    connect(credits, &QPushButton::clicked, this, &sosti770::startCredits);

    QToolButton* back = addPicture(*this, "indietro", "Pagina 1", QStyle::SP_ArrowLeft, barPlace(*this, 0, 4));
    QToolButton* save = addSaveButton(barPlace(*this, 1, 4));
    QToolButton* quit = addPicture(*this, "esci", "", QStyle::SP_DialogCloseButton, barPlace(*this, 2, 4), "Esci");
    QToolButton* next = addPicture(*this, "avanti", "Pagina avanti", QStyle::SP_ArrowRight, barPlace(*this, 3, 4));
    connect(back, &QToolButton::clicked, this, &sosti770::escape);
    connect(quit, &QToolButton::clicked, this, &sosti770::escape);
    connect(next, &QToolButton::clicked, this, [this]() { kit::openWindow("rap770", this); });

    // The order this page is given, from the save button.
    // clang-format off
    kit::chainTabs(this, {"conferma", "esci", "avanti", 1, 2, 3, "Combo1", 4, 5, 6, 7, 8, 9, 10, 11, 12, 13,
                          "Command1", 14, 15, 16, "Command2", 17, "Combo2", "Combo3", "carica", "Combo4",
                          "Command7", "Command5", "Command6", "Command3", "indietro"});
    // clang-format on
    save->setFocus();

    // Checked only after the widgets are built; a refused page returns before the load, so no
    // record is read for it.
    if (!openDeclarationSet()) {
        refuse();
        return;
    }
    open(loadSubstitutePage);
}

// Box indexes again, not slots: the fiscal code, then town, province and date of birth and sex.
// They differ from the numbers on the representative page, where the same data stand in boxes 1
// and 4 to 7.
bool sosti770::checkBox(int index) { return leaveWith(leaveSubstituteBox, index, {6, 7, 8, 9, 10}); }

void sosti770::save() { saveWith(saveSubstitutePage); }

void sosti770::takeData() {
    // What has been typed must be in page_ before the data are taken, or the push() would put
    // older values back over it. When nothing is taken the boxes stay as they are.
    pull();
    if (takeSubstituteData(page_, boxRows())) push();
}

void sosti770::pickAteco() {
    // Two lists: the sections, then the codes of the section chosen.
    buildAtecoSectionPick();
    // The inner call shows the section list first, and its result decides which codes the second
    // list holds. If no code list comes of it, the focus goes back to the search button and box 13
    // is left alone.
    if (!buildAtecoCodePick(kit::pickFromList(this)))
        return findChild<QWidget*>(QStringLiteral("Command1"))->setFocus();
    // The builder is empty because the code list has just been built; pickWith only has to show it
    // and apply the choice.
    pickWith([]() {}, applyAtecoCodeChoice, "Command1", {13});
}

void sosti770::pickNaturaGiuridica() {
    // The description is no box of the table, so it is copied from page_ by hand, and only after a
    // successful pick; otherwise the old text stays.
    if (pickWith(buildNaturaGiuridicaPick, applyNaturaGiuridicaChoice, "Command2", {15}))
        carica_->setText(platform::toDisplay(page_.carica));
}

void sosti770::startCredits() { startPreviousYearCredits(); }

}  // namespace m770
