// The deduction-day count: the days of 2023 an employment covers, from the
// dates as typed.
#include <gtest/gtest.h>

#include "employment/deductiondays.h"

namespace {

TEST(DeductionDays, CountsTheDaysOfTheIncomeYear) {
    // clang-format off
    struct Case {
        const char* start;
        const char* end;
        const char* box3;  // nullptr: box 3 stays as it was
    } cases[] = {
        {"", "", "365"},
        {"        ", "00000000", "365"},
        {"01012015", "", "365"},          // a start before the income year counts from 1 January
        {"01032023", "", "306"},
        {"01012023", "31122023", "365"},
        {"15022023", "14032023", "28"},   // February has 28 days
        {"10052023", "20052023", "11"},
        {"31122023", "", "1"},
        {"00012023", "", "365"},          // 366 before the bound
        {"31022023", "", "304"},          // days as typed: 28 - 31 + 1 of February
        // An end in a later year counts to 31 December.
        {"01032023", "31012024", "306"},
        // A start in a later year, an end in an earlier one: no day.
        {"01032024", "", "0"},
        {"01032023", "31122022", "0"},
        {"", "15", "0"},                  // an end without a year is no end within the year
        // An end before the start within the year is no day, even where the
        // months between would add up to a positive count.
        {"20052023", "10052023", "0"},
        {"31032023", "01022023", "0"},
        {"01032023", "15022023", "0"},
        {"01122023", "31012023", "0"},
        {"15062023", "14062023", "0"},
        {"15062023", "15062023", "1"},
        // A month outside 0 to 12 has no length.
        {"01132023", "", nullptr},
        {"01032023", "01142023", nullptr},
        {"01-12023", "", nullptr},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " - " + c.end);
        const auto got = employment::countDeductionDays(c.start, c.end);
        if (!c.box3) {
            EXPECT_FALSE(got);
        } else {
            ASSERT_TRUE(got);
            EXPECT_EQ(*got, c.box3);
        }
    }
}

}  // namespace
