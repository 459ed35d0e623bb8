// Each reading of an amount text, over the one table of amount texts: the
// numeric value of a stored text with the cents it rounds to, the telematic
// runs' strict reading, and the stored form of an amount or a rate typed
// into a page.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "store/amount.h"
#include "store/text.h"
#include "support/amountcases.h"

namespace {

using store::Amount;
using testing_support::kAmountCases;
using testing_support::kNoCents;

// Equal doubles, the sign of a zero included.
testing::AssertionResult same(double got, double expected) {
    if (got == expected && std::signbit(got) == std::signbit(expected)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << got << " instead of " << expected;
}

TEST(Amount, EachReadingOverTheTableOfAmountTexts) {
    for (const auto& c : kAmountCases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        // The numeric value, the cents it rounds to, and the rounding.
        const Amount a = Amount::of(c.text);
        EXPECT_TRUE(same(a.value(), c.value));
        EXPECT_TRUE(same(store::val(c.text), c.value));
        EXPECT_EQ(a.cents(), c.cents);
        EXPECT_TRUE(same(a.rounded(), store::roundAmount(c.value)));
        if (c.cents != kNoCents) {
            EXPECT_EQ(a.rounded(), static_cast<double>(c.cents) / 100);
        }
        // The telematic runs' reading.
        const store::StrictAmount s = Amount::strict(c.text);
        EXPECT_EQ(s.refusal, c.sent.refusal);
        if (c.sent.refusal == store::Refusal::None) {
            EXPECT_TRUE(same(s.amount.value(), c.sent.value));
        }
        // Typed into an amount box and into a rate box.
        EXPECT_EQ(Amount::storedForm(c.text, store::Typing::Amount), c.kept);
        EXPECT_TRUE(same(Amount::typed(c.text, store::Typing::Amount).value(), c.keptValue));
        EXPECT_EQ(Amount::storedForm(c.text, store::Typing::Rate), c.keptRate);
    }
}

// The amount of a double: its rounding, and the cents of that rounding as
// long as they are within the limit.
TEST(Amount, TheAmountOfADouble) {
    // clang-format off
    const struct {
        double value;
        long long cents;
    } cases[] = {
        {0.005, 0},         {0.006, 1},     {-50.005, -5001}, {12.3455, 1234},  {1e11, 10'000'000'000'000},
        {1e11 + 0.01, kNoCents}, {-1e11, -10'000'000'000'000}, {1e306, kNoCents}, {std::nan(""), kNoCents},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const Amount a = Amount::ofValue(c.value);
        EXPECT_TRUE(std::isnan(c.value) ? std::isnan(a.value()) : same(a.value(), c.value));
        EXPECT_EQ(a.cents(), c.cents);
        if (!std::isnan(c.value)) {
            EXPECT_TRUE(same(a.rounded(), store::roundAmount(c.value)));
        }
    }
    EXPECT_TRUE(same(Amount().value(), 0));
    EXPECT_EQ(Amount().cents(), 0);
}

}  // namespace
