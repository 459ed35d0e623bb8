#include "telematic/values.h"

#include <cmath>

#include "store/text.h"

namespace telematic {

std::string fileText(std::string_view text) {
    // No byte becomes more than two characters.
    std::string r(text.size() * 2, ' ');
    size_t n = 0;
    for (char c : text) {
        const std::string_view t = fileTextOf(static_cast<unsigned char>(c));
        r[n++] = t[0];
        if (t.size() > 1) r[n++] = t[1];
    }
    r.resize(n);
    return r;
}

std::string fileField(std::string_view text, int width) { return store::fit(fileText(text), width); }

std::string leftPadded(std::string_view text, int width, char fill) {
    std::string r(text);
    if (static_cast<int>(r.size()) < width) r.insert(0, static_cast<size_t>(width) - r.size(), fill);
    return r;
}

std::string zeroFilled(std::string_view text, int width) { return leftPadded(store::trim(text), width, '0'); }

std::string amountValue(double rounded) {
    const double whole = std::floor(rounded);
    const double fraction = rounded - whole;
    long long cents = static_cast<long long>(std::floor(fraction * 100 + 0.499));
    if (cents < 0) cents = 0;
    if (cents > 99) cents = 99;
    const std::string integer = whole == 0 ? std::string(13, '0') : leftPadded(store::wholeDigits(whole), 13, ' ');
    return integer + "," + leftPadded(std::to_string(cents), 2, '0');
}

std::string integerValue(double rounded) {
    const double whole = std::floor(rounded);
    if (whole == 0) return store::blanks(kValueWidth);
    return leftPadded(store::wholeDigits(whole), kValueWidth, ' ');
}

std::optional<std::string> fiscalCodeValue(std::string_view slot) {
    const std::string code = store::trim(slot);
    if (code.size() == 11) return code + store::blanks(5);
    if (code.size() == 16) return code;
    return std::nullopt;
}

std::string longFirst(std::string_view slot) {
    // The first 16 characters come from the first 16 bytes at most.
    return store::mid(fileText(slot.substr(0, kValueWidth)), 1, kValueWidth);
}

std::optional<std::string> longRest(std::string_view slot) {
    const std::string t = store::trim(fileText(slot));
    if (t.size() <= static_cast<size_t>(kValueWidth)) return std::nullopt;
    return "+" + store::mid(t, 17, 15);
}

std::vector<std::string> trimmedLongText(std::string_view slot) {
    const std::string t = store::trim(fileText(slot));
    if (t.empty()) return {};
    if (t.size() <= static_cast<size_t>(kValueWidth)) return {t};
    std::vector<std::string> parts = {store::mid(t, 1, 16), "+" + store::mid(t, 17, 15)};
    const std::string rest = store::trim(store::mid(t, 32, static_cast<int>(t.size())));
    if (!rest.empty()) parts.push_back("+" + rest);
    return parts;
}

std::string checkboxValue() { return store::blanks(15) + "1"; }

std::string dateValue(std::string_view slot) { return store::blanks(8) + store::fit(slot, 8); }

std::string rightAligned(std::string_view code) { return leftPadded(code, kValueWidth, ' '); }

std::string zeroPadded(std::string_view slot, int width) { return rightAligned(zeroFilled(slot, width)); }

std::string blankPadded(std::string_view slot, int width) {
    return rightAligned(leftPadded(store::trim(slot), width, ' '));
}

std::string monthFlags(const std::vector<std::string>& marks) {
    std::string v = store::blanks(4);
    for (const std::string& m : marks) v += m == "X" ? '1' : '0';
    return v;
}

}  // namespace telematic
