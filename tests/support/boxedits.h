#pragma once
// The routes by which a user's edit reaches a box, as the system delivers
// them: keys as the keyboard sends them, the box's menu, a drop, an input
// method's commit, the accessibility bus.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

namespace testing_support {

// A key pressed and released, with the text the keyboard gives it.
inline void sendKey(QLineEdit* b, Qt::Key key, Qt::KeyboardModifiers mods, const QString& text) {
    for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent e(t, key, mods, text);
        QApplication::sendEvent(b, &e);
    }
}

// The paste of the box's own menu (the entry that names the paste keys).
inline void pasteByMenu(QLineEdit* b) {
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), b->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(b, &e);
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    const QString pasteKeys = QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* a : popup->actions())
        if (a->text().endsWith(pasteKeys)) a->trigger();
    popup->close();
}

// `text` dragged in from elsewhere and dropped at `at`.
inline void dropText(QLineEdit* b, const QString& text, QPoint at = QPoint(5, 5)) {
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(b, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(b, &drop);
}

// The box's editable text on the accessibility bus, where dictation and
// on-screen keyboards edit it.
inline QAccessibleEditableTextInterface* accessibleText(QLineEdit* b) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(b);
    return i ? i->editableTextInterface() : nullptr;
}

inline void commitText(QLineEdit* b, const QString& text) {
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(b, &e);
}

}  // namespace testing_support
