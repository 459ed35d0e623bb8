/*
 * Checks how records of the company file, 1200 bytes each, are cut into a field table and built
 * back from it, for the frontespizio in records 1 and 3 and for the quadro DI. A single table
 * serves both frontespizio records: slots 1 to 49 belong to record 1 and those from 50 on to
 * record 3. Positions count from 1, where the active mark "$" stands, so a field at position p
 * starts at offset p - 1 of the string. readFrontespizio is tested on real files in a temporary
 * root, the other functions on strings alone.
 */
#include <gtest/gtest.h>

#include "archive/frontespizio770.h"
#include "archive/quadrodi.h"
#include "store/channels.h"
#include "store/recordstore.h"
#include "store/text.h"
#include "support/fakes.h"

using namespace archive;

namespace {

TEST(Front770, SlotsSitAtTheirPositions) {
    // clang-format off
    struct Case {
        // Positions start over at slot 50, which lies at 2 although slot 49 lies at 456, because a
        // new record begins there.
        int slot, pos, width;
    } cases[] = {{3, 4, 16},    {49, 456, 2},   {50, 2, 1},     {51, 3, 24},    {56, 39, 2},   {58, 42, 8},
                 {64, 93, 4},   {67, 145, 24},  {68, 169, 1},   {74, 175, 16},  {75, 191, 1},  {77, 193, 2},
                 {86, 248, 8},  {88, 258, 12},  {89, 270, 8},   {92, 296, 16},  {95, 360, 2},  {97, 363, 12},
                 {102, 379, 12}, {105, 408, 16}, {108, 426, 16}, {109, 442, 1}};
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(front770Field(c.slot).pos, c.pos);
        EXPECT_EQ(front770Field(c.slot).width, c.width);
    }
}

TEST(Front770, RecordsAreBuiltWithNulFillerAndEverySlotAtItsWidth) {
    store::FieldTable t{};
    std::string rec3 = "$";
    // Neighbouring letters differ, so a field cut one place off shows. The text stops at 442, the
    // last position a slot of record 3 covers.
    for (int i = 2; i <= 442; ++i) rec3 += static_cast<char>('A' + i % 26);
    cutFront770(rec3, t);
    t[51] = "ROMA";                     // short: padded
    t[92] = "RSSMRA80A01H501UTOOLONG";  // long: cut
    for (int s = 1; s <= 49; ++s) t[static_cast<size_t>(s)] = "x";
    const std::string built3 = buildFront770Record3(t);
    ASSERT_EQ(built3.size(), 1200u);
    EXPECT_EQ(built3.substr(0, 2), rec3.substr(0, 2));
    EXPECT_EQ(built3.substr(2, 24), store::pad("ROMA", 24));
    // Slot 51 ends at offset 26 and slot 92 starts at 295; everything between them must come back
    // as it was cut.
    EXPECT_EQ(built3.substr(26, 295 - 26), rec3.substr(26, 295 - 26));
    EXPECT_EQ(built3.substr(295, 16), "RSSMRA80A01H501U");
    EXPECT_EQ(built3.substr(311, 442 - 311), rec3.substr(311));
    // Past slot 109 the record is filled with NUL bytes, not blanks: 1200 - 442 = 758.
    EXPECT_EQ(built3.substr(442), std::string(758, '\0'));

    const std::string built1 = buildFront770Record1(t);
    ASSERT_EQ(built1.size(), 1200u);
    // The third x is already the first character of slot 3, which starts at position 4.
    EXPECT_EQ(built1.substr(0, 4), "$xxx");
    EXPECT_EQ(built1.substr(3, 16), store::pad("x", 16));
    // Slot 49 covers positions 456 and 457, which leaves 1200 - 457 = 743 bytes of filler.
    EXPECT_EQ(built1.substr(457), std::string(743, '\0'));

    blankFront770(t);
    EXPECT_EQ(t[67], std::string(24, ' '));
    EXPECT_EQ(t[109], " ");
    EXPECT_EQ(t[49], "x");  // record 1's slots are not touched
}

// The one reader of records 1 and 3: every slot of both at its place, record
// 3 only with its active mark, nothing else of the table changed, nothing
// created or left open.
TEST(Front770, ReadFrontespizioCutsEverySlotOfRecordsOneAndThree) {
    testing_support::TempRoot root;
    testing_support::RecordingMessages msgs;
    std::string record1 = "$", record3 = "$";
    // Record 1 is in lower case and record 3 in upper case, so a slot cut from the wrong record
    // cannot pass.
    for (int i = 2; i <= 1200; ++i) record1 += static_cast<char>('a' + i % 26);
    for (int i = 2; i <= 1200; ++i) record3 += static_cast<char>('A' + i % 26);
    const std::string counters = store::pad("$1", 1200);
    // Takes the expected text straight from the raw record, without going through the cut under
    // test.
    const auto slot = [&](int n) {
        const store::Field& f = front770Field(n);
        return (n < kFront770FirstSlot ? record1 : record3)
            .substr(static_cast<size_t>(f.pos - 1), static_cast<size_t>(f.width));
    };
    struct Case {
        const char* what;
        std::string file;  // the company file of set 1
        bool inUse;
    };
    const Case cases[] = {
        {"record 3 in use", record1 + counters + record3, true},
        {"record 3 never saved", record1 + counters, false},
        {"record 3 out of use", record1 + counters + "#" + record3.substr(1), false},
    };
    for (const Case& c : cases) {
        root.write(companyFile("1"), c.file);
        store::FieldTable t{};
        // These two entries lie just outside the slots, one on each side, and must survive the
        // read.
        t[0] = t[110] = "kept";
        const FrontespizioRead read = readFrontespizio("1", Spelling::Pages, t);
        // The read counts as done even when the file ends after record 2; record 3 then only
        // leaves its slots blank.
        EXPECT_TRUE(read.read) << c.what;
        EXPECT_EQ(read.record3InUse, c.inUse) << c.what;
        for (int n = 1; n <= kFront770Slots; ++n)
            EXPECT_EQ(t[static_cast<size_t>(n)],
                      n < kFront770FirstSlot || c.inUse ? slot(n) : store::blanks(front770Field(n).width))
                << c.what << " slot " << n;
        EXPECT_EQ(t[0] + t[110], "keptkept") << c.what;
        EXPECT_FALSE(store::isOpen(store::channel::kCompanyFile)) << c.what;
    }
    // No company file: nothing read, nothing cut, nothing made.
    store::FieldTable t{};
    t[3] = "kept";
    EXPECT_FALSE(readFrontespizio("2", Spelling::Pages, t).read);
    EXPECT_EQ(t[3], "kept");
    EXPECT_FALSE(root.exists(companyFile("2")));
    EXPECT_TRUE(msgs.texts().empty());
}

TEST(QuadroDi, RowsOfThirtyThreeCharactersAndTheirCredits) {
    EXPECT_EQ(quadroDiField(1).pos, 2);
    // Each row has four fields, so field n + 4 lies 33 positions after field n.
    EXPECT_EQ(quadroDiField(5).pos, 35);
    EXPECT_EQ(quadroDiField(9).pos, 68);
    EXPECT_EQ(quadroDiField(4).pos, 23);
    EXPECT_EQ(quadroDiField(8).pos, 56);
    EXPECT_EQ(quadroDiField(12).pos, 89);
    EXPECT_EQ(quadroDiField(12).width, 12);

    store::FieldTable t{};
    t[1] = "RSSMRA80A01H501U";
    t[4] = "12.5";
    const std::string built = buildQuadroDi(t);
    ASSERT_EQ(built.size(), 1200u);
    EXPECT_EQ(built.substr(0, 17), "$RSSMRA80A01H501U");
    EXPECT_EQ(built.substr(22, 12), store::pad("12.5", 12));
    EXPECT_EQ(built.substr(100), std::string(1100, ' '));

    store::FieldTable back{};
    cutQuadroDi(built, back);
    EXPECT_EQ(back[4], store::pad("12.5", 12));
    // Without the mark the cut still writes the table, so values from the earlier cut do not
    // linger.
    cutQuadroDi(" " + built.substr(1), back);  // not in use
    EXPECT_EQ(back[1], std::string(16, ' '));

    // The credits count whatever the mark; blanks are 0.
    std::string rec = std::string(1200, ' ');
    rec.replace(22, 6, "100.50");
    rec.replace(55, 4, "-100");
    rec.replace(88, 5, "12,50");
    // The comma ends the number, so "12,50" counts as 12 and the sum is 100.5 - 100 + 12 = 12.5.
    EXPECT_DOUBLE_EQ(quadroDiCredits(rec), 12.5);
}

}  // namespace
