#pragma once
// The program's message box read while it is shown: it is modal, so what a
// test looks at runs once it shows, and the box is then closed with Esc
// unless the look closed it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>

#include "platform/ui/qtmessages.h"

namespace testing_support {

// Shows a box with `show` and runs `look` over it; false when no box showed.
inline bool whileShown(const std::function<void()>& show, const std::function<void(platform::MessageBox&)>& look) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<platform::MessageBox*>(w); box && box->isVisible()) {
                seen = true;
                QApplication::setActiveWindow(box);
                look(*box);
                if (box->isVisible()) box->reject();
            }
    });
    show();
    return seen;
}

// Whether the box, on a screen of `room`, stands within it with `control`
// inside the box.
inline bool withinRoom(const platform::MessageBox& box, QSize room) {
    return box.width() <= room.width() && box.height() <= room.height();
}
inline bool insideBox(const platform::MessageBox& box, const QWidget* control) {
    return control && control->isVisible() &&
           box.rect().contains(QRect(control->mapTo(&box, QPoint()), control->size()));
}
// Shows the details by their button and waits until the box stands at its
// new size: under a window manager the box grows only once the manager has
// taken the resize, after the click has returned.
inline void showDetails(platform::MessageBox& box) {
    box.detailsButton()->click();
    QApplication::processEvents();
    static_cast<void>(QTest::qWaitFor([&] { return insideBox(box, box.detailsText()); }, 5000));
}

// Whether Tab stops at the control.
inline bool tabStop(const QWidget* control) { return control && (control->focusPolicy() & Qt::TabFocus); }

}  // namespace testing_support
