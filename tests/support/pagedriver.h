#pragma once
// Drives a page's boxes and buttons as a user would, for the page tests of
// every subsystem: a fixture derives from it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <string>

#include "platform/codec.h"
#include "shell/kit/widgets.h"

namespace testing_support {

struct PageDriver {
    static void showActive(QWidget& w) {
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // The page chain shows the next page once the click is over: lets it.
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
    // Types into box i as a user would: focus, select all, type.
    static void type(const QWidget& w, int i, const std::string& typed) {
        QLineEdit* b = box(w, i);
        b->setFocus(Qt::TabFocusReason);
        b->selectAll();
        QTest::keyClicks(b, QString::fromLatin1(typed.c_str()));
    }
    // Empties box i as a user would: focus, select all, delete.
    static void erase(const QWidget& w, int i) {
        QLineEdit* b = box(w, i);
        b->setFocus(Qt::TabFocusReason);
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Delete);
    }
    // The index of the box that has the focus in `w`, -1 when none has.
    static int focused(const QWidget& w) {
        QWidget* f = QApplication::focusWidget();
        return f && f->window() == &w ? f->property("boxIndex").toInt() : -1;
    }
};

}  // namespace testing_support
