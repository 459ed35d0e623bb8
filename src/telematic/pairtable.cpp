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
    }
    return false;
}

bool holdsAnyAmount(std::span<const NamedTable> tables, const Sources& src) {
    for (const NamedTable& table : tables)
        for (const PairRow& r : table.rows)
            if (r.format == Format::Amount && holdsAmount(entryOf(r.from, r.entry, src))) return true;
    return false;
}

void setRowEvaluation(RowEvaluation e) { evaluation() = e; }

namespace {

// Reads a row's value as a number that may not be below zero, the whole
// entry too where the row takes a part of it: below zero it would be left
// out in silence.
void readNotBelowZero(const PairRow& row, std::string_view whole, std::string_view slot) {
    const Src source{row.from, row.entry};
    codeValue(row.codeText(), whole, source);
    if (row.chars != 0) codeValue(row.codeText(), slot, source);
}

// Whether a row's condition holds for its value; one on the value refuses
// it below zero.
bool sent(const PairRow& row, std::string_view whole, std::string_view slot) {
    if (row.when == When::Positive) readNotBelowZero(row, whole, slot);
    return holds(row, slot);
}

// The formats that refuse a wrong value whether or not their row's
// condition holds, and so ask the condition in their own append: the codes
// (codeSent) and the codes of a fixed form (digitTextSent).
constexpr bool asksItsCondition(Format f) { return formatCheck(f) == ValueCheck::Code || f == Format::DigitText; }

// Whether a code is sent: one below zero is refused whether or not its
// condition holds, unless the condition takes only listed letters.
bool codeSent(const PairRow& row, std::string_view whole, std::string_view slot) {
    if (row.when == When::Positive || valueCheck(row) == ValueCheck::Code) readNotBelowZero(row, whole, slot);
    return holds(row, slot);
}

// Whether a code of a fixed form (DigitText) is sent: one that is not such
// a code is refused whenever it is typed, not only when its condition
// holds; "O0100" would otherwise be left out in silence.
bool digitTextSent(const PairRow& row, std::string_view whole, std::string_view slot) {
    const bool held = sent(row, whole, slot);
    const std::string_view t = store::trimmed(slot);
    if (!noCode(t) && (!onlyDigits(t) || static_cast<int>(t.size()) != row.width))
        throw NotDigits(std::string(row.codeText()), t, row.width, true);
    return held && !store::isBlank(slot);
}

// The value of a row whose condition is asked here.
void appendRowValue(RecordKit& kit, const PairRow& row, const Sources& src, QuadratureTotals* totals, bool shortcuts,
                    ValueBuffer& text) {
    const std::string_view whole = entryOf(row.from, row.entry, src);
    const std::string_view slot =
        row.chars == 0 ? whole
                       : store::midOf(row.sliceTrimmed ? store::trimmed(whole) : whole, row.firstChar, row.chars);
    if (!asksItsCondition(row.format) && !sent(row, whole, slot)) return;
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
        case Format::CompanyCode:
            if (!noCode(slot)) kit.appendFiscalCode(row.codeText(), slot, CodeForm::Number);
            break;
        case Format::Province: kit.appendProvince(row.codeText(), slot); break;
        case Format::Sex: kit.appendSex(row.codeText(), slot); break;
        case Format::Phone: kit.appendPhone(row.codeText(), slot); break;
        case Format::Text: kit.appendText(row.codeText(), slot); break;
        case Format::Trimmed: kit.appendText(row.codeText(), store::trimmed(slot)); break;
        case Format::LongText: kit.appendLongText(row.codeText(), slot); break;
        case Format::Checkbox: kit.appendPair(row.codeText(), checkboxValue()); break;
        case Format::Date: kit.appendDate(row.codeText(), slot); break;
        case Format::RightAligned:
            if (codeSent(row, whole, slot)) kit.appendPair(row.codeText(), rightAligned(slot, row.width, text));
            break;
        case Format::ZeroPadded:
            if (codeSent(row, whole, slot)) kit.appendPair(row.codeText(), zeroPadded(slot, row.width, text));
            break;
        case Format::Digits: kit.appendDigits(row.codeText(), slot, row.width); break;
        case Format::Year: kit.appendDigits(row.codeText(), slot, 4, true); break;
        case Format::DigitText:
            if (digitTextSent(row, whole, slot)) kit.appendText(row.codeText(), slot);
            break;
        case Format::BlankPadded:
            if (codeSent(row, whole, slot)) kit.appendPair(row.codeText(), blankPadded(slot, row.width, text));
            break;
        case Format::MonthFlags: {
            std::array<std::string_view, 12> marks;
            for (int m = 0; m < 12; ++m) marks[static_cast<size_t>(m)] = entryOf(row.from, row.entry + m, src);
            if (const std::string_view flags = monthFlags(marks, text); !flags.empty())
                kit.appendPair(row.codeText(), flags);
            break;
        }
        case Format::DayMonth: {
            if (!codeSent(row, whole, slot)) break;
            const std::string_view month = entryOf(row.from, row.entry + 1, src);
            codeValue(row.codeText(), month, Src{row.from, row.entry + 1});
            kit.appendPair(row.codeText(), dayMonthValue(slot, month, text));
            break;
        }
    }
}

// One row appended, unless passed over or its condition fails. `mapped`:
// the payee's map has said the row's entry is filled. A value refused is
// said as the row's entry, and kept by the kit's run.
void appendRow(RecordKit& kit, const PairRow& row, const Sources& src, QuadratureTotals* totals, bool shortcuts,
               bool mapped, ValueBuffer& text) {
    if (shortcuts && !mapped && passedOver(row, src)) return;
    // A refusal does not stop the rows after it: the run says them all.
    kit.attempt(Src{row.from, row.entry}, [&] { appendRowValue(kit, row, src, totals, shortcuts, text); });
}

}  // namespace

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
