#pragma once
// A fresh archive set 1 and the helpers the tax page tests drive the windows
// with.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <string>

#include "archive/files.h"
#include "platform/codec.h"
#include "shell/archives.h"
#include "shell/kit/recordpage.h"
#include "shell/kit/widgets.h"
#include "shell/kit/windows.h"
#include "store/recordstore.h"
#include "store/state.h"
#include "store/text.h"
#include "support/fakes.h"
#include "support/pagedriver.h"
#include "taxdata/ui/windows.h"

namespace taxdata_test {

// `text` over the record from position `pos` (from 1).
inline std::string with(std::string r, int pos, const std::string& text) {
    r.replace(static_cast<size_t>(pos - 1), text.size(), text);
    return r;
}

class TaxPages : public ::testing::Test, protected testing_support::PageDriver {
protected:
    testing_support::TempRoot root;
    testing_support::RecordingMessages msgs;
    store::SharedState& s = store::shared();

    void SetUp() override { taxdata::registerWindows(); }
    void TearDown() override {
        kit::setModalHook({});
        kit::setBeepHook({});
        kit::setScreenRoom(std::nullopt);
        store::closeAllChannels();
    }

    // Set 1 as the creation window makes it, then chosen as the menu does.
    void createSet(const std::string& employees = "50") {
        const auto out = shell::createArchiveSet("1", {"3", employees, "50", "100"});
        ASSERT_TRUE(out.success);
        msgs.clear();
        s.currentCuCode = "1";
    }
    void setLimit(const std::string& limit) {
        root.write(archive::companyFile("1"), "$" + store::blanks(1199) + "$3" + store::fit(limit, 4) + "50  100 ");
    }

    std::unique_ptr<kit::RecordPage> open(const std::string& name) {
        std::unique_ptr<QDialog> w = kit::makeWindow(name, nullptr);
        auto* page = dynamic_cast<kit::RecordPage*>(w.get());
        if (!page) return nullptr;
        w.release();
        return std::unique_ptr<kit::RecordPage>(page);
    }

    static std::string status(const kit::Page& p) { return platform::encode(p.statusBar()->currentMessage()); }

    std::string employeeFile() const { return root.read(archive::employeeFile("1")); }
    std::string employee(int n) const { return store::midFit(employeeFile(), (n - 1) * 6000 + 1, 6000); }
    void writeEmployee(int n, const std::string& rec) const {
        std::string f = employeeFile();
        if (f.size() < static_cast<size_t>(n) * 6000) f.resize(static_cast<size_t>(n) * 6000, ' ');
        f.replace(static_cast<size_t>(n - 1) * 6000, 6000, rec);
        root.write(archive::employeeFile("1"), f);
    }
    // Three employees with surname, name, fiscal code and an income each.
    void threeEmployees() const {
        const char* names[] = {"ROSSI", "VERDI", "NERI"};
        for (int n = 1; n <= 3; ++n) {
            std::string r = with(std::string(6000, ' '), 1, "$RSSMRA80A01H501U");
            r = with(r, 18, store::pad(std::string("  ") + names[n - 1], 24));
            r = with(r, 42, "MARIO");
            r = with(r, 234, std::to_string(n * 100));
            writeEmployee(n, r);
        }
    }
    int questions() const {
        int n = 0;
        for (const auto& m : msgs.shown) n += m.kind == testing_support::Shown::Question;
        return n;
    }
};

// A record without a blank inside its entries (so every entry a page shows
// saves back as it was), not active, and whose entry 177 holds an amount, so
// the pension-code rule keeps entry 176.
inline std::string denseRecord() {
    std::string r(6000, ' ');
    for (size_t i = 1; i < r.size(); ++i) r[i] = static_cast<char>('A' + i % 26);
    r.replace(1789, 12, "5.5" + store::blanks(9));
    return r;
}

}  // namespace taxdata_test
