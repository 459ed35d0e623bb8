/*
 * Pins the fixed-position header record in both directions: cutCuHeader spreads a record's text
 * over the shared field table, and buildCuHeader joins the table into 1200 characters again.
 * rewriteCuHeader lets a callback change the fields of the stored record 1. Positions count from
 * 1, so a field at position p starts at string index p - 1.
 */
#include <gtest/gtest.h>

#include "archive/cuheader.h"
#include "archive/files.h"
#include "store/state.h"
#include "store/text.h"
#include "support/fakes.h"
#include "support/processes.h"

using namespace archive;

namespace {

class CuHeader : public ::testing::Test {
protected:
    testing_support::TempRoot root;
};

// Positions as the record defines them, field by field.
TEST_F(CuHeader, FieldsSitAtTheirPositions) {
    // clang-format off
    struct Case {
        int field, pos, width;
    } cases[] = {{1, 2, 1},    {3, 4, 16},   {5, 21, 24},  {6, 45, 24},  {8, 81, 35},  {14, 193, 4},
                 {15, 197, 4}, {20, 207, 16}, {24, 233, 1}, {31, 282, 24}, {33, 309, 1}, {39, 330, 12},
                 {41, 343, 45}, {42, 388, 17}, {47, 432, 12}, {48, 444, 12}, {49, 456, 2}};
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(cuHeaderField(c.field).pos, c.pos);
        EXPECT_EQ(cuHeaderField(c.field).width, c.width);
    }
}

TEST_F(CuHeader, CutAndRebuildGiveTheRecordBack) {
    // A distinct character at every position of every field.
    std::string rec = "$";
    // The characters run from 'A' to 'r' and repeat only after 50 positions, so a field cut a few
    // places off reads differently, and none can pass for a blank or for the '#' tail.
    for (int i = 2; i <= 457; ++i) rec += static_cast<char>('A' + (i % 50));
    cutCuHeader(rec + std::string(743, '#'));
    const std::string built = buildCuHeader();
    ASSERT_EQ(built.size(), 1200u);
    EXPECT_EQ(built.substr(0, 457), rec);
    // Field 49 ends at 456 + 2 - 1 = 457. The tail belongs to no field, so a rebuilt record has
    // blanks there.
    EXPECT_EQ(built.substr(457), std::string(743, ' '));
}

TEST_F(CuHeader, ShortRecordReadsMissingFieldsAsBlanks) {
    cutCuHeader("$0DRSSMRA80A01H501U1ROSSI");
    auto& t = store::shared().fieldTable;
    EXPECT_EQ(t[1], "0");
    EXPECT_EQ(t[3], "RSSMRA80A01H501U");
    // The text stops at position 25, inside field 5: entries hold the full width, never a shorter
    // string.
    EXPECT_EQ(t[5], store::pad("ROSSI", 24));
    EXPECT_EQ(t[6], std::string(24, ' '));
    EXPECT_EQ(t[49], "  ");
}

TEST_F(CuHeader, PartialCutLeavesTheLastFieldsAsTheyWere) {
    auto& t = store::shared().fieldTable;
    t[47] = "kept";
    // The second argument is the last field to cut, so 47 keeps its value.
    cutCuHeader(std::string(1200, ' '), 46);
    EXPECT_EQ(t[47], "kept");
    EXPECT_EQ(t[46], "  ");
}

TEST_F(CuHeader, LongFieldsAreCutAndShortOnesPadded) {
    auto& t = store::shared().fieldTable;
    // Even an empty entry must take up its width, or field 49 would slide away from position 456.
    for (int i = 1; i <= 49; ++i) t[static_cast<size_t>(i)].clear();
    t[3] = "12345678903";
    t[49] = "5";
    t[1] = "0123";
    const std::string r = buildCuHeader();
    EXPECT_EQ(r.substr(1, 1), "0");
    EXPECT_EQ(r.substr(3, 16), "12345678903     ");
    EXPECT_EQ(r.substr(455, 2), "5 ");
}

// Two instances saving different fields of record 1 at once (two header
// pages, or a page and the recount): every save of both stands.
TEST_F(CuHeader, TwoInstancesRewritingRecordOneKeepBothSaves) {
    root.write(companyFile("4"), "$" + std::string(1199, ' ') + "$350  50  100 ");
    store::shared().currentCuCode = "4";
    constexpr int kSaves = 1000;
    auto instance = [&](int field) {
        // field is captured by value because the parameter is gone once instance returns.
        return [&, field]() -> int {
            int lost = 0;
            for (int k = 1; k <= kSaves; ++k) {
                // The record read again holds this instance's last save.
                if (!rewriteCuHeader([&](store::FieldTable& f) {
                        std::string& mine = f[static_cast<size_t>(field)];
                        // Before save k the field must read k - 1, or blank before the first.
                        // Anything else means the other process wrote back an old copy of the
                        // record.
                        if (store::trim(mine) != (k == 1 ? std::string() : std::to_string(k - 1))) ++lost;
                        mine = store::fit(std::to_string(k), cuHeaderField(field).width);
                    }))
                    return 2;
            }
            return lost ? 3 : 0;
        };
    };
    EXPECT_EQ(testing_support::runInChildren({instance(14), instance(15)}), (std::vector<int>{0, 0}));
    const std::string record = root.read(companyFile("4"));
    // Fields 14 and 15 adjoin at positions 193 and 197, four characters each, so both final values
    // of 1000 read as one run.
    EXPECT_EQ(record.substr(192, 8), "10001000");
}

}  // namespace
