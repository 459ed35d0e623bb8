#pragma once
// Pair tables as data: each row names a field code, where its value comes
// from, its value format, the condition under which it is written and the
// quadrature totals it feeds. One writer appends a table's rows in order;
// the rules that are not a row's own (rewritten entries, which sections go
// out) stay in the code that calls it, and a gate reads its value through
// the row of its format that reads it (gates.h).
#include <cstdint>
#include <iterator>
#include <optional>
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
    Text,            // the slot without leading blanks (of a condition above zero, the count's digits)
    Trimmed,         // the slot without outer blanks
    LongText,        // the trimmed slot in elements of 16, then "+" and 15
    Checkbox,        // 15 blanks and "1"
    Date,            // 8 blanks and the eight digits of the date, else refused
    RightAligned,    // the first `width` characters as stored, ending at 16 (above zero: the count's digits)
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
    Positive,        // a value above 0, read as the row's format reads it (Reading); below 0 refused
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

// A table of pairs by its name. A supply lists its tables so (for instance
// employeePairTables): the run asks the list whether a payee without a birth
// date holds an amount (holdsAnyAmount), and the tests walk every row of it,
// for the check of its format and for the values that are no number.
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

// Whether a row's condition holds for the slot it reads, as the row's format
// reads it (a condition above zero by the format's Reading); a value that
// reading refuses is thrown, said as the row's slot. A gate that a value
// opens is the condition of a row that reads that value (gates.h).
bool conditionHolds(const PairRow& row, const Sources& src);
// The count a row's slot holds when its condition holds, read as its format
// reads a count (Reading::Count): a code written by hand beside the tables.
std::optional<Count> countSent(const PairRow& row, const Sources& src);
// Whether an amount row of `tables` holds an amount (holdsAmount): one above
// 0 as the file sends it, or one the run refuses.
bool holdsAnyAmount(std::span<const NamedTable> tables, const Sources& src);

// What a row does over a blank slot: most of a payee's slots are blank.
enum class OverBlank : unsigned char {
    Nothing,         // writes nothing and adds nothing: passed over at once
    NothingIfShort,  // the same for a slot no wider than a value; a wider text is refused, blank or not
    Evaluated,       // its format makes something of a blank
};

// How a condition above zero reads a row's slot, as its format reads its
// value; a gate that the value opens asks the same (conditionHolds).
enum class Reading : unsigned char {
    Amount,   // as an amount (amountIn), above 0
    Count,    // as a count (countIn), above 0, and sent as the count's digits; a text that is no count is refused
    Checked,  // as a code (holdsCode): blank or zeros hold none, any other text goes on to the format's own check
    Leading,  // by its leading number (codeValue): the two-character codes of the tax assistance, kept so
};

namespace detail {
// A row in hand, as the function of its format appends it (pairtable.cpp).
class RowInHand;
using AppendRow = void (*)(const RowInHand& row, QuadratureTotals* totals);
void amountRow(const RowInHand&, QuadratureTotals* totals);
void integerRow(const RowInHand&, QuadratureTotals*);
void fiscalCodeRow(const RowInHand&, QuadratureTotals*);
void companyCodeRow(const RowInHand&, QuadratureTotals*);
void textRow(const RowInHand&, QuadratureTotals*);
void trimmedRow(const RowInHand&, QuadratureTotals*);
void longTextRow(const RowInHand&, QuadratureTotals*);
void checkboxRow(const RowInHand&, QuadratureTotals*);
void dateRow(const RowInHand&, QuadratureTotals*);
void rightAlignedRow(const RowInHand&, QuadratureTotals*);
void zeroPaddedRow(const RowInHand&, QuadratureTotals*);
void zeroPaddedCodeRow(const RowInHand&, QuadratureTotals*);
void digitsRow(const RowInHand&, QuadratureTotals*);
void yearRow(const RowInHand&, QuadratureTotals*);
void digitTextRow(const RowInHand&, QuadratureTotals*);
void blankPaddedRow(const RowInHand&, QuadratureTotals*);
void monthFlagsRow(const RowInHand&, QuadratureTotals*);
void dayMonthRow(const RowInHand&, QuadratureTotals*);
void provinceRow(const RowInHand&, QuadratureTotals*);
void sexRow(const RowInHand&, QuadratureTotals*);
void phoneRow(const RowInHand&, QuadratureTotals*);
}  // namespace detail

// A format's facts, all in its one row, which the writer, the shortcuts,
// the gates and the tests all read: the function that appends a row of it;
// what its value is checked for before it is sent (ValueCheck), which the
// conditions that take only given letters replace (valueCheck); what it
// makes of a blank slot where the row's condition does not fail there; how a
// condition above zero reads its slot.
struct FormatFacts {
    Format format;
    ValueCheck check;
    OverBlank overBlank;
    Reading reading;
    detail::AppendRow append;
};
// clang-format off
inline constexpr FormatFacts kFormatFacts[] = {
    {Format::Amount,         ValueCheck::Amount,      OverBlank::Nothing,        Reading::Amount,  detail::amountRow},
    {Format::Integer,        ValueCheck::Amount,      OverBlank::Nothing,        Reading::Amount,  detail::integerRow},
    {Format::FiscalCode,     ValueCheck::FiscalCode,  OverBlank::Nothing,        Reading::Count,   detail::fiscalCodeRow},
    {Format::CompanyCode,    ValueCheck::CompanyCode, OverBlank::Nothing,        Reading::Count,   detail::companyCodeRow},
    {Format::Text,           ValueCheck::Text,        OverBlank::NothingIfShort, Reading::Count,   detail::textRow},
    {Format::Trimmed,        ValueCheck::Text,        OverBlank::Nothing,        Reading::Count,   detail::trimmedRow},
    {Format::LongText,       ValueCheck::Text,        OverBlank::Nothing,        Reading::Count,   detail::longTextRow},
    {Format::Checkbox,       ValueCheck::Made,        OverBlank::Evaluated,      Reading::Count,   detail::checkboxRow},
    {Format::Date,           ValueCheck::Date,        OverBlank::Nothing,        Reading::Checked, detail::dateRow},
    {Format::RightAligned,   ValueCheck::Code,        OverBlank::Nothing,        Reading::Count,   detail::rightAlignedRow},
    {Format::ZeroPadded,     ValueCheck::Count,       OverBlank::Nothing,        Reading::Count,   detail::zeroPaddedRow},
    {Format::ZeroPaddedCode, ValueCheck::Code,        OverBlank::Evaluated,      Reading::Leading, detail::zeroPaddedCodeRow},
    {Format::Digits,         ValueCheck::Digits,      OverBlank::Nothing,        Reading::Checked, detail::digitsRow},
    {Format::Year,           ValueCheck::Digits,      OverBlank::Nothing,        Reading::Checked, detail::yearRow},
    {Format::DigitText,      ValueCheck::Digits,      OverBlank::Nothing,        Reading::Checked, detail::digitTextRow},
    {Format::BlankPadded,    ValueCheck::Code,        OverBlank::Nothing,        Reading::Count,   detail::blankPaddedRow},
    {Format::MonthFlags,     ValueCheck::Made,        OverBlank::Evaluated,      Reading::Count,   detail::monthFlagsRow},
    {Format::DayMonth,       ValueCheck::DayMonth,    OverBlank::Nothing,        Reading::Count,   detail::dayMonthRow},
    {Format::Province,       ValueCheck::Province,    OverBlank::Nothing,        Reading::Count,   detail::provinceRow},
    // A blank sex is refused.
    {Format::Sex,            ValueCheck::Sex,         OverBlank::Evaluated,      Reading::Count,   detail::sexRow},
    {Format::Phone,          ValueCheck::Phone,       OverBlank::Nothing,        Reading::Count,   detail::phoneRow},
};
// clang-format on
constexpr bool formatsInOrder() {
    for (size_t i = 0; i < std::size(kFormatFacts); ++i)
        if (static_cast<size_t>(kFormatFacts[i].format) != i) return false;
    return std::size(kFormatFacts) == static_cast<size_t>(Format::Phone) + 1;
}
static_assert(formatsInOrder(), "one row of facts for each format, in the order of Format");
constexpr const FormatFacts& factsOf(Format f) { return kFormatFacts[static_cast<size_t>(f)]; }

// What a row's value is checked for before it is sent: its format's check,
// or its condition's where that takes only given letters.
constexpr ValueCheck valueCheck(const PairRow& row) {
    if (row.when == When::OneOf || row.when == When::TrimmedOneOf) return ValueCheck::Listed;
    return factsOf(row.format).check;
}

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
    return factsOf(row.format).overBlank;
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
