#include "telematic/pairtable.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>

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
        case From::Field:
            return src.fields ? std::string_view(src.fields->at(static_cast<size_t>(n))) : std::string_view();
        case From::None: break;
    }
    return {};
}

bool oneOf(const char* letters, std::string_view s) {
    return s.size() == 1 && s[0] != '\0' && std::strchr(letters, s[0]) != nullptr;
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

// Whether a condition that does not read a number holds for the slot.
bool holds(const PairRow& row, std::string_view slot) {
    const char first = slot.empty() ? ' ' : slot[0];
    switch (row.when) {
        case When::Always: return true;
        case When::Positive: break;
        case When::NotBlank: return !store::isBlank(slot);
        case When::IsX: return slot == "X";
        case When::FirstIs: return first == row.arg[0];
        case When::FirstIsNot: return first != row.arg[0];
        case When::FirstNotBlank: return first != ' ';
        case When::TrimmedLength: return static_cast<int>(store::trimmed(slot).size()) == row.n;
        case When::TrimmedAtLeast: return static_cast<int>(store::trimmed(slot).size()) >= row.n;
        case When::OneOf: return oneOf(row.arg, slot);
        case When::TrimmedOneOf: return oneOf(row.arg, store::trimmed(slot));
    }
    throw std::logic_error("a condition above zero is read as the row's format reads its value");
}

}  // namespace

bool holdsAnyAmount(std::span<const NamedTable> tables, const Sources& src) {
    for (const NamedTable& table : tables)
        for (const PairRow& r : table.rows)
            if (r.format == Format::Amount && holdsAmount(entryOf(r.from, r.entry, src))) return true;
    return false;
}

void setRowEvaluation(RowEvaluation e) { evaluation() = e; }

namespace detail {

// A row's slot (and its whole entry, where the row takes a part of it),
// reached only by asking the row's condition, in the way of the format: no
// format can send a row whatever its condition.
class RowSlot {
public:
    RowSlot(const PairRow& row, const Sources& src)
        : row(row),
          src_(src),
          whole_(entryOf(row.from, row.entry, src)),
          slot_(row.chars == 0
                    ? whole_
                    : store::midOf(row.sliceTrimmed ? store::trimmed(whole_) : whole_, row.firstChar, row.chars)) {}

    const PairRow& row;
    std::string_view code() const { return row.codeText(); }
    // The entry `after` entries past the row's own, where its value is read.
    Src source(int after = 0) const { return {row.from, row.entry + after}; }

    // The value when the row's condition holds: the slot, or the digits of
    // the count a condition above zero reads in a count's format.
    std::optional<std::string_view> sent() const {
        if (row.when != When::Positive) return held();
        switch (factsOf(row.format).reading) {
            case Reading::Amount: return amountIn(code(), slot_, source()) > 0 ? some(slot_) : std::nullopt;
            case Reading::Count:
                if (const std::optional<Count> count = countSent()) return count->digits;
                return std::nullopt;
            case Reading::Checked:
                if (row.chars != 0) telematic::refuseBelowZero(code(), whole_, source());
                return holdsCode(code(), slot_, source()) ? some(slot_) : std::nullopt;
            case Reading::Leading: return leadingNumber() > 0 ? some(slot_) : std::nullopt;
        }
        return std::nullopt;
    }
    // The same of a code, which is refused below zero whether or not its
    // condition holds, unless the condition takes only listed letters.
    std::optional<std::string_view> codeSent() const {
        if (row.when == When::Positive) return sent();
        if (valueCheck(row) == ValueCheck::Code) notBelowZero();
        return held();
    }
    // The slot when the row's condition holds (asked as sent() asks it),
    // `check` having read it whether or not it does.
    template <class Check>
    std::optional<std::string_view> sentAndChecked(Check&& check) const {
        const std::optional<std::string_view> s = sent();
        check(slot_);
        return s;
    }
    // The count the slot holds (countIn), when the row's condition holds: a
    // condition above zero asks the count. A slot that holds no count is
    // refused whether or not the condition holds; a blank one is none. Of
    // the whole entry a part is taken from, only a count below zero is
    // refused: the rest of it is not sent.
    std::optional<Count> countSent() const {
        if (row.chars != 0) telematic::refuseBelowZero(code(), whole_, source());
        const std::optional<Count> count = countIn(code(), slot_, source());
        if (!count) return std::nullopt;
        const bool held = row.when == When::Positive ? count->value > 0 : holds(row, slot_);
        return held ? count : std::nullopt;
    }
    // An entry after the row's own (`after` from 1), which a value of several
    // entries reads beside the row's slot.
    std::string_view entryAfter(int after) const {
        if (after < 1) throw std::logic_error("the row's own slot goes through its condition");
        return entryOf(row.from, row.entry + after, src_);
    }

private:
    static std::optional<std::string_view> some(std::string_view s) { return s; }
    // A code that may not be below zero, the whole entry too where the row
    // takes a part of it: below zero it would be left out in silence.
    void notBelowZero() const {
        if (factsOf(row.format).reading == Reading::Leading) {
            leadingNumber();
            return;
        }
        telematic::refuseBelowZero(code(), whole_, source());
        if (row.chars != 0) telematic::refuseBelowZero(code(), slot_, source());
    }
    // The leading number of the slot, the whole entry read first, neither
    // below zero: the reading that the two-character codes of the tax
    // assistance keep.
    double leadingNumber() const {
        if (row.chars != 0) codeValue(code(), whole_, source());
        return codeValue(code(), slot_, source());
    }
    std::optional<std::string_view> held() const { return holds(row, slot_) ? some(slot_) : std::nullopt; }

    const Sources& src_;
    const std::string_view whole_, slot_;
};

// A row in hand, as the function of its format appends it.
class RowInHand : public RowSlot {
public:
    RowInHand(RecordKit& kit, const PairRow& row, const Sources& src, bool shortcuts, ValueBuffer& text)
        : RowSlot(row, src), kit(kit), shortcuts(shortcuts), text(text) {}

    RecordKit& kit;
    const bool shortcuts;
    ValueBuffer& text;  // where a value is built
};

// The function of each format: it asks the row's condition as its format
// asks it, and appends the value when the condition holds.

void amountRow(const RowInHand& r, QuadratureTotals* totals) {
    const auto slot = r.sent();
    if (!slot || (r.shortcuts && store::isBlank(*slot))) return;  // blank: 0, no pair, nothing to add
    // From the text, as every amount: one read in part is refused.
    const double rounded = r.kit.appendAmount(r.code(), *slot);
    if (totals) totals->add(r.row.totals, rounded);
}

void integerRow(const RowInHand& r, QuadratureTotals*) {
    const auto slot = r.sent();
    if (slot && (!r.shortcuts || !store::isBlank(*slot))) r.kit.appendInteger(r.code(), *slot);
}

void fiscalCodeRow(const RowInHand& r, QuadratureTotals*) {
    if (const auto slot = r.sent()) r.kit.appendFiscalCode(r.code(), *slot);
}

void companyCodeRow(const RowInHand& r, QuadratureTotals*) {
    if (const auto slot = r.sent(); slot && !noCode(*slot)) r.kit.appendFiscalCode(r.code(), *slot, CodeForm::Number);
}

void provinceRow(const RowInHand& r, QuadratureTotals*) {
    if (const auto slot = r.sent()) r.kit.appendProvince(r.code(), *slot);
}

void sexRow(const RowInHand& r, QuadratureTotals*) {
    if (const auto slot = r.sent()) r.kit.appendSex(r.code(), *slot);
}

void phoneRow(const RowInHand& r, QuadratureTotals*) {
    if (const auto slot = r.sent()) r.kit.appendPhone(r.code(), *slot);
}

void textRow(const RowInHand& r, QuadratureTotals*) {
    if (const auto slot = r.sent()) r.kit.appendText(r.code(), *slot);
}

void trimmedRow(const RowInHand& r, QuadratureTotals*) {
    if (const auto slot = r.sent()) r.kit.appendText(r.code(), store::trimmed(*slot));
}

void longTextRow(const RowInHand& r, QuadratureTotals*) {
    if (const auto slot = r.sent()) r.kit.appendLongText(r.code(), *slot);
}

void checkboxRow(const RowInHand& r, QuadratureTotals*) {
    if (r.sent()) r.kit.appendPair(r.code(), checkboxValue());
}

void dateRow(const RowInHand& r, QuadratureTotals*) {
    if (const auto slot = r.sent()) r.kit.appendDate(r.code(), *slot);
}

void rightAlignedRow(const RowInHand& r, QuadratureTotals*) {
    if (const auto slot = r.codeSent()) r.kit.appendPair(r.code(), rightAligned(*slot, r.row.width, r.text));
}

// A count sent as its digits: one that is no count is refused whenever it
// is typed, and none is read in part.
void zeroPaddedRow(const RowInHand& r, QuadratureTotals*) {
    if (const auto count = r.countSent()) r.kit.appendPair(r.code(), zeroPadded(count->digits, r.row.width, r.text));
}

void zeroPaddedCodeRow(const RowInHand& r, QuadratureTotals*) {
    if (const auto slot = r.codeSent()) r.kit.appendPair(r.code(), zeroPadded(*slot, r.row.width, r.text));
}

void digitsRow(const RowInHand& r, QuadratureTotals*) {
    if (const auto slot = r.sent()) r.kit.appendDigits(r.code(), *slot, r.row.width);
}

void yearRow(const RowInHand& r, QuadratureTotals*) {
    if (const auto slot = r.sent()) r.kit.appendDigits(r.code(), *slot, 4, true);
}

// A code of a fixed form (a postal code): one that is not such a code is
// refused whenever it is typed, not only when its condition holds; "O0100"
// would otherwise be left out in silence.
void digitTextRow(const RowInHand& r, QuadratureTotals*) {
    const auto slot = r.sentAndChecked([&](std::string_view s) {
        const std::string_view t = store::trimmed(s);
        if (!noCode(t) && (!onlyDigits(t) || static_cast<int>(t.size()) != r.row.width))
            throw NotDigits(std::string(r.code()), t, r.row.width, true);
    });
    if (slot && !store::isBlank(*slot)) r.kit.appendText(r.code(), *slot);
}

void blankPaddedRow(const RowInHand& r, QuadratureTotals*) {
    if (const auto slot = r.codeSent()) r.kit.appendPair(r.code(), blankPadded(*slot, r.row.width, r.text));
}

// The twelve month marks from the row's entry on.
void monthFlagsRow(const RowInHand& r, QuadratureTotals*) {
    const auto slot = r.sent();
    if (!slot) return;
    std::array<std::string_view, 12> marks;
    marks[0] = *slot;
    for (int m = 1; m < 12; ++m) marks[static_cast<size_t>(m)] = r.entryAfter(m);
    if (const std::string_view flags = monthFlags(marks, r.text); !flags.empty()) r.kit.appendPair(r.code(), flags);
}

// A day (the row's count) and its month (the next entry): sent with its day,
// a day of the calendar. A month at fault is refused as the month's entry,
// beside a day that no month has, refused as the day's, so that the clerk
// mends both at once; a day its month never has is refused as the day's.
void dayMonthRow(const RowInHand& r, QuadratureTotals*) {
    const auto day = r.countSent();
    if (!day) return;
    const Src monthSource = r.source(1);
    const std::string_view monthText = r.entryAfter(1);
    const std::optional<Count> month = countIn(r.code(), monthText, monthSource);
    if (auto fault = monthFault(monthText, month ? std::optional(month->value) : std::nullopt, day->digits)) {
        if (auto dayFault = dayOfAnyMonthFault(day->value, day->digits))
            r.kit.attempt([&] { throw RefusedValue(std::string(r.code()), std::move(*dayFault), r.source()); });
        throw RefusedValue(std::string(r.code()), std::move(*fault), monthSource);
    }
    if (auto fault = dayOfMonthFault(day->value, month->value))
        throw RefusedValue(std::string(r.code()), std::move(*fault), r.source());
    r.kit.appendPair(r.code(), dayMonthValue(day->digits, month->digits, r.text));
}

}  // namespace detail

namespace {

// One row appended, unless passed over or its condition fails. `mapped`:
// the payee's map has said the row's entry is filled. A value refused is
// said as the row's entry, and kept by the kit's run.
void appendRow(RecordKit& kit, const PairRow& row, const Sources& src, QuadratureTotals* totals, bool shortcuts,
               bool mapped, ValueBuffer& text) {
    if (shortcuts && !mapped && passedOver(row, src)) return;
    // A refusal does not stop the rows after it: the run says them all.
    kit.attempt(Src{row.from, row.entry},
                [&] { factsOf(row.format).append(detail::RowInHand(kit, row, src, shortcuts, text), totals); });
}

}  // namespace

bool conditionHolds(const PairRow& row, const Sources& src) { return detail::RowSlot(row, src).sent().has_value(); }

std::optional<Count> countSent(const PairRow& row, const Sources& src) { return detail::RowSlot(row, src).countSent(); }

void detail::appendMappedRows(RecordKit& kit, std::span<const PairRow> rows, std::span<const std::uint16_t> bits,
                              const Sources& src, QuadratureTotals* totals) {
    if (bits.size() != rows.size()) throw std::logic_error("a map bit for each row");
    const bool shortcuts = evaluation() == RowEvaluation::Shortcuts;
    ValueBuffer text;
    // Rows 64 at a time: first which of them the payee's map of filled
    // slots passes over, a bit each without a branch, then the others in
    // their order.
    for (size_t from = 0; from < rows.size(); from += 64) {
        const size_t count = std::min<size_t>(64, rows.size() - from);
        std::uint64_t left = count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
        const bool mapped = shortcuts && src.payee;
        if (mapped)
            for (size_t i = 0; i < count; ++i) left &= ~(std::uint64_t{src.payee->blankAt(bits[from + i])} << i);
        for (; left != 0; left &= left - 1) {
            const size_t i = from + static_cast<size_t>(std::countr_zero(left));
            appendRow(kit, rows[i], src, totals, shortcuts, mapped && bits[i] != store::RecordView::kAlwaysFilled,
                      text);
        }
    }
}

void appendRows(RecordKit& kit, std::span<const PairRow> rows, const Sources& src, QuadratureTotals* totals) {
    std::array<std::uint16_t, 64> bits;
    for (size_t from = 0; from < rows.size(); from += bits.size()) {
        const size_t count = std::min(bits.size(), rows.size() - from);
        for (size_t i = 0; i < count; ++i) bits[i] = mapBitOf(rows[from + i]);
        detail::appendMappedRows(kit, rows.subspan(from, count), std::span<const std::uint16_t>(bits.data(), count),
                                 src, totals);
    }
}

}  // namespace telematic
