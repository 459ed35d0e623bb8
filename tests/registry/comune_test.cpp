/*
 * Checks the search for a comune in a fixed-width table and the taking of the chosen one. A search
 * text becomes a list of matching record numbers plus the display rows in the shared state; the
 * number picked from those rows then leads back to a record, whose fields land in the shared
 * comune values. Each test starts from the same five-record table, which some replace or remove
 * before searching.
 */
#include <gtest/gtest.h>

#include "registry/comune.h"
#include "store/recordstore.h"
#include "store/state.h"
#include "store/text.h"
#include "support/fakes.h"
#include "support/pickerscript.h"

using namespace registry;
using testing_support::RecordingMessages;
using testing_support::ScriptedPicker;
using testing_support::TempRoot;

namespace {

const std::string kTable = "c:\\vonk\\tabcom\\comici.dat";

// Builds one 164-character record: mark at position 1, code at 2, name at 11, province at 36,
// postal code at 38. The fillers "abcde" and "?" are not blanks, so a field read one position off
// would show in the result.
std::string comune(const std::string& code, const std::string& name, const std::string& prov, const std::string& cap,
                   bool active = true) {
    std::string r = std::string(active ? "$" : " ") + store::fit(code, 4) + "abcde" + store::fit(name, 24) + "?" +
                    store::fit(prov, 2) + store::fit(cap, 5);
    return store::pad(r, 164);
}

// Only the name is fitted to its width; the other parts must come at full length, giving
// 24+1+2+1+5+1+4 = 38 characters.
std::string row(const std::string& code, const std::string& name, const std::string& prov, const std::string& cap) {
    return store::fit(name, 24) + " " + prov + " " + cap + " " + code;
}

class ComunePicker : public ::testing::Test {
protected:
    TempRoot root;
    RecordingMessages msgs;
    store::SharedState& s = store::shared();

    void SetUp() override {
        // Record 2 also begins with ROMA but lacks the "$" mark, so a search that ignored the mark
        // would list it.
        root.write(kTable, comune("H501", "ROMA", "RM", "00100") + comune("H500", "ROMAGNANO", "TN", "38060", false) +
                               comune("F205", "MILANO", "MI", "20121") +
                               comune("H502", "ROMANO CANAVESE", "TO", "10090") +
                               comune("H417", "ROCCA", "AN", "60100"));
    }
};

TEST_F(ComunePicker, ListsActiveComuniByTheirFirstLetters) {
    for (const char* search : {"roma", "ROMA", "  Roma   "}) {
        SCOPED_TRACE(search);
        const auto rows = comunePickRows(search);
        ASSERT_TRUE(rows);
        // These are record numbers counted from 1, not list positions: list row 2 stands for
        // record 4.
        EXPECT_EQ(*rows, (ComuneRows{1, 4}));
        EXPECT_EQ(s.pickCount, 5);  // as many rows as the table has records
        EXPECT_EQ(s.pickList[1], row("H501", "ROMA", "RM", "00100"));
        EXPECT_EQ(s.pickList[1].size(), static_cast<size_t>(kComuneRow));
        EXPECT_EQ(s.pickList[2], row("H502", "ROMANO CANAVESE", "TO", "10090"));
        for (int i = 3; i <= 5; ++i) EXPECT_EQ(s.pickList[static_cast<size_t>(i)], "");
    }
    EXPECT_EQ(*comunePickRows(""), (ComuneRows{1, 3, 4, 5}));
    EXPECT_EQ(s.pickList[2], row("F205", "MILANO", "MI", "20121"));
    // No match still gives a list, though an empty one; a missing table gives no list at all.
    EXPECT_TRUE(comunePickRows("ROMAX")->empty());
    EXPECT_FALSE(store::isOpen(kComuneChannel));
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(ComunePicker, ChoiceSetsTheComuneValuesAndKeepsTheCallersPlace) {
    store::setChannel(1, "c:\\vonk\\vk770\\2024\\dati\\DCU12.024", 6000);
    // Channel 1 and record 7 are the caller's place, checked after the listing and again after the
    // choice.
    s.recordNumber = 7;
    ScriptedPicker picker(2);
    const auto rows = listComuni("roma");
    ASSERT_TRUE(rows);
    EXPECT_EQ(s.currentChannel, 1);
    EXPECT_EQ(s.recordNumber, 7);
    // Choice 2 takes the second entry of {1, 4}, so record 4, H502, is read.
    ASSERT_TRUE(takeComune(*rows, picker.pick()));
    EXPECT_EQ(picker.shownCount, 5);
    EXPECT_EQ(s.resultFlag, 0);
    EXPECT_EQ(s.comuneCode, "H502");
    EXPECT_EQ(s.comuneName, store::pad("ROMANO CANAVESE", 24));
    EXPECT_EQ(s.comuneProvince, "TO");
    EXPECT_EQ(s.comunePostalCode, "10090");
    EXPECT_EQ(s.currentChannel, 1);
    EXPECT_EQ(s.recordNumber, 7);
    EXPECT_FALSE(store::isOpen(kComuneChannel));
}

TEST_F(ComunePicker, CancelOrEmptyRowChangesNothing) {
    s.comuneName = "before";
    s.comuneCode = "X000";
    ScriptedPicker cancel;
    const auto rows = listComuni("ROMA");
    ASSERT_TRUE(rows);
    EXPECT_FALSE(takeComune(*rows, cancel.pick()));
    EXPECT_EQ(s.resultFlag, 1);
    EXPECT_EQ(s.comuneName, "before");
    ScriptedPicker blankRow(3);  // a row past the matches holds no comune
    EXPECT_FALSE(takeComune(*rows, blankRow.pick()));
    EXPECT_EQ(s.resultFlag, 1);
    EXPECT_EQ(s.comuneName, "before");

    EXPECT_FALSE(applyComuneChoice(*rows, 3));
    // Choices count from 1, so 0 is refused just as 3 is with two matches.
    EXPECT_FALSE(applyComuneChoice(*rows, 0));
    EXPECT_EQ(s.comuneCode, "X000");
}

TEST_F(ComunePicker, TruncatedTableListsItsWholeRecordsOnly) {
    const std::string whole = root.read(kTable);
    // The 100 characters kept already hold the full matching name, so only the record's short
    // length keeps it out.
    root.write(kTable, whole.substr(0, 2 * 164) + comune("H503", "ROMAZZINO", "SS", "07020").substr(0, 100));
    const auto rows = comunePickRows("ROMA");
    EXPECT_EQ(*rows, ComuneRows{1});
    EXPECT_EQ(s.pickCount, 2);
}

TEST_F(ComunePicker, ListHoldsAtMost9000Rows) {
    std::string big;
    for (int i = 1; i <= 9005; ++i) big += comune("A001", i == 9003 ? "ZUGLIANO" : "ABANO", "PD", "35031");
    root.write(kTable, big);
    auto rows = comunePickRows("");
    EXPECT_EQ(rows->size(), 9000u);
    EXPECT_EQ(s.pickCount, store::kPickRows);
    EXPECT_EQ(rows->back(), 9000);  // record 9003 does not fit behind the first 9000 matches
    // A narrower search still reaches the records past 9000.
    rows = comunePickRows("zug");
    EXPECT_EQ(*rows, ComuneRows{9003});
    // One match, yet the count stays at 9000: it follows the table's 9005 records, capped, not the
    // matches.
    EXPECT_EQ(s.pickCount, store::kPickRows);
}

TEST_F(ComunePicker, MissingTableIsToldAndShowsNoPicker) {
    root.write(kTable, "");
    std::filesystem::remove(root.native(kTable));
    // Cleared first, so the 1 below must come from the failed listing.
    s.resultFlag = 0;
    EXPECT_FALSE(listComuni("ROMA"));  // so the window shows no picker
    EXPECT_EQ(s.resultFlag, 1);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_NE(msgs.shown[0].text.find("comici.dat"), std::string::npos);
    // Looking for the table must not create it.
    EXPECT_FALSE(root.exists(kTable));
}

}  // namespace
