#pragma once
// The print dialogs driven as a user does: opened by name over an owner and
// made active, keys typed into their boxes, the box that has the focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include <QScreen>

#include "shell/kit/widgets.h"
#include "support/labelcheck.h"
#include "shell/kit/windows.h"

namespace dialog_check {

inline std::unique_ptr<QDialog> open(const char* name, QWidget* owner) {
    auto d = kit::makeWindow(name, owner);
    d->show();
    QApplication::setActiveWindow(d.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(d.get()));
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

// Each dialog opens in the centre of the screen over an owner in a corner,
// its labels fitting in the font in use.
inline void expectCentredWithLabelsThatFit(QWidget& owner, std::initializer_list<const char*> names) {
    owner.setGeometry(0, 0, 200, 100);
    owner.show();
    for (const char* name : names) {
        SCOPED_TRACE(name);
        auto d = open(name, &owner);
        const QPoint centre = d->screen()->availableGeometry().center();
        EXPECT_LE((d->frameGeometry().center() - centre).manhattanLength(), 2);
        testing_support::expectLabelsFit(*d);
    }
}

}  // namespace dialog_check
