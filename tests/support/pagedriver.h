#pragma once
// Drives a page's boxes and buttons as a user would, for the page tests of
// every subsystem: a fixture derives from it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <string>

#include "platform/codec.h"
#include "shell/kit/page.h"
#include "shell/kit/widgets.h"

namespace testing_support {

struct PageDriver {
    static void showActive(QWidget& w) {
        w.show();
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        // A window manager gives the window the focus of the window system
        // later, and may first give it back to the window before: the
        // window is active once it has it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.windowHandle()));
        ASSERT_TRUE(QTest::qWaitFor([&w] { return QApplication::activeWindow() == &w; }));
    }
    // The page chain shows the next page once the click is over, and a
    // closed window is deleted later: lets both happen.
    static void settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Box i of a page (of its own boxes, not of a page opened over it), or
    // of another window by its name.
    static QLineEdit* box(const QWidget& w, int i) {
        if (const auto* page = qobject_cast<const kit::Page*>(&w)) return page->box(i);
        return w.findChild<QLineEdit*>(kit::boxName(i));
    }
    static std::string text(const QWidget& w, int i) { return platform::encode(box(w, i)->text()); }
    static QLineEdit* named(const QWidget& w, const char* name) {
        return w.findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    static std::string shown(const QWidget& w, const char* name) { return platform::encode(named(w, name)->text()); }
    // A click of the mouse on the button (a picture button or a plain one).
    static void click(const QWidget& w, const char* name) {
        auto* b = w.findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Types into box i as a user would, the window on top: focus, select
    // all, type (nothing typed only enters the box).
    static void type(QWidget& w, int i, const std::string& typed) {
        QLineEdit* b = box(w, i);
        ASSERT_NE(b, nullptr) << i;
        if (!w.isActiveWindow()) showActive(w);
        b->setFocus(Qt::TabFocusReason);
        b->selectAll();
        for (const QChar c : platform::decode(typed)) {
            if (c.unicode() < 128) {
                QTest::keyClick(b, c.toLatin1());
                continue;
            }
            // A key QTest cannot name (the euro sign): its character alone.
            for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent key(t, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QApplication::sendEvent(b, &key);
            }
        }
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
