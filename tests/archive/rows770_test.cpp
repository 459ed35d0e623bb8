// The withholding-rows file and the quadro SX record: fields at their
// positions, rows read and written back without touching what no field owns.
#include <gtest/gtest.h>

#include <random>

#include "archive/files.h"
#include "archive/quadrosx.h"
#include "archive/withholding.h"
#include "store/state.h"
#include "store/text.h"
#include "support/fakes.h"
#include "support/processes.h"

using namespace archive;

namespace {

TEST(WithholdingRows, FieldsSitAtTheirPositions) {
    // clang-format off
    struct Case {
        int field, pos, width;
    } cases[] = {{1, 2, 2},    {2, 4, 4},    {3, 8, 12},   {4, 20, 12},  {7, 56, 12},  {9, 80, 12},
                 {10, 92, 1},  {11, 93, 1},  {12, 94, 2},  {13, 96, 10}, {14, 106, 4}, {15, 110, 1},
                 {16, 111, 8}, {17, 119, 8}, {18, 127, 1}};
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(withholdingField(c.field).pos, c.pos);
        EXPECT_EQ(withholdingField(c.field).width, c.width);
    }
    WithholdingRow row{};
    EXPECT_FALSE(cutWithholdingRow(" 0112023", row));
    EXPECT_EQ(row[3], store::blanks(12));
    EXPECT_EQ(buildWithholdingRow(row), "$" + store::blanks(126));
    EXPECT_TRUE(cutWithholdingRow("$0112023", row));  // short: blanks after it
    EXPECT_EQ(row[1] + "|" + row[2] + "|" + row[3], "01|1202|3" + store::blanks(11));
    row[13] = "TOO LONG FOR TEN";
    EXPECT_EQ(buildWithholdingRow(row).substr(95, 10), "TOO LONG F");
}

TEST(WithholdingRows, ReadOnlyRowsInUseAndWriteBackOnlyTheirFields) {
    testing_support::TempRoot root;
    const std::string tail = "tail" + std::string(168, 'z') + "!";  // positions 128 to 300
    auto rowRecord = [&](const std::string& fields) { return store::fit("$" + fields, 127) + tail; };
    const std::string inactive = store::fit(" 0220231", 300);
    const std::string file = rowRecord("01") + inactive + rowRecord("03") + "$04";  // the last one short
    root.write(withholdingFile("7"), file);

    std::vector<StoredRow> rows = readWithholdingRows("7", 9);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].number, 1);
    EXPECT_EQ(rows[1].number, 3);
    EXPECT_EQ(rows[2].number, 4);
    EXPECT_EQ(rows[2].fields[1], "04");
    EXPECT_EQ(readWithholdingRows("7", 2).size(), 1u);
    EXPECT_TRUE(readWithholdingRows("7", 0).empty());

    for (StoredRow& r : rows) r.fields[kPrintMarkField] = "X";
    EXPECT_TRUE(writeWithholdingRows("7", rows));
    const std::string after = root.read(withholdingFile("7"));
    ASSERT_EQ(after.size(), 3 * 300u + 127);  // the short row grows only to its fields
    EXPECT_EQ(after.substr(0, 300), store::fit("$01", 126) + "X" + tail);
    EXPECT_EQ(after.substr(300, 300), inactive);
    EXPECT_EQ(after.substr(726, 1), "X");
    EXPECT_EQ(after.substr(727, 173), tail);

    // No rows file: nothing read, nothing made.
    EXPECT_TRUE(readWithholdingRows("8", 9).empty());
    EXPECT_FALSE(writeWithholdingRows("8", rows));
    EXPECT_FALSE(root.exists(withholdingFile("8")));
}

// Rows of consecutive records go back in one write each: when a later write
// fails (a full disk, here a file-size limit), the rows an earlier one marked
// get their bytes back.
TEST(WithholdingRows, AFailedWriteOfALaterRunPutsTheEarlierRunsBack) {
    testing_support::TempRoot root;
    const std::string tail = store::fit("tail", 173);
    auto rowRecord = [&](const std::string& fields) { return store::fit("$" + fields, 127) + tail; };
    const std::string inactive = store::fit(" 0220231", 300);
    // Runs 1-2 and 4-5; record 5 ends inside its fields, so its mark grows the file.
    const std::string file = rowRecord("01") + rowRecord("02") + inactive + rowRecord("04") + "$05";
    root.write(withholdingFile("7"), file);
    std::vector<StoredRow> rows = readWithholdingRows("7", 9);
    ASSERT_EQ(rows.size(), 4u);
    for (StoredRow& r : rows) r.fields[kPrintMarkField] = "X";
    const auto marked = [&] { return writeWithholdingRows("7", rows) ? 0 : 1; };
    EXPECT_EQ(testing_support::underFileSizeLimit(file.size(), marked), 1);
    EXPECT_TRUE(root.read(withholdingFile("7")) == file) << "the rows file changed";
    EXPECT_EQ(testing_support::underFileSizeLimit(file.size() + 124, marked), 0);
    const std::string after = root.read(withholdingFile("7"));
    ASSERT_EQ(after.size(), 4 * 300u + 127);
    for (const size_t at : {0u, 300u, 900u, 1200u}) EXPECT_EQ(after[at + 126], 'X') << at;
    EXPECT_EQ(after.substr(600, 300), inactive);
    EXPECT_EQ(after.substr(300 + 127, 173), tail);
}

// Rows of consecutive records go back in one write a run: the file comes
// out as when each row goes back on its own, whichever rows are marked,
// whatever they changed, whatever a sibling program wrote since the read,
// and the last record short.
TEST(WithholdingRows, RunsOfRowsWriteWhatRowsOneByOneWrite) {
    testing_support::TempRoot root;
    std::mt19937 random(770);
    int changed = 0;
    const auto bytes = [&](size_t n) {
        std::string t(n, ' ');
        for (char& c : t) c = random() % 3 ? static_cast<char>('0' + random() % 43) : ' ';
        return t;
    };
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        std::string file;
        const int records = 1 + static_cast<int>(random() % 40);
        for (int n = 1; n <= records; ++n) file += (random() % 5 ? "$" : " ") + bytes(kWithholdingLength - 1);
        file.resize(file.size() - random() % kWithholdingLength);  // the last record short, or whole
        root.write(withholdingFile("7"), file);
        std::vector<StoredRow> rows = readWithholdingRows("7", records);
        std::vector<StoredRow> marked;
        for (StoredRow& r : rows) {
            if (random() % 4 == 0) continue;  // a gap between runs
            r.fields[kPrintMarkField] = "X";
            if (random() % 3 == 0) r.fields[1 + random() % (kWithholdingFields - 1)] = bytes(4);
            marked.push_back(r);
        }
        // What a sibling program saved after the read: a field, or a record out of use.
        std::string now = file;
        for (int k = 0; k < 3 && !now.empty(); ++k) now[random() % now.size()] = k == 0 ? ' ' : 'Q';
        std::string written[2];
        for (const bool oneByOne : {false, true}) {
            root.write(withholdingFile("7"), now);
            bool ok = true;
            if (oneByOne) {
                for (const StoredRow& r : marked) ok = writeWithholdingRows("7", {r}) && ok;
            } else {
                ok = writeWithholdingRows("7", marked);
            }
            EXPECT_TRUE(ok);
            written[oneByOne] = root.read(withholdingFile("7"));
        }
        changed += written[1] != now;
        EXPECT_TRUE(written[0] == written[1]) << "the runs wrote other bytes than the rows one by one";
    }
    EXPECT_GT(changed, 30);
}

TEST(QuadroSx, FieldsFollowTheirRunsAndARecordNotInUseIsBlank) {
    for (int j = 1; j <= kQuadroSxFields; ++j) {
        SCOPED_TRACE(j);
        const int pos = j <= 17 ? 12 * j - 10 : (j >= 23 && j <= 34) ? 12 * j - 59 : j >= 38 ? 12 * j - 92 : 0;
        if (pos) {
            EXPECT_EQ(quadroSxField(j).pos, pos);
        }
        EXPECT_EQ(isQuadroSxAmount(j), quadroSxField(j).width == 12);
    }
    EXPECT_EQ(quadroSxField(18).pos, 206);
    EXPECT_EQ(quadroSxField(21).pos, 210);
    EXPECT_EQ(quadroSxField(21).width, 6);
    EXPECT_EQ(quadroSxField(35).pos, 361);

    testing_support::TempRoot root;
    store::FieldTable t{};
    t[21] = "ABCDEF";
    t[76] = "1.5";
    const std::string rec4 = buildQuadroSx(t);
    ASSERT_EQ(rec4.size(), 1200u);
    root.write(companyFile("3"), std::string(3600, ' ') + rec4);
    store::FieldTable read{};
    EXPECT_TRUE(readQuadroSx("3", read));
    EXPECT_EQ(read[21], "ABCDEF");
    EXPECT_EQ(read[76], store::pad("1.5", 12));
    // Past the end of the file, or without the mark: blanks of each width.
    root.write(companyFile("3"), std::string(3600, ' '));
    read[21] = "x";
    EXPECT_FALSE(readQuadroSx("3", read));
    EXPECT_EQ(read[21], store::blanks(6));
    EXPECT_EQ(read[19], " ");
    EXPECT_FALSE(readQuadroSx("4", read));  // no company file
    EXPECT_FALSE(root.exists(companyFile("4")));
}

}  // namespace
