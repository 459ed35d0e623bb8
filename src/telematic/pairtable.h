#pragma once
// Pair tables as data: each row names a field code, where its value comes
// from, its value format, the condition under which it is written and the
// quadrature totals it feeds. One writer appends a table's rows in order;
// the rules that are not a row's own (gates of whole groups, rewritten
// entries) stay in the code that calls it.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

#include "store/layout.h"
#include "telematic/recordkit.h"
#include "telematic/report.h"

namespace telematic {

enum class Format : unsigned char {
    Amount,          // amount value; also feeds the row's totals
    Integer,         // integer value
    FiscalCode,      // a fiscal code of 16 characters or 11 digits, each with its check; nothing when blank
    CompanyCode,     // 11 digits with their check digit; nothing when blank or zeros
    Text,            // the slot without leading blanks
    Trimmed,         // the slot without outer blanks
    LongText,        // the trimmed slot in elements of 16, then "+" and 15
    Checkbox,        // 15 blanks and "1"
    Date,            // 8 blanks and the eight digits of the date, else refused
    RightAligned,    // the first `width` characters as stored, ending at 16
    ZeroPadded,      // a count (countIn) padded with "0" to `width`, ending at 16; nothing when blank
    ZeroPaddedCode,  // the trimmed slot as stored padded with "0" to `width`, ending at 16
    Digits,          // the same of digits only, at most `width` of them, else refused
    Year,            // four digits ending at 16, else refused
    DigitText,       // a text of exactly `width` digits (a postal code), refused otherwise unless blank or zeros
    BlankPadded,     // the same padded with blanks
    MonthFlags,      // the twelve one-character entries from the row's
    DayMonth,        // 12 blanks, the day (the entry) and its month (the next), counts of 2 digits each
                     // that make a day of the calendar; nothing when the day is blank
    Province,        // a text of two letters; nothing when blank
    Sex,             // M or F, never blank
    Phone,           // the digits of a telephone number; nothing when they read 0
};

enum class When : unsigned char {
    Always,
    Positive,        // numeric value above 0 (a count's, of a count's format); below 0 refused
    NotBlank,        // the trimmed slot is not empty
    IsX,             // the whole slot is "X"
    FirstIs,         // the first character is `arg`
    FirstIsNot,      // the first character is not `arg`
    FirstNotBlank,   // the first character is not a blank
    TrimmedLength,   // the trimmed slot has exactly `n` characters
    TrimmedAtLeast,  // the trimmed slot has `n` characters or more
    OneOf,           // the whole slot is one of the letters of `arg`
    TrimmedOneOf,    // the trimmed slot is one of the letters of `arg`
};

// 32 bytes a row, so that the tables a payee's record is read through stay
// in the cache beside the record.
struct PairRow {
    char code[8] = {};  // every field code has eight characters
    const char* arg = "";
    unsigned totals = 0;
    std::int16_t entry = 0;
    From from = From::None;
    Format format = Format::Text;
    When when = When::Always;
    std::int8_t width = 0;  // RightAligned, ZeroPadded, ZeroPaddedCode, BlankPadded, Digits, DigitText
    std::int8_t n = 0;      // TrimmedLength, TrimmedAtLeast
    // Characters of the slot the row takes (0: all): from `firstChar` on,
    // `chars` of them, of the slot as stored or, with `sliceTrimmed`, of the
    // trimmed slot.
    std::int8_t firstChar = 1;
    std::int8_t chars = 0;
    bool sliceTrimmed = false;

    std::string_view codeText() const { return {code, sizeof code}; }
};
static_assert(sizeof(PairRow) <= 32);

// Builders of rows, so that a table reads as its list of codes (the
// sources E, S and F are the record kit's).
constexpr PairRow row(const char* code, Src s, Format f, When w = When::Always) {
    PairRow r;
    for (size_t i = 0; i < sizeof r.code; ++i) r.code[i] = code[i];
    // A code of any other length does not compile: a table is a constant.
    if (code[sizeof r.code] != '\0') throw std::logic_error("a field code has eight characters");
    r.entry = static_cast<std::int16_t>(s.n);
    r.from = s.from;
    r.format = f;
    r.when = w;
    return r;
}
constexpr PairRow amount(const char* code, Src s, unsigned totals = 0) {
    PairRow r = row(code, s, Format::Amount);
    r.totals = totals;
    return r;
}
constexpr PairRow integer(const char* code, Src s) { return row(code, s, Format::Integer); }
constexpr PairRow fiscal(const char* code, Src s) { return row(code, s, Format::FiscalCode); }
constexpr PairRow text(const char* code, Src s, When w = When::Always) { return row(code, s, Format::Text, w); }
constexpr PairRow date(const char* code, Src s, When w = When::Always) { return row(code, s, Format::Date, w); }
constexpr PairRow checkbox(const char* code, Src s, When w = When::Always) { return row(code, s, Format::Checkbox, w); }
// A code format of `width` characters ending at character 16.
constexpr PairRow coded(const char* code, Src s, Format f, int width, When w = When::Always) {
    PairRow r = row(code, s, f, w);
    r.width = static_cast<std::int8_t>(width);
    return r;
}
// The same row with the argument of its condition.
constexpr PairRow arg(PairRow r, const char* a) {
    r.arg = a;
    return r;
}
constexpr PairRow length(PairRow r, int n) {
    r.n = static_cast<std::int8_t>(n);
    return r;
}
constexpr PairRow slice(PairRow r, int firstChar, int chars, bool ofTrimmed = false) {
    r.firstChar = static_cast<std::int8_t>(firstChar);
    r.chars = static_cast<std::int8_t>(chars);
    r.sliceTrimmed = ofTrimmed;
    return r;
}

// What a row's value is checked for before it is sent (ValueCheck): a
// property of its format, or of its condition where that takes only given
// letters. A row whose format carries no check (None) is a fault of its
// table.
constexpr ValueCheck formatCheck(Format f) {
    switch (f) {
        case Format::Amount:
        case Format::Integer: return ValueCheck::Amount;
        case Format::FiscalCode: return ValueCheck::FiscalCode;
        case Format::CompanyCode: return ValueCheck::CompanyCode;
        case Format::Text:
        case Format::Trimmed:
        case Format::LongText: return ValueCheck::Text;
        case Format::Checkbox:
        case Format::MonthFlags: return ValueCheck::Made;
        case Format::Date: return ValueCheck::Date;
        case Format::RightAligned:
        case Format::ZeroPaddedCode:
        case Format::BlankPadded: return ValueCheck::Code;
        case Format::ZeroPadded: return ValueCheck::Count;
        case Format::DayMonth: return ValueCheck::DayMonth;
        case Format::Digits:
        case Format::Year:
        case Format::DigitText: return ValueCheck::Digits;
        case Format::Province: return ValueCheck::Province;
        case Format::Sex: return ValueCheck::Sex;
        case Format::Phone: return ValueCheck::Phone;
    }
    return ValueCheck::None;
}
constexpr ValueCheck valueCheck(const PairRow& row) {
    if (row.when == When::OneOf || row.when == When::TrimmedOneOf) return ValueCheck::Listed;
    return formatCheck(row.format);
}

// A table of pairs by its name, as the tests walk every row.
struct NamedTable {
    const char* name;
    std::span<const PairRow> rows;
};

// What the rows read: the payee's record (its entries and second entries)
// and the frontespizio fields.
struct Sources {
    const store::RecordView* payee = nullptr;
    const Frontespizio* fields = nullptr;
};

// Whether a row's condition holds for the slot it reads.
bool holds(const PairRow& row, std::string_view slot);
// Whether an amount row of `tables` holds an amount (holdsAmount): one above
// 0 as the file sends it, or one the run refuses.
bool holdsAnyAmount(std::span<const NamedTable> tables, const Sources& src);

// What a row does over a blank slot: most of a payee's slots are blank.
enum class OverBlank : unsigned char {
    Nothing,         // writes nothing and adds nothing: passed over at once
    NothingIfShort,  // the same for a slot no wider than a value; a wider text is refused, blank or not
    Evaluated,       // its format makes something of a blank
};
// A row writes nothing over a blank slot when its condition fails there,
// or its format gives a blank value for one (and such a value is never
// written).
constexpr OverBlank overBlank(const PairRow& row) {
    switch (row.when) {
        case When::Positive:
        case When::NotBlank:
        case When::IsX:
        case When::FirstNotBlank:
        case When::TrimmedOneOf: return OverBlank::Nothing;
        case When::TrimmedLength:
        case When::TrimmedAtLeast:
            if (row.n > 0) return OverBlank::Nothing;
            break;
        case When::Always:
        case When::FirstIs:
        case When::FirstIsNot:
        case When::OneOf: break;
    }
    switch (row.format) {
        case Format::Text: return OverBlank::NothingIfShort;
        case Format::Sex:  // a blank one is refused
        case Format::Checkbox:
        case Format::ZeroPaddedCode:
        case Format::MonthFlags: return OverBlank::Evaluated;
        default: return OverBlank::Nothing;
    }
}

// The bit of a payee's map of filled slots (store::RecordView) that passes
// over a row: that of its entry when the row writes and adds nothing over a
// blank one, the bit that always reads filled for any other row.
constexpr std::uint16_t mapBitOf(const PairRow& row) {
    const bool first = row.from == From::Entry, second = row.from == From::Second;
    if (!(first || second) || row.entry < 0 || row.entry >= store::kFieldSlots || overBlank(row) != OverBlank::Nothing)
        return store::RecordView::kAlwaysFilled;
    return store::RecordView::mapBit(second ? store::Table::Second : store::Table::First, row.entry);
}
template <size_t N>
struct MapBits {
    std::uint16_t bit[N];
};
template <size_t N>
constexpr MapBits<N> mapBitsOf(const PairRow (&rows)[N]) {
    MapBits<N> bits{};
    for (size_t i = 0; i < N; ++i) bits.bit[i] = mapBitOf(rows[i]);
    return bits;
}

// Appends the rows in order; `totals` (may be null) receives the amount rows'
// rounded amounts, written or not.
void appendRows(RecordKit& kit, std::span<const PairRow> rows, const Sources& src, QuadratureTotals* totals);
namespace detail {
// The same with `bits` the mapBitOf of each row, which the shortcuts trust.
void appendMappedRows(RecordKit& kit, std::span<const PairRow> rows, std::span<const std::uint16_t> bits,
                      const Sources& src, QuadratureTotals* totals);
}  // namespace detail
// A table of the program, its rows' map bits made with the table.
template <const auto& Table>
void appendTable(RecordKit& kit, const Sources& src, QuadratureTotals* totals) {
    static constexpr auto bits = mapBitsOf(Table);
    detail::appendMappedRows(kit, Table, bits.bit, src, totals);
}

// How appendRows meets its rows. With shortcuts (always, but in tests) it
// passes over the rows that cannot write anything for the record in hand
// without evaluating them; every row evaluated in full is the plain form
// the shortcuts must agree with, which the tests compare them to.
enum class RowEvaluation { Shortcuts, EveryRowInFull };
void setRowEvaluation(RowEvaluation evaluation);

}  // namespace telematic
