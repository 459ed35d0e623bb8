/*
 * Holds what the registry pages build on: the foreign residence boxes, the record row, the lenses
 * and the button frames, each added by a call from a page's constructor. The lenses share one
 * pattern: a click fills the shared pick list, shows the picker and copies the choice into boxes
 * given by number, and a cancel changes no box. checkFiscalCodeBox fills boxes 4 to 7, so it fits
 * only a page that numbers them that way.
 */
#include "registry/ui/registrypage.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "archive/foreignstates.h"
#include "platform/codec.h"
#include "registry/comune.h"
#include "shell/kit/picker.h"
#include "shell/kit/widgets.h"
#include "store/birthdata.h"
#include "store/checks.h"
#include "store/confirm.h"
#include "store/state.h"
#include "store/text.h"

namespace registry {
namespace {

constexpr int kButton = 44;  // the square picture buttons at the bottom right
// Leaves 6 pixels between two buttons.
constexpr int kButtonStep = 50;

}  // namespace

// The lens of addForeignStateRow reaches its boxes through kStateNameBox and kStateCodeBox, so a
// change of numbers here must be matched there.
std::vector<kit::BoxSpec> foreignResidenceBoxes() {
    constexpr int h = 26;
    constexpr auto upper = kit::SaveRule::Upper;
    // clang-format off
    return {
        {.index = 17, .label = "Codice Fiscale estero", .place = {10, 30, 160, h}, .caption = {10, 9, 169, 20}, .field = 17,
         .help = " Digitare il codice di identificazione fiscale estero", .save = upper},
        {.index = 18, .label = QString::fromUtf8("Località di residenza estera"), .place = {200, 30, 230, h}, .caption = {200, 9, 220, 20},
         .field = 18, .help = " Paese estero - clicca la lente per selezionare", .save = upper},
        {.index = 19, .label = QString::fromUtf8("Via e n° civico"), .place = {10, 86, 230, h}, .caption = {10, 65, 114, 20}, .field = 19,
         .help = " Indirizzo", .save = upper},
        {.index = 21, .label = "Codice Stato estero", .place = {250, 86, 150, h}, .caption = {250, 65, 157, 20}, .field = 21,
         .help = " Indicare il codice corrispondente dello stato estero", .save = upper},
    };
    // clang-format on
}

RegistryPage::RegistryPage(QWidget* parent, const QString& name, const QString& caption, QSize size,
                           kit::Variant variant, std::vector<kit::BoxSpec> boxes)
    : kit::RecordPage(parent, name, caption, size, variant, std::move(boxes)) {
    setFont(kit::windowFont());
}

// Called while the arguments of the base constructor are worked out, so it must not use any member
// of the page. The literal is UTF-8, whereas the shared name goes through platform::decode.
QString RegistryPage::captionWith(const char* text) {
    return QString::fromUtf8(text) + platform::decode(store::shared().substituteName);
}

void RegistryPage::addRecordRow(int x) {
    addStepButton("recop", -1, {x, 26, 32, 32});
    addStepButton("recos", 1, {x + 36, 26, 32, 32});
    kit::makeLabel(contents(), QStringLiteral("Rk"), {x + 76, 33, 22, 20});
    addRecordBox(kit::RecordBox::Shown, "record", QStringLiteral("Record"), {x + 100, 30, 50, 26},
                 kit::NumberText::LeadingBlank);
    addRecordBox(kit::RecordBox::Limit, "ureco", QStringLiteral("Ultimo record"), {x + 155, 30, 50, 26});
}

void RegistryPage::addForeignStateRow() {
    QLineEdit* name = box(kStateNameBox);
    // QRect::right() is x + width - 1: for a box at 200 with width 230 it is 429, so the lens
    // starts at 433.
    QToolButton* lens = addPictureButton("Command2", QStringLiteral("Cerca"), QStyle::SP_FileDialogContentsView,
                                         {name->geometry().right() + 4, name->y(), 26, 26});
    lens->setAccessibleName(kit::lensName(boxLabel(kStateNameBox)));
    // The list is filled at each click, since the comune lenses use the same shared one.
    connect(lens, &QToolButton::clicked, this, [this]() {
        archive::fillForeignStatePickList();
        if (const auto state = archive::chosenForeignState(kit::pickFromList(this))) {
            setText(kStateCodeBox, state->code);
            setText(kStateNameBox, state->name);
        }
    });
    kit::makeLabel(contents(), QStringLiteral("Record"), {700, 8, 70, 20});
    addRecordBox(kit::RecordBox::Shown, "record", QStringLiteral("Record"), {700, 30, 70, 26});
}

void RegistryPage::addComuneLens(const char* name, int nameBox, int provinceBox, int codeBox) {
    QLineEdit* search = box(nameBox);
    QToolButton* lens = addPictureButton(name, QStringLiteral("Cerca"), QStyle::SP_FileDialogContentsView,
                                         {search->geometry().right() + 4, search->y(), 26, 26});
    // Its tooltip alone would name the three lenses of page 1 alike.
    lens->setAccessibleName(kit::lensName(boxLabel(nameBox)));
    // The box numbers are captured by value because this call has returned by the time of a click;
    // 0 stands for no box.
    connect(lens, &QToolButton::clicked, this, [this, nameBox, provinceBox, codeBox]() {
        // The picker trims and upper-cases the search itself.
        const auto rows = listComuni(text(nameBox));
        // The order of the tests matters: without rows no picker opens, and after a cancel no box
        // changes.
        if (!rows || !takeComune(*rows, kit::pickFromList(this))) return;
        const store::SharedState& s = store::shared();
        setText(nameBox, s.comuneName);
        if (provinceBox) setText(provinceBox, s.comuneProvince);
        if (codeBox) setText(codeBox, s.comuneCode);
    });
}

void RegistryPage::addFirstPageButtons(int x, int y, const char* next) {
    addButtonFrame(x, y, 5);
    // Button n, counted from 0, has its left edge at x + 8 + 50n, so the last one of page 1 stands
    // at 730 + 208 = 938.
    auto place = [x, y](int n) { return QRect(x + 8 + n * kButtonStep, y, kButton, kButton); };
    addChainButton("indietro", QStringLiteral("Pagina 1"), QStyle::SP_ArrowBack, place(0));
    addSaveButton(place(1));
    addChainButton("esci", QStringLiteral("Esci"), QStyle::SP_DialogCloseButton, place(2));
    // No tooltip; assistive technology still names it.
    QToolButton* del = addPictureButton("Command1", QStringLiteral("Cancella dati"), QStyle::SP_TrashIcon, place(3));
    del->setToolTip(QString());
    connect(del, &QToolButton::clicked, this, &RegistryPage::eraseCurrent);
    addChainButton("avanti", QStringLiteral("Pagina 2"), QStyle::SP_ArrowForward, place(4), next);
}

void RegistryPage::addSecondPageButtons(int x, int y, const char* back, const char* exitName) {
    addButtonFrame(x, y, 3);
    auto place = [x, y](int n) { return QRect(x + 8 + n * kButtonStep, y, kButton, kButton); };
    addChainButton("indietro", QStringLiteral("Pagina 1"), QStyle::SP_ArrowBack, place(0), back);
    addSaveButton(place(1));
    addChainButton(exitName, QStringLiteral("Esci"), QStyle::SP_DialogCloseButton, place(2));
}

QToolButton* RegistryPage::addPictureButton(const char* name, const QString& tooltip, QStyle::StandardPixmap icon,
                                            const QRect& place) {
    return kit::makePictureButton(contents(), QString::fromLatin1(name), tooltip, icon, place);
}

void RegistryPage::addButtonFrame(int x, int y, int buttons) {
    auto* f = new QFrame(contents());
    f->setFrameShape(QFrame::Box);
    // Reaches 6 pixels above and below the buttons. Five buttons give a width of 12 + 250 = 262,
    // and the last one ends at 8 + 200 + 44 = 252.
    f->setGeometry(x, y - 6, 12 + buttons * kButtonStep, kButton + 12);
    // Puts the frame behind the other widgets, so that it cannot cover a button or take its
    // clicks.
    f->lower();
}

void RegistryPage::eraseCurrent() {
    if (!store::confirmDelete()) return;
    shell::eraseRecord(file(), record());
    // Reads again, so the boxes do not go on showing what was erased.
    reader();
}

bool RegistryPage::checkFiscalCodeBox() {
    const std::string code = store::upper(text(1));
    store::checkFiscalCode(code);
    // Taken before birthDataFromFiscalCode, which works on the same shared state.
    const bool wrong = store::shared().resultFlag == 1;
    // Shows the code in capitals, as it was checked, even when it is wrong.
    setText(1, code);
    // Also from a code whose check character is wrong (the user may keep
    // it); but a code that gives no date ("0", blanks) leaves what the boxes
    // hold, and one whose comune the table lacks (or with no table) the
    // comune boxes.
    if (store::birthDataFromFiscalCode(code)) {
        const store::SharedState& s = store::shared();
        setText(4, s.sex);
        if (!s.comuneName.empty()) {
            setText(6, s.comuneName);
            setText(7, s.comuneProvince);
        }
        // Day, month and year join into ggmmaaaa, for example 01, 02 and 1980 into 01021980.
        setText(5, s.birthDay + s.birthMonth + s.birthYear);
    }
    // A wrong code gives false even when the boxes have been filled from it.
    return !wrong;
}

void RegistryPage::colourBoxesAndLabels() { kit::colourBoxesAndLabels(this); }

}  // namespace registry
