#pragma once
// The logic of a page's boxes, free of widgets: the box texts a page's logic
// keeps (box array `Tx`, 0 to 49; a page uses the indices it has), the entry
// each box shows, and how a save puts a box's text back into its entry. The
// kit's pages (kit::RecordPage over a payee record, kit::FormPage over a
// record of the company file), the logic of the company-file pages and the
// counters record of the archive windows save through the one routine here,
// saveBoxes, over the save part of the box rows the window declares.
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "archive/counters.h"
#include "store/layout.h"

namespace shell {

using Boxes = std::array<std::string, 50>;

// What a box's entry holds, for what a user types into it by habit: an
// amount with a decimal comma or thousands points, a rate with a decimal
// comma, a date with separators, a mark. The archive keeps the "." form of
// amounts, which the sibling programs read, dates as their eight digits and
// a ticked mark as "X".
enum class BoxKind {
    Text,        // kept as typed
    Amount,      // a number with decimals, its points thousands points when no decimals follow
    Percentage,  // a rate: its point is always the decimal point
    Date,        // ddmmyyyy
    Mark,        // "X" or blank, as the readers of the record count a mark
};

// A date box takes this many characters while typing ("01/01/1980"); it is
// stored as eight.
inline constexpr int kDateTyping = 10;

// A date typed with "/", "-" or "." between day, month and a year of four
// digits, as its eight digits, day and month padded with "0" ("1/1/1980"
// gives "01011980"), when they are a day of the calendar or the eight zeros
// of a date not known ("00/00/0000"). Nothing for any other text
// ("31/02/2023", "1/13/2023"), which stays as typed.
std::optional<std::string> separatedDate(std::string_view typed);
// Whether a date box's text may stand: blank, the eight zeros of a date not
// known, or the eight digits of a real day. A box left with any other text
// keeps it, and beeps.
bool isDateOrBlank(std::string_view text);
// Whether an amount box's text holds only what an amount is written with:
// digits, points, commas and blanks after an optional "-". A box left with
// another letter or sign ("12 euro 50") keeps it, and beeps.
bool isAmountText(std::string_view text);
// Whether a mark box may take a text: blanks with at most one "x" or "X".
bool isMarkText(std::string_view text);
// What a box of `kind` keeps of `typed` when it is left or saved: the
// converted form when there is one, the text as typed otherwise. An amount
// or a rate is kept as store::Amount::storedForm gives it; a date that may
// stand without its outer blanks.
std::string storedForm(BoxKind kind, std::string_view typed);

// The entry a box shows; slot 0 shows none. An entry of the first field table
// of the page's record unless it is one of the second, or of the table a page
// keeps of its own (`ofPage`).
struct Entry {
    int slot = 0;
    store::Table table = store::Table::First;
    bool ofPage = false;
    constexpr Entry(int s = 0) : slot(s) {}  // an entry of the field table
    constexpr Entry(int s, store::Table t) : slot(s), table(t) {}
};
constexpr Entry second(int slot) { return Entry(slot, store::Table::Second); }
constexpr Entry ofPage(int slot) {
    Entry e(slot);
    e.ofPage = true;
    return e;
}

// How a save puts a box's text into its entry; w is the entry's width.
enum class SaveRule {
    Cut,    // its first w characters, without outer blanks, padded to w
    Trim,   // without outer blanks, cut and padded to w
    Upper,  // in upper case, without outer blanks, cut and padded to w
    Shown,  // shown only: the entry keeps what the record holds
};

// The save part of a row of a page's box table: the box, the entry it shows
// and saves, its width (the entry's when the page's layout gives none) and
// its rule. A box's kind is its window's: what the user typed is in its
// stored form before any save, and what a load put in a box left untouched
// is saved as it was.
struct BoxRow {
    int index = 0;
    Entry field{};
    int width = 0;
    SaveRule save = SaveRule::Cut;
};
using BoxRows = std::vector<BoxRow>;

// What a box with `text` puts into its entry of width w by its rule (Shown
// puts nothing: the text is given back as it is).
std::string savedText(SaveRule rule, std::string_view text, int w);

// The width of an entry in a page's record layout.
using EntryWidth = int (*)(Entry);

// The tables a page's entries lie in: the field table of its record, the
// second one beside it (payee records), the page's own table (entries named
// with ofPage), and the entries' widths in the layout (each row's own width
// when there is none). A row whose table the page does not give is a fault of
// the page (std::out_of_range).
struct PageTables {
    store::Slots first{};
    store::Slots second{};
    store::Slots own{};
    EntryWidth width = nullptr;
};

// Each box a row names with an entry := that entry, a NUL shown as a blank
// (as a box shows it). `tx` holds the texts by box index.
void showBoxes(std::span<const BoxRow> rows, const PageTables& tables, std::span<std::string> tx);
// The save of every page: each row with an entry and a rule other than Shown
// puts its box's text into its entry by its rule at the entry's width; in the
// rows' order, so of two boxes over one entry the later one stands.
void saveBoxes(std::span<const BoxRow> rows, std::span<const std::string> tx, const PageTables& tables);

// What a save stored, shown: each box a row saves (an entry, a rule other
// than Shown) := what saveBoxes puts into its entry of `width` (each row's
// own width when none), of two rows over one entry the later one's.
void showSaved(std::span<const BoxRow> rows, std::span<std::string> tx, EntryWidth width);

// --- The save of a payee record ---------------------------------------------
// A payee page (employee or self-employed file) loads and saves its record
// through these, over the tables it names: the window gives the shared field
// tables, a test tables of its own.

// A payee record file of the archive set and its layout's operations.
struct RecordFile {
    // Opens the file of set `cuCode` on `channel` and makes it the current one.
    bool (*open)(int channel, const std::string& cuCode) = nullptr;
    // A record cut into the tables (its rules included), and rebuilt from them.
    void (*cut)(const std::string& record, const PageTables& tables) = nullptr;
    std::function<std::string(const PageTables& tables)> build;
    bool (*erase)() = nullptr;                        // the record at the shared record number taken out of use
    EntryWidth width = nullptr;                       // width of an entry in the layout
    std::string archive::Counters::*limit = nullptr;  // the counters field that bounds stepping
};
// The employee file (the whole record written, or up to second entry
// `lastSecond`: the rest of the slot keeps what the file holds) and the
// self-employed file.
RecordFile employeeRecords(int lastSecond = 131);
RecordFile selfEmployedRecords();

// Record `record` of the file open on the page-file channel, read and cut
// into the tables; that channel and record are current afterwards. False
// when the read failed (the store has said why): the tables then hold the
// cut of blanks, and the page must not save over the record.
bool loadRecord(const RecordFile& file, int record, const PageTables& tables);
// The same record taken out of use.
bool eraseRecord(const RecordFile& file, int record);

// How a payee save ended. The store has told each failure as it met it.
enum class SaveEnd {
    Written,
    Busy,        // another session holds the record: nothing read or written
    NotRead,     // the read again failed: nothing written
    NotWritten,  // the write failed: the record is as it was
};
// What a page adds after its boxes (the family page blanks the seventh
// child's entries), into the tables the save works on.
using OwnEntries = std::function<void(const PageTables& tables)>;
// The save of every payee page: record `record` of the page-file channel
// read again and cut into the tables, so that what other pages and sibling
// programs wrote since the load stays; the boxes put into their entries by
// their rows (saveBoxes), then `own`; the record rebuilt and written. The
// record is held against other processes' saves from the read to the write,
// so two instances saving one record keep both saves. The page-file channel
// and record are current afterwards.
SaveEnd rewriteRecord(const RecordFile& file, int record, std::span<const BoxRow> rows, std::span<const std::string> tx,
                      const PageTables& tables, const OwnEntries& own = {});

}  // namespace shell
