#pragma once
// Small archive sets and tables for the frontespizio tests.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "archive/cuheader.h"
#include "header/import.h"
#include "header/ui/bascu.h"
#include "header/ui/inter.h"
#include "header/ui/quact.h"
#include "shell/kit/page.h"
#include "store/config.h"
#include "store/state.h"
#include "store/text.h"
#include "support/fakes.h"
#include "support/pickerscript.h"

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
    root.write(archive::companyFile(kCode), record1 + store::pad(counters, 1200));
    store::shared().currentCuCode = kCode;
}

inline std::string companyRecord1(const testing_support::TempRoot& root) {
    return root.read(archive::companyFile(kCode)).substr(0, 1200);
}

// Positions (from 1) of the given fields of record 1.
inline std::set<int> positionsOf(std::initializer_list<int> fields) {
    std::set<int> p;
    for (int f : fields) {
        const store::Field& d = archive::cuHeaderField(f);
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

// What the list picker leaves when the user confirms a row or cancels, and
// the choice the window then gives the logic.
inline store::Picked choose(int index) { return testing_support::ScriptedPicker(index).pick(); }
inline store::Picked cancel() { return testing_support::ScriptedPicker().pick(); }

// The save part of each page's box rows, as its window gives them to the
// page's load and save.
inline shell::BoxRows substituteRows() { return kit::boxRows(header::substituteBoxes()); }
inline shell::BoxRows intermediaryRows() { return kit::boxRows(header::intermediaryBoxes()); }
inline shell::BoxRows quadroCtRows() { return kit::boxRows(header::quadroCtBoxes()); }
// The boxes whose text a page's save puts into their fields.
inline std::vector<int> savedBoxes(const shell::BoxRows& rows) {
    std::vector<int> boxes;
    for (const shell::BoxRow& r : rows)
        if (r.field.slot > 0 && r.save != shell::SaveRule::Shown) boxes.push_back(r.index);
    return boxes;
}

// A value of the full width that shares no character with the pattern.
inline std::string digitsOfWidth(int field) {
    return std::string(static_cast<size_t>(archive::cuHeaderField(field).width), static_cast<char>('0' + field % 10));
}

// ---- Tables and import sources ---------------------------------------------

// A record of the ATECO table.
inline std::string atecoRecord(const std::string& code, const std::string& text, char mark = '$') {
    return std::string(1, mark) + "C" + store::fit(code, 6) + store::fit(text, 65) + "1234567";
}

// A register record: supplier type, fiscal code, name parts, alternative name,
// flag, e-mail, mobile.
inline std::string registerRecord(const std::string& first, const std::string& second, bool alternative = false) {
    std::string r(500, ' ');
    auto put = [&](int pos, const std::string& t) { r.replace(static_cast<size_t>(pos - 1), t.size(), t); };
    put(1, "$");
    put(2, "10");
    put(4, "NTRMDR80A01H501X");
    put(20, store::fit(first, 24));
    put(44, store::fit(second, 20));
    put(197, store::fit("ALTERNATIVE NAME", 44));
    if (alternative) r[420] = '\x01';
    put(434, "studio@example.it");
    put(489, "33312345678");
    return r;
}

// Source company files of the maker's payroll and accounting products.
inline std::string rec600(std::initializer_list<std::pair<int, std::string>> parts) {
    std::string r(600, ' ');
    for (const auto& [pos, t] : parts) r.replace(static_cast<size_t>(pos - 1), t.size(), t);
    return r;
}

struct Firm {
    bool company;
    std::string name, fiscalCode, vat;
    char natura = 50;
};

// Record 1 of a source company file; payroll and accounting keep phone and
// ATECO code in different places.
inline std::string firmRecord(const Firm& f, bool accounting) {
    std::string r = rec600({{1, "$"},
                            {2, std::string(1, f.company ? '\x01' : ' ')},
                            {3, store::fit(f.name, 34)},
                            {37, store::fit("VIA ROMA 1", 24)},
                            {61, "00100"},
                            {66, store::fit("ROMA", 16)},
                            {82, "RM"},
                            {109, std::string(1, f.natura)},
                            {134, store::fit(f.fiscalCode, 16)},
                            {150, store::fit(f.vat, 11)},
                            {260, store::fit("info@firm.it", 35)}});
    if (accounting) {
        r.replace(223, 6, "691000");
        r.replace(235, 12, store::fit("06111", 12));
    } else {
        r.replace(237, 6, "620100");
        r.replace(294, 12, store::fit("06222", 12));
    }
    return r;
}

inline std::string repRecord(char carica) {
    return rec600({{14, "BNCLRA70A41H501X"},
                   {30, store::fit("BIANCHI", 24)},
                   {54, store::fit("LAURA", 24)},
                   {177, std::string(1, carica)}});
}

// A source company file: the firm record, blanks, the representative record.
inline std::string sourceFile(const Firm& f, header::ImportSource src, char carica = 1) {
    const bool accounting = src == header::ImportSource::Accounting;
    std::string file = firmRecord(f, accounting);
    for (int r = 2; r < (accounting ? 10 : 7); ++r) file += std::string(600, ' ');
    return file + repRecord(carica);
}

inline const Firm kPerson{false, "DE ROSSI MARIO", "DRSMRA80A01H501S", ""};
inline const Firm kCompany{true, "ALFA BETA SRL", "12345678903", "11111111115"};

}  // namespace header_fixtures
