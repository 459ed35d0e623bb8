#pragma once
// The windows of the program over a new set 1 with employee 1 in use, chosen
// as the menus choose it: each page opened by its name, typed into as a user
// types, saved with its button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <string>

#include "app/wiring.h"
#include "archive/files.h"
#include "shell/archives.h"
#include "shell/kit/page.h"
#include "shell/kit/windows.h"
#include "store/state.h"
#include "store/text.h"
#include "support/fakes.h"
#include "support/pagedriver.h"

namespace testing_support {

// A set with employee 1 in use, chosen as the menus choose it.
class OnThePages : public ::testing::Test, protected PageDriver {
protected:
    testing_support::TempRoot root;
    testing_support::RecordingMessages msgs;

    void SetUp() override {
        app::registerAllWindows();
        ASSERT_TRUE(shell::createArchiveSet("1", {"3", "50", "50", "100"}).success);
        store::shared().currentCuCode = "1";
        archive::writeCurrentCodeFile();
        root.write(archive::employeeFile("1"), "$" + store::blanks(5999));
        msgs.clear();
    }

    // The window, at employee 1 where it opens at the current payee, as the
    // first registry page leaves it.
    static std::unique_ptr<kit::Page> open(const std::string& name) {
        if (store::shared().currentPayeeRecord < 1) store::shared().currentPayeeRecord = 1;
        std::unique_ptr<QDialog> w = kit::makeWindow(name, nullptr);
        auto* page = dynamic_cast<kit::Page*>(w.get());
        if (!page) return nullptr;
        w.release();
        std::unique_ptr<kit::Page> p(page);
        showActive(*p);
        return p;
    }
    // Typed over box `i` as a user types: the box emptied first, so that
    // nothing typed leaves it empty.
    static void typeOver(kit::Page& p, int i, const char* typed) {
        erase(p, i);
        type(p, i, typed);
    }
    // "Memorizza", with Yes to the question of the pages that ask.
    void save(kit::Page& p) {
        msgs.answer({true});
        click(p, "conferma");
        msgs.answers.clear();
    }
    // What the page shows of box `i` when it opens again: the stored text.
    static std::string stored(const std::string& page, int i) {
        auto p = open(page);
        return store::trim(p->text(i));
    }
};

// Each registered window made over `owner` and shown; each one that shows
// (not refused) goes to `check` with its name, then closes. How many showed.
template <class Check>
int forEachWindow(QWidget& owner, Check check) {
    int shown = 0;
    for (const std::string& name : kit::windowNames()) {
        SCOPED_TRACE(name);
        std::unique_ptr<QDialog> w = kit::makeWindow(name, &owner);
        if (!w) continue;
        w->show();
        QApplication::processEvents();
        if (w->isVisible()) {
            ++shown;
            check(*w, name);
        }
        w->close();
    }
    return shown;
}

}  // namespace testing_support
