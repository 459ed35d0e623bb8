#pragma once
// An employee record for the save tests of the employee pages: every entry
// holds a text of its own that fills its width, so an entry moved, cut short
// or rewritten shows at once.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "archive/employee.h"
#include "store/layout.h"
#include "store/text.h"

namespace testing_support {

inline const store::Field& employeeEntry(store::Table table, int slot) {
    return table == store::Table::First ? archive::employeeField(slot) : archive::employeeSecondField(slot);
}

inline void putEntry(std::string& record, store::Table table, int slot, const std::string& text) {
    const store::Field& f = employeeEntry(table, slot);
    record.replace(static_cast<size_t>(f.pos - 1), static_cast<size_t>(f.width), store::fit(text, f.width));
}

inline std::string entryOf(const std::string& record, store::Table table, int slot) {
    const store::Field& f = employeeEntry(table, slot);
    return record.substr(static_cast<size_t>(f.pos - 1), static_cast<size_t>(f.width));
}

// No blank and no lower-case letter, so no trim or upper case changes one.
inline const std::string& distinctCharacters() {
    static const std::string pool = [] {
        std::string p = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
        for (int c = 0xA1; c <= 0xDE; ++c)
            if (c != 0xAD && c != 0xB5 && c != 0xD7) p += static_cast<char>(c);
        return p;
    }();
    return pool;
}

// Position 1 not active; every entry a text of its own (the entries of one
// width numbered apart in the characters above); entries 177 to 179 amounts
// above 0, so the pension code of entry 176 stands; positions 5546 to 6000,
// which belong to no entry, a pattern of their own.
inline std::string distinctEmployeeRecord() {
    const std::string& pool = distinctCharacters();
    const size_t n = pool.size();
    std::string rec(static_cast<size_t>(archive::kEmployeeLength), ' ');
    std::map<int, size_t> ofWidth;
    for (const store::Field& f : archive::employeeLayout()) {
        size_t k = ofWidth[f.width]++;
        if (f.width == 1) {
            EXPECT_LT(k, n) << "more marks than distinct characters";
        }
        std::string text(static_cast<size_t>(f.width), pool[0]);
        for (int i = f.width - 1; i >= 0 && k > 0; --i, k /= n) text[static_cast<size_t>(i)] = pool[k % n];
        rec.replace(static_cast<size_t>(f.pos - 1), static_cast<size_t>(f.width), text);
    }
    putEntry(rec, store::Table::First, 177, "177.25000000");
    putEntry(rec, store::Table::First, 178, "178.25000000");
    putEntry(rec, store::Table::First, 179, "179.25000000");
    for (int p = archive::kEmployeeLayoutEnd + 1; p <= archive::kEmployeeLength; ++p)
        rec[static_cast<size_t>(p - 1)] = static_cast<char>('a' + p % 26);
    return rec;
}

}  // namespace testing_support
