/*
 * Pins how archive::limitOf turns text into a whole number from 0 to 9999; text with no leading
 * number gives 0.
 */
#include <gtest/gtest.h>

#include "archive/counters.h"

namespace {

TEST(Counters, LimitsRoundHalfToEvenWithin0To9999) {
    // clang-format off
    const struct {
        // Blanks between digits are skipped, so "1 2 " gives 12, while "12ab" ends at the letter.
        const char* text;
        int limit;
    } cases[] = {
        {"50  ", 50},   {"    ", 0},     {"", 0},       {" 7  ", 7},     {"99.5", 100},   {"98.5", 98},
        {"0.5 ", 0},    {"1.5 ", 2},     {"2.5 ", 2},   {"99.4", 99},    {"9999", 9999},  {"9e99", 9999},
        {"1E4 ", 9999}, {"-5  ", 0},     {"-0.5", 0},   {"abc ", 0},     {"12ab", 12},    {"1 2 ", 12},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(archive::limitOf(c.text), c.limit) << '"' << c.text << '"';
}

}  // namespace
