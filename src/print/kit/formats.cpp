/*
 * Turns entry texts and computed values into the strings drawn on a page, holding no state between
 * calls. Dates and codes are cut by character position without checking their content, while
 * numbers start from the store's decimal text or its split into whole and cents. textOf picks most
 * of these functions by an item's Format.
 */
#include "print/kit/formats.h"

#include <cmath>

#include "store/amount.h"
#include "store/text.h"

namespace printkit {

// A short text gives a shorter result, not 2n characters: "AB" with n = 3 gives "A B" and two
// blanks.
std::string spacedCode(std::string_view text, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        if (static_cast<size_t>(i) < text.size()) out += text[static_cast<size_t>(i)];
        out += ' ';
    }
    return out;
}

std::string splitDate(std::string_view date, int afterDay, int afterMonth) {
    return store::mid(date, 1, 2) + store::blanks(afterDay) + store::mid(date, 3, 2) + store::blanks(afterMonth) +
           store::mid(date, 5, 4);
}

std::string slashDate(std::string_view date) {
    return store::mid(date, 1, 2) + "/" + store::mid(date, 3, 2) + "/" + store::mid(date, 5, 4);
}

DateParts dateParts(std::string_view date) {
    return {store::mid(date, 1, 2), store::mid(date, 3, 2), store::mid(date, 5, 4)};
}

std::string codeCharacter(std::string_view text, int k) { return store::mid(text, k, 1); }

std::string codeDigit(std::string_view text, int k) {
    std::string c = codeCharacter(text, k);
    return store::val(c) == 0 ? std::string(" ") : c;
}

std::string joinedPair(std::string_view a, int between, std::string_view b) {
    return std::string(a) + store::blanks(between) + std::string(b);
}

std::string signedNumberText(double v) {
    const std::string t = store::shortestDecimal(v);
    return t[0] == '-' ? t : " " + t;
}

std::string plainNumberText(double v) {
    std::string t = store::shortestDecimal(v);
    const size_t point = t.find('.');
    if (point == std::string::npos) return t;
    t[point] = ',';
    // The point's index still holds because the comma replaced it in place: "-.5" becomes "-,5",
    // then "-0,5".
    if (point == 0 || t[point - 1] == '-') t.insert(point, "0");
    return t;
}

std::string moduleLabel(int module) { return "0 " + store::digits(module); }

std::string moduleNumber(int module) { return store::digits(module); }

std::string amountCell(double rounded) {
    if (rounded == 0 || !std::isfinite(rounded)) return store::blanks(12);
    const auto [whole, cents] = store::wholeAndCents(std::fabs(rounded));
    // Cents come as a number, so 5 needs the extra zero: 1234.05 gives "1234.05", padded with five
    // blanks.
    const std::string digits = store::wholeDigits(whole) + (cents < 10 ? ".0" : ".") + std::to_string(cents);
    std::string text = (rounded < 0 ? "-" : "") + digits;
    return text.size() >= 12 ? text : store::blanks(12 - static_cast<int>(text.size())) + text;
}

std::string amountCellOf(std::string_view field) {
    const double v = store::Amount::of(field).rounded();
    // Tested before amountCell, which would turn a non-finite value into 12 blanks and lose the
    // field's text.
    if (!std::isfinite(v)) return std::string(field);
    std::string cell = amountCell(v);
    return cell.size() > 12 ? std::string(field) : cell;
}

}  // namespace printkit
