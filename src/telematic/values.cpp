#include "telematic/values.h"

#include <array>
#include <cmath>
#include <utility>

#include "store/text.h"

namespace telematic {
namespace {

// What each byte of Windows-1252 becomes in the file.
std::array<std::string_view, 256> makeFileTable() {
    std::array<std::string_view, 256> t;
    t.fill(" ");
    static const std::string ascii = [] {
        std::string a;
        for (int c = 0x20; c < 0x7F; ++c) a += static_cast<char>(c);
        return a;
    }();
    for (int c = 0x20; c < 0x7F; ++c) t[static_cast<size_t>(c)] = std::string_view(ascii).substr(c - 0x20, 1);
    for (int c = 'a'; c <= 'z'; ++c) t[static_cast<size_t>(c)] = t[static_cast<size_t>(c - 'a' + 'A')];
    // The letters above 0x7F, upper case from 0xC0 and lower case from 0xE0
    // alike: grave and acute vowels keep their accent as an apostrophe.
    static const char* const letters[32] = {"A'", "A'", "A", "A", "A",  "A", "AE", "C", "E'", "E'", "E",
                                            "E",  "I'", "I'", "I", "I", "D", "N",  "O'", "O'", "O", "O",
                                            "O",  " ",  "O", "U'", "U'", "U", "U",  "Y", "TH", "SS"};
    for (int i = 0; i < 32; ++i) {
        t[static_cast<size_t>(0xC0 + i)] = letters[i];
        t[static_cast<size_t>(0xE0 + i)] = letters[i];
    }
    t[0xFF] = "Y";  // ÿ, which stands where the upper-case row has ß
    for (auto [byte, plain] : {std::pair{0x83, "F"}, {0x8A, "S"}, {0x8C, "OE"}, {0x8E, "Z"}, {0x9A, "S"},
                               {0x9C, "OE"}, {0x9E, "Z"}, {0x9F, "Y"}, {0xAA, "A"}, {0xBA, "O"}})
        t[static_cast<size_t>(byte)] = plain;
    for (int q = 0x91; q <= 0x94; ++q) t[static_cast<size_t>(q)] = "'";
    return t;
}

}  // namespace

std::string_view fileTextOf(unsigned char byte) {
    static const std::array<std::string_view, 256> table = makeFileTable();
    return table[byte];
}

std::string fileText(std::string_view text) {
    std::string r;
    r.reserve(text.size());
    for (char c : text) r += fileTextOf(static_cast<unsigned char>(c));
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

std::string longFirst(std::string_view slot) { return store::mid(fileText(slot), 1, kValueWidth); }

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
