/*
 * Builds a data set on disk in a temporary root and opens pages over it, so a test can compare the
 * stored bytes before and after an edit. Call createSet before opening a page: it writes both
 * files and makes the set current. putEmployee and employee then work on the employee file itself,
 * by a record number that starts at 1.
 */
#pragma once
// The frame of the employee page tests: set 1 with an employee file, the
// page made by its window name, and the user's hand on it.
#include <gtest/gtest.h>

#include <QDialog>
#include <QStatusBar>
#include <memory>
#include <string>

#include "archive/files.h"
#include "shell/kit/page.h"
#include "shell/kit/picker.h"
#include "shell/kit/windows.h"
#include "store/recordstore.h"
#include "store/state.h"
#include "store/text.h"
#include "support/employeefixture.h"
#include "support/fakes.h"
#include "support/pagedriver.h"

namespace testing_support {

class EmployeePages : public ::testing::Test, public PageDriver {
protected:
    TempRoot root;
    RecordingMessages msgs;
    store::SharedState& s = store::shared();

    // Runs before the members are destroyed, so the channels are closed while root's directory
    // still exists.
    void TearDown() override {
        kit::setPickerHook({});
        kit::setModalHook({});
        store::closeAllChannels();
    }

    // Set 1 chosen, with the employee record limit given and these records.
    void createSet(const std::string& limit, const std::vector<std::string>& employees = {}) {
        // The first 1200 characters are "$" and blanks; "$3" takes 1201 and 1202, and the limit
        // 1203 to 1206.
        root.write(archive::companyFile("1"), "$" + store::blanks(1199) + "$3" + store::fit(limit, 4) + "50  100 ");
        std::string file;
        for (const std::string& e : employees) file += store::fit(e, archive::kEmployeeLength);
        root.write(archive::employeeFile("1"), file);
        s.currentCuCode = "1";
    }
    void putEmployee(int n, const std::string& record) {
        std::string file = root.read(archive::employeeFile("1"));
        const size_t at = static_cast<size_t>(n - 1) * archive::kEmployeeLength;
        // Blanks fill the gap up to record n, as replace throws when its start lies past the end.
        if (file.size() < at) file.resize(at, ' ');
        file.replace(at, std::min(file.size() - at, static_cast<size_t>(archive::kEmployeeLength)), record);
        root.write(archive::employeeFile("1"), file);
    }
    std::string employee(int n) const {
        return store::midFit(root.read(archive::employeeFile("1")), (n - 1) * archive::kEmployeeLength + 1,
                             archive::kEmployeeLength);
    }

    template <class Page>
    std::unique_ptr<Page> open(const std::string& name) {
        // w owns the dialog until the cast succeeds; a window of another type is deleted here and
        // the caller gets null.
        std::unique_ptr<QDialog> w = kit::makeWindow(name, nullptr);
        auto* page = dynamic_cast<Page*>(w.get());
        if (!page) return nullptr;
        w.release();
        return std::unique_ptr<Page>(page);
    }
};

}  // namespace testing_support
