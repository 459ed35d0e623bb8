#include "telematic/pairtable.h"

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

// Whether a row whose slot is blank writes nothing and adds nothing to the
// totals, so that it is passed over at once: most of a payee's slots are
// blank. Its condition fails on a blank slot, or its format gives a blank
// value for one (and such a value is never written). A text wider than a
// value is not passed over: its append refuses it, blank or not.
bool silentWhenBlank(const PairRow& row, std::string_view slot) {
    switch (row.when) {
        case When::Positive:
        case When::NotBlank:
        case When::IsX:
        case When::FirstNotBlank:
        case When::TrimmedOneOf:
        case When::LengthOf11or16: return true;
        case When::TrimmedLength:
        case When::TrimmedAtLeast:
            if (row.n > 0) return true;
            break;
        case When::Always:
        case When::FirstIs:
        case When::FirstIsNot:
        case When::OneOf: break;
    }
    switch (row.format) {
        case Format::Text: return slot.size() <= static_cast<size_t>(kValueWidth);
        case Format::Checkbox:
        case Format::ZeroPadded:
        case Format::MonthFlags:
        case Format::DayMonth: return false;
        default: return true;
    }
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

void appendRows(RecordKit& kit, std::span<const PairRow> rows, const Sources& src, QuadratureTotals* totals) {
    const bool shortcuts = evaluation() == RowEvaluation::Shortcuts;
    std::string sliced;
    ValueBuffer text;
    for (const PairRow& row : rows) {
        const std::string_view whole = entryOf(row.from, row.entry, src);
        if (shortcuts && store::isBlank(whole) && silentWhenBlank(row, whole)) continue;
        std::string_view slot = whole;
        if (row.chars != 0) {
            sliced = store::mid(row.sliceTrimmed ? store::trim(whole) : whole, row.firstChar, row.chars);
            slot = sliced;
        }
        if (!holds(row, slot)) continue;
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
            case Format::RightAligned:
                kit.appendPair(row.codeText(), rightAligned(store::midFit(slot, 1, row.width), text));
                break;
            case Format::ZeroPadded: kit.appendPair(row.codeText(), zeroPadded(slot, row.width, text)); break;
            case Format::Digits: kit.appendDigits(row.codeText(), slot, row.width); break;
            case Format::Year: kit.appendDigits(row.codeText(), slot, 4, true); break;
            case Format::BlankPadded: kit.appendPair(row.codeText(), blankPadded(slot, row.width, text)); break;
            case Format::MonthFlags: {
                std::vector<std::string_view> marks;
                for (int m = 0; m < 12; ++m) marks.push_back(entryOf(row.from, row.entry + m, src));
                if (const auto flags = monthFlags(marks)) kit.appendPair(row.codeText(), *flags);
                break;
            }
            case Format::DayMonth:
                kit.appendPair(row.codeText(), store::blanks(12) + zeroFilled(slot, 2) +
                                             zeroFilled(entryOf(row.from, row.entry + 1, src), 2));
                break;
        }
    }
}

}  // namespace telematic
