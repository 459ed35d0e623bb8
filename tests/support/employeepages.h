#pragma once
// The frame of the employee page tests: set 1 with an employee file, the
// page made by its window name, and the user's hand on its boxes and buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <string>

#include "archive/files.h"
#include "platform/codec.h"
#include "shell/kit/page.h"
#include "shell/kit/picker.h"
#include "shell/kit/widgets.h"
#include "shell/kit/windows.h"
#include "store/recordstore.h"
#include "store/state.h"
#include "store/text.h"
#include "support/employeefixture.h"
#include "support/fakes.h"

namespace testing_support {

class EmployeePages : public ::testing::Test {
protected:
    TempRoot root;
    RecordingMessages msgs;
    store::SharedState& s = store::shared();

    void TearDown() override {
        kit::setPickerHook({});
        kit::setModalHook({});
        store::closeAllChannels();
    }

    // Set 1 chosen, with the employee record limit given and these records.
    void createSet(const std::string& limit, const std::vector<std::string>& employees = {}) {
        root.write(archive::companyFile("1"),
                   "$" + store::blanks(1199) + "$3" + store::fit(limit, 4) + "50  100 ");
        std::string file;
        for (const std::string& e : employees) file += store::fit(e, archive::kEmployeeLength);
        root.write(archive::employeeFile("1"), file);
        s.currentCuCode = "1";
    }
    void putEmployee(int n, const std::string& record) {
        std::string file = root.read(archive::employeeFile("1"));
        const size_t at = static_cast<size_t>(n - 1) * archive::kEmployeeLength;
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
        std::unique_ptr<QDialog> w = kit::makeWindow(name, nullptr);
        auto* page = dynamic_cast<Page*>(w.get());
        if (!page) return nullptr;
        w.release();
        return std::unique_ptr<Page>(page);
    }

    static void showActive(QWidget& w) {
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    static void settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    static QLineEdit* box(const QWidget& w, int i) { return w.findChild<QLineEdit*>(kit::boxName(i)); }
    static std::string text(const QWidget& w, int i) { return platform::encode(box(w, i)->text()); }
    static QLineEdit* named(const QWidget& w, const char* name) {
        return w.findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    static std::string shown(const QWidget& w, const char* name) { return platform::encode(named(w, name)->text()); }
    static void click(const QWidget& w, const char* name) {
        QToolButton* b = w.findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Types into box i as a user would: focus, select all, type (or delete).
    static void type(const QWidget& w, int i, const std::string& typed) {
        QLineEdit* b = box(w, i);
        b->setFocus(Qt::TabFocusReason);
        b->selectAll();
        if (typed.empty()) QTest::keyClick(b, Qt::Key_Delete);
        QTest::keyClicks(b, platform::decode(typed));
    }
    static int focused(const QWidget& w) {
        QWidget* f = QApplication::focusWidget();
        return f && f->window() == &w ? f->property("boxIndex").toInt() : -1;
    }
};

}  // namespace testing_support
