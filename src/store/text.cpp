#include "store/text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>

namespace store {

namespace {

// A plain decimal of at most 15 digits ("20123.50", " -7", ".25", "12,50")
// as val reads it: blanks anywhere are skipped, a sign may lead, one point
// may stand among the digits, and the first other character ends it.
struct PlainDecimal {
    std::uint64_t digits = 0;  // all of them, as one whole number
    int count = 0;             // how many; none reads as 0
    int decimals = 0;          // how many stand after the point
    bool negative = false;
};

// Character by character, as the rule reads any text. Nothing for any other
// text (an exponent, more digits), which val reads the long way.
std::optional<PlainDecimal> scanEachCharacter(std::string_view s) {
    PlainDecimal d;
    bool point = false, started = false;
    for (const char c : s) {
        if (c == ' ') continue;
        if (!started && (c == '+' || c == '-')) {
            d.negative = c == '-';
            started = true;
            continue;
        }
        started = true;
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            if (++d.count > 15) return std::nullopt;
            d.digits = d.digits * 10 + static_cast<std::uint64_t>(c - '0');
            if (point) ++d.decimals;
        } else if (c == 'E' || c == 'e') {
            return std::nullopt;
        } else {
            break;
        }
    }
    return d;
}

bool isDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// The same of a text in the shape nearly every field has, and nothing else
// (blanks, a sign, digits, a point and digits, blanks), read run by run;
// nothing for any other text, which the character by character scan reads.
std::optional<PlainDecimal> scanWholePlainDecimal(std::string_view s) {
    const char* p = s.data();
    const char* const end = p + s.size();
    while (p < end && *p == ' ') ++p;
    PlainDecimal d;
    if (p < end && (*p == '-' || *p == '+')) d.negative = *p++ == '-';
    std::uint64_t digits = 0;
    const char* const whole = p;
    for (; p < end && isDigit(*p); ++p) digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    int count = static_cast<int>(p - whole);
    if (p < end && *p == '.') {
        const char* const fraction = ++p;
        for (; p < end && isDigit(*p); ++p) digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
        d.decimals = static_cast<int>(p - fraction);
        count += d.decimals;
    }
    if (count > 15 || !isBlank(std::string_view(p, static_cast<size_t>(end - p)))) return std::nullopt;
    d.digits = digits;
    d.count = count;
    return d;
}

std::optional<PlainDecimal> scanPlainDecimal(std::string_view s) {
    if (const auto d = scanWholePlainDecimal(s)) return d;
    return scanEachCharacter(s);
}

// The cents of a plain decimal, as plainCents gives them.
std::optional<long long> centsOf(const std::optional<PlainDecimal>& d) {
    if (!d || d->decimals > 2) return std::nullopt;
    const auto cents = static_cast<long long>(d->digits * (d->decimals == 0 ? 100 : d->decimals == 1 ? 10 : 1));
    if (cents == 0 || cents > kPlainCentsLimit) return std::nullopt;
    return d->negative ? -cents : cents;
}

// The value of a plain decimal as val reads it: its digits as a whole number
// are exact in a double, and so is the power of ten, so one division gives
// the double nearest the number, as from_chars would.
std::optional<double> plainDecimal(std::string_view s) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const auto d = scanPlainDecimal(s);
    if (!d) return std::nullopt;
    if (d->count == 0) return 0.0;  // no number: 0, whatever sign stood before
    const double v = static_cast<double>(d->digits) / kPowers[d->decimals];
    return d->negative ? -v : v;
}

}  // namespace

double floorOf(double x) {
    // A double from 2^52 on is whole already; NaN and the infinities stay.
    if (!(std::fabs(x) < 4503599627370496.0)) return x;
    const double t = static_cast<double>(static_cast<long long>(x));
    return t > x ? t - 1 : (t == 0 && std::signbit(x) ? -0.0 : t);
}

namespace {

constexpr unsigned char upperByte(unsigned char b) {
    if (b >= 'a' && b <= 'z') return b - 32;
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
    if (pos < 1 || len <= 0 || static_cast<size_t>(pos) > s.size()) return {};
    return s.substr(static_cast<size_t>(pos - 1), static_cast<size_t>(len));
}

std::string midFit(std::string_view s, int pos, int len) { return fit(mid(s, pos, len), len); }

std::string blanks(int n) { return n > 0 ? std::string(static_cast<size_t>(n), ' ') : std::string(); }

std::optional<long long> plainCents(std::string_view s) {
    if (isBlank(s)) return std::nullopt;
    return centsOf(scanPlainDecimal(s));
}

std::optional<long long> onlyPlainCents(std::string_view s) {
    if (isBlank(s)) return std::nullopt;
    return centsOf(scanWholePlainDecimal(s));
}

double val(std::string_view s) {
    // The text without its blanks, on the stack for any field of a record:
    // a scan takes the value of many thousand slots, most of them blank.
    if (isBlank(s)) return 0.0;
    if (const auto plain = plainDecimal(s)) return *plain;
    char small[64];
    std::string large;
    char* t = small;
    if (s.size() > sizeof small) {
        large.resize(s.size());
        t = large.data();
    }
    size_t size = 0;
    for (char c : s)
        if (c != ' ') t[size++] = c;
    size_t i = 0;
    bool negative = false;
    if (i < size && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    // The number is read by from_chars, which never follows the locale (an
    // Italian desktop's decimal comma would end it at the point).
    const size_t numberStart = i;
    bool anyDigit = false, dot = false;
    // Decimal magnitude of the first significant digit, to tell an overflow
    // from an underflow when the value does not fit a double.
    long long magnitude = 0;
    bool significant = false;
    while (i < size) {
        char c = t[i];
        if (c >= '0' && c <= '9') {
            anyDigit = true;
            if (c != '0') significant = true;
            if (!dot && significant) ++magnitude;
            if (dot && !significant) --magnitude;
        } else if (c == '.' && !dot) {
            dot = true;
        } else {
            break;
        }
        ++i;
    }
    if (!anyDigit) return 0.0;
    size_t numberEnd = i;
    if (i < size && (t[i] == 'E' || t[i] == 'e')) {
        size_t j = i + 1;
        bool expNegative = false;
        if (j < size && (t[j] == '+' || t[j] == '-')) expNegative = t[j++] == '-';
        size_t k = j;
        long long exponent = 0;
        while (k < size && t[k] >= '0' && t[k] <= '9') {
            if (exponent < 1000000) exponent = exponent * 10 + (t[k] - '0');
            ++k;
        }
        if (k > j) {
            numberEnd = k;
            magnitude += expNegative ? -exponent : exponent;
        }
    }
    double v = 0.0;
    const auto [end, ec] = std::from_chars(t + numberStart, t + numberEnd, v, std::chars_format::general);
    (void)end;
    if (ec == std::errc::result_out_of_range)
        v = significant && magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    else if (ec != std::errc())
        v = 0.0;
    return negative ? -v : v;
}

long long intVal(std::string_view s, long long lo, long long hi) {
    double v = std::trunc(val(s));
    if (v < static_cast<double>(lo)) return lo;
    if (v > static_cast<double>(hi)) return hi;
    return static_cast<long long>(v);
}

std::string str(long long n) { return n < 0 ? std::to_string(n) : " " + std::to_string(n); }
std::string digits(long long n) { return std::to_string(n); }

std::string shortestDecimal(double x) {
    if (x == 0 || !std::isfinite(x)) return "0";
    // General form with 15 digits keeps 15 significant digits, drops trailing
    // zeros and switches to the exponent exactly where the decimal exponent is
    // below -4 or at least 15; to_chars never follows the locale.
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
    std::string t(buf, res.ptr);
    for (char& c : t)
        if (c == 'e') c = 'E';
    if (t.rfind("0.", 0) == 0) t.erase(0, 1);
    else if (t.rfind("-0.", 0) == 0) t.erase(1, 1);
    return t;
}

double rounded(double x) {
    // Each step is rounded to the double, as the amounts always were: the
    // store is built without contracting a product and a sum into one step.
    const double thousandths = floorOf(x * 1000 + 0.499) / 1000;
    return floorOf(thousandths * 100 + 0.499) / 100;
}

WholeAndCents wholeAndCents(double amount) {
    if (!std::isfinite(amount)) return {amount, 0};
    const double whole = floorOf(amount);
    const auto cents = static_cast<int>(floorOf((amount - whole) * 100 + 0.499));
    if (cents >= 100) return {whole + 1, cents - 100};
    return {whole, cents < 0 ? 0 : cents};
}

std::string wholeDigits(double whole) {
    if (!std::isfinite(whole)) return {};
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::trunc(whole), std::chars_format::fixed, 0);
    return std::string(buf, res.ptr);
}

}  // namespace store
