// The deduction-day count: the days of 2023 an employment covers, from the
// dates as typed; none from a date that is no day.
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
        {"31122022", "01012023", "1"},
        {"01012023", "01012023", "1"},
        // An end in a later year counts to 31 December.
        {"01032023", "31012024", "306"},
        // A start in a later year, an end in an earlier one: no day.
        {"01032024", "", "0"},
        {"01032023", "31122022", "0"},
        // An end before the start within the year is no day, even where the
        // months between would add up to a positive count.
        {"20052023", "10052023", "0"},
        {"31032023", "01022023", "0"},
        {"01032023", "15022023", "0"},
        {"01122023", "31012023", "0"},
        {"15062023", "14062023", "0"},
        {"15062023", "15062023", "1"},
        // A date that is no day counts nothing: a month outside 1 to 12, a
        // day its month does not have, a day 0, a date cut or without a year.
        {"01132023", "", nullptr},
        {"01032023", "01142023", nullptr},
        {"01-12023", "", nullptr},
        {"31022023", "", nullptr},
        {"", "29022023", nullptr},
        {"00012023", "", nullptr},
        {"", "15", nullptr},
        {"0103202", "", nullptr},
        {"1/3/2023", "", nullptr},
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
