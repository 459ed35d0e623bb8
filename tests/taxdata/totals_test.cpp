/*
 * Checks how six deduction texts are summed, capped at the gross tax and subtracted from it to
 * give a net. The first test compares accepted results, and the second expects a refusal when a
 * result is too long or too large.
 */
#include <gtest/gtest.h>

#include "store/text.h"
#include "taxdata/totals.h"

namespace {

// Deductions of 600 and 600 against 1000 stop at 1000, so the net is 0 and not -200. The cap is
// only an upper one: a sum of -50 passes through and raises the net to 50.
TEST(DeductionTotals, CappedAtTheGrossTaxAndNeverANegativeNet) {
    struct Case {
        std::string gross;
        // A shorter list leaves the remaining strings empty, and they count as zero.
        std::array<std::string, 6> deductions;  // boxes 2, 3, 7, 8, 9, 10
        std::string total, net;                 // boxes 14 and 15, unpadded
    } cases[] = {
        {"1000", {"600", "", "600", "", "", ""}, "1000", "0"},
        {"1200", {"200", "100", "300", "400", "150", "50"}, "1200", "0"},
        {"1", {".1", "", "", "", "", ".2"}, ".3", ".7"},
        {"", {"", "", "", "", "-50", ""}, "-50", "50"},
        {"1.234,56", {}, "0", "1.234"},      // the comma ends the number
        {"12 50", {"12,50"}, "12", "1238"},  // blanks are skipped
        {"2000", {"1250", "", "", "", "300.5", ""}, "1550.5", "449.5"},
        {"1", {".5"}, ".5", ".5"},
        {"", {}, "0", "0"},
        {"abc", {"x1", "-.25"}, "-.25", ".25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("gross '" + c.gross + "'");
        const auto t = taxdata::computeDeductionTotals(c.gross, c.deductions);
        EXPECT_EQ(t.refusal, "");
        EXPECT_EQ(t.total, store::pad(c.total, 12));
        EXPECT_EQ(t.net, store::pad(c.net, 12));
    }
}

TEST(DeductionTotals, TotalsThatDoNotFitTheirBoxesAreRefused) {
    // clang-format off
    struct Case {
        std::string gross;
        std::array<std::string, 6> deductions;
    } cases[] = {
        {"", {"-123456789012.5"}},         // a total of 15 characters
        {"-1", {"-9999999999999"}},        // 14 characters
        {"", {"-1.7E308", "-1.7E308"}},    // a net beyond a double
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deductions[0]);
        const auto t = taxdata::computeDeductionTotals(c.gross, c.deductions);
        EXPECT_NE(t.refusal, "");
        // A refusal returns empty texts, where an accepted result is padded to twelve characters,
        // even for zero.
        EXPECT_EQ(t.total, "");
        EXPECT_EQ(t.net, "");
    }
    // Twelve characters still fit.
    EXPECT_EQ(taxdata::computeDeductionTotals("", {"-12345678901"}).total, "-12345678901");
}

}  // namespace
