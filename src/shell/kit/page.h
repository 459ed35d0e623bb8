#pragma once
// The data-entry page: one set of handlers that every page shares (box entry
// with help in the status bar, page keys, key filter, box exit with pad,
// save with confirmation, quick save, record stepping, the page chain). A
// page declares its boxes as data and supplies only its own checks and rules.
//
// How a page over a payee record is built:
//
//  1. The box table: each BoxSpec names the entry the box shows (`field`: an
//     int is an entry of the field table, `kit::second(n)` one of the second
//     field table) and how the save puts it back (`save`: Cut, Upper, or
//     Shown for a box that only shows an entry another box saves); the save
//     width is the entry's width in the record layout. The Variant names the
//     keys (and the box from which Enter goes back to the first), the pad on
//     exit, the digit filter and whether a confirmed save moves the focus to
//     recos; addSaveButton makes `conferma`.
//  2. In the constructor, after the boxes and buttons, one call declares the
//     record file, the stepping form and the start record, and loads:
//         if (!openRecords({kit::employeeRecords(), kit::Stepping::CurrentPayee,
//                           kit::StartAt::FirstRecord}))
//             return;  // no archive set chosen: the page has said so and ends
//     Stepping forms:
//       - Stepping::CurrentPayee: recop/recos move the shared current payee
//         record (registry pages 1, family page); saves go to it.
//       - Stepping::RecordNumber: they move the shared record number (tax
//         pages); saves go to the number in the record box `reco`.
//     A save to `reco` refuses, with a message and before any question, a
//     box that holds no whole number from 1 to the record limit (to 1 when
//     the limit is below 1, as stepping holds).
//       - Stepping::RecordBox: they move the number in `reco` (social
//         security, employment pages); saves go to it.
//       - Stepping::None: the page shows the one record it opened at
//         (registry pages 2); saves go to it.
//     The stepping buttons come from addStepButton, the record boxes
//     (`record`, `ureco`, `reco`, `Text1`...) from addRecordBox; the kit
//     fills them after every load. The limit is the counters record's field
//     of the record file (employees or self-employed), held to 0..9999.
//     employeeRecords(lastSecond) writes the record only up to that second
//     entry (the rest of the slot keeps what the file holds).
//  3. The save is the kit's: the record at the target number is read again
//     and cut (its rules included), the boxes go into their entries by their
//     save rules, putOwnEntries() adds what the page computes, and the record
//     is rebuilt and written. A failed read writes nothing. So what other
//     pages and sibling programs wrote meanwhile stays.
//  4. Hooks: recordShown() after each load (names, the current employee),
//     checkBox() on box exit, boxEntered() after box entry, putOwnEntries().
//  5. Chains: addChainButton(name, tooltip, icon, place, next) closes the page
//     and shows `next` over the same owner once the click is over, so moving
//     along a chain never nests modal loops; Chain::Modeless shows it not
//     modal. A page opened over one that stays open uses openWindow instead.
#include <QDialog>
#include <QRect>
#include <QString>
#include <QStyle>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "archive/counters.h"
#include "store/layout.h"

class QLineEdit;
class QStatusBar;
class QToolButton;

namespace kit {

// The field-table entry a box shows; 0 shows none.
struct Entry {
    int slot = 0;
    store::Table table = store::Table::First;
    constexpr Entry(int s = 0) : slot(s) {}  // an entry of the field table
    constexpr Entry(int s, store::Table t) : slot(s), table(t) {}
};
constexpr Entry second(int slot) { return Entry(slot, store::Table::Second); }

// How the save puts a box's text into its entry; w is the entry's width in
// the page's record layout (the box width on a page without one).
enum class SaveRule {
    Cut,    // its first w characters, without outer blanks, padded to w
    Upper,  // in upper case, without outer blanks, cut and padded to w
    Shown,  // shown only: the entry keeps what the record holds
};

struct BoxSpec {
    int index;         // index in the box array Tx
    QString label;     // accessible name
    QRect place;       // pixels
    int width = 0;     // most characters typed; the pad width (0: none)
    Entry field;       // the entry it shows and saves (0: none)
    QString help;      // status-bar help (empty: none, the previous stays)
    bool readOnly = false;
    SaveRule save = SaveRule::Cut;
};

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
    bool digitFilter = false;     // only "." and digits can be typed
    bool focusRecosAfterSave = false;  // a confirmed save moves the focus to recos
    // Enter in this box or any later one goes to the first box (0: only in
    // the last box).
    int enterWrapsFrom = 0;
};

// A record file of the archive set and its layout's operations, all on the
// current channel at the shared record number.
struct RecordFile {
    bool (*open)(int channel, const std::string& cuCode) = nullptr;
    bool (*read)() = nullptr;     // read and cut into the field tables; false when the read failed
    std::function<bool()> write;  // rebuild from the field tables and write; false when it failed
    bool (*erase)() = nullptr;    // take the record out of use
    int (*width)(Entry) = nullptr;  // width of an entry in the layout
    std::string archive::Counters::*limit = nullptr;  // the counters field that bounds stepping
};
// The employee file (the whole record written, or up to second entry
// `lastSecond`) and the self-employed file.
RecordFile employeeRecords(int lastSecond = 131);
RecordFile selfEmployedRecords();

enum class Stepping { None, CurrentPayee, RecordNumber, RecordBox };
enum class StartAt {
    FirstRecord,      // record 1
    CurrentPayee,     // the shared current payee record, as page 1 left it
    CurrentEmployee,  // the shared current employee; 0 counts as 1
};
struct Records {
    RecordFile file;
    Stepping stepping = Stepping::None;
    StartAt start = StartAt::FirstRecord;
};

// What a record box shows after each load.
enum class RecordBox {
    Shown,  // the record in hand; display only (`record`, `Text1`)
    Limit,  // the record limit; display only (`ureco`, `Text2`)
    Reco,   // the record in hand, typed into: the number the save writes at
};
enum class NumberText { Digits, LeadingBlank };  // "5" or " 5"
// The highest record a record box can name: the record files count their
// records in 16 bits.
inline constexpr int kMaxRecordNumber = 32767;
// The refusal of a record box outside 1 to `last`.
std::string noRecordToSave(int last);
inline constexpr const char* kRecordNotRead = "Il record non e' stato letto: i dati non vengono memorizzati";

// How the next page of a chain is shown.
enum class Chain { Modal, Modeless };

class Page : public QDialog {
    Q_OBJECT
public:
    Page(QWidget* parent, const QString& name, const QString& caption, QSize size, Variant variant,
         std::vector<BoxSpec> boxes);

    QLineEdit* box(int index) const;
    bool hasBox(int index) const { return boxes_.count(index) > 0; }
    std::vector<int> indices() const;
    // Box texts as Windows-1252 bytes, and back (NUL shows as a blank).
    std::string text(int index) const;
    void setText(int index, const std::string& bytes);
    QStatusBar* statusBar() const { return status_; }

    // Every box with an entry shows it as stored.
    void showFields();
    // Every box with an entry and a save rule other than Shown puts its text
    // into the entry by its rule.
    void takeFields();

    // The handlers, callable from tests and from the page's buttons.
    void enterBox(int index);
    bool leaveBox(int index);
    void pageKey(int index, int key);
    void saveWithConfirmation();
    void quickSave();
    // A save that cannot be made (a record box outside the file's records, a
    // record the last load could not read) says so; true when refused. Every
    // save asks it before any question or change of the boxes.
    bool saveRefused() const;
    void escape();  // closes every open file and the page
    void stepRecord(int delta);  // recop (-1) and recos (+1)

    // The page's reader says whether the record was read; a page never saves
    // over a record it could not read.
    void setRecordRead(bool ok) { recordRead_ = ok; }
    bool recordRead() const { return recordRead_; }

    // No archive set was chosen (or its company file is gone): the page has
    // said so, opened no file and closes as soon as it would be shown.
    bool refused() const { return refused_; }
    void setVisible(bool visible) override;
    // A page that opens on its own (not through openRecords) refuses so.
    void refuse() { refused_ = true; }

    // Counter stepping: the record after `delta`, kept between 1 and the limit
    // (and never below 1 when the limit is).
    static int step(int current, int delta, int limit);

    // The record in hand and the record limit of a page with records.
    int record() const { return record_; }
    int limit() const { return limit_; }

    // Buttons of the page made with the widget helpers; the save button runs
    // save with confirmation when `confirm` is true, the page's save otherwise.
    QToolButton* addSaveButton(const QRect& place, bool confirm = true);

protected:
    // Page load of a page over a record file: the drive file, the work path,
    // the record limit (pages that step), the file opened and kept open on
    // the page's channel, the start record, the reader. False when no set is
    // chosen: the page has said so and will not show.
    bool openRecords(Records records);
    // Stepping buttons: "recop"/"recos" (or the tax pages' "recp"/"recs")
    // with the tooltips "Record precedente" and "Record successivo".
    QToolButton* addStepButton(const char* name, int delta, const QRect& place);
    QLineEdit* addRecordBox(RecordBox role, const char* name, const QString& label, const QRect& place,
                            NumberText form = NumberText::Digits, int typingLimit = 0);
    // A picture button that closes the page and shows window `next` over the
    // same owner (nothing is saved; files stay open); without `next` the
    // page only closes.
    QToolButton* addChainButton(const char* name, const QString& tooltip, QStyle::StandardPixmap icon,
                                const QRect& place, const char* next = nullptr, Chain how = Chain::Modal);
    // The record at the record in hand into the field tables and the boxes.
    void loadRecord();
    // The kit's save: read again at the target, put the boxes, write.
    bool saveRecord();
    // Where a save writes: `reco`'s number on the pages that have one, the
    // record in hand otherwise. None when `reco` holds no whole number from 1
    // to the record limit (1 when the limit is below 1).
    std::optional<int> saveTarget() const;
    // The record in hand on the page's channel, ready for a read or write.
    void aimAt(int record) const;
    const RecordFile& file() const { return records_.file; }

    // The page's own routines. By default a page with records reads with
    // loadRecord and saves with saveRecord.
    virtual void reader();
    virtual void save();
    // After each load of a record (names shown, the current employee).
    virtual void recordShown() {}
    // After the boxes went into their entries, before the record is written.
    virtual void putOwnEntries() {}
    // Checks of a box when it is left; false puts the focus back in the box.
    virtual bool checkBox(int /*index*/) { return true; }
    // After a box was entered (trimmed, selected, its help shown).
    virtual void boxEntered(int /*index*/) {}

    bool eventFilter(QObject* watched, QEvent* event) override;
    // A digit-filtered box takes no paste by any route: keys, its context
    // menu, a drop, the middle button.
    bool refusePaste(QLineEdit* box, QEvent* event);
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;

    Variant variant_;

private:
    struct Box {
        BoxSpec decl;
        QLineEdit* edit;
    };
    struct NumberBox {
        RecordBox role;
        NumberText form;
        QLineEdit* edit;
    };
    std::map<int, Box> boxes_;
    std::vector<NumberBox> numberBoxes_;
    QStatusBar* status_ = nullptr;
    Records records_;
    bool hasRecords_ = false;
    int record_ = 0;
    int limit_ = 0;
    bool refused_ = false;
    bool recordRead_ = true;
    bool inExit_ = false;  // a check's message box or focus return is not a new exit
    bool closing_ = false;
    int lastEntered_ = -1000000;
    void focusBox(int index);
    void runSave();
    void showRecordBoxes();
    int lastRecord() const;
    int entryWidth(const Box& b) const;
};

// Shows a window modal; tests replace it to see which window would open.
void showModal(QDialog& dialog);
void setModalHook(std::function<void(QDialog&)> hook);
// The beep of a cancelled character; tests replace it to count the beeps.
void beep();
void setBeepHook(std::function<void()> hook);

// The replace chain: `page` closes and window `next` is shown over the same
// owner. Modal: once the handler that asks for it has returned, so the page's
// own modal loop has ended first. Modeless: at once; the owner, or the
// window's own close, deletes it.
void replacePage(QDialog& page, const std::string& next, Chain how = Chain::Modal);

}  // namespace kit
