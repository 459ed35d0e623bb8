/*
 * Cuts, pads and upper-cases byte strings and turns numbers into text and back, keeping no state
 * between calls. Positions and widths are checked before they reach the string calls, so a range
 * outside the text gives an empty or shorter result instead of an exception. The view functions
 * return a window on the caller's bytes, valid only as long as those are; trim and mid are copies
 * of such windows.
 */
#include "store/text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace store {

double floorOf(double x) {
    // A double from 2^52 on is whole already; NaN and the infinities stay.
    if (!(std::fabs(x) < 4503599627370496.0)) return x;
    const double t = static_cast<double>(static_cast<long long>(x));
    // The cast cuts towards zero, so a negative fraction needs one less: -2.5 gives -2, then -3. A
    // zero that came from -0.0 gets its sign back.
    return t > x ? t - 1 : (t == 0 && std::signbit(x) ? -0.0 : t);
}

namespace {

constexpr unsigned char upperByte(unsigned char b) {
    if (b >= 'a' && b <= 'z') return b - 32;
    // 0xF7 is the division sign, which minus 32 would turn into the multiplication sign; 0xFF lies
    // outside the run and has its capital elsewhere.
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return b - 32;
    switch (b) {
        case 0x9A: return 0x8A;  // š
        case 0x9C: return 0x8C;  // œ
        case 0x9E: return 0x8E;  // ž
        case 0xFF: return 0x9F;  // ÿ
        default: return b;
    }
}

// The upper case of every byte, looked up: a run upper-cases whole records.
constexpr std::array<unsigned char, 256> kUpper = [] {
    std::array<unsigned char, 256> t{};
    for (int b = 0; b < 256; ++b) t[static_cast<size_t>(b)] = upperByte(static_cast<unsigned char>(b));
    return t;
}();

}  // namespace

std::string upper(std::string_view s) {
    std::string r(s);
    upperInPlace(r);
    return r;
}

void upperInPlace(std::string& s) {
    // A plain char may be signed; the inner cast keeps bytes from 0x80 up from indexing before the
    // table.
    for (char& c : s) c = static_cast<char>(kUpper[static_cast<unsigned char>(c)]);
}

std::string_view trimmed(std::string_view s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string trim(std::string_view s) { return std::string(trimmed(s)); }

std::string trimRight(std::string_view s) {
    size_t b = s.find_last_not_of(' ');
    if (b == std::string_view::npos) return {};
    return std::string(s.substr(0, b + 1));
}

std::string trimLeft(std::string_view s) {
    size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    return std::string(s.substr(a));
}

std::string pad(std::string_view s, int width) {
    std::string r(s);
    if (width > 0 && static_cast<int>(r.size()) < width) r.append(static_cast<size_t>(width) - r.size(), ' ');
    return r;
}

std::string fit(std::string_view s, int width) {
    if (width <= 0) return {};
    std::string r(static_cast<size_t>(width), ' ');
    s.copy(r.data(), std::min(s.size(), static_cast<size_t>(width)));
    return r;
}

std::string mid(std::string_view s, int pos, int len) { return std::string(midOf(s, pos, len)); }

std::string_view midOf(std::string_view s, int pos, int len) {
    // substr clips the length at the end by itself, so only the start needs the test: "ABC" from 2
    // for 5 gives "BC".
    if (pos < 1 || len <= 0 || static_cast<size_t>(pos) > s.size()) return {};
    return s.substr(static_cast<size_t>(pos - 1), static_cast<size_t>(len));
}

std::string midFit(std::string_view s, int pos, int len) { return fit(mid(s, pos, len), len); }

std::string blanks(int n) { return n > 0 ? std::string(static_cast<size_t>(n), ' ') : std::string(); }

long long intVal(std::string_view s, long long lo, long long hi) {
    double v = std::trunc(val(s));
    if (v < static_cast<double>(lo)) return lo;
    if (v > static_cast<double>(hi)) return hi;
    return static_cast<long long>(v);
}

std::string str(long long n) { return n < 0 ? std::to_string(n) : " " + std::to_string(n); }
std::string digits(long long n) { return std::to_string(n); }

std::string shortestDecimal(double x) {
    // Infinity and NaN also come out as "0", so a caller that must tell them apart tests isfinite
    // first.
    if (x == 0 || !std::isfinite(x)) return "0";
    // General form with 15 digits keeps 15 significant digits, drops trailing
    // zeros and switches to the exponent exactly where the decimal exponent is
    // below -4 or at least 15; to_chars never follows the locale.
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
    std::string t(buf, res.ptr);
    for (char& c : t)
        if (c == 'e') c = 'E';
    if (t.rfind("0.", 0) == 0)
        t.erase(0, 1);
    else if (t.rfind("-0.", 0) == 0)
        t.erase(1, 1);
    return t;
}

WholeAndCents wholeAndCents(double amount) {
    if (!std::isfinite(amount)) return {amount, 0};
    const double whole = floorOf(amount);
    // Adding 0.499 rounds to the nearest hundredth: 12.996 gives about 100.099, so 100 cents,
    // which the next line carries to 13 and 0.
    const auto cents = static_cast<int>(floorOf((amount - whole) * 100 + 0.499));
    if (cents >= 100) return {whole + 1, cents - 100};
    return {whole, cents < 0 ? 0 : cents};
}

std::string wholeDigits(double whole) {
    if (!std::isfinite(whole)) return {};
    // The largest double has 309 digits before the point, so 400 bytes hold it with its sign.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::trunc(whole), std::chars_format::fixed, 0);
    return std::string(buf, res.ptr);
}

}  // namespace store
