#pragma once
// A fresh archive set 1, a small comuni table and the helpers the registry
// page tests drive the windows with.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>
#include <string>

#include "platform/codec.h"
#include "registry/ui/registrypage.h"
#include "registry/ui/windows.h"
#include "shell/archives.h"
#include "shell/kit/page.h"
#include "shell/kit/picker.h"
#include "shell/kit/widgets.h"
#include "shell/kit/windows.h"
#include "store/config.h"
#include "store/recordstore.h"
#include "store/state.h"
#include "store/text.h"
#include "support/fakes.h"
#include "support/pagedriver.h"
#include "support/pickerscript.h"

namespace registry_test {

using testing_support::ScriptedPicker;

inline const std::string kComuni = "c:\\vonk\\tabcom\\comici.dat";

// A comuni-table record: mark, cadastral code, name at 11, province at 36,
// postal code at 38.
inline std::string comune(const std::string& code, const std::string& name, const std::string& prov,
                          const std::string& cap) {
    return store::pad(
        "$" + store::fit(code, 4) + "     " + store::fit(name, 24) + " " + store::fit(prov, 2) + store::fit(cap, 5),
        164);
}

class RegistryPages : public ::testing::Test, protected testing_support::PageDriver {
protected:
    testing_support::TempRoot root;
    testing_support::RecordingMessages msgs;
    store::SharedState& s = store::shared();
    // Every list picker of a page answers from here: the row to confirm, or
    // 0 to cancel.
    ScriptedPicker picker;

    void SetUp() override {
        registry::registerWindows();
        kit::setPickerHook(std::ref(picker));
        root.write(kComuni, comune("F205", "MILANO", "MI", "20121") + comune("H501", "ROMA", "RM", "00100") +
                                comune("H502", "ROMANO CANAVESE", "TO", "10090"));
    }
    void TearDown() override {
        kit::setPickerHook({});
        kit::setModalHook({});
        store::closeAllChannels();
    }

    // Set 1 as the creation window makes it, then chosen as the menu does.
    void createSet(const std::string& employees = "50", const std::string& selfEmployed = "50") {
        const auto out = shell::createArchiveSet("1", {"3", employees, selfEmployed, "100"});
        ASSERT_TRUE(out.success);
        msgs.clear();
        s.currentCuCode = "1";
    }

    std::unique_ptr<registry::RegistryPage> open(const std::string& name) {
        std::unique_ptr<QDialog> w = kit::makeWindow(name, nullptr);
        auto* page = dynamic_cast<registry::RegistryPage*>(w.get());
        if (!page) return nullptr;
        w.release();
        return std::unique_ptr<registry::RegistryPage>(page);
    }

    std::string file(const std::string& winPath) const { return root.read(winPath); }
    std::string employee(int n) const {
        return store::midFit(file(archive::employeeFile("1")), (n - 1) * 6000 + 1, 6000);
    }
    std::string selfEmployed(int n) const {
        return store::midFit(file(archive::selfEmployedFile("1")), (n - 1) * 800 + 1, 800);
    }
    int questions() const {
        int n = 0;
        for (const auto& m : msgs.shown) n += m.kind == testing_support::Shown::Question;
        return n;
    }
};

}  // namespace registry_test
