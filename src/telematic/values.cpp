#include "telematic/values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "store/text.h"

namespace telematic {

namespace {

// The file form of `text` into `r`, whose room is kept from call to call.
void fileTextInto(std::string_view text, std::string& r) {
    // No byte becomes more than two characters.
    r.resize(text.size() * 2);
    size_t n = 0;
    for (char c : text) {
        const std::string_view t = fileTextOf(static_cast<unsigned char>(c));
        r[n++] = t[0];
        if (t.size() > 1) r[n++] = t[1];
    }
    r.resize(n);
}

}  // namespace

std::string fileText(std::string_view text) {
    std::string r;
    fileTextInto(text, r);
    return r;
}

void putFileField(char* out, std::string_view text, int width) {
    if (width <= 0) return;
    // Most fields are their own file form, copied as they stand.
    if (inFileForm(text)) {
        const size_t copied = std::min(text.size(), static_cast<size_t>(width));
        std::copy_n(text.data(), copied, out);
        std::fill(out + copied, out + width, ' ');
        return;
    }
    int n = 0;
    for (const char c : text) {
        for (const char f : fileTextOf(static_cast<unsigned char>(c))) {
            if (n == width) return;
            out[n++] = f;
        }
    }
    std::fill(out + n, out + width, ' ');
}

std::string fileField(std::string_view text, int width) {
    if (width <= 0) return {};
    std::string r(static_cast<size_t>(width), ' ');
    putFileField(r.data(), text, width);
    return r;
}

std::string leftPadded(std::string_view text, int width, char fill) {
    std::string r(text);
    if (static_cast<int>(r.size()) < width) r.insert(0, static_cast<size_t>(width) - r.size(), fill);
    return r;
}

std::string zeroFilled(std::string_view text, int width) { return leftPadded(store::trim(text), width, '0'); }

namespace {

// The digits of `v` written backwards from `end`; gives where they start.
char* digitsBefore(char* end, std::uint64_t v) {
    do {
        *--end = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    return end;
}

// `fill` in front of the text from `start` to `end`, up to `width`
// characters; gives where the text starts then.
char* filledTo(char* start, char* end, int width, char fill) {
    char* const front = end - width;
    while (start > front) *--start = fill;
    return start;
}

// The digits of a whole number ending at `end`, in `width` characters at
// least, `fill` in front; gives where the text starts. The buffer holds the
// digits of any double. Formatting never follows the locale.
char* wholeRightAligned(double whole, char* end, int width, char fill) {
    const double w = std::trunc(whole);
    if (w >= 0 && w < 1e15)  // below 10^15 a whole double is exact as an integer
        return filledTo(digitsBefore(end, static_cast<std::uint64_t>(w)), end, width, fill);
    char digits[sizeof(ValueBuffer::text)];
    const auto res = std::to_chars(digits, digits + sizeof digits, w, std::chars_format::fixed, 0);
    const size_t n = res.ec == std::errc() ? static_cast<size_t>(res.ptr - digits) : 0;
    std::copy(digits, digits + n, end - n);
    return filledTo(end - n, end, width, fill);
}

// The cents of an amount as the file writes it: whole part right-aligned in
// 13 (13 zeros for 0), ",", two decimals.
std::string_view amountText(std::uint64_t whole, int cents, char* end, std::optional<double> large) {
    end[-3] = ',';
    end[-2] = static_cast<char>('0' + cents / 10);
    end[-1] = static_cast<char>('0' + cents % 10);
    char* start = end - 16;
    if (large)
        start = wholeRightAligned(*large, end - 3, 13, ' ');
    else if (whole == 0)
        std::fill_n(start, 13, '0');
    else
        start = filledTo(digitsBefore(end - 3, whole), end - 3, 13, ' ');
    return {start, static_cast<size_t>(end - start)};
}

}  // namespace

std::string_view amountValue(double rounded, ValueBuffer& into) {
    const auto [whole, cents] = store::wholeAndCents(rounded);
    char* end = into.text + sizeof into.text;
    if (whole >= 0 && whole < 1e15) return amountText(static_cast<std::uint64_t>(whole), cents, end, std::nullopt);
    return amountText(0, cents, end, whole);
}

std::string_view amountValue(long long cents, ValueBuffer& into) {
    const auto c = static_cast<std::uint64_t>(cents);
    return amountText(c / 100, static_cast<int>(c % 100), into.text + sizeof into.text, std::nullopt);
}

std::string_view integerValue(double rounded, ValueBuffer& into) {
    const double whole = std::floor(rounded);
    char* end = into.text + sizeof into.text;
    if (whole == 0) {
        std::fill_n(end - kValueWidth, kValueWidth, ' ');
        return {end - kValueWidth, kValueWidth};
    }
    char* start = wholeRightAligned(whole, end, kValueWidth, ' ');
    return {start, static_cast<size_t>(end - start)};
}

std::string_view integerValue(long long cents, ValueBuffer& into) {
    char* end = into.text + sizeof into.text;
    const auto whole = static_cast<std::uint64_t>(cents) / 100;
    if (whole == 0) {
        std::fill_n(end - kValueWidth, kValueWidth, ' ');
        return {end - kValueWidth, kValueWidth};
    }
    char* start = filledTo(digitsBefore(end, whole), end, kValueWidth, ' ');
    return {start, static_cast<size_t>(end - start)};
}

std::string_view trimmedFileText(std::string_view text, std::string& into) {
    // Most texts are their own file form: nothing to build for them.
    if (inFileForm(text)) return store::trimmed(text);
    fileTextInto(text, into);
    return store::trimmed(into);
}

std::string_view checkboxValue() { return "               1"; }

namespace {

// `text` preceded by `fill` up to `width` and then by blanks up to 16, at the
// end of `into`; a longer text stays as it is.
std::string_view aligned(std::string_view text, int width, char fill, ValueBuffer& into) {
    const size_t inner = std::max(text.size(), static_cast<size_t>(std::max(width, 0)));
    const size_t total = std::max(inner, static_cast<size_t>(kValueWidth));
    if (total > sizeof into.text) throw std::length_error("value text");
    char* end = into.text + sizeof into.text;
    char* start = end - total;
    std::fill(start, end - inner, ' ');
    std::fill(end - inner, end - text.size(), fill);
    std::copy(text.begin(), text.end(), end - text.size());
    return {start, total};
}

}  // namespace

std::string_view dateValue(std::string_view slot, ValueBuffer& into) {
    char* start = into.text;
    std::fill_n(start, kValueWidth, ' ');
    std::copy_n(slot.begin(), std::min(slot.size(), size_t{8}), start + 8);
    return {start, static_cast<size_t>(kValueWidth)};
}

std::string_view rightAligned(std::string_view code, ValueBuffer& into) { return aligned(code, 0, ' ', into); }

std::string_view rightAligned(std::string_view slot, int width, ValueBuffer& into) {
    char field[128];  // wider than any width a row gives
    const auto w = static_cast<size_t>(std::clamp(width, 0, static_cast<int>(sizeof field)));
    const size_t n = std::min(slot.size(), w);
    std::copy_n(slot.data(), n, field);
    std::fill(field + n, field + w, ' ');
    return aligned(std::string_view(field, w), 0, ' ', into);
}

std::string_view zeroPadded(std::string_view slot, int width, ValueBuffer& into) {
    return aligned(store::trimmed(slot), width, '0', into);
}

std::string_view blankPadded(std::string_view slot, int width, ValueBuffer& into) {
    return aligned(store::trimmed(slot), width, ' ', into);
}

std::string_view monthFlags(std::span<const std::string_view, 12> marks, ValueBuffer& into) {
    char* v = into.text;
    std::fill_n(v, 4, ' ');
    bool any = false;
    for (size_t m = 0; m < marks.size(); ++m) {
        v[4 + m] = marks[m] == "X" ? '1' : '0';
        any = any || marks[m] == "X";
    }
    return any ? std::string_view(v, 4 + marks.size()) : std::string_view();
}

std::string_view dayMonthValue(std::string_view day, std::string_view month, ValueBuffer& into) {
    const std::string_view d = store::trimmed(day), m = store::trimmed(month);
    const size_t dn = std::max<size_t>(d.size(), 2), mn = std::max<size_t>(m.size(), 2);
    if (12 + dn + mn > sizeof into.text) throw std::length_error("value text");
    char* v = into.text;
    std::fill_n(v, 12, ' ');
    std::fill_n(v + 12, dn - d.size(), '0');
    std::copy(d.begin(), d.end(), v + 12 + dn - d.size());
    std::fill_n(v + 12 + dn, mn - m.size(), '0');
    std::copy(m.begin(), m.end(), v + 12 + dn + mn - m.size());
    return {v, 12 + dn + mn};
}

}  // namespace telematic
