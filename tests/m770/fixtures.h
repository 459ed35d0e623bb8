#pragma once
// A small archive set for the 770 tests: every record of the company file
// with a letter at every field position (so any change shows in a byte
// diff), NUL filler after the fields as the 770 pages write it; tables of
// comuni and ATECO codes.
#include <sys/resource.h>

#include <QApplication>
#include <QSignalSpy>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "archive/cuheader.h"
#include "archive/files.h"
#include "archive/frontespizio770.h"
#include "header/fixtures.h"
#include "m770/ui/REDAZ.h"
#include "m770/ui/quadi.h"
#include "m770/ui/rap770.h"
#include "m770/ui/sosti770.h"
#include "shell/kit/page.h"
#include "store/checks.h"
#include "store/state.h"
#include "store/text.h"
#include "support/fakes.h"

namespace m770_fixtures {

inline const std::string kCode = "12";
inline const std::string kCounters = "$350  50  100 ";

// Letters at positions 2 to `last`, "$" at 1, NUL to 1200.
inline std::string patternRecord(int last, int seed) {
    std::string r = "$";
    for (int i = 2; i <= last; ++i) r += static_cast<char>('A' + (i * 7 + seed) % 23);
    return r + std::string(static_cast<size_t>(1200 - last), '\0');
}

struct Set {
    std::string record1 = patternRecord(457, 0);
    std::string record3 = patternRecord(442, 5);
    std::string record4 = patternRecord(1200, 9);  // quadro SX, a sibling program's
    std::string record5 = "$" + std::string(1199, ' ');

    // The legal nature of record 3 equal to record 1's, so that the
    // substitute page's save gives the file back unchanged.
    Set& sameLegalNature() {
        record3.replace(38, 2, record1.substr(455, 2));
        return *this;
    }
    Set& put(int record, int pos, const std::string& text) {
        std::string& r = record == 1 ? record1 : record == 3 ? record3 : record == 4 ? record4 : record5;
        r.replace(static_cast<size_t>(pos - 1), text.size(), text);
        return *this;
    }
    // Slot n of the 770 field table in record 1 or 3.
    Set& slot(int n, const std::string& text) {
        const store::Field& f = archive::front770Field(n);
        return put(n < archive::kFront770FirstSlot ? 1 : 3, f.pos, store::fit(text, f.width));
    }
    std::string file() const { return record1 + store::pad(kCounters, 1200) + record3 + record4 + record5; }
};

// The set written and made current, as the menu leaves it and the pages read
// it from the current-code file.
inline void makeSet(const testing_support::TempRoot& root, const std::string& file) {
    root.write(archive::companyFile(kCode), file);
    root.write(archive::kCurrentCodeFile, "$" + kCode);
    store::shared().currentCuCode = kCode;
}
// A new set as its creation leaves it: record 1 blank, the counters record.
inline std::string newSetFile() { return "$" + std::string(1199, ' ') + kCounters; }

inline std::string companyFile(const testing_support::TempRoot& root) { return root.read(archive::companyFile(kCode)); }
inline std::string record(const testing_support::TempRoot& root, int n) {
    return companyFile(root).substr(static_cast<size_t>((n - 1) * 1200), 1200);
}

// Positions of slots of the 770 field table, record 1 or 3 apart.
inline std::set<int> positionsOf(std::initializer_list<int> which, int record) {
    std::set<int> p;
    for (int s : which) {
        if ((s < archive::kFront770FirstSlot) != (record == 1)) continue;
        const store::Field& f = archive::front770Field(s);
        for (int i = 0; i < f.width; ++i) p.insert(f.pos + i);
    }
    return p;
}
inline std::set<int> changedPositions(const std::string& before, const std::string& after) {
    std::set<int> p;
    for (size_t i = 0; i < before.size() && i < after.size(); ++i)
        if (before[i] != after[i]) p.insert(static_cast<int>(i + 1));
    return p;
}
// A full-width value sharing no character with the pattern.
inline std::string digitsOf(int slot) {
    return std::string(static_cast<size_t>(archive::front770Field(slot).width), static_cast<char>('0' + slot % 10));
}

// Replaces the company file by one whose reads fail, or whose writes fail.
inline void breakReads(const testing_support::TempRoot& root) {
    header_fixtures::breakReads(root, archive::companyFile(kCode));
}
// While it lives, no file may grow past its present size: a write past the
// end of the company file fails as on a full disk.
class NoGrowth {
public:
    explicit NoGrowth(const testing_support::TempRoot& root) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = static_cast<rlim_t>(std::filesystem::file_size(root.native(archive::companyFile(kCode))));
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~NoGrowth() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previous_);
    }
    NoGrowth(const NoGrowth&) = delete;
    NoGrowth& operator=(const NoGrowth&) = delete;

private:
    rlimit old_{};
    void (*previous_)(int) = nullptr;
};

// A window made without a set to work on: it has refused through the kit, so
// showing it (as a menu does) ends it at once, never seen.
inline void expectRefused(std::unique_ptr<QDialog> window) {
    ASSERT_TRUE(window);
    auto* page = dynamic_cast<kit::Page*>(window.get());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->refused());
    QSignalSpy finished(window.get(), &QDialog::finished);
    window->show();
    EXPECT_FALSE(window->isVisible());
    QApplication::processEvents();
    EXPECT_EQ(finished.count(), 1);
}

// ---- Tables ------------------------------------------------------------------

inline std::string validCode(const std::string& first15) { return first15 + store::fiscalCheckChar(first15); }
// Born in Rome (H501): a man on 1 January 1980, a woman on 1 January 1970.
inline const std::string kMan = validCode("RSSMRA80A01H501");
inline const std::string kWoman = validCode("BNCLRA70A41H501");
// Born in a comune the table does not hold.
inline const std::string kNowhere = validCode("VRDLGU75C12Z999");

inline std::string comuneRecord(const std::string& code, const std::string& name, const std::string& province) {
    return store::pad("$" + code + "     " + store::fit(name, 24) + " " + province + "00100", 164);
}
inline void writeComuni(const testing_support::TempRoot& root) {
    root.write("c:\\vonk\\tabcom\\comici.dat",
               comuneRecord("F205", "MILANO", "MI") + comuneRecord("H501", "ROMA", "RM"));
}

inline std::string atecoRecord(char section, const std::string& code, const std::string& text, char mark = '$') {
    return std::string(1, mark) + section + store::fit(code, 6) + store::fit(text, 72);
}
inline void writeAteco(const testing_support::TempRoot& root) {
    root.write("c:\\vonk\\vk770\\2024\\ateco.dat",
               atecoRecord('A', "011100", "COLTIVAZIONE DI CEREALI") + atecoRecord('C', "101100", "LAVORAZIONE CARNI") +
                   atecoRecord('C', "102000", "LAVORAZIONE PESCE") + atecoRecord('C', "999999", "OLTRE LA FINE", ' ') +
                   atecoRecord('C', "103000", "MAI LETTO"));
}

// The frontespizio pages as their windows meet them: the load and the save
// given the save part of the window's own box rows.
inline shell::BoxRows substituteRows() { return kit::boxRows(m770::substituteBoxes()); }
inline shell::BoxRows representativeRows() { return kit::boxRows(m770::representativeBoxes()); }
inline shell::BoxRows preparationRows() { return kit::boxRows(m770::preparationBoxes()); }
inline shell::BoxRows quadroDiRows() { return kit::boxRows(m770::quadroDiBoxes()); }
inline void loadSubstitute(m770::SubstitutePage& p) { m770::loadSubstitutePage(p, substituteRows()); }
inline bool saveSubstitute(m770::SubstitutePage& p) { return m770::saveSubstitutePage(p, substituteRows()); }
// "Preleva dati Sostituto", which shows the boxes again once it succeeded.
inline bool takeSubstitute(m770::SubstitutePage& p) { return m770::takeSubstituteData(p, substituteRows()); }
inline void loadRepresentative(m770::RepresentativePage& p) { m770::loadRepresentativePage(p, representativeRows()); }
inline bool saveRepresentative(m770::RepresentativePage& p) {
    return m770::saveRepresentativePage(p, representativeRows());
}
inline void loadPreparation(m770::PreparationPage& p) { m770::loadPreparationPage(p, preparationRows()); }
inline bool savePreparation(m770::PreparationPage& p) { return m770::savePreparationPage(p, preparationRows()); }

}  // namespace m770_fixtures
