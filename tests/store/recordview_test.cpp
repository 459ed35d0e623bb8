// A record read where its fields stand reads as the cut of the same record.
#include <gtest/gtest.h>

#include <string>

#include "store/layout.h"

namespace {

using store::Field;
using store::Table;

constexpr Field kLayout[] = {
    {1, 2, 3}, {2, 5, 4}, {3, 9, 2, Table::Second}, {7, 11, 5},
};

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

}  // namespace
