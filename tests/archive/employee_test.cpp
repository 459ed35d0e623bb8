/*
 * Follows an employee record between file, text and the two shared field tables.
 * readEmployeeRecord cuts the slot chosen by recordNumber into the tables, buildEmployeeRecord
 * joins them again, and writeEmployeeRecord stores that text over the leading part of the slot.
 * The channel has to be open first. Slot n starts at file offset (n - 1) * kEmployeeLength.
 */
#include <gtest/gtest.h>

#include "archive/employee.h"
#include "store/recordstore.h"
#include "store/state.h"
#include "store/text.h"
#include "support/fakes.h"

using namespace archive;
using store::Table;
using testing_support::RecordingMessages;
using testing_support::TempRoot;

namespace {

// This is the name openEmployeeFile makes for code 12, so what a test writes here is what the
// channel reads.
const std::string kFile = "c:\\vonk\\vk770\\2024\\dati\\DCU12.024";

// A record in which every position differs from its neighbours, so any entry
// cut or written one character off shows. Entry 177 holds an amount, so the
// pension code stands.
std::string patternRecord() {
    std::string rec(kEmployeeLength, ' ');
    rec[0] = '$';
    // 7 and 90 share no factor, so 90 positions pass before a character repeats: position 2 gives
    // 33 + 14 = 47, position 3 gives 54. The lowest value is 33, so no blank (32) occurs that
    // padding could imitate.
    for (int p = 2; p <= kEmployeeLength; ++p) rec[static_cast<size_t>(p - 1)] = static_cast<char>(33 + (p * 7) % 90);
    const store::Field& f = employeeField(177);
    rec.replace(static_cast<size_t>(f.pos - 1), static_cast<size_t>(f.width), store::pad("10", f.width));
    return rec;
}

class EmployeeRecord : public ::testing::Test {
protected:
    TempRoot root;
    RecordingMessages msgs;
    store::SharedState& s = store::shared();

    // Reads, writes and erases take their slot from recordNumber, so a test can move to another
    // record by setting it, without opening the file again.
    void openAt(int n) {
        ASSERT_TRUE(openEmployeeFile(1, "12"));
        s.recordNumber = n;
    }
};

// The second table goes on where the first ends: entry 500 covers 4112 to 4117, and entry 1 of the
// second starts at 4118.
TEST_F(EmployeeRecord, EntriesSitAtTheirPositions) {
    // clang-format off
    struct Case {
        Table table;
        int entry, pos, width;
    } cases[] = {
        {Table::First, 1, 2, 16},      {Table::First, 2, 18, 24},     {Table::First, 5, 67, 8},
        {Table::First, 13, 132, 4},    {Table::First, 17, 166, 16},   {Table::First, 20, 230, 1},
        {Table::First, 21, 231, 3},    {Table::First, 22, 234, 12},   {Table::First, 28, 297, 3},
        {Table::First, 48, 498, 12},   {Table::First, 50, 510, 3},    {Table::First, 51, 513, 3},
        {Table::First, 52, 516, 1},    {Table::First, 121, 1245, 12}, {Table::First, 137, 1407, 12},
        {Table::First, 138, 1419, 3},  {Table::First, 176, 1786, 4},  {Table::First, 179, 1814, 12},
        {Table::First, 180, 1826, 8},  {Table::First, 240, 2432, 2},  {Table::First, 294, 3024, 1},
        {Table::First, 295, 3025, 1},  {Table::First, 304, 3072, 1},  {Table::First, 305, 3073, 1},
        {Table::First, 308, 3076, 16}, {Table::First, 353, 3253, 1},  {Table::First, 356, 3256, 16},
        {Table::First, 360, 3282, 1},  {Table::First, 361, 3283, 6},  {Table::First, 362, 3289, 12},
        {Table::First, 380, 3351, 1},  {Table::First, 398, 3413, 11}, {Table::First, 430, 3602, 40},
        {Table::First, 440, 3712, 1},  {Table::First, 448, 3737, 12}, {Table::First, 500, 4112, 6},
        {Table::Second, 1, 4118, 12},  {Table::Second, 74, 4690, 12}, {Table::Second, 75, 4702, 2},
        {Table::Second, 94, 4740, 70}, {Table::Second, 100, 5160, 70}, {Table::Second, 101, 5230, 2},
        {Table::Second, 104, 5260, 6}, {Table::Second, 105, 5266, 12}, {Table::Second, 119, 5426, 3},
        {Table::Second, 121, 5432, 1}, {Table::Second, 131, 5530, 16},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.entry) + (c.table == Table::Second ? " second" : ""));
        const store::Field& f = c.table == Table::First ? employeeField(c.entry) : employeeSecondField(c.entry);
        EXPECT_EQ(f.slot, c.entry);
        EXPECT_EQ(f.table, c.table);
        EXPECT_EQ(f.pos, c.pos);
        EXPECT_EQ(f.width, c.width);
    }
    // Entry 48 ends at 498 + 12 - 1 = 509 and entry 50 starts at 510, so number 49 has no room and
    // is refused like the numbers past either end. That is why the first table counts 499 entries,
    // not 500.
    EXPECT_THROW(employeeField(49), std::out_of_range);
    EXPECT_THROW(employeeField(501), std::out_of_range);
    EXPECT_THROW(employeeSecondField(132), std::out_of_range);
    EXPECT_EQ(employeeLayout().size(), 499u + 131u);
}

TEST_F(EmployeeRecord, ReadAndWriteGiveTheStoredRecordBack) {
    const std::string rec = patternRecord();
    // The 'x' record in front shows up if a read or write lands in slot 1 instead of slot 2.
    root.write(kFile, std::string(kEmployeeLength, 'x') + rec);
    openAt(2);
    ASSERT_TRUE(readEmployeeRecord());
    EXPECT_EQ(s.fieldTable[1], rec.substr(1, 16));
    EXPECT_EQ(s.fieldTable[50], rec.substr(509, 3));
    EXPECT_EQ(s.secondFieldTable[131], rec.substr(5529, 16));

    // Stored positions 5546 to 6000 belong to no entry and stay as they are.
    std::string stored = root.read(kFile);
    stored.replace(kEmployeeLength + kEmployeeLayoutEnd, kEmployeeLength - kEmployeeLayoutEnd,
                   std::string(kEmployeeLength - kEmployeeLayoutEnd, '#'));
    // The '#' characters reach the file after the read, so the tables know nothing of them. They
    // survive the save only if it writes 5545 characters and leaves the rest of the slot alone.
    root.write(kFile, stored);
    ASSERT_TRUE(writeEmployeeRecord());
    const std::string after = root.read(kFile);
    EXPECT_EQ(after, stored);
}

// kEmployeeExtrasEnd is 5265, the last position of second-table entry 104 (5260, width 6). A save
// up to there must keep the stored text of later entries, even though the tables hold different
// values for 110 and 131.
TEST_F(EmployeeRecord, ForeignPageRebuildWritesUpToTheExtrasOnly) {
    const std::string rec = patternRecord();
    root.write(kFile, rec);
    openAt(1);
    ASSERT_TRUE(readEmployeeRecord());
    s.fieldTable[18] = "AUSTRIA";
    s.secondFieldTable[104] = "extra";
    s.secondFieldTable[110] = "9999";  // extra module: not this page's
    s.secondFieldTable[131] = "RSSMRA80A01H501U";

    EXPECT_EQ(buildEmployeeRecord(kEmployeeExtrasEnd).size(), 5265u);
    ASSERT_TRUE(writeEmployeeRecord(kEmployeeExtrasEnd));
    const std::string after = root.read(kFile);
    ASSERT_EQ(after.size(), static_cast<size_t>(kEmployeeLength));
    // Entry 17 ends at 166 + 16 - 1 = 181, so entry 18 starts at position 182, index 181.
    EXPECT_EQ(after.substr(181, 24), store::pad("AUSTRIA", 24));
    EXPECT_EQ(after.substr(5259, 6), "extra ");
    EXPECT_EQ(after.substr(5265), rec.substr(5265));
    EXPECT_EQ(after.substr(0, 181), rec.substr(0, 181));
}

// A cut keeps entry 176 when the amounts in 177 to 179 do not come to zero: 10 alone keeps it, 10
// with -10 blanks it, and "0,50" with a comma counts as nothing.
TEST_F(EmployeeRecord, PensionCodeStandsOnlyWithItsAmounts) {
    // clang-format off
    struct Case {
        const char *a177, *a178, *a179;
        bool kept;
    } cases[] = {
        {"", "", "", false},     {"10", "", "", true},    {"10", "-10", "", false},
        {"0.00", "", "", false}, {"", "", "5.50", true},  {"", "0,50", "", false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a177) + "|" + c.a178 + "|" + c.a179);
        std::string rec = "$" + std::string(kEmployeeLength - 1, ' ');
        auto put = [&](int entry, const std::string& text) {
            const store::Field& f = employeeField(entry);
            rec.replace(static_cast<size_t>(f.pos - 1), static_cast<size_t>(f.width), store::pad(text, f.width));
        };
        put(176, "F123");
        put(177, c.a177);
        put(178, c.a178);
        put(179, c.a179);
        cutEmployeeRecord(rec);
        EXPECT_EQ(s.fieldTable[176], c.kept ? "F123" : "    ");
        // Only the code is blanked; the amount keeps its text, even where it is zero or cancelled
        // out.
        EXPECT_EQ(s.fieldTable[177], store::pad(c.a177, 12));
        // The as-stored cut leaves that rule out and gives the code just as the record has it.
        cutEmployeeRecordAsStored(rec);
        EXPECT_EQ(s.fieldTable[176], "F123");
    }
}

TEST_F(EmployeeRecord, OtherSlotsHaveNoPlaceInTheRecord) {
    s.fieldTable[49] = "left by another record";
    s.fieldTable[501] = "beyond";
    s.secondFieldTable[132] = "beyond";
    // An empty record still puts blanks into the layout's entries, but slots outside the layout
    // keep what they held.
    cutEmployeeRecord("");
    EXPECT_EQ(s.fieldTable[49], "left by another record");
    EXPECT_EQ(s.fieldTable[501], "beyond");
    s.fieldTable[50] = "123";
    s.fieldTable[2] = std::string(30, 'R');  // longer than its 24
    s.fieldTable[5] = "0101";                // shorter than its 8
    const std::string built = buildEmployeeRecord();
    ASSERT_EQ(built.size(), static_cast<size_t>(kEmployeeLayoutEnd));
    // Position 510 follows entry 48 directly, so the text left in slot 49 does not get in between.
    EXPECT_EQ(built.substr(509, 3), "123");
    // The six characters too many are dropped: the 25th character here is already the first blank
    // of entry 3.
    EXPECT_EQ(built.substr(17, 25), std::string(24, 'R') + ' ');
    EXPECT_EQ(built.substr(66, 8), "0101    ");
}

TEST_F(EmployeeRecord, MissingCharactersReadAsBlanks) {
    // The file ends inside the record: the rest of it reads as blanks.
    root.write(kFile, "$RSSMRA80A01H501UROSSI");
    openAt(1);
    ASSERT_TRUE(readEmployeeRecord());
    EXPECT_EQ(s.fieldTable[1], "RSSMRA80A01H501U");
    EXPECT_EQ(s.fieldTable[2], store::pad("ROSSI", 24));
    EXPECT_EQ(s.fieldTable[3], std::string(24, ' '));
    EXPECT_EQ(s.secondFieldTable[131], std::string(16, ' '));

    // A record never written cuts into blanks and saves as "$" and blanks.
    s.recordNumber = 3;
    // Slot 3 lies wholly past the end of the file, yet the read succeeds. The "$" in the rebuilt
    // text comes from buildEmployeeRecord, since the slot held none.
    ASSERT_TRUE(readEmployeeRecord());
    EXPECT_EQ(buildEmployeeRecord(), "$" + std::string(kEmployeeLayoutEnd - 1, ' '));
}

TEST_F(EmployeeRecord, EraseBlanksTheWholeSlot) {
    root.write(kFile, patternRecord() + patternRecord());
    openAt(1);
    // Unlike a save, which stops at 5545, an erase covers all 6000 characters, the leading "$"
    // included. The record in the next slot must not change.
    ASSERT_TRUE(eraseEmployeeRecord());
    std::string after = root.read(kFile);
    EXPECT_EQ(after.substr(0, kEmployeeLength), std::string(kEmployeeLength, ' '));
    EXPECT_EQ(after.substr(kEmployeeLength), patternRecord());

    // A save after the delete leaves the delete's blanks past 5545.
    ASSERT_TRUE(readEmployeeRecord());
    ASSERT_TRUE(writeEmployeeRecord());
    after = root.read(kFile);
    EXPECT_EQ(after.substr(0, kEmployeeLength), "$" + std::string(kEmployeeLength - 1, ' '));
}

TEST_F(EmployeeRecord, FailedReadIsToldAndLeavesBlanks) {
    s.fieldTable[2] = "stale";
    // The channel gets its file and record length but is not opened, so the read has to fail.
    store::setChannel(1, kFile, kEmployeeLength);  // never opened
    s.recordNumber = 1;
    EXPECT_FALSE(readEmployeeRecord());
    // The entries are blanked on failure too, so values of an earlier record cannot be taken for
    // this one.
    EXPECT_EQ(s.fieldTable[2], std::string(24, ' '));
    // Counted before the write below, so the single message belongs to the read.
    EXPECT_EQ(msgs.shown.size(), 1u);
    EXPECT_FALSE(writeEmployeeRecord());
}

}  // namespace
