#pragma once
// The data-entry page: one set of handlers that every page shares (box entry
// with help in the status bar, page keys, key filter, box exit with pad,
// save with confirmation, quick save, record stepping, the page chain). A
// page declares its boxes as data and supplies only its own checks and rules.
//
// How a page is built:
//
//  1. The box table: each BoxSpec names the entry the box shows (`field`: an
//     int is an entry of the field table, `kit::second(n)` one of the second
//     field table, `kit::ofPage(n)` one of the page's own table) and how the
//     save puts it back (`save`: Cut, Trim, Upper, or Shown for a box that
//     only shows an entry another box saves); `kind` names an amount or a
//     date, which leaving or saving the box turns from the form a user types
//     by habit into the stored one. These are the logic's rules
//     (shell/pagemodel.h): the save of every page, kit or logic, applies the
//     rows' save part (boxRows) with shell::saveBoxes. The
//     Variant names the keys (and the box from which Enter goes back to the
//     first), the pad on exit, the digit filter and whether a confirmed save
//     moves the focus to recos; addSaveButton makes `conferma`.
//  2. A page over a payee record is a RecordPage (recordpage.h: the record
//     file, the stepping, the record boxes); a page over a record of the
//     company file whose logic keeps the boxes as texts is a FormPage
//     (formpage.h). A page that cannot open (no set to work on) refuses: it
//     says why and is never shown.
//  3. Hooks: checkBox() on box exit, boxEntered() after box entry, save().
//  4. Chains: addChainButton(name, tooltip, icon, place, next) closes the page
//     and shows `next` over the same owner once the click is over, so moving
//     along a chain never nests modal loops; Chain::Modeless shows it not
//     modal. A page opened over one that stays open uses openWindow instead.
//  5. Places: every control stands in contents(), where the page puts it;
//     a row's `caption` places its box's label, any other label is placed
//     and sized by the page (kit::makeLabel), in the page's font. Once every
//     control stands, the constructor names the controls Tab goes through,
//     in order (kit::chainTabs). Nothing moves when the page is shown.
#include <QDialog>
#include <QRect>
#include <QString>
#include <QStyle>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "shell/kit/hooks.h"
#include "shell/pagemodel.h"
#include "store/layout.h"

class QLineEdit;
class QStatusBar;
class QToolButton;

namespace kit {

class BoxInput;

// The entry a box shows (0: none) and how the save puts a box's text back:
// the logic's (shell/pagemodel.h), which every page's save goes through.
using shell::Entry;
using shell::ofPage;
using shell::SaveRule;
using shell::second;

// A row of a page's box table. Rows are written with designated initializers
// (`{.index = 3, .label = ..., .place = ..., .width = 16, .field = 3, .help = ...}`),
// so that a width and an entry, both numbers, are never swapped unseen.
struct BoxSpec {
    int index = 0;    // index in the box array Tx
    QString label{};  // accessible name
    QRect place{};    // pixels
    QRect caption{};  // where the label (showing `label`) stands; none: the page lays it
    int width = 0;    // most characters typed; the pad width (0: none)
    Entry field{};    // the entry it shows and saves (0: none)
    QString help{};   // status-bar help (empty: none, the previous stays)
    bool readOnly = false;
    SaveRule save = SaveRule::Cut;
    // An amount ("1.234,56" and "25.000" kept as "1234.56" and "25000"), a
    // rate ("12,5" kept as "12.5", its point always the decimal point), a date
    // ("1/1/1980" kept as "01011980", typed in up to 10 characters), a mark
    // ("x" kept as "X"; no other character taken); plain text otherwise. Only
    // a box the user changed since the last load is turned so; a date box so
    // changed that makes no day refuses the save (saveRefused).
    shell::BoxKind kind = shell::BoxKind::Text;
    // Where the label repeats on the page, the name assistive technology
    // knows the box by, which tells it from the others: with the heading it
    // stands under (kit::headed), its row (kit::inRow) or its number
    // (kit::numbered). None: the label.
    QString name{};
};

// The save part of box rows (shell::saveBoxes applies it), in their order.
shell::BoxRows boxRows(std::span<const BoxSpec> boxes);

enum class BoxEntry { Help, Plain };
enum class PageKeys {
    None,           // no key handling: Esc, Enter and Up do nothing special
    Full,           // Esc closes, Enter next box, Up previous box
    FullQuickSave,  // the same, and F9 saves at once
    Short,          // Esc only
    Escape,         // Esc only, except in one box
    EscapeUp,       // Esc closes, Up previous box; Enter and F9 do nothing
};

struct Variant {
    BoxEntry entry = BoxEntry::Help;
    PageKeys keys = PageKeys::Full;
    int noEscapeBox = -1;  // the box where Esc does nothing (PageKeys::Escape)
    bool padOnExit = false;
    bool digitFilter = false;          // only "." and digits can be typed
    bool focusRecosAfterSave = false;  // a confirmed save moves the focus to recos
    // Enter in this box or any later one goes to the first box (0: only in
    // the last box).
    int enterWrapsFrom = 0;
};

// The refusal of a save over a record the last load could not read.
inline constexpr const char* kRecordNotRead = "Il record non e' stato letto: i dati non vengono memorizzati";
// The refusal of a save with a date box changed to a text that is no day.
std::string notADay(const QString& label, const std::string& text);

// How the next page of a chain is shown.
enum class Chain { Modal, Modeless };

class Page : public QDialog {
    Q_OBJECT
public:
    // A page whose header row must stay in sight when it scrolls gives the
    // row's height (`fixedHeader`): the controls above it stand in the page
    // itself, all others in its contents.
    Page(QWidget* parent, const QString& name, const QString& caption, QSize size, Variant variant,
         std::vector<BoxSpec> boxes, int fixedHeader = 0);

    // What the page's controls stand in (the boxes, the kit's buttons and
    // every control the page makes): the contents of its scroll area, in the
    // page's places less the header's height. Nothing scrolls unless the
    // page is cut down to a smaller screen.
    QWidget* contents() const { return contents_; }
    // The page shows no status bar: the contents take its room.
    void hideStatusBar();

    QLineEdit* box(int index) const;
    // The label the page declares for the box (its caption, and the name
    // its messages give it).
    const QString& boxLabel(int index) const;
    bool hasBox(int index) const { return boxes_.count(index) > 0; }
    std::vector<int> indices() const;
    // Box texts as Windows-1252 bytes, and back (NUL shows as a blank).
    std::string text(int index) const;
    void setText(int index, const std::string& bytes);
    QStatusBar* statusBar() const { return status_; }

    // Every box with an entry shows it as stored; every box counts as
    // untouched again (forgetEdits).
    void showFields();
    // Every box counts as untouched: what the boxes show is what the program
    // put there, a load or a save.
    void forgetEdits();
    // After a save that wrote: every box the save put into its entry shows
    // what it put (shell::showSaved), and counts as untouched.
    void showSaved();
    // Every box with an entry and a save rule other than Shown puts its text
    // into the entry by its rule (shell::saveBoxes over the page's tables).
    void takeFields();
    // The save part of the page's box rows, in box order.
    shell::BoxRows boxRows() const;
    // The boxes' texts by index, as the logic keeps them (shell::saveBoxes
    // takes them with the rows).
    std::vector<std::string> texts() const;

    // The handlers, callable from tests and from the page's buttons.
    void enterBox(int index);
    bool leaveBox(int index);
    void pageKey(int index, int key);
    void saveWithConfirmation();
    void quickSave();
    // Every amount, date and mark box the user changed since the last load
    // turned into its stored form, as leaving it does; every save starts so,
    // and so does what counts the boxes first. A box loaded and left
    // untouched keeps its bytes.
    void storeTypedForms();
    // Whether the user changed the box since the last load (showFields,
    // forgetEdits): what the program puts into it meanwhile (a pad, a stored
    // form, a text given back by the page's rules) changes nothing.
    bool typedSinceShown(int index) const;
    // A save that cannot be made (a record the last load could not read; a
    // date box the user changed to a text that is no day; on a record page a
    // record box outside the file's records) says so; true when refused.
    // Every save asks it before any question or change of the boxes.
    virtual bool saveRefused() const;
    void escape();  // closes every open file and the page

    // The page's reader says whether the record was read; a page never saves
    // over a record it could not read.
    void setRecordRead(bool ok) { recordRead_ = ok; }
    bool recordRead() const { return recordRead_; }

    // No archive set was chosen (or its company file is gone): the page has
    // said so, opened no file and closes as soon as it would be shown.
    bool refused() const { return refused_; }
    void setVisible(bool visible) override;
    // The page cannot open: it has said why and will not show.
    void refuse() { refused_ = true; }

    // Buttons of the page made with the widget helpers; the save button runs
    // save with confirmation when `confirm` is true, the page's save otherwise.
    QToolButton* addSaveButton(const QRect& place, bool confirm = true);

protected:
    // The widget a control at `place` (in page places) stands in, `place`
    // made its place there: the page itself for one in the header row, else
    // the contents.
    QWidget* holderFor(QRect& place);

    // A picture button that closes the page and shows window `next` over the
    // same owner (nothing is saved; files stay open); without `next` the
    // page only closes.
    QToolButton* addChainButton(const char* name, const QString& tooltip, QStyle::StandardPixmap icon,
                                const QRect& place, const char* next = nullptr, Chain how = Chain::Modal);
    // The page's save; a record page saves its record.
    virtual void save() {}
    // The widths of the entries in the page's record layout (none: each
    // box's own width).
    virtual shell::EntryWidth entryWidths() const { return nullptr; }
    // The table of the entries named kit::ofPage (the shared field table on
    // a page that gives none).
    virtual store::FieldTable& pageTable();
    // Checks of a box when it is left; false puts the focus back in the box.
    virtual bool checkBox(int /*index*/) { return true; }
    // After a box was entered (trimmed, selected, its help shown).
    virtual void boxEntered(int /*index*/) {}

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;

    Variant variant_;
    // The tables the page's entries lie in (the shared field tables, the
    // page's own) with their widths.
    shell::PageTables tables();

private:
    struct Box {
        BoxSpec decl;
        QLineEdit* edit;
        BoxInput* input;        // every edit of the user's meets the box's rules there
        bool edited = false;    // by the user since the last load
        bool unformed = false;  // by the user since its text was last put in its stored form
    };
    std::map<int, Box> boxes_;
    int header_ = 0;
    QWidget* contents_ = nullptr;
    QStatusBar* status_ = nullptr;
    bool refused_ = false;
    bool recordRead_ = true;
    bool inExit_ = false;  // a check's message box or focus return is not a new exit
    bool closing_ = false;
    int lastEntered_ = -1000000;
    void storeTypedForm(int index);
    // Whether the user changed the box since its text was last put in its
    // stored form: a stored form is never taken for a typed text again
    // ("1,234" is kept as "1.234", which typed would be 1234).
    bool typedSinceFormed(int index) const;
    void noteEdit(int index);
    // The first date box the user changed to a text that makes no day, said
    // by a message; true when there is one.
    bool refusedDate() const;
    void focusBox(int index);
    void runSave();
};

// The replace chain: `page` closes and window `next` is shown over the same
// owner. Modal: once the handler that asks for it has returned, so the page's
// own modal loop has ended first. Modeless: at once; the owner, or the
// window's own close, deletes it.
void replacePage(QDialog& page, const std::string& next, Chain how = Chain::Modal);

}  // namespace kit
