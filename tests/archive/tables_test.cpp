#include <gtest/gtest.h>

#include <vector>

#include "archive/tables.h"
#include "store/comuni.h"

namespace {

// Every field of a common table lies inside its record, after the mark, and
// no two fields share a character: a field moved over another would read
// the wrong text into every list that shows it.
TEST(CommonTables, FieldsLieInsideTheRecordWithoutOverlap) {
    struct Case {
        const char* table;
        std::span<const store::Field> layout;
        int record;
        size_t fields;
    } cases[] = {{"ateco", archive::atecoLayout(), archive::kAtecoRecord, 3},
                 {"register", archive::registerLayout(), archive::kRegisterRecord, 8},
                 {"comuni", store::comuneLayout(), store::kComuneRecord, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        ASSERT_EQ(c.layout.size(), c.fields);
        std::vector<int> owner(static_cast<size_t>(c.record) + 1, 0);
        for (const store::Field& f : c.layout) {
            EXPECT_GE(f.pos, 2) << f.slot;
            EXPECT_LE(f.pos + f.width - 1, c.record) << f.slot;
            for (int p = f.pos; p < f.pos + f.width && p <= c.record; ++p) {
                EXPECT_EQ(owner[static_cast<size_t>(p)], 0) << "slot " << f.slot << " at " << p;
                owner[static_cast<size_t>(p)] = f.slot;
            }
        }
    }
}

}  // namespace
