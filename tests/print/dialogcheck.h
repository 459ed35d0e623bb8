#pragma once
// The print dialogs driven as a user does: opened by name over an owner and
// made active, keys typed into their boxes, the box that has the focus.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "shell/kit/widgets.h"
#include "shell/kit/windows.h"
#include "support/fakes.h"
#include "support/labelcheck.h"
#include "support/pagedriver.h"

namespace dialog_check {

inline std::unique_ptr<QDialog> open(const char* name, QWidget* owner) {
    auto d = kit::makeWindow(name, owner);
    testing_support::PageDriver::showActive(*d);
    return d;
}
inline QLineEdit* box(QDialog& d, int i) { return d.findChild<QLineEdit*>(kit::boxName(i)); }
inline void key(QDialog& d, int i, Qt::Key k) { QTest::keyClick(box(d, i), k); }
// The box 0 to 4 with the focus, or -1.
inline int focused(QDialog& d) {
    for (int i = 0; i <= 4; ++i)
        if (box(d, i) && box(d, i)->hasFocus()) return i;
    return -1;
}

// Opened without a chosen set (no current-code file, one without a code, a
// code whose set is gone), each dialog says so as the menus do, never shows
// and writes nothing into the program's folder.
inline void expectRefusedWithoutSet(const std::vector<const char*>& names, const testing_support::TempRoot& root,
                                    testing_support::RecordingMessages& msgs, QWidget* owner) {
    const auto folder = root.native("c:\\vonk\\vk770\\2024");
    auto entries = [&] {
        std::vector<std::string> e;
        for (const auto& f : std::filesystem::directory_iterator(folder)) e.push_back(f.path().filename().string());
        return e;
    };
    const auto before = entries();
    for (const char* name : names) {
        for (const char* codeFile : {"", "$", "$9"}) {
            SCOPED_TRACE(std::string(name) + " " + codeFile);
            if (*codeFile) {
                root.write("c:\\vonk\\dcu.dat", codeFile);
            } else {
                std::filesystem::remove(root.native("c:\\vonk\\dcu.dat"));
            }
            msgs.clear();
            auto d = kit::makeWindow(name, owner);
            d->show();
            QApplication::processEvents();
            EXPECT_FALSE(d->isVisible());
            EXPECT_EQ(msgs.texts(), std::vector<std::string>{"Devi prima selezionare la CU su cui lavorare"});
        }
    }
    EXPECT_EQ(entries(), before);
}

// Each dialog opens in the centre of the screen over an owner in a corner,
// its labels fitting in the font in use.
inline void expectCentredWithLabelsThatFit(QWidget& owner, std::initializer_list<const char*> names) {
    owner.setGeometry(0, 0, 200, 100);
    owner.show();
    // As the program's menu stands, framed by the window manager, if any.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    const bool framed = QTest::qWaitFor([&owner] { return owner.frameGeometry() != owner.geometry(); }, 500);
    for (const char* name : names) {
        SCOPED_TRACE(name);
        auto d = open(name, &owner);
        if (framed) {
            EXPECT_TRUE(QTest::qWaitFor([&d] { return d->frameGeometry() != d->geometry(); }));
        }
        const QPoint centre = d->screen()->availableGeometry().center();
        EXPECT_LE((d->frameGeometry().center() - centre).manhattanLength(), 2);
        testing_support::expectLabelsFit(*d);
    }
}

// A screen reader names each dialog by its heading, given with it, while its
// title bar stays empty.
inline void expectNamedByTheirHeadings(QWidget& owner,
                                       std::initializer_list<std::pair<const char*, const char*>> named) {
    for (const auto& [name, heading] : named) {
        SCOPED_TRACE(name);
        auto d = open(name, &owner);
        EXPECT_EQ(d->windowTitle(), QString());
        EXPECT_EQ(d->accessibleName(), QString::fromUtf8(heading));
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(d.get());
        ASSERT_TRUE(spoken);
        EXPECT_EQ(spoken->text(QAccessible::Name), QString::fromUtf8(heading));
    }
}

}  // namespace dialog_check
