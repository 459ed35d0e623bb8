#pragma once
// Small archive sets and tables for the frontespizio tests.
#include <filesystem>
#include <set>
#include <string>

#include "header/cuheader.h"
#include "store/config.h"
#include "store/state.h"
#include "store/text.h"
#include "support/fakes.h"

namespace header_fixtures {

inline const std::string kCode = "12";

// Record 1 with a letter (never a blank, a digit or "X") at every position,
// so any change a save makes shows in a byte diff; the filler holds "#".
inline std::string patternRecord() {
    std::string r = "$";
    for (int i = 2; i <= 457; ++i) r += static_cast<char>('A' + (i * 7) % 23);
    return r + std::string(743, '#');
}

inline std::string blankRecord() { return "$" + std::string(1199, ' '); }

// An archive set: company file with record 1 and the counters record; the
// payee files as given.
inline void makeSet(const testing_support::TempRoot& root, const std::string& record1,
                    const std::string& counters = "$350  50  100 ") {
    root.write(store::companyFile(kCode), record1 + store::pad(counters, 1200));
    store::shared().currentCuCode = kCode;
}

inline std::string companyRecord1(const testing_support::TempRoot& root) {
    return root.read(store::companyFile(kCode)).substr(0, 1200);
}

// Positions (from 1) of the given fields of record 1.
inline std::set<int> positionsOf(std::initializer_list<int> fields) {
    std::set<int> p;
    for (int f : fields) {
        const store::Field& d = header::cuHeaderField(f);
        for (int i = 0; i < d.width; ++i) p.insert(d.pos + i);
    }
    return p;
}

// Positions 1 to 457 where two records differ.
inline std::set<int> changedPositions(const std::string& before, const std::string& after) {
    std::set<int> p;
    for (int i = 1; i <= 457; ++i)
        if (before[static_cast<size_t>(i - 1)] != after[static_cast<size_t>(i - 1)]) p.insert(i);
    return p;
}

// Replaces a file by one whose every read fails with an I/O error.
inline void breakReads(const testing_support::TempRoot& root, const std::string& winPath) {
    const auto p = root.native(winPath);
    std::filesystem::remove(p);
    std::filesystem::create_symlink("/proc/self/mem", p);
}

// What the list picker leaves when the user confirms a row or cancels.
inline void choose(int index) {
    store::SharedState& s = store::shared();
    s.resultFlag = 0;
    s.chosenIndex = index;
    s.chosenText = s.pickList[static_cast<size_t>(index)];
}
inline void cancel() {
    store::SharedState& s = store::shared();
    s.resultFlag = 1;
    s.chosenText = store::blanks(static_cast<int>(s.chosenText.size()));
}

// A value of the full width that shares no character with the pattern.
inline std::string digitsOfWidth(int field) {
    return std::string(static_cast<size_t>(header::cuHeaderField(field).width), static_cast<char>('0' + field % 10));
}

}  // namespace header_fixtures
