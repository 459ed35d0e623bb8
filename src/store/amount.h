#pragma once
// An amount in memory, and the three ways the program reads one from a text.
// The archive keeps amounts as texts, in the "." form the sibling programs
// read; every reader takes an Amount from such a text by one of the readings
// here, each named:
// - Amount::of, the numeric value of a stored text, which the gates, the
//   conditions, the sums and the prints take (store::val gives its value);
// - Amount::strict, the telematic runs' reading, which refuses a text the
//   numeric value would read only in part, and an amount below zero;
// - Amount::storedForm, what a page keeps of an amount typed the Italian way
//   (Amount::typed is the amount it holds).
// An amount is its value, a 64-bit double as the amounts always were, so an
// exponent, a value too large for cents, or more than two decimals read as
// they always did; beside it, the whole cents it rounds to (roundAmount),
// which a text of at most two decimals gives at once without rounding.
#include <cstdint>
#include <string>
#include <string_view>

namespace store {

// The rounding of every amount: to three decimals and then two, each by
// adding 0.499 and taking the floor, each step stored back into the double.
double roundAmount(double x);

// An amount is kept in cents up to this many of either sign (a hundred
// thousand million euros); a larger one is written from its double.
inline constexpr long long kCentsLimit = 10'000'000'000'000LL;

// How a page's box takes an amount typed into it.
enum class Typing {
    // An amount: a comma is the decimal point and the points before it
    // separate thousands; without a comma, points between groups of three
    // digits separate thousands and any other point is the decimal point.
    Amount,
    // A rate: the same with a comma; without one, a point is always the
    // decimal point ("12.500" is twelve and a half).
    Rate,
};

struct StrictAmount;

class Amount {
public:
    constexpr Amount() = default;
    // The amount of a sum or of any other double.
    static constexpr Amount ofValue(double value) { return Amount(value, kNoCents); }

    // The numeric value of a stored text: blanks anywhere are skipped, then
    // an optional sign, digits with at most one '.', an optional exponent;
    // the first other character ends it (a comma too: never the locale's). A
    // text without a leading number is 0; a number too large for a double
    // is infinite, one too small is 0. So "12 50" is 1250, "12,50" is 12,
    // "1.234,56" is 1.234.
    static Amount of(std::string_view text);
    // The telematic runs' reading: a text that is not blanks (NUL bytes,
    // tabs and line feeds among them, and anywhere between its characters;
    // carriage returns too, where only blanks follow them: a line end)
    // around an optional sign, digits with at most one point and an
    // optional exponent (E or e and a whole number) is refused, since the
    // numeric value would read it only in part ("25000,50", "1.234.567",
    // "18.000 euro", "12a4", "500-", "-", "1\r200"); otherwise the numeric
    // value of the text with those as blanks ("1 200", "1\t200", "1.5E2",
    // "20000\r\n"), refused when it rounds below zero.
    static StrictAmount strict(std::string_view text);
    // What a box of `typing` keeps of the text typed into it: with a decimal
    // comma, the "." form without the points before the comma, which
    // separate thousands ("1.234,56" gives "1234.56", "0,5" and ",5" give
    // "0.5"); in an amount box without a comma, a whole amount written with
    // thousands points as its digits, groups of digits between points, the
    // first of one to three digits not beginning with "0", every later one
    // of exactly three, after an optional "-" ("25.000" gives "25000",
    // "-1.500" gives "-1500"). Outer blanks go when the text is converted.
    // An amount box first takes off a euro sign (byte 0x80) or "euro" before
    // or after the figure and a leading "+", with the blanks beside them
    // ("18.000 euro" gives "18000", "+1.500" gives "1500"); a sign or a letter
    // within the figure stays ("12 euro 50" is kept as typed).
    // Any other text stays as typed: a comma not before decimals alone (a
    // point after it, two commas, a letter, nothing after it), and, without
    // a comma, a point before one, two or more than three digits or after a
    // first group "0", which is the decimal point ("12.5", "0.125").
    static std::string storedForm(std::string_view typed, Typing typing);
    // The amount of that text.
    static Amount typed(std::string_view typed, Typing typing) { return of(storedForm(typed, typing)); }

    // The numeric value, which sums add and gates compare.
    constexpr double value() const { return value_; }
    // The value rounded by roundAmount. A text's own cents are their
    // rounding: their value is the rounded amount (a zero without its sign).
    double rounded() const { return cents_ == kNoCents ? roundAmount(value_) : cents_ != 0 ? value_ : 0.0; }
    // What cents() gives for an amount beyond kCentsLimit or not finite,
    // where only rounded() holds it.
    static constexpr long long kNoCents = INT64_MIN;
    // The rounded amount in whole cents, or kNoCents. (A number, not an
    // optional: the optional costs the telematic append a trip through
    // memory.)
    long long cents() const { return cents_ != kNoCents ? cents_ : roundedCents(); }

private:
    long long roundedCents() const;
    constexpr Amount(double value, long long cents) : value_(value), cents_(cents) {}
    friend struct AmountReader;

    double value_ = 0;
    long long cents_ = 0;  // the text's own cents, or kNoCents: rounded() and cents() round the value
};

// Why the telematic runs refuse an amount text.
enum class Refusal {
    None,
    ReadInPart,  // not an amount as a whole: a comma, a second point, a letter...
    BelowZero,   // it rounds below zero (an infinite value below zero too)
};

struct StrictAmount {
    Amount amount;  // 0 when read in part
    Refusal refusal = Refusal::None;
};

}  // namespace store
