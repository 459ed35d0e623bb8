// The number helpers every output shares: the value of a text, the rounding
// of an amount and its whole part and cents, each fast path against the whole
// rule it shortens (the readings' table of cases is amount_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <regex>
#include <string>
#include <system_error>

#include "store/amount.h"
#include "store/text.h"

namespace {

// The rounding as the amounts always had it, each step forced into memory.
double steppedRounding(double x) {
    volatile double v = x;
    v = v * 1000;
    v = std::floor(v + 0.499);
    v = v / 1000;
    v = v * 100;
    v = std::floor(v + 0.499);
    v = v / 100;
    return v;
}

// Plain decimals of up to 15 digits, signed, with 0 to 6 decimals, blanks
// around: the value is the double from_chars reads, and the rounding the
// stepped one, whether the amount rounds its value or has its cents from
// the text.
TEST(Numbers, PlainDecimalsReadAndRoundAsTheLibraryDoes) {
    std::mt19937_64 random(24);
    for (int i = 0; i < 200000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 15);
        const int decimals = static_cast<int>(random() % 7) % (digits + 1);
        std::string text;
        for (int d = 0; d < digits; ++d) {
            if (d == digits - decimals) text += '.';
            text += static_cast<char>('0' + random() % 10);
        }
        const bool negative = random() % 4 == 0;
        const std::string typed = (negative ? " -" : " ") + text + "   ";
        double expected = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        if (negative) expected = -expected;
        const store::Amount a = store::Amount::of(typed);
        const double v = a.value();
        ASSERT_EQ(v, expected) << typed;
        ASSERT_EQ(store::val(typed), expected) << typed;
        ASSERT_EQ(store::roundAmount(v), steppedRounding(v)) << typed;
        ASSERT_EQ(a.rounded(), steppedRounding(v)) << typed;
    }
}

// A plain amount of at most two decimals needs no rounding: the cents its
// text gives are those of the value, which the rounding keeps, and its whole
// part and cents. Any other rounds to the cents of the stepped rounding. Up
// to 15 digits, so that texts past the limit are among them.
TEST(Numbers, TheCentsOfAnAmountAreThoseOfItsRounding) {
    std::mt19937_64 random(770);
    int exact = 0;
    for (int i = 0; i < 200000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 15);
        const int decimals = static_cast<int>(random() % 4) % (digits + 1);
        std::string text;
        for (int d = 0; d < digits; ++d) {
            if (d == digits - decimals) text += '.';
            text += static_cast<char>('0' + random() % 10);
        }
        const bool negative = random() % 4 == 0;
        const std::string typed = (negative ? " -" : "") + text + (random() % 2 ? "  " : "");
        const store::Amount a = store::Amount::of(typed);
        const double v = a.value();
        const double hundredths = steppedRounding(v) * 100;
        if (std::fabs(hundredths) > 1e13 + 0.5) {
            ASSERT_EQ(a.cents(), store::Amount::kNoCents) << typed;
            continue;
        }
        ASSERT_EQ(static_cast<double>(a.cents()), std::round(hundredths)) << typed;
        ASSERT_EQ(a.rounded(), steppedRounding(v)) << typed;
        if (decimals > 2) continue;
        ++exact;
        // The text's own cents: its digits without the point.
        std::string centsText = text;
        centsText.erase(std::remove(centsText.begin(), centsText.end(), '.'), centsText.end());
        const long long own = std::stoll(centsText) * (decimals == 0 ? 100 : decimals == 1 ? 10 : 1);
        ASSERT_EQ(a.cents(), negative ? -own : own) << typed;
        ASSERT_EQ(static_cast<double>(a.cents()) / 100, v) << typed;
        ASSERT_EQ(store::roundAmount(v), v) << typed;
        if (v > 0) {
            const auto [whole, c] = store::wholeAndCents(v);
            ASSERT_EQ(whole, static_cast<double>(a.cents() / 100)) << typed;
            ASSERT_EQ(c, a.cents() % 100) << typed;
        }
    }
    EXPECT_GT(exact, 50000);
}

// Any text of the characters a number is made of, and of others, reads as
// the rule says: its blanks left out, the value of the number it begins
// with (from_chars of the longest sign, digits, one point and exponent
// there), and the cents it rounds to; the runs' strict reading takes it as
// its rule says.
TEST(Numbers, AnyTextReadsAsItsLeadingNumberWithoutItsBlanks) {
    std::mt19937_64 random(58);
    // The bytes beside the digits and the point too ('/' and ':'), and now
    // and then any byte.
    const std::string alphabet = "     0123456789012345678901234567890123456789..--+,EeX/:";
    int sent = 0;
    for (int i = 0; i < 300000; ++i) {
        std::string text(random() % 16, ' ');
        for (char& c : text) c = alphabet[random() % alphabet.size()];
        if (!text.empty() && random() % 50 == 0) text[random() % text.size()] = "\0\t\n\r"[random() % 4];
        if (!text.empty() && random() % 20 == 0) text[random() % text.size()] = static_cast<char>(random() % 256);
        std::string packed;
        for (const char c : text)
            if (c != ' ') packed += c;
        // The leading number of the text without its blanks.
        size_t end = 0;
        if (end < packed.size() && (packed[end] == '-' || packed[end] == '+')) ++end;
        const size_t digitsFrom = end;
        bool point = false, digit = false;
        for (; end < packed.size(); ++end) {
            if (packed[end] >= '0' && packed[end] <= '9') {
                digit = true;
            } else if (packed[end] == '.' && !point) {
                point = true;
            } else {
                break;
            }
        }
        if (digit && end < packed.size() && (packed[end] == 'E' || packed[end] == 'e')) {
            size_t e = end + 1;
            if (e < packed.size() && (packed[e] == '-' || packed[e] == '+')) ++e;
            const size_t expFrom = e;
            while (e < packed.size() && packed[e] >= '0' && packed[e] <= '9') ++e;
            if (e > expFrom) end = e;
        }
        double expected = 0;
        if (digit) {
            const std::string number = packed.substr(digitsFrom, end - digitsFrom);
            // An exponent past a double's range reads as infinite or 0,
            // which other tests show.
            if (std::from_chars(number.data(), number.data() + number.size(), expected).ec != std::errc()) continue;
            if (packed[0] == '-') expected = -expected;
        }
        const std::string shown = testing::PrintToString(text);
        const store::Amount a = store::Amount::of(text);
        ASSERT_EQ(a.value(), expected) << shown;
        ASSERT_EQ(store::val(text), expected) << shown;
        // The cents are those of the stepped rounding, a text's own too.
        const double hundredths = steppedRounding(expected) * 100;
        if (std::fabs(hundredths) <= 1e13 + 0.5)
            ASSERT_EQ(a.cents(), static_cast<long long>(std::round(hundredths))) << shown;
        else
            ASSERT_EQ(a.cents(), store::Amount::kNoCents) << shown;
        // The runs' strict reading, with its shortcut for a plain text, as
        // its rule says: refused unless the text without its blanks, NUL
        // bytes, tabs and line feeds (and the carriage returns among those
        // it ends with) is nothing or a number as a whole (a sign, digits
        // with at most one point, an exponent of a whole number), else the
        // numeric value of the text with those as blanks, refused below zero.
        const store::StrictAmount strict = store::Amount::strict(text);
        const auto blankToo = [](char c) { return c == '\0' || c == '\t' || c == '\n'; };
        size_t tail = text.size();
        while (tail > 0 && (text[tail - 1] == ' ' || text[tail - 1] == '\r' || blankToo(text[tail - 1]))) --tail;
        std::string bare;
        for (size_t k = 0; k < text.size(); ++k)
            if (text[k] != ' ' && !blankToo(text[k]) && !(k >= tail && text[k] == '\r')) bare += text[k];
        static const std::regex whole(R"([+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([Ee][+-]?[0-9]+)?)");
        if (!bare.empty() && !std::regex_match(bare, whole)) {
            ASSERT_EQ(strict.refusal, store::Refusal::ReadInPart) << shown;
            continue;
        }
        std::string blanked = text;
        std::replace_if(blanked.begin(), blanked.end(), blankToo, ' ');
        std::replace(blanked.begin() + static_cast<std::ptrdiff_t>(tail), blanked.end(), '\r', ' ');
        const store::Amount read = store::Amount::of(blanked);
        ASSERT_EQ(strict.amount.value(), read.value()) << shown;
        ASSERT_EQ(std::signbit(strict.amount.value()), std::signbit(read.value())) << shown;
        ASSERT_EQ(strict.amount.cents(), read.cents()) << shown;
        ASSERT_EQ(strict.refusal, steppedRounding(read.value()) < 0 ? store::Refusal::BelowZero : store::Refusal::None)
            << shown;
        ++sent;
    }
    EXPECT_GT(sent, 100000);
}

TEST(Numbers, RoundingKeepsTheEdgesOfTheStepsAndTheSpecialValues) {
    // clang-format off
    const double cases[] = {0.0,     -0.0,   0.005,  0.0049, 0.00499, 1.4995, 2.675, -2.675, -0.004, -0.0051,
                            12.345,  1e15,   -1e15,  4.5e15, 1e300,   123456789012.345};
    // clang-format on
    for (double c : cases) EXPECT_EQ(store::roundAmount(c), steppedRounding(c)) << c;
    EXPECT_TRUE(std::signbit(store::roundAmount(-0.0)) == std::signbit(steppedRounding(-0.0)));
    EXPECT_TRUE(std::isinf(store::roundAmount(1e306)));
    EXPECT_TRUE(std::isnan(store::roundAmount(std::nan(""))));
}

TEST(Numbers, WholeAndCentsOfAnAmount) {
    // clang-format off
    const struct {
        double amount;
        double whole;
        int cents;
    } cases[] = {
        {12.34, 12, 34},  // holds .33999...
        {0.05, 0, 5},
        {1234567.99, 1234567, 99},
        {7, 7, 0},
        {12.996, 13, 0},  // a hundredth carried into the whole
    };
    // clang-format on
    for (const auto& c : cases) {
        const auto [whole, cents] = store::wholeAndCents(c.amount);
        EXPECT_EQ(whole, c.whole) << c.amount;
        EXPECT_EQ(cents, c.cents) << c.amount;
    }
}

// Blanks compared eight at a time, as byte by byte: one other byte of any
// value at any place of a text of any length, wherever the text starts.
TEST(Numbers, BlankTextsEightBytesAtATimeAsByteByByte) {
    for (size_t length = 0; length <= 40; ++length) {
        for (size_t start = 0; start < 8; ++start) {
            std::string buffer(start + length + 8, 'x');
            std::fill_n(buffer.begin() + static_cast<long>(start), length, ' ');
            const std::string_view text = std::string_view(buffer).substr(start, length);
            ASSERT_TRUE(store::isBlank(text)) << length;
            for (size_t at = 0; at < length; ++at) {
                for (int b = 0; b < 256; ++b) {
                    buffer[start + at] = static_cast<char>(b);
                    ASSERT_EQ(store::isBlank(text), b == ' ') << length << " " << at << " " << b;
                }
                buffer[start + at] = ' ';
            }
        }
    }
}

// The blanks of the runs' strict readings are the blank, NUL, tab and line
// feed, and a line end is those and the carriage return, byte by byte: as
// the predicates say and as the strict reading of an amount and the cut of
// a line end read them, within a value and after it.
TEST(Numbers, TheRunsBlanksAndALineEndByteByByte) {
    const std::string_view runBlanks(" \0\t\n", 4);
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        SCOPED_TRACE(b);
        const bool blank = runBlanks.find(c) != std::string_view::npos, lineEnd = blank || c == '\r';
        EXPECT_EQ(store::isRunBlank(c), blank);
        EXPECT_EQ(store::isLineEndChar(c), lineEnd);
        const std::string seven = std::string("7") + c;
        EXPECT_EQ(store::withoutLineEnd(seven + '\r'), lineEnd ? "7" : seven);
        EXPECT_EQ(store::withoutLineEnd(seven), c == '\r' ? "7" : seven);
        // Characters a number is made of read as such; the amount read in
        // part is 0.
        if ((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E') continue;
        const store::StrictAmount within = store::Amount::strict(std::string("1") + c + "2");
        EXPECT_EQ(within.refusal, blank ? store::Refusal::None : store::Refusal::ReadInPart);
        EXPECT_EQ(within.amount.value(), blank ? 12 : 0);
        const store::StrictAmount after = store::Amount::strict(std::string("12") + c + '\r');
        EXPECT_EQ(after.refusal, lineEnd ? store::Refusal::None : store::Refusal::ReadInPart);
        EXPECT_EQ(after.amount.value(), lineEnd ? 12 : 0);
    }
}

// The floor without the library call, as the library's, bit for bit: every
// magnitude, both signs, whole numbers and their neighbours, the zeros, the
// infinities and NaN.
TEST(Numbers, FloorAsTheLibrarysForEveryKindOfDouble) {
    std::mt19937_64 random(52);
    // clang-format off
    std::vector<double> xs = {0.0, -0.0, 0.5, -0.5, 1, -1, 4503599627370496.0, -4503599627370496.0,
                              4503599627370495.5, -4503599627370495.5, 9.3e18, -9.3e18, 1e300, -1e300,
                              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::max(), std::numeric_limits<double>::quiet_NaN()};
    // clang-format on
    for (int i = 0; i < 100000; ++i) {
        // Any bit pattern, and whole numbers of any size with their neighbours.
        const std::uint64_t bits = random();
        double any;
        std::memcpy(&any, &bits, sizeof any);
        xs.push_back(any);
        const double whole =
            std::trunc(std::ldexp(static_cast<double>(random() % 1000000), static_cast<int>(random() % 60)) *
                       (random() % 2 ? 1 : -1));
        for (const double x : {whole, std::nextafter(whole, 1e308), std::nextafter(whole, -1e308), whole + 0.5,
                               whole - 1e-9, whole + 1e-9})
            xs.push_back(x);
    }
    for (const double x : xs) {
        const double fast = store::floorOf(x), plain = std::floor(x);
        if (std::isnan(plain)) {
            ASSERT_TRUE(std::isnan(fast)) << x;
            continue;
        }
        ASSERT_EQ(fast, plain) << x;
        ASSERT_EQ(std::signbit(fast), std::signbit(plain)) << x;
    }
}

}  // namespace
