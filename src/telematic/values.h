#pragma once
// The value formats of a field pair. A value is at most 16 characters; an
// amount too large for its 13 integer places comes out longer, and the pair
// append refuses it (see recordkit.h).
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace telematic {

inline constexpr int kValueWidth = 16;

// A text as the file carries it: upper case and printable ASCII only. An
// accented vowel becomes the vowel and an apostrophe ("À" gives "A'"), any
// other letter of Windows-1252 its plain letter, a typographic quote an
// apostrophe, and every other byte (NUL, controls, symbols) a blank. So the
// text may grow; the archive keeps what was stored.
std::string fileText(std::string_view text);
// The same cut or padded to `width`, for a field of fixed width.
std::string fileField(std::string_view text, int width);
// The same written at `out`, which has room for `width` characters.
void putFileField(char* out, std::string_view text, int width);
namespace detail {

// What each byte of Windows-1252 becomes in the file.
constexpr std::array<std::string_view, 256> makeFileTable() {
    std::array<std::string_view, 256> t;
    t.fill(" ");
    // Printable ASCII stays, lower case as upper case.
    constexpr std::string_view ascii =
        " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`ABCDEFGHIJKLMNOPQRSTUVWXYZ{|}~";
    for (size_t c = 0x20; c < 0x7F; ++c) t[c] = ascii.substr(c - 0x20, 1);
    // The letters above 0x7F, upper case from 0xC0 and lower case from 0xE0
    // alike: grave and acute vowels keep their accent as an apostrophe.
    // clang-format off
    constexpr std::string_view letters[32] = {"A'", "A'", "A", "A", "A",  "A", "AE", "C", "E'", "E'", "E",
                                              "E",  "I'", "I'", "I", "I", "D", "N",  "O'", "O'", "O", "O",
                                              "O",  " ",  "O", "U'", "U'", "U", "U",  "Y", "TH", "SS"};
    // clang-format on
    for (size_t i = 0; i < 32; ++i) t[0xC0 + i] = t[0xE0 + i] = letters[i];
    t[0xFF] = "Y";  // ÿ, which stands where the upper-case row has ß
    t[0x83] = "F";
    t[0x8A] = t[0x9A] = "S";
    t[0x8C] = t[0x9C] = "OE";
    t[0x8E] = t[0x9E] = "Z";
    t[0x9F] = "Y";
    t[0xAA] = "A";
    t[0xBA] = "O";
    for (size_t q = 0x91; q <= 0x94; ++q) t[q] = "'";  // typographic quotes
    return t;
}
inline constexpr std::array<std::string_view, 256> kFileTable = makeFileTable();

}  // namespace detail

// What `fileText` makes of one byte: one character or two.
inline std::string_view fileTextOf(unsigned char byte) { return detail::kFileTable[byte]; }
namespace detail {

// The bytes of eight that are not their own file form, each marked in its
// high bit: not ASCII, a control, DEL, a lower-case letter. Each sum stays
// within its byte, so no byte marks another.
constexpr std::uint64_t notInFileForm(std::uint64_t eight) {
    constexpr std::uint64_t kHigh = 0x8080808080808080ULL, kEach = 0x0101010101010101ULL;
    const std::uint64_t x = eight & ~kHigh;
    const std::uint64_t control = ~(x + 0x60 * kEach);                     // below 0x20
    const std::uint64_t del = x + 0x01 * kEach;                            // 0x7F
    const std::uint64_t lower = (x + 0x1F * kEach) & ~(x + 0x05 * kEach);  // 0x61 to 0x7A
    return (eight | control | del | lower) & kHigh;
}

}  // namespace detail

// Whether a text is its own file form: printable ASCII without lower case.
// Eight bytes at a time, the last eight of a longer text among them: every
// pair value is asked.
inline bool inFileForm(std::string_view text) {
    if (text.size() < 8) {
        for (const char c : text) {
            const auto b = static_cast<unsigned char>(c);
            if (b < 0x20 || b > 0x7E || (b >= 'a' && b <= 'z')) return false;
        }
        return true;
    }
    std::uint64_t eight;
    for (size_t at = 0; at + 8 <= text.size(); at += 8) {
        std::memcpy(&eight, text.data() + at, 8);
        if (detail::notInFileForm(eight) != 0) return false;
    }
    std::memcpy(&eight, text.data() + text.size() - 8, 8);
    return detail::notInFileForm(eight) == 0;
}

// `text` preceded by `fill` up to `width` characters; a longer text stays.
std::string leftPadded(std::string_view text, int width, char fill);
// The trimmed text left-padded with "0" to `width` (counts, protocols).
std::string zeroFilled(std::string_view text, int width);

// Room for the text of any amount, the digits of the largest double
// included; a value text written into it lives as long as the buffer.
struct ValueBuffer {
    char text[400];
};

// An amount already rounded and above 0: integer part right-aligned in 13
// (13 zeros for 0), ",", two decimals.
std::string_view amountValue(double rounded, ValueBuffer& into);
// The same of an amount in cents above 0 (store::Amount::cents).
std::string_view amountValue(long long cents, ValueBuffer& into);
// A rounded amount above 0: its whole part right-aligned in 16, or 16 blanks
// when the whole part is 0.
std::string_view integerValue(double rounded, ValueBuffer& into);
std::string_view integerValue(long long cents, ValueBuffer& into);

// The file form of `text` without blanks at either end: a view of `text`
// when it is its own file form, otherwise of `into`, where it is built.
std::string_view trimmedFileText(std::string_view text, std::string& into);
// The elements of a long text whose trimmed file form is `form`: its first
// 16 characters, then "+" and each next 15 characters, as far as the text
// goes, so that no element passes 16 and the elements put together without
// their "+" give the text again; none for an empty text. `element` gets
// each, in order.
template <class Element>
void forEachLongTextElement(std::string_view form, Element&& element) {
    if (form.empty()) return;
    element(form.substr(0, kValueWidth));
    char rest[kValueWidth];
    rest[0] = '+';
    for (size_t at = kValueWidth; at < form.size(); at += kValueWidth - 1) {
        const size_t n = std::min(form.size() - at, static_cast<size_t>(kValueWidth - 1));
        std::copy_n(form.data() + at, n, rest + 1);
        element(std::string_view(rest, n + 1));
    }
}

// 15 blanks and "1".
std::string_view checkboxValue();
// 8 blanks and the 8 characters of the date as stored.
std::string_view dateValue(std::string_view slot, ValueBuffer& into);
// `code` ending at character 16.
std::string_view rightAligned(std::string_view code, ValueBuffer& into);
// The first `width` characters of the slot as stored (blanks where it is
// shorter), ending at character 16.
std::string_view rightAligned(std::string_view slot, int width, ValueBuffer& into);
// The trimmed slot left-padded with "0" (zero-padded) or blanks
// (blank-padded) to `width`, ending at character 16.
std::string_view zeroPadded(std::string_view slot, int width, ValueBuffer& into);
std::string_view blankPadded(std::string_view slot, int width, ValueBuffer& into);
// 4 blanks and one "1" or "0" per month mark, January first; empty when
// no month is marked (twelve zeros say nothing).
std::string_view monthFlags(std::span<const std::string_view, 12> marks, ValueBuffer& into);
// 12 blanks, then the trimmed day and month, each left-padded with "0" to 2
// (a longer one stays as it is).
std::string_view dayMonthValue(std::string_view day, std::string_view month, ValueBuffer& into);

}  // namespace telematic
