#include "telematic/pairtable.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "store/text.h"
#include "telematic/values.h"

namespace telematic {
namespace {

RowEvaluation& evaluation() {
    static RowEvaluation e = RowEvaluation::Shortcuts;
    return e;
}

inline std::string_view entryOf(From from, int n, const Sources& src) {
    switch (from) {
        case From::Entry: return src.payee ? src.payee->slot(store::Table::First, n) : std::string_view();
        case From::Second: return src.payee ? src.payee->slot(store::Table::Second, n) : std::string_view();
        case From::Field: return src.fields ? std::string_view(src.fields->at(static_cast<size_t>(n))) : std::string_view();
        case From::None: break;
    }
    return {};
}

bool oneOf(const char* letters, std::string_view s) {
    return s.size() == 1 && s[0] != '\0' && std::strchr(letters, s[0]) != nullptr;
}

// What a row whose slot is blank does: most of a payee's slots are blank.
enum class OverBlank : unsigned char {
    Nothing,         // writes nothing and adds nothing: passed over at once
    NothingIfShort,  // the same for a slot no wider than a value; a wider text is refused, blank or not
    Evaluated,       // its format makes something of a blank
};

// A row writes nothing over a blank slot when its condition fails there,
// or its format gives a blank value for one (and such a value is never
// written). `counted`: the row's length condition asks for at least one
// character.
constexpr OverBlank overBlank(When when, Format format, bool counted) {
    switch (when) {
        case When::Positive:
        case When::NotBlank:
        case When::IsX:
        case When::FirstNotBlank:
        case When::TrimmedOneOf:
        case When::LengthOf11or16: return OverBlank::Nothing;
        case When::TrimmedLength:
        case When::TrimmedAtLeast:
            if (counted) return OverBlank::Nothing;
            break;
        case When::Always:
        case When::FirstIs:
        case When::FirstIsNot:
        case When::OneOf: break;
    }
    switch (format) {
        case Format::Text: return OverBlank::NothingIfShort;
        case Format::Checkbox:
        case Format::ZeroPadded:
        case Format::MonthFlags:
        case Format::DayMonth: return OverBlank::Evaluated;
        default: return OverBlank::Nothing;
    }
}

constexpr int kWhens = static_cast<int>(When::LengthOf11or16) + 1;
constexpr int kFormats = static_cast<int>(Format::DayMonth) + 1;
using OverBlankTable = std::array<std::array<std::array<OverBlank, kFormats>, kWhens>, 2>;
constexpr OverBlankTable makeOverBlankTable() {
    OverBlankTable t{};
    for (int c = 0; c < 2; ++c)
        for (int w = 0; w < kWhens; ++w)
            for (int f = 0; f < kFormats; ++f)
                t[static_cast<size_t>(c)][static_cast<size_t>(w)][static_cast<size_t>(f)] =
                    overBlank(static_cast<When>(w), static_cast<Format>(f), c == 1);
    return t;
}
constexpr OverBlankTable kOverBlank = makeOverBlankTable();

OverBlank overBlank(const PairRow& row) {
    return kOverBlank[row.n > 0][static_cast<size_t>(row.when)][static_cast<size_t>(row.format)];
}

// Whether the slot a row reads is blank: for the payee's entries a bit of
// the map of its filled slots.
bool blankSlot(const PairRow& row, const Sources& src) {
    switch (row.from) {
        case From::Entry: return !src.payee || !src.payee->filled(store::Table::First, row.entry);
        case From::Second: return !src.payee || !src.payee->filled(store::Table::Second, row.entry);
        case From::Field: return !src.fields || store::isBlank(src.fields->at(static_cast<size_t>(row.entry)));
        case From::None: break;
    }
    return true;
}

// Whether a row is passed over without evaluating it: its slot is blank and
// it would write and add nothing.
bool passedOver(const PairRow& row, const Sources& src) {
    switch (overBlank(row)) {
        case OverBlank::Nothing: return blankSlot(row, src);
        case OverBlank::NothingIfShort:
            return blankSlot(row, src) && entryOf(row.from, row.entry, src).size() <= static_cast<size_t>(kValueWidth);
        case OverBlank::Evaluated: break;
    }
    return false;
}

}  // namespace

bool holds(const PairRow& row, std::string_view slot) {
    const char first = slot.empty() ? ' ' : slot[0];
    switch (row.when) {
        case When::Always: return true;
        case When::Positive: return store::val(slot) > 0;
        case When::NotBlank: return !store::isBlank(slot);
        case When::IsX: return slot == "X";
        case When::FirstIs: return first == row.arg[0];
        case When::FirstIsNot: return first != row.arg[0];
        case When::FirstNotBlank: return first != ' ';
        case When::TrimmedLength: return static_cast<int>(store::trimmed(slot).size()) == row.n;
        case When::TrimmedAtLeast: return static_cast<int>(store::trimmed(slot).size()) >= row.n;
        case When::OneOf: return oneOf(row.arg, slot);
        case When::TrimmedOneOf: return oneOf(row.arg, store::trimmed(slot));
        case When::LengthOf11or16: return fiscalCodeLength(slot);
    }
    return false;
}

void setRowEvaluation(RowEvaluation e) { evaluation() = e; }

namespace {

// One row appended, unless passed over or its condition fails.
void appendRow(RecordKit& kit, const PairRow& row, const Sources& src, QuadratureTotals* totals, bool shortcuts,
               ValueBuffer& text) {
    if (shortcuts && passedOver(row, src)) return;
    const std::string_view whole = entryOf(row.from, row.entry, src);
    const std::string_view slot =
        row.chars == 0 ? whole
                       : store::midOf(row.sliceTrimmed ? store::trimmed(whole) : whole, row.firstChar, row.chars);
    if (!holds(row, slot)) return;
    switch (row.format) {
        case Format::Amount: {
            if (shortcuts && store::isBlank(slot)) break;  // 0: no pair, nothing to add
            // From the text, as every amount: one read in part is refused.
            const double r = kit.appendAmount(row.codeText(), slot);
            if (totals) totals->add(row.totals, r);
            break;
        }
        case Format::Integer:
            if (!shortcuts || !store::isBlank(slot)) kit.appendInteger(row.codeText(), slot);
            break;
        case Format::FiscalCode: kit.appendFiscalCode(row.codeText(), slot); break;
        case Format::Text: kit.appendText(row.codeText(), slot); break;
        case Format::Trimmed: kit.appendText(row.codeText(), store::trimmed(slot)); break;
        case Format::LongText: kit.appendLongText(row.codeText(), slot); break;
        case Format::Checkbox: kit.appendPair(row.codeText(), checkboxValue()); break;
        case Format::Date: kit.appendDate(row.codeText(), slot); break;
        case Format::RightAligned: kit.appendPair(row.codeText(), rightAligned(slot, row.width, text)); break;
        case Format::ZeroPadded: kit.appendPair(row.codeText(), zeroPadded(slot, row.width, text)); break;
        case Format::Digits: kit.appendDigits(row.codeText(), slot, row.width); break;
        case Format::Year: kit.appendDigits(row.codeText(), slot, 4, true); break;
        case Format::BlankPadded: kit.appendPair(row.codeText(), blankPadded(slot, row.width, text)); break;
        case Format::MonthFlags: {
            std::array<std::string_view, 12> marks;
            for (int m = 0; m < 12; ++m) marks[static_cast<size_t>(m)] = entryOf(row.from, row.entry + m, src);
            if (const std::string_view flags = monthFlags(marks, text); !flags.empty())
                kit.appendPair(row.codeText(), flags);
            break;
        }
        case Format::DayMonth:
            kit.appendPair(row.codeText(), dayMonthValue(slot, entryOf(row.from, row.entry + 1, src), text));
            break;
    }
}

// Whether the payee's map of filled slots passes over a row at once: a row
// over a blank entry that writes and adds nothing there. Left to
// passedOver where the map has no bit to test. Without a branch, as it
// is asked of every row of a table in turn.
bool passedOverByTheMap(const PairRow& row, const store::RecordView& payee) {
    const bool first = row.from == From::Entry, second = row.from == From::Second;
    const bool inRange = row.entry >= 0 && row.entry < store::kFieldSlots;
    const bool blank = !payee.filled(second ? store::Table::Second : store::Table::First, inRange ? row.entry : 0);
    return (first | second) & inRange & (overBlank(row) == OverBlank::Nothing) & blank;
}

}  // namespace

void appendRows(RecordKit& kit, std::span<const PairRow> rows, const Sources& src, QuadratureTotals* totals) {
    const bool shortcuts = evaluation() == RowEvaluation::Shortcuts;
    ValueBuffer text;
    // Rows 64 at a time: first which of them the map of the payee's filled
    // slots leaves, a bit each without a branch, then those alone in order.
    for (size_t from = 0; from < rows.size(); from += 64) {
        const size_t count = std::min<size_t>(64, rows.size() - from);
        std::uint64_t left = count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
        if (shortcuts && src.payee)
            for (size_t i = 0; i < count; ++i)
                left &= ~(std::uint64_t{passedOverByTheMap(rows[from + i], *src.payee)} << i);
        for (; left != 0; left &= left - 1)
            appendRow(kit, rows[from + static_cast<size_t>(std::countr_zero(left))], src, totals, shortcuts, text);
    }
}

}  // namespace telematic
