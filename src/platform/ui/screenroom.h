#pragma once
// The room a window has on its screen, one rule for the pages and the
// message boxes alike.
#include <QSize>
#include <optional>

class QWidget;

namespace platform {

// The client area a window may take: its screen's available area less a
// window frame, or the room given in its place; none without a screen.
std::optional<QSize> screenRoom(const QWidget* window);
// The room every window is fitted to, in place of its screen's (tests of a
// given desktop); none: the screen's again.
void setScreenRoom(std::optional<QSize> room);

}  // namespace platform
