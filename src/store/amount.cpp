#include "store/amount.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>

#include "store/text.h"

namespace store {

namespace {

// A plain decimal of at most 15 digits ("20123.50", " -7", ".25", "12,50")
// as the numeric value reads it: blanks anywhere are skipped, a sign may
// lead, one point may stand among the digits, and the first other character
// ends it.
struct PlainDecimal {
    std::uint64_t digits = 0;  // all of them, as one whole number
    int count = 0;             // how many; none reads as 0
    int decimals = 0;          // how many stand after the point
    bool negative = false;
};

// Character by character, as the rule reads any text. Nothing for any other
// text (an exponent, more digits), which is read the long way.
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
// Such a text holds no comma, no second point and no NUL.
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

// The value of a text that is no plain decimal (an exponent, more than 15
// digits), as the rule reads any text. `whole`, when asked, says whether
// the reading took the whole text, the blanks (with `strictBlanks` those of
// the runs' strict readings, isRunBlank) anywhere in it left out.
double longValue(std::string_view s, bool* whole = nullptr, bool strictBlanks = false) {
    // The text without its blanks, on the stack for any field of a record.
    char small[64];
    std::string large;
    char* t = small;
    if (s.size() > sizeof small) {
        large.resize(s.size());
        t = large.data();
    }
    size_t size = 0;
    for (char c : s)
        if (!(strictBlanks ? isRunBlank(c) : c == ' ')) t[size++] = c;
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
    if (!anyDigit) {
        if (whole) *whole = size == 0;
        return 0.0;
    }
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
    if (whole) *whole = numberEnd == size;
    double v = 0.0;
    const auto [end, ec] = std::from_chars(t + numberStart, t + numberEnd, v, std::chars_format::general);
    (void)end;
    if (ec == std::errc::result_out_of_range)
        v = significant && magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    else if (ec != std::errc())
        v = 0.0;
    return negative ? -v : v;
}

// Whether the runs would send a text only in part: the numeric value does
// not read it whole ("25000,50", "1.234.567", "18.000 euro", "12a4", "500-",
// "-"), its NUL bytes, tabs and line feeds counting as blanks, which may
// stand anywhere ("1 200").
bool readInPart(std::string_view text) {
    bool whole = false;
    longValue(text, &whole, true);
    return !whole;
}

// The rounding up to its last step: the whole number of hundredths, each
// step stored back into the double (the store is built without contracting
// a product and a sum into one step).
double roundedHundredths(double x) {
    const double thousandths = floorOf(x * 1000 + 0.499) / 1000;
    return floorOf(thousandths * 100 + 0.499);
}

bool allDigits(std::string_view s) {
    for (char c : s)
        if (!isDigit(c)) return false;
    return true;
}

// An amount typed with a decimal comma, in its stored form; nothing when the
// comma is not in that form.
std::optional<std::string> decimalCommaForm(std::string_view typed) {
    std::string_view t = trimmed(typed);
    const size_t comma = t.find(',');
    if (comma == std::string_view::npos || t.find(',', comma + 1) != std::string_view::npos) return std::nullopt;
    std::string out;
    size_t from = 0;
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
        out += t[0];
        from = 1;
    }
    std::string whole;
    for (char c : t.substr(from, comma - from)) {
        if (c == '.') continue;  // a thousands separator
        if (!isDigit(c)) return std::nullopt;
        whole += c;
    }
    const std::string_view decimals = t.substr(comma + 1);
    // The comma stands before the decimals.
    if (decimals.empty() || !allDigits(decimals)) return std::nullopt;
    out += whole.empty() ? "0" : whole;
    out += '.';
    out += decimals;
    return out;
}

// A whole amount written with thousands points, as its digits; nothing for
// any other text.
std::optional<std::string> thousandsForm(std::string_view typed) {
    std::string_view t = trimmed(typed);
    std::string out;
    if (!t.empty() && t[0] == '-') {
        out += '-';
        t.remove_prefix(1);
    }
    // At least one point: a text of digits alone is kept as it is anyway.
    if (t.find('.') == std::string_view::npos) return std::nullopt;
    bool first = true;
    while (true) {
        const size_t point = t.find('.');
        const std::string_view group = t.substr(0, point);
        if (group.empty() || !allDigits(group)) return std::nullopt;
        if (first ? group.size() > 3 || group[0] == '0' : group.size() != 3) return std::nullopt;
        out += group;
        first = false;
        if (point == std::string_view::npos) break;
        t.remove_prefix(point + 1);
    }
    return out;
}

// A typed amount without the euro sign (or "euro") before or after it and
// without a leading "+", the blanks beside them taken off too; nothing when
// the text has none of them.
std::optional<std::string_view> withoutCurrency(std::string_view typed) {
    std::string_view t = trimmed(typed);
    bool taken = false;
    const auto isEuro = [](std::string_view s) {
        if (s == "\x80") return true;
        if (s.size() != 4) return false;
        for (size_t i = 0; i < 4; ++i)
            if ((s[i] | 0x20) != "euro"[i]) return false;
        return true;
    };
    for (const size_t length : {size_t{1}, size_t{4}}) {
        if (t.size() >= length && isEuro(t.substr(0, length))) {
            t = trimmed(t.substr(length));
            taken = true;
        }
        if (t.size() >= length && isEuro(t.substr(t.size() - length))) {
            t = trimmed(t.substr(0, t.size() - length));
            taken = true;
        }
    }
    if (!t.empty() && t[0] == '+') {
        t = trimmed(t.substr(1));
        taken = true;
    }
    if (!taken) return std::nullopt;
    return t;
}

}  // namespace

// What the readings make of a text, with the amount's own constructor.
struct AmountReader {
    // A plain decimal: its value, and its cents when it has at most two
    // decimals. Such an amount is exact for every step: its value is the
    // double nearest the number (the digits as a whole number and the power
    // of ten are exact, so one division gives it, as from_chars would), the
    // cents over 100 are that same double, and roundAmount gives it back
    // unchanged.
    static Amount plain(const PlainDecimal& d) {
        static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        if (d.count == 0) return Amount(0.0, 0);  // no number: 0, whatever sign stood before
        const double v = static_cast<double>(d.digits) / kPowers[d.decimals];
        long long cents = Amount::kNoCents;
        if (d.decimals <= 2) {
            const auto c = static_cast<long long>(d.digits * (d.decimals == 0 ? 100 : d.decimals == 1 ? 10 : 1));
            if (c <= kCentsLimit) cents = d.negative ? -c : c;
        }
        return Amount(d.negative ? -v : v, cents);
    }
    static bool belowZero(const Amount& a) {
        return a.cents_ != Amount::kNoCents ? a.cents_ < 0 : roundAmount(a.value_) < 0;
    }
};

double roundAmount(double x) { return roundedHundredths(x) / 100; }

long long Amount::roundedCents() const {
    const double hundredths = roundedHundredths(value_);
    // Not NaN, not infinite, within the cents the amounts are written from.
    if (!(std::fabs(hundredths) <= static_cast<double>(kCentsLimit))) return kNoCents;
    return static_cast<long long>(hundredths);
}

Amount Amount::of(std::string_view text) {
    // A scan takes the value of many thousand slots, most of them blank.
    if (isBlank(text)) return Amount(0.0, 0);
    if (const auto d = scanPlainDecimal(text)) return AmountReader::plain(*d);
    return ofValue(longValue(text));
}

StrictAmount Amount::strict(std::string_view text) {
    // A gate asks many blank slots.
    if (isBlank(text)) return {};
    // Nearly every amount is a plain one and nothing else: nothing in it to
    // refuse but its sign, nothing to blank.
    Amount a;
    if (const auto d = scanWholePlainDecimal(text)) {
        // A sign or a point alone is no amount.
        if (d->count == 0) return {Amount(), Refusal::ReadInPart};
        a = AmountReader::plain(*d);
    } else if (const std::string_view cut = withoutLineEnd(text); cut.size() != text.size()) {
        return strict(cut);
    } else if (readInPart(text)) {
        return {Amount(), Refusal::ReadInPart};
    } else if (std::none_of(text.begin(), text.end(), [](char c) { return c != ' ' && isRunBlank(c); })) {
        a = of(text);
    } else {
        std::string blanked(text);
        std::replace_if(blanked.begin(), blanked.end(), isRunBlank, ' ');
        a = of(blanked);
    }
    return {a, AmountReader::belowZero(a) ? Refusal::BelowZero : Refusal::None};
}

std::string Amount::storedForm(std::string_view typed, Typing typing) {
    // An amount keeps its figure only: the currency and a plus sign go first.
    const std::optional<std::string_view> bare = typing == Typing::Amount ? withoutCurrency(typed) : std::nullopt;
    const std::string_view t = bare ? *bare : typed;
    if (auto form = decimalCommaForm(t)) return *form;
    // Points without decimals separate thousands in an amount, never in a rate.
    if (typing == Typing::Amount)
        if (auto form = thousandsForm(t)) return *form;
    return std::string(t);
}

}  // namespace store
