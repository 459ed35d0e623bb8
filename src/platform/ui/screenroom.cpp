/*
 * Sizes windows by a room set beforehand or, without one, by the screen's available area less the
 * window's frame.
 */
#include "platform/ui/screenroom.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace platform {
namespace {

std::optional<QSize>& roomGiven() {
    static std::optional<QSize> room;
    return room;
}

}  // namespace

void setScreenRoom(std::optional<QSize> room) { roomGiven() = room; }

QMargins windowFrame(const QWidget* window) {
    // A widget has no window handle before its native window exists; the zero margins then make
    // screenRoom() assume a frame.
    return window && window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
}

std::optional<QSize> screenRoom(const QWidget* window) {
    if (roomGiven()) return roomGiven();
    const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;
    QMargins frame = windowFrame(window);
    // Before it is mapped the frame is unknown: a title bar and a border.
    if (frame.isNull()) frame = QMargins(4, 30, 4, 4);
    // With the assumed frame, an available area of 1920x1080 leaves 1912x1046.
    return screen->availableGeometry().size() - QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
}

}  // namespace platform
