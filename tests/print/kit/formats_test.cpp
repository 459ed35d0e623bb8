/*
 * Pins the exact characters that the printkit text helpers return for codes, dates, numbers and
 * amounts. No table or document takes part, so one blank too many or too few fails here, and the
 * streamed input names the row that failed.
 */
#include <gtest/gtest.h>

#include <string>

#include "print/kit/formats.h"

using namespace printkit;

namespace {

std::string b(int n) { return std::string(static_cast<size_t>(n), ' '); }

TEST(PrintFormats, SpacedCodesAndDates) {
    EXPECT_EQ(spacedCode("RSSMRA80A01H501U", 16), "R S S M R A 8 0 A 0 1 H 5 0 1 U ");
    // A stored blank is spaced like a digit: 11 digits give 22 characters and the 5 trailing
    // blanks give the last 10.
    EXPECT_EQ(spacedCode("01234567890     ", 16), "0 1 2 3 4 5 6 7 8 9 0 " + b(10));
    EXPECT_EQ(spacedCode("123", 11), "1 2 3 " + b(8));  // past the end: the blank alone
    EXPECT_EQ(splitDate("01032023", 2, 1), "01  03 2023");
    EXPECT_EQ(splitDate("01021980", 1, 2), "01 02  1980");
    EXPECT_EQ(splitDate("15032023", 2, 2), "15  03  2023");
    EXPECT_EQ(splitDate(b(8), 2, 1), b(11));
    // The gaps are added whatever the date's length: one blank plus gaps of 2 and 1 makes 4.
    EXPECT_EQ(splitDate(" ", 2, 1), b(4));  // a blanked entry draws blanks only
    EXPECT_EQ(slashDate("01032023"), "01/03/2023");
    const DateParts p = dateParts("15032023");
    EXPECT_EQ(p.day + "|" + p.month + "|" + p.year, "15|03|2023");
    // A short date is cut by position: the day takes two characters, the month the one left, the
    // year none.
    const DateParts s = dateParts("150");
    EXPECT_EQ(s.day + "|" + s.month + "|" + s.year, "15|0|");
    EXPECT_EQ(codeCharacter("12", 1), "1");
    EXPECT_EQ(codeCharacter("12", 2), "2");
    EXPECT_EQ(codeCharacter("12", 3), "");
    // A code's digit: a blank in its place where it reads 0.
    for (const char* zero : {"0AB", " 1", "A1", ".5", ""}) EXPECT_EQ(codeDigit(zero, 1), " ") << zero;
    EXPECT_EQ(codeDigit("1ABC", 1), "1");
    EXPECT_EQ(codeDigit("A9", 2), "9");
    EXPECT_EQ(joinedPair("01", 1, "03"), "01 03");
    EXPECT_EQ(joinedPair("  ", 2, "  "), b(6));
    EXPECT_EQ(moduleLabel(2), "0 2");
    EXPECT_EQ(moduleNumber(3), "3");
}

TEST(PrintFormats, TheTwoNumberTextsDiffer) {
    struct Case {
        double v;
        const char* signedText;
        const char* plainText;
    };
    // clang-format off
    const Case cases[] = {
        {0, " 0", "0"},          {12, " 12", "12"},           {-3, "-3", "-3"},
        {0.5, " .5", "0,5"},     {-0.25, "-.25", "-0,25"},   {1500.25, " 1500.25", "1500,25"},
        {-0.0, " 0", "0"},       {1234567.5, " 1234567.5", "1234567,5"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The signed form puts a blank where a minus would stand and drops the zero before the
        // point, so 0.5 is " .5" here and "0,5" in the plain form.
        EXPECT_EQ(signedNumberText(c.v), c.signedText) << c.v;
        EXPECT_EQ(plainNumberText(c.v), c.plainText) << c.v;
    }
}

// A cell is 12 characters, right-aligned, and an amount that rounds to 0.00 leaves it blank.
// Reading skips blanks and stops at a comma, so "1.234,56" gives 1.23. "1.005" gives 1.00 because
// its nearest double lies just below the half.
TEST(PrintFormats, AmountCells) {
    struct Case {
        const char* field;
        int blanks;
        const char* visible;
    };
    // clang-format off
    const Case cases[] = {
        {"", 12, ""},           {"            ", 12, ""}, {"0", 12, ""},          {"0.00", 12, ""},
        {"0.004", 12, ""},      {"0.006", 8, "0.01"},     {"0.5", 8, "0.50"},     {"0.1", 8, "0.10"},
        {"1500", 5, "1500.00"}, {"1500.5", 5, "1500.50"}, {"12.05", 7, "12.05"},  {"12.34", 7, "12.34"},
        {"7.999", 8, "8.00"},   {"1.005", 8, "1.00"},     {"1.006", 8, "1.01"},   {"1.234,56", 8, "1.23"},
        {"1 500", 5, "1500.00"}, {"999999999.99", 0, "999999999.99"}, {"-12.5", 6, "-12.50"},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(amountCellOf(c.field), b(c.blanks) + c.visible) << c.field;
    // Too wide for the cell: written whole, never cut; a field whose cell
    // would not fit stays the text it was.
    EXPECT_EQ(amountCell(1234567890.5), "1234567890.50");
    EXPECT_EQ(amountCell(-123456789), "-123456789.00");
    // "1E9" would need the 13 characters of 1000000000.00, so the field comes back as typed.
    const char* unchanged[] = {"1E9", "1000000000  ", "-123456789.5", "-99999999999"};
    for (const char* field : unchanged) EXPECT_EQ(amountCellOf(field), field);
    EXPECT_EQ(amountCellOf("1234.5"), b(5) + "1234.50");
    EXPECT_EQ(amountCellOf("-99999999.99"), "-99999999.99");
}

}  // namespace
