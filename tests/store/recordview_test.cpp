// A record read where its fields stand reads as the cut of the same record.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "store/layout.h"
#include "store/text.h"

namespace {

using store::Field;
using store::Table;

// clang-format off
constexpr Field kLayout[] = {
    {1, 2, 3}, {2, 5, 4}, {3, 9, 2, Table::Second}, {7, 11, 5},
};
// clang-format on

TEST(RecordView, SlotsReadAsTheCutWouldPutThem) {
    store::FieldTable first{}, second{};
    store::RecordView view(kLayout);
    for (const std::string record : {"$ABCdefgXY12345", "$ABCde", "", "$ABCdefgXY12345TAIL"}) {
        SCOPED_TRACE(record);
        store::cutFields(record, kLayout, first, second);
        view.show(record);
        for (const Field& f : kLayout)
            EXPECT_EQ(view.slot(f.table, f.slot), (f.table == Table::Second ? second : first)[f.slot]) << f.slot;
    }
    EXPECT_EQ(view[4], "");  // no field of the layout
    EXPECT_THROW(view.slot(Table::First, store::kFieldSlots), std::out_of_range);
}

TEST(RecordView, ARewriteStandsUntilTheNextRecord) {
    store::RecordView view(kLayout);
    const std::string one = "$ABCdefgXY12345", two = "$KLMnopqRS67890";
    view.show(one);
    view.rewrite(Table::First, 2, "Z");
    view.rewrite(Table::Second, 3, "W");
    view.rewrite(Table::First, 2, "ZZ");
    EXPECT_EQ(view[2], "ZZ");
    EXPECT_EQ(view.second(3), "W");
    EXPECT_EQ(view[1], "ABC");
    EXPECT_EQ(one, "$ABCdefgXY12345");  // the record itself is never written
    view.show(two);
    EXPECT_EQ(view[2], "nopq");
    EXPECT_EQ(view.second(3), "RS");
}

// A layout of random fields: one after another with gaps (as every record
// layout stands), or anywhere, sharing bytes and slots.
std::vector<Field> randomLayout(std::mt19937& random, bool anywhere) {
    std::vector<Field> fields;
    int pos = 1 + static_cast<int>(random() % 3);
    const int count = 1 + static_cast<int>(random() % 300);
    for (int i = 0; i < count; ++i) {
        const int width =
            random() % 10 == 0 ? 1 + static_cast<int>(random() % 200) : 1 + static_cast<int>(random() % 16);
        // Now and then a slot that an earlier field had: the slot reads the last.
        const int slot = random() % 8 == 0 ? static_cast<int>(random() % static_cast<unsigned>(i + 1)) : i;
        const Table table = random() % 3 == 0 ? Table::Second : Table::First;
        if (anywhere) {
            fields.push_back({slot, 1 + static_cast<int>(random() % 700), width, table});
        } else {
            fields.push_back({slot, pos, width, table});
            pos += width + (random() % 5 == 0 ? static_cast<int>(random() % 70) : 0);
        }
    }
    return fields;
}

// A record mostly of blanks, each field now and then holding a character
// somewhere that is not a blank (a NUL and a tab among them).
std::string randomRecord(std::mt19937& random, size_t length) {
    std::string r(length, ' ');
    const char others[] = {'X', '0', '\0', '\t', '\xA0', '$', '.'};
    const size_t filled = random() % 4 == 0 ? length : random() % 40;
    for (size_t i = 0; i < filled && length > 0; ++i) r[random() % length] = others[random() % sizeof others];
    return r;
}

// The map of filled slots says of every slot of both tables what the slot
// itself says: whether it holds anything but blanks; over the record shown,
// a short or a longer one, and over the rewrites put on it.
TEST(RecordView, TheMapOfFilledSlotsIsWhatEachSlotHolds) {
    std::mt19937 random(77);
    // clang-format off
    const std::vector<std::string> rewrites = {"", " ", "   ", "X", "  0 ", std::string(1, '\0'), std::string(70, ' ') + "1"};
    // clang-format on
    int filled = 0, blank = 0;
    for (int n = 0; n < 300; ++n) {
        const std::vector<Field> layout = randomLayout(random, n % 3 == 2);
        store::RecordView view(layout);
        for (int k = 0; k < 6; ++k) {
            const std::string record =
                randomRecord(random, random() % (static_cast<size_t>(store::layoutEnd(layout)) + 100));
            view.show(record);
            for (int r = 0; r <= k; ++r) {
                const Table table = random() % 2 ? Table::Second : Table::First;
                const int slot = random() % 2 ? layout[random() % layout.size()].slot
                                              : static_cast<int>(random() % store::kFieldSlots);
                view.rewrite(table, slot, rewrites[random() % rewrites.size()]);
            }
            for (const Table table : {Table::First, Table::Second}) {
                for (int slot = 0; slot < store::kFieldSlots; ++slot) {
                    ASSERT_EQ(view.filled(table, slot), !store::isBlank(view.slot(table, slot)))
                        << "layout " << n << ", record " << k << ", slot " << slot << " of table "
                        << (table == Table::Second ? 2 : 1) << ": '" << view.slot(table, slot) << "'";
                    (view.filled(table, slot) ? filled : blank)++;
                }
            }
        }
    }
    EXPECT_GT(filled, 10000);
    EXPECT_GT(blank, 10000);
    store::RecordView view(kLayout);
    EXPECT_THROW(view.filled(Table::Second, store::kFieldSlots), std::out_of_range);
    EXPECT_THROW(view.filled(Table::First, -1), std::out_of_range);
}

}  // namespace
