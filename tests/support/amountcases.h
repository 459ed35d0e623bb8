#pragma once
// The one table of amount texts, over the readings of store::Amount: what a
// clerk types into an amount box by habit, the texts at the edges of the
// plain form, and those the telematic runs refuse. Each row says what every
// reading makes of its text: its numeric value as a stored text and the
// cents that rounds to, the telematic runs' strict reading, and what an
// amount box and a rate box keep of it when it is typed, with the value of
// what the amount box keeps (which the file then sends).
#include <cstdint>
#include <limits>
#include <string_view>

#include "store/amount.h"

namespace testing_support {

using namespace std::string_view_literals;

// What the telematic runs make of a text: the value they read (amountIn),
// or their refusal.
struct Sent {
    store::Refusal refusal;
    double value;
};
constexpr Sent sends(double value) { return {store::Refusal::None, value}; }
inline constexpr Sent kInPart{store::Refusal::ReadInPart, 0};
inline constexpr Sent kBelow{store::Refusal::BelowZero, 0};

// No cents: beyond store::kCentsLimit, or not finite.
inline constexpr long long kNoCents = store::Amount::kNoCents;
inline constexpr double kInf = std::numeric_limits<double>::infinity();

struct AmountCase {
    std::string_view text;
    double value;               // Amount::of: the numeric value, its sign included
    long long cents;            // the whole cents it rounds to (Amount::cents)
    Sent sent;                  // Amount::strict
    std::string_view kept;      // Amount::storedForm in an amount box
    double keptValue;           // the value of what the amount box keeps
    std::string_view keptRate;  // Amount::storedForm in a rate box
    bool onPages;               // typed into the boxes of the pages too (tests/app)
};

// clang-format off
inline constexpr AmountCase kAmountCases[] = {
    // text          value     cents     sent             kept (amount)  its value  kept (rate)    pages
    // A point with exactly three digits after each group and no decimals
    // separates thousands in an amount; any other point is the decimal point.
    {"25.000"sv,      25,       2500,     sends(25),       "25000"sv,     25000,     "25.000"sv,    true},
    {"1.234"sv,       1.234,    123,      sends(1.234),    "1234"sv,      1234,      "1.234"sv,     true},
    {"1.234.567"sv,   1.234,    123,      kInPart,         "1234567"sv,   1234567,   "1.234.567"sv, true},
    {"-1.500"sv,      -1.5,     -150,     kBelow,          "-1500"sv,     -1500,     "-1.500"sv,    true},
    {" 25.000 "sv,    25,       2500,     sends(25),       "25000"sv,     25000,     " 25.000 "sv,  true},
    {"12.500"sv,      12.5,     1250,     sends(12.5),     "12500"sv,     12500,     "12.500"sv,    false},
    {"1.005"sv,       1.005,    100,      sends(1.005),    "1005"sv,      1005,      "1.005"sv,     false},
    {"12.345"sv,      12.345,   1234,     sends(12.345),   "12345"sv,     12345,     "12.345"sv,    false},
    {"12.5"sv,        12.5,     1250,     sends(12.5),     "12.5"sv,      12.5,      "12.5"sv,      true},
    {"1234.56"sv,     1234.56,  123456,   sends(1234.56),  "1234.56"sv,   1234.56,   "1234.56"sv,   true},
    {"0.125"sv,       0.125,    12,       sends(0.125),    "0.125"sv,     0.125,     "0.125"sv,     true},
    {"0.500"sv,       0.5,      50,       sends(0.5),      "0.500"sv,     0.5,       "0.500"sv,     true},
    {"12.3456"sv,     12.3456,  1235,     sends(12.3456),  "12.3456"sv,   12.3456,   "12.3456"sv,   true},
    {"1.2345"sv,      1.2345,   123,      sends(1.2345),   "1.2345"sv,    1.2345,    "1.2345"sv,    true},
    {"1234.567"sv,    1234.567, 123457,   sends(1234.567), "1234.567"sv,  1234.567,  "1234.567"sv,  true},
    {"01.500"sv,      1.5,      150,      sends(1.5),      "01.500"sv,    1.5,       "01.500"sv,    true},
    {"1.50"sv,        1.5,      150,      sends(1.5),      "1.50"sv,      1.5,       "1.50"sv,      true},
    {"100.00"sv,      100,      10000,    sends(100),      "100.00"sv,    100,       "100.00"sv,    false},
    {"25.000.5"sv,    25,       2500,     kInPart,         "25.000.5"sv,  25,        "25.000.5"sv,  true},
    {"1.2.3"sv,       1.2,      120,      kInPart,         "1.2.3"sv,     1.2,       "1.2.3"sv,     false},
    // A decimal comma: the points before it separate thousands.
    {"25000,50"sv,    25000,    2500000,  kInPart,         "25000.50"sv,  25000.5,   "25000.50"sv,  true},
    {"1.234,56"sv,    1.234,    123,      kInPart,         "1234.56"sv,   1234.56,   "1234.56"sv,   true},
    {" 5.432,10  "sv, 5.432,    543,      kInPart,         "5432.10"sv,   5432.1,    "5432.10"sv,   false},
    {"12,50"sv,       12,       1200,     kInPart,         "12.50"sv,     12.5,      "12.50"sv,     false},
    {"0,5"sv,         0,        0,        kInPart,         "0.5"sv,       0.5,       "0.5"sv,       false},
    {"0,50"sv,        0,        0,        kInPart,         "0.50"sv,      0.5,       "0.50"sv,      false},
    {",5"sv,          0,        0,        kInPart,         "0.5"sv,       0.5,       "0.5"sv,       false},
    {"-1.000,25"sv,   -1,       -100,     kInPart,         "-1000.25"sv,  -1000.25,  "-1000.25"sv,  false},
    {"1.234.567,8"sv, 1.234,    123,      kInPart,         "1234567.8"sv, 1234567.8, "1234567.8"sv, false},
    {"33,33"sv,       33,       3300,     kInPart,         "33.33"sv,     33.33,     "33.33"sv,     false},
    // The euro sign (byte 0x80) or "euro" before or after the figure, and a
    // leading "+", go in an amount box, with the blanks beside them; a rate
    // keeps them. One within the figure stays, as typed.
    {"18.000 \x80"sv, 18,      1800,     kInPart,         "18000"sv,     18000,     "18.000 \x80"sv, true},
    {"\x80 18.000"sv, 0,       0,        kInPart,         "18000"sv,     18000,     "\x80 18.000"sv, true},
    {"\x80" "18.000"sv, 0,     0,        kInPart,         "18000"sv,     18000,     "\x80" "18.000"sv, false},
    {"1.234,56 \x80"sv, 1.234, 123,      kInPart,         "1234.56"sv,   1234.56,   "1.234,56 \x80"sv, true},
    {"18.000 euro"sv, 18,       1800,     kInPart,         "18000"sv,     18000,     "18.000 euro"sv, true},
    {"Euro 250,50"sv, 0,        0,        kInPart,         "250.50"sv,    250.5,     "Euro 250,50"sv, false},
    {"+1.500"sv,      1.5,      150,      sends(1.5),      "1500"sv,      1500,      "+1.500"sv,    true},
    {" + 1.234,56 "sv, 1.234,   123,      kInPart,         "1234.56"sv,   1234.56,   " + 1.234,56 "sv, false},
    {"1234.56 \x80"sv, 1234.56, 123456,  kInPart,         "1234.56"sv,   1234.56,   "1234.56 \x80"sv, false},
    {"\x80"sv,       0,        0,        kInPart,         ""sv,          0,         "\x80"sv,     false},
    {"12 \x80 50"sv, 12,       1200,     kInPart,         "12 \x80 50"sv, 12,      "12 \x80 50"sv, true},
    {"12 euro 50"sv,  12,       1200,     kInPart,         "12 euro 50"sv, 12,       "12 euro 50"sv, false},
    // A comma not in the Italian form: as typed, which the runs refuse.
    {"1.2a4,56"sv,    1.2,      120,      kInPart,         "1.2a4,56"sv,  1.2,       "1.2a4,56"sv,  true},
    {"1,234.56"sv,    1,        100,      kInPart,         "1,234.56"sv,  1,         "1,234.56"sv,  false},
    {"1,2,3"sv,       1,        100,      kInPart,         "1,2,3"sv,     1,         "1,2,3"sv,     false},
    {"12,5x"sv,       12,       1200,     kInPart,         "12,5x"sv,     12,        "12,5x"sv,     false},
    {"12,"sv,         12,       1200,     kInPart,         "12,"sv,       12,        "12,"sv,       false},
    // Anything but a number, blanks among it: the runs send none of it.
    {"12a4"sv,        12,       1200,     kInPart,         "12a4"sv,      12,        "12a4"sv,      false},
    {"(500)"sv,       0,        0,        kInPart,         "(500)"sv,     0,         "(500)"sv,     false},
    {"500-"sv,        500,      50000,    kInPart,         "500-"sv,      500,       "500-"sv,      false},
    {"1 200"sv,       1200,     120000,   sends(1200),     "1 200"sv,     1200,      "1 200"sv,     false},
    {"1.5E2"sv,       150,      15000,    sends(150),      "1.5E2"sv,     150,       "1.5E2"sv,     false},
    {"1 . 5 e 2"sv,   150,      15000,    sends(150),      "1 . 5 e 2"sv, 150,       "1 . 5 e 2"sv, false},
    // No number, or none but a sign: 0 (the runs refuse a sign alone).
    {""sv,            0,        0,        sends(0),        ""sv,          0,         ""sv,          true},
    {"   "sv,         0,        0,        sends(0),        "   "sv,       0,         "   "sv,       false},
    {"-"sv,           0,        0,        kInPart,          "-"sv,         0,         "-"sv,         true},
    {"-."sv,          0,        0,        kInPart,          "-."sv,        0,         "-."sv,        false},
    {"--5"sv,         0,        0,        kInPart,          "--5"sv,       0,         "--5"sv,       false},
    {"C"sv,           0,        0,        kInPart,          "C"sv,         0,         "C"sv,         false},
    {"abc"sv,         0,        0,        kInPart,          "abc"sv,       0,         "abc"sv,       false},
    {"X12"sv,         0,        0,        kInPart,          "X12"sv,       0,         "X12"sv,       false},
    {"0"sv,           0,        0,        sends(0),        "0"sv,         0,         "0"sv,         false},
    {"0.00"sv,        0,        0,        sends(0),        "0.00"sv,      0,         "0.00"sv,      false},
    {"-0"sv,          -0.0,     0,        sends(-0.0),     "-0"sv,        -0.0,      "-0"sv,        false},
    {"-0.00"sv,       -0.0,     0,        sends(-0.0),     "-0.00"sv,     -0.0,      "-0.00"sv,     false},
    // The edges of the plain form: blanks anywhere are skipped, the first
    // other character ends the number.
    {"12 50"sv,       1250,     125000,   sends(1250),     "12 50"sv,     1250,      "12 50"sv,     false},
    {" 1234.56 "sv,   1234.56,  123456,   sends(1234.56),  " 1234.56 "sv, 1234.56,   " 1234.56 "sv, false},
    {" - 5"sv,        -5,       -500,     kBelow,          " - 5"sv,      -5,        " - 5"sv,      false},
    {"- 5"sv,         -5,       -500,     kBelow,          "- 5"sv,       -5,        "- 5"sv,       false},
    {"-7"sv,          -7,       -700,     kBelow,          "-7"sv,        -7,        "-7"sv,        false},
    {" - 12.5x"sv,    -12.5,    -1250,    kInPart,         " - 12.5x"sv,  -12.5,     " - 12.5x"sv,  false},
    {"+7"sv,          7,        700,      sends(7),        "7"sv,         7,         "+7"sv,        false},
    {"+.5"sv,         0.5,      50,       sends(0.5),      ".5"sv,        0.5,       "+.5"sv,       false},
    {"5."sv,          5,        500,      sends(5),        "5."sv,        5,         "5."sv,        false},
    {"12X"sv,         12,       1200,     kInPart,         "12X"sv,       12,        "12X"sv,       false},
    {"12X3"sv,        12,       1200,     kInPart,         "12X3"sv,      12,        "12X3"sv,      false},
    {"25000.50"sv,    25000.5,  2500050,  sends(25000.5),  "25000.50"sv,  25000.5,   "25000.50"sv,  false},
    {"0.01"sv,        0.01,     1,        sends(0.01),     "0.01"sv,      0.01,      "0.01"sv,      false},
    {"-0.01"sv,       -0.01,    -1,       kBelow,          "-0.01"sv,     -0.01,     "-0.01"sv,     false},
    {"0.004"sv,       0.004,    0,        sends(0.004),    "0.004"sv,     0.004,     "0.004"sv,     false},
    {"-0.004"sv,      -0.004,   0,        sends(-0.004),   "-0.004"sv,    -0.004,    "-0.004"sv,    false},
    {"-0.005"sv,      -0.005,   -1,       kBelow,          "-0.005"sv,    -0.005,    "-0.005"sv,    false},
    {"0000000000000000012.5"sv, 12.5, 1250, sends(12.5),
     "0000000000000000012.5"sv, 12.5, "0000000000000000012.5"sv, false},
    {"100000000000.00"sv, 1e11, 10'000'000'000'000, sends(1e11), "100000000000.00"sv, 1e11, "100000000000.00"sv, false},
    {"100000000000.01"sv, 100000000000.01, kNoCents, sends(100000000000.01),
     "100000000000.01"sv, 100000000000.01, "100000000000.01"sv, false},
    {"1234567890123456"sv, 1234567890123456.0, kNoCents, sends(1234567890123456.0),
     "1234567890123456"sv, 1234567890123456.0, "1234567890123456"sv, false},
    // 16 and 17 decimals, past the plain form's 15 digits: read the long way.
    {".1234567890123456"sv, .1234567890123456, 12, sends(.1234567890123456),
     ".1234567890123456"sv, .1234567890123456, ".1234567890123456"sv, false},
    {"-.12345678901234567"sv, -.12345678901234567, -12, kBelow,
     "-.12345678901234567"sv, -.12345678901234567, "-.12345678901234567"sv, false},
    // An exponent, and values past any double.
    {"12E2"sv,        1200,     120000,   sends(1200),     "12E2"sv,      1200,      "12E2"sv,      false},
    {"1E2"sv,         100,      10000,    sends(100),      "1E2"sv,       100,       "1E2"sv,       false},
    {"1E3"sv,         1000,     100000,   sends(1000),     "1E3"sv,       1000,      "1E3"sv,       false},
    {"12E"sv,         12,       1200,     kInPart,         "12E"sv,       12,        "12E"sv,       false},
    {"1e-2"sv,        0.01,     1,        sends(0.01),     "1e-2"sv,      0.01,      "1e-2"sv,      false},
    {"1E306"sv,       1e306,    kNoCents, sends(1e306),    "1E306"sv,     1e306,     "1E306"sv,     false},
    {"-1E306"sv,      -1e306,   kNoCents, kBelow,          "-1E306"sv,    -1e306,    "-1E306"sv,    false},
    {"1E400"sv,       kInf,     kNoCents, sends(kInf),     "1E400"sv,     kInf,      "1E400"sv,     false},
    {"-1E400"sv,      -kInf,    kNoCents, kBelow,          "-1E400"sv,    -kInf,     "-1E400"sv,    false},
    // NUL bytes, where an imported record was never written: the numeric
    // value stops at them, the runs read them as blanks.
    {"\0\0 100"sv,    0,        0,        sends(100),      "\0\0 100"sv,  0,         "\0\0 100"sv,  false},
    {"1\0" "2"sv,     1,        100,      sends(12),       "1\0" "2"sv,   1,         "1\0" "2"sv,   false},
    {"-5\0\0"sv,      -5,       -500,     kBelow,          "-5\0\0"sv,    -5,        "-5\0\0"sv,    false},
    {"\0\0\0"sv,      0,        0,        sends(0),        "\0\0\0"sv,    0,         "\0\0\0"sv,    false},
    // Tabs and line feeds (an archive written by another program): the
    // numeric value stops at them, the runs read them as blanks too.
    {"20000\t"sv,     20000,    2000000,  sends(20000),    "20000\t"sv,   20000,     "20000\t"sv,   false},
    {"1\t200"sv,      1,        100,      sends(1200),     "1\t200"sv,    1,         "1\t200"sv,    false},
    {"\t\t"sv,        0,        0,        sends(0),        "\t\t"sv,      0,         "\t\t"sv,      false},
    {" \t\0\n "sv,    0,        0,        sends(0),        " \t\0\n "sv,  0,         " \t\0\n "sv,  false},
    {"\n-5"sv,        0,        0,        kBelow,          "\n-5"sv,      0,         "\n-5"sv,      false},
    {"12\ta"sv,       12,       1200,     kInPart,         "12\ta"sv,     12,        "12\ta"sv,     false},
    // A carriage return that only blanks follow: the line end such an
    // archive leaves, a blank to the runs. Anywhere else it is not.
    {"20000\r"sv,     20000,    2000000,  sends(20000),    "20000\r"sv,   20000,     "20000\r"sv,   false},
    {"20000\r\n"sv,   20000,    2000000,  sends(20000),    "20000\r\n"sv, 20000,    "20000\r\n"sv, false},
    {"1 200\r\0\t "sv, 1200,   120000,   sends(1200),     "1 200\r\0\t "sv, 1200, "1 200\r\0\t "sv, false},
    {"20000\r\r\n"sv, 20000,   2000000,  sends(20000),    "20000\r\r\n"sv, 20000, "20000\r\r\n"sv, false},
    {"-5\r\n"sv,     -5,       -500,     kBelow,          "-5\r\n"sv,   -5,        "-5\r\n"sv,   false},
    {"\r\n"sv,       0,        0,        sends(0),        "\r\n"sv,     0,         "\r\n"sv,     false},
    {"1\r200"sv,      1,        100,      kInPart,         "1\r200"sv,    1,         "1\r200"sv,    false},
    {"1\r200\r\n"sv,  1,        100,      kInPart,         "1\r200\r\n"sv, 1,       "1\r200\r\n"sv, false},
    {"\r200"sv,       0,        0,        kInPart,         "\r200"sv,     0,         "\r200"sv,     false},
    {"20000\r\ta"sv,  20000,    2000000,  kInPart,         "20000\r\ta"sv, 20000,   "20000\r\ta"sv, false},
};
// clang-format on

}  // namespace testing_support
