#pragma once
// Text and number helpers over Windows-1252 byte strings, the form every record
// field has. One byte is one character, so no helper ever changes a length
// except where it says so.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "store/amount.h"

namespace store {

// Upper case inside Windows-1252, byte by byte.
std::string upper(std::string_view s);
// The same in place.
void upperInPlace(std::string& s);
// Blanks only; tabs and NUL bytes are kept.
std::string trim(std::string_view s);
// The same as a view of `s`, for a text read in place.
std::string_view trimmed(std::string_view s);
std::string trimRight(std::string_view s);
std::string trimLeft(std::string_view s);
// Appends blanks up to `width`; a longer text stays as it is.
std::string pad(std::string_view s, int width);
// Exactly `width` characters: padded with blanks or cut.
std::string fit(std::string_view s, int width);
// Characters `pos` (from 1) to pos + len - 1, as far as the text has them.
std::string mid(std::string_view s, int pos, int len);
// The same as a view of `s`.
std::string_view midOf(std::string_view s, int pos, int len);
// The same, padded with blanks to `len` where the text is shorter.
std::string midFit(std::string_view s, int pos, int len);
std::string blanks(int n);
inline bool isBlank(std::string_view s) {
    // Eight bytes at a time: a scan asks this of every field it reads.
    constexpr std::uint64_t kEightBlanks = 0x2020202020202020ULL;
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, s.data() + i, 8);
        if (eight != kEightBlanks) return false;
    }
    for (; i < s.size(); ++i)
        if (s[i] != ' ') return false;
    return true;
}

// The blanks of the runs' strict readings of a value, besides the blank: the
// NUL byte, where an imported record was never written, and the tab and line
// feed that the numeric value skips.
constexpr bool isRunBlank(char c) { return c == ' ' || c == '\0' || c == '\t' || c == '\n'; }
// What a line end that an archive written elsewhere left after a value is
// made of: those and the carriage return, which is a blank only there.
constexpr bool isLineEndChar(char c) { return isRunBlank(c) || c == '\r'; }
// The text without the characters of a line end it ends with, when a
// carriage return stands among them (a carriage return within the value is
// no blank); any other text as it is. The runs' strict readings, of amounts
// and of counts, take it so.
constexpr std::string_view withoutLineEnd(std::string_view s) {
    size_t end = s.size();
    bool carriageReturn = false;
    for (; end > 0 && isLineEndChar(s[end - 1]); --end) carriageReturn |= s[end - 1] == '\r';
    return carriageReturn ? s.substr(0, end) : s;
}

// The numeric value of a text, as every gate, condition and sum takes it
// (Amount::of).
inline double val(std::string_view s) { return Amount::of(s).value(); }
// Whole value of a text, truncated and kept within [lo, hi].
long long intVal(std::string_view s, long long lo = -2147483648LL, long long hi = 2147483647LL);
// A number as the old Str() wrote it: one blank before a value that is not
// negative.
std::string str(long long n);
// Decimal digits of a number, no blank.
std::string digits(long long n);
// The shortest decimal text of a number: at most 15 significant digits,
// trailing zeros dropped, no point for a whole number and no zero before it
// (".3", "-.25", "1234.5", "0"); exponent form below 1E-4 and from 1E+15 on
// ("1E+15", "5.55111512312578E-17").
std::string shortestDecimal(double x);
// std::floor without the library call it costs where the processor has no
// rounding instruction: the same value for every double, the sign of a zero
// included.
double floorOf(double x);
// The whole part and the cents of a rounded amount that is not negative, as
// every output writes them: the cents of the fraction as the double holds it
// (12.34 holds .33999..., which gives 34), a hundredth carried into the whole.
struct WholeAndCents {
    double whole;
    int cents;
};
WholeAndCents wholeAndCents(double amount);
// Decimal digits of the whole part of a finite number, however large ("-12"
// for -12.7); empty for a value that is not finite.
std::string wholeDigits(double whole);

}  // namespace store
