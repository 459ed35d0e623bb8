// What a box of each kind keeps of what an Italian clerk types by habit: an
// amount or a rate with a decimal comma or thousands points, a date with
// separators, a mark in lower case.
#include <gtest/gtest.h>

#include <string>

#include "shell/pagemodel.h"
#include "support/amountcases.h"
#include "support/typeddates.h"

namespace {

using shell::BoxKind;

TEST(TypedForms, AmountsRatesAndMarksInTheirStoredForm) {
    // An amount box and a rate box keep the stored form of the amount typed.
    for (const testing_support::AmountCase& a : testing_support::kAmountCases) {
        SCOPED_TRACE(testing::PrintToString(std::string(a.text)));
        EXPECT_EQ(shell::storedForm(BoxKind::Amount, a.text), a.kept);
        EXPECT_EQ(shell::storedForm(BoxKind::Percentage, a.text), a.keptRate);
    }
    // clang-format off
    const struct {
        BoxKind kind;
        const char* typed;
        const char* stored;
    } cases[] = {
        {BoxKind::Mark, "x", "X"},                   {BoxKind::Mark, "X", "X"},
        {BoxKind::Mark, "", ""},                     {BoxKind::Mark, "c", "c"},
        {BoxKind::Text, "1,5", "1,5"},               {BoxKind::Text, "1/1/1980", "1/1/1980"},
        {BoxKind::Text, "25.000", "25.000"},         {BoxKind::Text, "x", "x"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(shell::storedForm(c.kind, c.typed), c.stored);
    }
}

TEST(TypedForms, ADateIsMadeOnlyOfARealDay) {
    for (const testing_support::TypedDate& d : testing_support::kTypedDates) {
        SCOPED_TRACE(d.typed);
        const std::string stored = shell::storedForm(BoxKind::Date, d.typed);
        EXPECT_EQ(stored, d.stored);
        EXPECT_EQ(shell::isDateOrBlank(stored), !d.beeps);
    }
}

}  // namespace
