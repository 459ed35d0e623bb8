/*
 * Carries text between a page's boxes, the field tables and the record file. Typed text is checked
 * and brought to its stored form by box kind, then saveBoxes cuts it to its entry's width and
 * showBoxes brings entries back to the boxes. A RecordFile bundles the operations of one kind of
 * payee record, so loading, erasing and rewriting are written once for employees and
 * self-employed. These work on the channel and record number in store::shared(), which aimAt must
 * set before each store operation.
 */
#include "shell/pagemodel.h"

#include <algorithm>
#include <stdexcept>

#include "archive/employee.h"
#include "archive/selfemployed.h"
#include "store/amount.h"
#include "store/channels.h"
#include "store/checks.h"
#include "store/recordstore.h"
#include "store/text.h"

namespace shell {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// True for an empty text as well, so separatedDate tests for empty parts itself.
bool allDigits(std::string_view s) {
    for (char c : s)
        if (!isDigit(c)) return false;
    return true;
}

}  // namespace

// Turns a date typed with separators into eight digits, day first: "5/3/2024" splits into "5", "3"
// and "2024" and gives "05032024". Day and month may have one or two digits, the year must have
// four, and the separators may differ within one date.
std::optional<std::string> separatedDate(std::string_view typed) {
    std::string_view t = store::trimmed(typed);
    std::string_view parts[3];
    for (int i = 0; i < 3; ++i) {
        // The last part takes all that is left, so a third separator ends up in it and fails the
        // digit test: "1/2/2024/5" leaves "2024/5".
        const size_t sep = i < 2 ? t.find_first_of("/-.") : t.size();
        if (sep == std::string_view::npos) return std::nullopt;
        parts[i] = t.substr(0, sep);
        t = i < 2 ? t.substr(sep + 1) : std::string_view();
        if (!allDigits(parts[i])) return std::nullopt;
    }
    if (parts[0].empty() || parts[0].size() > 2 || parts[1].empty() || parts[1].size() > 2 || parts[2].size() != 4)
        return std::nullopt;
    auto two = [](std::string_view p) { return (p.size() == 1 ? "0" : "") + std::string(p); };
    std::string date = two(parts[0]) + two(parts[1]) + std::string(parts[2]);
    // Only a day of the calendar is a date, or the zeros of one not known.
    if (!store::isRealDay(date) && !store::isBlankDate(date)) return std::nullopt;
    return date;
}

bool isDateOrBlank(std::string_view text) { return store::isBlankDate(text) || store::isRealDay(store::trimmed(text)); }

bool isMarkText(std::string_view text) {
    const std::string_view t = store::trimmed(text);
    return t.empty() || t == "x" || t == "X";
}

// Looks at the characters only, not at their order: an empty text, a lone "-" and "1.2,3" all
// pass. A minus counts only in front.
bool isAmountText(std::string_view text) {
    std::string_view t = store::trimmed(text);
    if (!t.empty() && t[0] == '-') t.remove_prefix(1);
    for (char c : t)
        if (!isDigit(c) && c != '.' && c != ',' && c != ' ') return false;
    return true;
}

// Text that cannot be converted comes back as typed, so a wrong date stays as the user wrote it;
// the checks above are what tells whether it is valid.
std::string storedForm(BoxKind kind, std::string_view typed) {
    if (kind == BoxKind::Amount) return store::Amount::storedForm(typed, store::Typing::Amount);
    if (kind == BoxKind::Percentage) return store::Amount::storedForm(typed, store::Typing::Rate);
    std::optional<std::string> converted;
    // A date is its eight digits, without the blanks a save would cut it by.
    if (kind == BoxKind::Date) converted = isDateOrBlank(typed) ? store::trim(typed) : separatedDate(typed);
    // A ticked mark is a capital X, which every reader counts.
    if (kind == BoxKind::Mark && store::trimmed(typed) == "x") converted = "X";
    return converted ? *converted : std::string(typed);
}

std::string savedText(SaveRule rule, std::string_view text, int w) {
    switch (rule) {
        // The cut comes before the trim, so leading blanks use up width: "  AB" at width 3 is cut
        // to "  A" and keeps only "A". Trim and Upper drop the blanks first and keep "AB".
        case SaveRule::Cut: return store::pad(store::trim(w > 0 ? store::mid(text, 1, w) : std::string(text)), w);
        case SaveRule::Trim: return store::fit(store::trim(text), w);
        case SaveRule::Upper: return store::fit(store::trim(store::upper(text)), w);
        case SaveRule::Shown: break;
    }
    return std::string(text);
}

namespace {

// The page's own table goes before the first and second ones, whatever the entry's table says. The
// range check keeps a wrong slot from reaching outside the span.
std::string& entryOf(const PageTables& tables, const Entry& e) {
    const store::Slots table = e.ofPage ? tables.own : e.table == store::Table::Second ? tables.second : tables.first;
    if (e.slot < 0 || static_cast<size_t>(e.slot) >= table.size()) throw std::out_of_range("box entry");
    return table[static_cast<size_t>(e.slot)];
}

std::string& textOf(std::span<std::string> tx, int index) {
    if (index < 0 || static_cast<size_t>(index) >= tx.size()) throw std::out_of_range("box index");
    return tx[static_cast<size_t>(index)];
}

}  // namespace

// Rows without a positive slot leave their box as it is. Zero bytes in an entry become blanks in
// the box.
void showBoxes(std::span<const BoxRow> rows, const PageTables& tables, std::span<std::string> tx) {
    for (const BoxRow& r : rows) {
        if (r.field.slot <= 0) continue;
        std::string text = entryOf(tables, r.field);
        std::replace(text.begin(), text.end(), '\0', ' ');
        textOf(tx, r.index) = std::move(text);
    }
}

void saveBoxes(std::span<const BoxRow> rows, std::span<const std::string> tx, const PageTables& tables) {
    for (const BoxRow& r : rows) {
        if (r.field.slot <= 0 || r.save == SaveRule::Shown) continue;
        if (r.index < 0 || static_cast<size_t>(r.index) >= tx.size()) throw std::out_of_range("box index");
        // A width function in the tables outranks the row's own width.
        const int w = tables.width ? tables.width(r.field) : r.width;
        entryOf(tables, r.field) = savedText(r.save, tx[static_cast<size_t>(r.index)], w);
    }
}

void showSaved(std::span<const BoxRow> rows, std::span<std::string> tx, EntryWidth width) {
    // The save itself, over tables of their own, so that of two rows over one
    // entry both boxes show the later one's text.
    std::vector<std::string> first(store::kFieldSlots), second(store::kFieldSlots), own(store::kFieldSlots);
    const PageTables scratch{first, second, own, width};
    saveBoxes(rows, tx, scratch);
    // Shown rows are left out because the save never filled their scratch entries: showing them
    // would empty their boxes.
    BoxRows saved;
    for (const BoxRow& r : rows)
        if (r.field.slot > 0 && r.save != SaveRule::Shown) saved.push_back(r);
    showBoxes(saved, scratch, tx);
}

// --- The save of a payee record ---------------------------------------------

namespace {

int employeeWidth(Entry e) {
    return (e.table == store::Table::Second ? archive::employeeSecondField(e.slot) : archive::employeeField(e.slot))
        .width;
}
int selfEmployedWidth(Entry e) { return archive::selfEmployedField(e.slot).width; }

// The page-file channel and `record` current, for the store's next operation.
void aimAt(int record) {
    store::SharedState& s = store::shared();
    s.currentChannel = store::channel::kPageFile;
    s.recordNumber = record;
}

}  // namespace

// The second table's limit is captured by value, as the function that uses it outlives this call.
RecordFile employeeRecords(int lastSecond) {
    RecordFile f;
    f.open = archive::openEmployeeFile;
    f.cut = [](const std::string& record, const PageTables& t) {
        archive::cutEmployeeRecord(record, t.first, t.second);
    };
    f.build = [lastSecond](const PageTables& t) { return archive::buildEmployeeRecord(t.first, t.second, lastSecond); };
    f.erase = archive::eraseEmployeeRecord;
    f.width = employeeWidth;
    f.limit = &archive::Counters::employees;
    return f;
}

// Cut and build use the first table alone; what a page puts into the second does not reach the
// record.
RecordFile selfEmployedRecords() {
    RecordFile f;
    f.open = archive::openSelfEmployedFile;
    f.cut = [](const std::string& record, const PageTables& t) { archive::cutSelfEmployedRecord(record, t.first); };
    f.build = [](const PageTables& t) { return archive::buildSelfEmployedRecord(t.first); };
    f.erase = archive::eraseSelfEmployedRecord;
    f.width = selfEmployedWidth;
    f.limit = &archive::Counters::selfEmployed;
    return f;
}

bool loadRecord(const RecordFile& file, int record, const PageTables& tables) {
    aimAt(record);
    // The cut runs before the failure is tested, so the tables may have changed even when this
    // returns false.
    file.cut(store::readAt(record), tables);
    return !store::lastFailed();
}

bool eraseRecord(const RecordFile& file, int record) {
    aimAt(record);
    return file.erase();
}

// Reads the record again under the lock and lays the boxes over it, so that fields the page does
// not show keep what the file holds now. The lock is held until the function returns and so covers
// the write. The passed tables are overwritten by the read, so whatever the caller had in them for
// this record is lost.
SaveEnd rewriteRecord(const RecordFile& file, int record, std::span<const BoxRow> rows, std::span<const std::string> tx,
                      const PageTables& tables, const OwnEntries& own) {
    aimAt(record);
    const store::RecordLock held;
    if (held.busy()) return SaveEnd::Busy;
    if (!loadRecord(file, record, tables)) return SaveEnd::NotRead;
    {
        // What the page adds may read a table of its own: the record stays current.
        const store::KeepPlace place;
        // The boxes go in before the page's own entries, so where both set the same entry the
        // page's value stays.
        saveBoxes(rows, tx, tables);
        if (own) own(tables);
    }
    return store::writeAt(record, file.build(tables)) ? SaveEnd::Written : SaveEnd::NotWritten;
}

}  // namespace shell
