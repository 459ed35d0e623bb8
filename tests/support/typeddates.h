#pragma once
// The one table of typed dates, for the typed forms' logic (tests/shell) and
// every date box of the pages (tests/app): a date is made only of a day of
// the calendar (or of the zeros of a date not known), kept as its eight
// digits; any other text stays as typed, leaving a box with it beeps and a
// save refuses it.
namespace testing_support {

struct TypedDate {
    const char* typed;
    const char* stored;
    bool beeps;
};
// clang-format off
inline constexpr TypedDate kTypedDates[] = {
    {"31/02/2023", "31/02/2023", true}, {"29/02/2024", "29022024", false}, {"29/02/2023", "29/02/2023", true},
    {"1/13/2023", "1/13/2023", true},   {"00/00/0000", "00000000", false}, {"00000000", "00000000", false},
    {"1/1/1980", "01011980", false},    {"01/01/1980", "01011980", false}, {"31-12-1980", "31121980", false},
    {"5.3.2024", "05032024", false},    {"31121980", "31121980", false},   {"", "", false},
    {"31022023", "31022023", true},     {"1/1/80", "1/1/80", true},        {"001/1/1980", "001/1/1980", true},
    {"1/1/1980/", "1/1/1980/", true},   {"1//1980", "1//1980", true},      {"0/1/1980", "0/1/1980", true},
    {" 31121980", "31121980", false},   {"0103202312", "0103202312", true},
};
// clang-format on

}  // namespace testing_support
