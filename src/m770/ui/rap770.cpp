/*
 * Builds the page for the representative's data and ties its sixteen boxes to slots of the page
 * record. The layout is worked out once, and both the window size and the boxes come from it. The
 * constructor adds labels, search buttons and the bottom bar around the boxes, sets the tab order,
 * and loads the data last, once a declaration set is open. Leaving a box, saving and picking from
 * a list are handed to the FormPage helpers, together with the functions that know the record.
 */
#include "m770/ui/rap770.h"

#include <QLineEdit>
#include <QToolButton>

#include "m770/ui/pagelayout.h"
#include "platform/messages.h"
#include "shell/kit/widgets.h"
#include "shell/kit/windows.h"

namespace m770 {
namespace {

// Width of a search button; a row that has one keeps kPicture + 6 = 34 pixels free, the 6 being
// the default gap of beside().
constexpr int kPicture = 28;

// Each box an entry of the page's table, at its slot's width; the fiscal
// codes and the province kept in capitals.
std::vector<kit::BoxSpec> boxTable() {
    // clang-format off
    return {
        {.index = 1, .label = "Codice fiscale", .field = kit::ofPage(92), .help = " Codice fiscale", .save = kit::SaveRule::Upper},
        {.index = 2, .label = "Cognome", .field = kit::ofPage(93), .help = " Cognome"},
        {.index = 3, .label = "Nome", .field = kit::ofPage(94), .help = " Nome"},
        {.index = 4, .label = "Sesso", .field = kit::ofPage(60), .help = " Sesso"},
        {.index = 5, .label = "Data di nascita", .field = kit::ofPage(61), .help = " Data di nascita", .kind = shell::BoxKind::Date},
        {.index = 6, .label = "Comune di nascita", .field = kit::ofPage(62), .help = " Comune di nascita"},
        {.index = 7, .label = "Provincia", .field = kit::ofPage(63), .help = " Provincia", .save = kit::SaveRule::Upper},
        {.index = 8, .label = "Telefono", .field = kit::ofPage(88), .help = " Telefono"},
        {.index = 9, .label = "Carica", .field = kit::ofPage(95), .help = " Carica"},
        {.index = 10, .label = "Data carica", .field = kit::ofPage(59), .help = " Data carica   GGMMAAAA", .kind = shell::BoxKind::Date},
        {.index = 11, .label = "Data apertura fallimento ", .field = kit::ofPage(58),
         .help = " Data apertura fallimento GGMMAAAA", .kind = shell::BoxKind::Date},
        {.index = 12, .label = "Cod.Stato Estero", .field = kit::ofPage(64), .help = " Codice Stato Estero"},
        {.index = 13, .label = "Stato", .field = kit::ofPage(65), .help = " Stato"},
        {.index = 14, .label = "Localita'", .field = kit::ofPage(66), .help = " Localita'"},
        {.index = 15, .label = "Indirizzo estero", .field = kit::ofPage(67), .help = " Indirizzo"},
        {.index = 16, .label = "Codice fiscale Societa'/Ente", .field = kit::ofPage(11),
         .help = " Codice fiscale Societa'/Ente", .save = kit::SaveRule::Upper},
    };
    // clang-format on
}

// Kept in a static, so the references handed out stay valid and the size and the boxes given to
// the base class belong to the same layout. Box 15 is placed left of box 14, so the resulting list
// is not sorted by index.
const Layout& pageLayout() {
    // clang-format off
    static const Layout l = layOut(boxTable(), {
        {{{.box = 1, .labelWidth = 91}, {.box = 2, .labelWidth = 65}, {.box = 3, .labelWidth = 43}}},
        {{{.box = 4, .labelWidth = 43}, {.box = 5, .labelWidth = 98}, {.box = 6, .labelWidth = 120},
          {.box = 7, .labelWidth = 62}, {.box = 8, .labelWidth = 58}}},
        {{{.box = 9, .beside = kPicture + 6, .labelWidth = 46}, {.box = 10, .labelWidth = 77},
          {.box = 11, .labelWidth = 160}}},
        {{{.box = 12, .beside = kPicture + 6, .labelWidth = 109}, {.box = 13, .labelWidth = 40}}},
        {{{.box = 15, .labelWidth = 100}, {.box = 14, .labelWidth = 58}}},
        {{{.box = 16, .labelWidth = 174}}},
    });
    // clang-format on
    return l;
}

}  // namespace

const std::vector<kit::BoxSpec>& representativeBoxes() { return pageLayout().boxes; }

rap770::rap770(QWidget* parent)
    : FormPage(parent, QStringLiteral("rap770"), QStringLiteral("Mod. 770/2024 - Dati Rappresentante"),
               pageLayout().size, kit::Variant{kit::BoxEntry::Help, kit::PageKeys::EscapeUp}, pageLayout().boxes) {
    putLabels(*this, pageLayout());
    // The search buttons take their place from boxes 9 and 12, which the base class has already
    // created from the layout. Their names serve again in the tab order and in the pick calls
    // below, so a rename has to be made in all of these places.
    QToolButton* carica =
        addPicture(*this, "Command1", "Cerca carica", QStyle::SP_FileDialogContentsView, beside(*this, 9, kPicture));
    QToolButton* state = addPicture(*this, "Command2", "Cerca stato estero", QStyle::SP_FileDialogContentsView,
                                    beside(*this, 12, kPicture));
    connect(carica, &QToolButton::clicked, this, &rap770::pickCarica);
    connect(state, &QToolButton::clicked, this, &rap770::pickState);

    QToolButton* back = addPicture(*this, "indietro", "Pagina 1", QStyle::SP_ArrowLeft, barPlace(*this, 0, 4));
    QToolButton* save = addSaveButton(barPlace(*this, 1, 4));
    QToolButton* quit = addPicture(*this, "esci", "", QStyle::SP_DialogCloseButton, barPlace(*this, 2, 4), "Esci");
    QToolButton* next = addPicture(*this, "avanti", "Pagina avanti", QStyle::SP_ArrowRight, barPlace(*this, 3, 4));
    // Back to the substitute page with the company file still open; Esci
    // closes every file first.
    connect(back, &QToolButton::clicked, this, &rap770::close);
    connect(quit, &QToolButton::clicked, this, &rap770::escape);
    // REDAZ is opened by the name it has in registerWindows.
    connect(next, &QToolButton::clicked, this, [this]() { kit::openWindow("REDAZ", this); });

    // The order this page is given, from the save button.
    // clang-format off
    kit::chainTabs(this, {"conferma", "esci", "avanti", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13,
                          "Command1", 14, 15, "Command2", 16, "indietro"});
    // clang-format on
    save->setFocus();

    // Without a declaration set the page is refused and the constructor ends here, so the load
    // below does not run.
    if (!openDeclarationSet()) {
        refuse();
        return;
    }
    open(loadRepresentativePage);
}

// These are box indexes, not slots: the fiscal code, then sex, date, town and province of birth,
// the data a personal fiscal code is built from. Renumbering boxTable means changing this list
// too.
bool rap770::checkBox(int index) { return leaveWith(leaveRepresentativeBox, index, {1, 4, 5, 6, 7}); }

void rap770::save() { saveWith(saveRepresentativePage); }

// Box 9 is the Carica code beside the button; the number is the box index, while its slot in the
// record is 95.
void rap770::pickCarica() { pickWith(buildCaricaPick, applyCaricaChoice, "Command1", {9}); }

// One choice concerns two boxes, the foreign state's code in 12 and its name in 13.
void rap770::pickState() { pickWith(buildStatePick, applyStateChoice, "Command2", {12, 13}); }

}  // namespace m770
