/*
 * Checks the fixed list of foreign states, 283 rows of a three-digit code, a space and a name, and
 * how a picked row turns into a code and a name. The first test reads the list directly. The
 * second goes through the shared pick list, which has to be filled before the scripted picker
 * picks, and hands the pick to chosenForeignState.
 */
#include <gtest/gtest.h>

#include <set>

#include "archive/foreignstates.h"
#include "store/state.h"
#include "support/fakes.h"
#include "support/pickerscript.h"

using namespace archive;
using testing_support::ScriptedPicker;

namespace {

class ForeignStates : public ::testing::Test {
protected:
    testing_support::TempRoot root;
    store::SharedState& s = store::shared();
};

TEST_F(ForeignStates, RowsInTheirStoredOrder) {
    const auto rows = foreignStates();
    ASSERT_EQ(rows.size(), 283u);
    struct Case {
        size_t row;
        const char* text;
    } cases[] = {{1, "238 ABU DHABI"},
                 {12, "197 ANTIGUA e BARBUDA (LEEWARD ISLANDS)"},
                 {14, "999 APOLIDE"},
                 {21, "008 AUSTRIA"},
                 {100, "267 GEORGIA"},
                 {215, "196 SAINT VINCENT e GRENADINE"},
                 {216, "293 SAINT BARTHELEMY"},
                 {242, "069 STATI UNITI d'AMERICA"},
                 {256, "245 TERRITORIO BRITANNICO OCEANO INDIANO"},
                 {270, "244 UMM AL QAIWAIN (EMIRATI ARABI UNITI)"},
                 {283, "073 ZIMBABWE"}};
    // Case rows count from 1 and the list from 0, so row 21 is rows[20].
    for (const Case& c : cases) EXPECT_EQ(rows[c.row - 1], c.text) << c.row;

    // Sets drop duplicates, so 283 entries in each mean that no code and no name comes twice.
    std::set<std::string_view> codes, names;
    for (std::string_view r : rows) {
        ASSERT_GE(r.size(), 8u) << r;
        EXPECT_EQ(r.find_first_not_of("0123456789"), 3u) << r;
        EXPECT_EQ(r[3], ' ') << r;
        codes.insert(r.substr(0, 3));
        names.insert(r.substr(4));
    }
    EXPECT_EQ(codes.size(), 283u);
    EXPECT_EQ(names.size(), 283u);
}

TEST_F(ForeignStates, ChoiceGivesCodeAndNameAsTheBoxesTakeThem) {
    struct Case {
        int row;
        const char *code, *name;
    } cases[] = {{21, "008", "AUSTRIA"}, {256, "245", "TERRITORIO BRITANNICO OC"}, {14, "999", "APOLIDE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // A longer list left by another picker is replaced by exactly 283 rows.
        s.pickCount = 8000;
        ScriptedPicker picker(c.row);
        fillForeignStatePickList();
        const auto state = chosenForeignState(picker.pick());
        EXPECT_EQ(picker.shownCount, 283);
        EXPECT_EQ(picker.shownRows.front(), "238 ABU DHABI");
        EXPECT_EQ(picker.shownRows.back(), "073 ZIMBABWE");
        ASSERT_TRUE(state);
        EXPECT_EQ(state->code, c.code);
        // Row 256 has its name cut to 24 characters, "TERRITORIO BRITANNICO OC", while the shorter
        // "AUSTRIA" comes back without padding.
        EXPECT_EQ(state->name, c.name);
    }
    // A picker given no row stands for a cancelled choice, which must yield no state.
    ScriptedPicker cancel;
    EXPECT_FALSE(chosenForeignState(cancel.pick()));
}

}  // namespace
