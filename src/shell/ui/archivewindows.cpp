/*
 * Builds the three windows that create, limit and delete an archive set, and moves texts between
 * their boxes and the logic that does the work. Each constructor hands kit::Page its box rows,
 * then adds labels, buttons and the tab order and ties the clicks to the methods. Saves pass on
 * the texts together with the rows, which say where each text goes. Results come back as
 * optionals: an empty one leaves the creation and deletion windows as they are, while the limits
 * window shows a default view in its place.
 */
#include "shell/ui/archivewindows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStatusBar>

#include "archive/cuheader.h"
#include "platform/codec.h"
#include "shell/kit/picker.h"
#include "shell/kit/widgets.h"
#include "shell/ui/controls.h"
#include "store/text.h"

namespace shell {
namespace {

// Takes each byte as one Latin-1 character, so a literal with an accented letter in UTF-8 would
// show as two wrong characters; the captions here keep to plain ASCII, with "a'" for an accented
// vowel.
QString q(const char* text) { return QString::fromLatin1(text); }

// The three limit rows of the creation and the limits windows.
const char* const kLimitRows[] = {"1   Lavoratori Dipendenti", "2   Lavoratori Autonomi", "3   Ritenute ST\\SV"};

}  // namespace

// --- crearchivio -------------------------------------------------------------

// clang-format off
crearchivio::crearchivio(QWidget* parent)
    : kit::Page(parent, QStringLiteral("crearchivio"), QStringLiteral("Creazioni Archivi"), QSize(565, 377),
                {kit::BoxEntry::Help, kit::PageKeys::Full},
                // In the order of the screen, which Tab follows.
                // Boxes 2 to 5 save the counters record's slots 1 to 4, as the
                // limits window's boxes 1 to 4 do.
                {{.index = 3, .label = q(kLimitRows[0]), .place = QRect(330, 55, 80, 28), .width = 4, .field = 2,
                  .help = q(" Certificazione di lavoro dipendente"), .save = SaveRule::Trim},
                 {.index = 4, .label = q(kLimitRows[1]), .place = QRect(330, 90, 80, 28), .width = 4, .field = 3,
                  .help = q(" Certificazione di lavoro autonomo"), .save = SaveRule::Trim},
                 {.index = 5, .label = q(kLimitRows[2]), .place = QRect(330, 125, 80, 28), .width = 4, .field = 4,
                  .help = q(" Versamenti Ritenute 770"), .save = SaveRule::Trim},
                 {.index = 1, .label = q("Codice"), .place = QRect(345, 172, 60, 28),
                  .help = q(" Selezionare la ditta")},
                 {.index = 2, .label = q("Tipologia Certificazione"), .place = QRect(250, 262, 36, 28), .width = 1,
                  .field = 1, .help = q(" 1 = Lavoro Dipendente   2 = Lavoro Autonomo   3 = Entrambi"),
                  .save = SaveRule::Trim}}) {
    // clang-format on
    kit::makeLabel(contents(), q("TIPO ARCHIVIO"), QRect(40, 22, 250, 24));
    kit::makeLabel(contents(), q("RECORDS"), QRect(330, 22, 120, 24));
    // The labels step by 35 like the boxes declared above: tops 57, 92 and 127, each 2 below its
    // box at 55, 90 and 125. Moving a row means changing both places.
    for (int i = 0; i < 3; ++i) kit::makeLabel(contents(), q(kLimitRows[i]), QRect(40, 57 + 35 * i, 280, 24));
    // The proposed code takes no input; Enter and Up pass it by.
    box(1)->setEnabled(false);

    connect(kit::makeButton(contents(), q("Command2"), q("Crea Nuova Certificazione"), QRect(40, 170, 230, 32)),
            &QPushButton::clicked, this, &crearchivio::propose);
    kit::makeLabel(contents(), q("Codice"), QRect(285, 174, 60, 24));
    kit::makeLabel(contents(), q("Visualizza codici CU caricate"), QRect(40, 220, 250, 24));
    connect(magnifier(contents(), q("Command1"), q("Visualizza codici CU caricate"), QRect(290, 213, 36, 36)),
            &QToolButton::clicked, this, &crearchivio::showList);

    kit::makeLabel(contents(), q("Tipologia Certificazione"), QRect(40, 264, 205, 24));
    combo_ = new QComboBox(contents());
    combo_->setGeometry(300, 262, 225, 28);
    kit::setAccessible(combo_, kit::listName(boxLabel(2)), q("Combo1"));
    for (const char* row : kKindRows) combo_->addItem(q(row));
    // A combo box selects its first row as soon as one is added; -1 takes that back, so no kind
    // looks chosen before the user picks one.
    combo_->setCurrentIndex(-1);
    // The signal activated comes only from the user's choice, not from setCurrentIndex. Row 0
    // writes "1" into box 2, row 2 writes "3"; the box, not the list, is what memorizza passes on.
    connect(combo_, &QComboBox::activated, this, [this](int row) { setText(2, store::digits(row + 1)); });

    closeButton(contents(), q("indietro"), q(kBackTip), QRect(40, 305, 40, 40));
    connect(kit::makePictureButton(contents(), q("command3"), q("Memorizza il record modificato"),
                                   QStyle::SP_DialogSaveButton, QRect(262, 305, 40, 40)),
            &QToolButton::clicked, this, &crearchivio::memorizza);
    closeButton(contents(), q("command4"), q(kMainMenuTip), QRect(485, 305, 40, 40));
    // Numbers stand for boxes and strings for the object names given above, so renaming a control
    // means changing it here too. The chain comes last because it needs the controls to exist.
    kit::chainTabs(this, {3, 4, 5, "Command2", 1, "Command1", 2, "Combo1", "indietro", "command3", "command4"});
}

// Fills the boxes from a proposed set, or leaves them untouched when there is none. The code takes
// box 1, so each counter sits one box above its slot: employees is slot 2 of the record and goes
// into box 3.
void crearchivio::propose() {
    const auto p = proposeArchiveSet();
    if (!p) return;
    setText(1, p->code);
    setText(2, p->counters.kind);
    setText(3, p->counters.employees);
    setText(4, p->counters.selfEmployed);
    setText(5, p->counters.withholdings);
}

// The code goes as an argument of its own because the row of box 1 names no entry: saving by the
// rows passes that box over.
void crearchivio::memorizza() { createArchiveSet(text(1), texts(), boxRows()); }

void crearchivio::showList() { kit::pickCu(this); }  // for information: nothing changes

// --- tabella -----------------------------------------------------------------

// clang-format off
tabella::tabella(QWidget* parent)
    : kit::Page(parent, QStringLiteral("tabella"), QStringLiteral("Tabella archivi"), QSize(581, 286),
                {kit::BoxEntry::Help, kit::PageKeys::None},
                {{.index = 0, .label = q("Seleziona Certificazione"), .place = QRect(240, 16, 50, 28),
                  .readOnly = true},
                 // The rows of limitsRows: boxes 1 to 4 save slots 1 to 4.
                 {.index = 1, .label = q("Tipologia"), .place = QRect(380, 16, 30, 28), .width = 1, .field = 1,
                  .help = q(" Selezionare la tipologia (1,2,3)"), .save = SaveRule::Trim},
                 {.index = 2, .label = q(kLimitRows[0]), .place = QRect(330, 125, 80, 28), .width = 4, .field = 2,
                  .help = q(" Numero Max Lavoratori Dipendenti"), .save = SaveRule::Trim},
                 {.index = 3, .label = q(kLimitRows[1]), .place = QRect(330, 158, 80, 28), .width = 4, .field = 3,
                  .help = q(" Numero Max Lavoratori Autonomi"), .save = SaveRule::Trim},
                 {.index = 4, .label = q(kLimitRows[2]), .place = QRect(330, 191, 80, 28), .width = 4, .field = 4,
                  .help = q(" Numero Max versamenti ritenute in F24"), .save = SaveRule::Trim}}) {
    // clang-format on
    kit::makeLabel(contents(), q("Seleziona Certificazione"), QRect(15, 18, 175, 24));
    QToolButton* lens = magnifier(contents(), q("Command1"), q("Seleziona Certificazione"), QRect(195, 12, 36, 36));
    // Its tooltip is its box's label.
    lens->setAccessibleName(kit::lensName(q("Certificazione")));
    connect(lens, &QToolButton::clicked, this, &tabella::choose);
    kit::makeLabel(contents(), q("Tipologia"), QRect(305, 18, 72, 24));
    kind_ = kit::makeText(contents(), q("Text1"), QRect(420, 16, 146, 28), q("Descrizione tipologia"));
    name_ = kit::makeText(contents(), q("Text2"), QRect(15, 56, 551, 28), q("Sostituto d'imposta"));
    // Shown only: the kind's name and the set's substitute.
    kind_->setReadOnly(true);
    name_->setReadOnly(true);
    kit::makeLabel(contents(), q("TIPO ARCHIVIO"), QRect(15, 96, 250, 24));
    kit::makeLabel(contents(), q("RECORDS"), QRect(330, 96, 120, 24));
    for (int i = 0; i < 3; ++i) kit::makeLabel(contents(), q(kLimitRows[i]), QRect(15, 127 + 33 * i, 300, 24));
    // Qt sends textChanged for a text set by the program as well as for typing, so showSet
    // triggers this too. When kindName gives nothing, the description keeps its last text.
    connect(box(1), &QLineEdit::textChanged, this, [this]() {
        if (const auto name = kindName(text(1))) kind_->setText(platform::decode(*name));
    });

    closeButton(contents(), q("indietro"), q(kBackTip), QRect(436, 150, 40, 40));
    addSaveButton(QRect(481, 150, 40, 40), false);
    closeButton(contents(), q("esci"), q(kMainMenuTip), QRect(526, 150, 40, 40));
    // Box 4 comes last, after the closing buttons, although it stands right below box 3 on the
    // screen.
    kit::chainTabs(this, {0, "Command1", 1, "Text1", "Text2", 2, 3, "indietro", "conferma", "esci", 4});

    // An empty view has two meanings here. With no set chosen there is nothing to protect and the
    // record counts as read; with a set chosen it means the read failed, and the record is marked
    // as not read.
    const auto view = openLimits();
    // A set whose records could not be read is not saved over.
    setRecordRead(view || !archive::archiveSetChosen());
    showSet(view);
}

// An empty view turns into a default one, so each field is overwritten and nothing of the set
// shown before stays beside the new state.
void tabella::showSet(const std::optional<LimitsView>& view) {
    const LimitsView v = view.value_or(LimitsView{});
    setText(0, v.code);
    setText(1, v.counters.kind);
    setText(2, v.counters.employees);
    setText(3, v.counters.selfEmployed);
    setText(4, v.counters.withholdings);
    // Must come after box 1 is set. The handler of that box leaves the old description standing
    // when the new text has no kind name, and this line then replaces it with the view's own.
    kind_->setText(platform::decode(v.kindName));
    name_->setText(platform::toDisplay(v.name));
}

void tabella::choose() {
    // When no set was chosen the window stays as it was, its read state included.
    if (!kit::chooseCu(this)) return;
    // The chosen set is shown, or nothing if it cannot be read.
    const auto view = readLimits();
    // Unlike in the constructor, a set has just been chosen, so an empty view can only mean that
    // its record was not read.
    setRecordRead(view.has_value());
    showSet(view);
}

// The boxes are refreshed only after a successful save; after a failed one they keep what the user
// typed. By the Trim rule at width 4, a box holding " 12" puts "12" and two blanks into its entry.
void tabella::save() {
    if (saveLimits(texts(), boxRows())) showSaved();
}

// --- Elicu -------------------------------------------------------------------

Elicu::Elicu(QWidget* parent)
    : kit::Page(parent, QStringLiteral("Elicu"), QStringLiteral("Elimina Certificazione 2024"), QSize(743, 394),
                {kit::BoxEntry::Plain, kit::PageKeys::None},
                {{.index = 47, .label = q("Seleziona CU"), .place = QRect(185, 34, 50, 28), .readOnly = true}}) {
    hideStatusBar();
    kit::makeLabel(contents(), q("Seleziona CU"), QRect(30, 36, 110, 24));
    QToolButton* lens = magnifier(contents(), q("Command3"), q("Seleziona CU"), QRect(142, 30, 36, 36));
    // Its tooltip is its box's label.
    lens->setAccessibleName(kit::lensName(q("CU")));
    connect(lens, &QToolButton::clicked, this, &Elicu::choose);
    name_ = kit::makeText(contents(), q("Text1"), QRect(245, 34, 470, 28), q("Sostituto d'imposta"));
    name_->setReadOnly(true);  // shown only: the substitute of the set to delete
    // The deletion takes nothing from this window: box 47 and the name only show a set, and the
    // logic behind deleteArchiveSet decides which one goes. The display must therefore follow that
    // logic, as choose does.
    connect(kit::makeButton(contents(), q("Command1"), q("Elimina Certificazione"), QRect(251, 170, 240, 40)),
            &QPushButton::clicked, this, [] { deleteArchiveSet(); });
    closeButton(contents(), q("esci"), q(kMainMenuTip), QRect(675, 330, 40, 40));
    kit::chainTabs(this, {47, "Command3", "Text1", "Command1", "esci"});
    // Only the code is filled in on opening; the name field stays empty until choose sets it.
    setText(47, openDeletion().code);
}

// The result of the picker goes through chooseForDeletion first, and the fields change only when
// that gives a view, so the code and the name shown change together.
void Elicu::choose() {
    const auto view = chooseForDeletion(kit::pickCu(this));
    if (!view) return;
    name_->setText(platform::toDisplay(view->name));
    setText(47, view->code);
}

}  // namespace shell
