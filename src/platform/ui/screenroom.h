#pragma once
// The room a window has on its screen, one rule for the pages and the
// message boxes alike.
#include <QMargins>
#include <QSize>
#include <optional>

class QWidget;

namespace platform {

// The frame the window system has put about a window: none until a window
// manager has framed it, and none where no manager runs.
QMargins windowFrame(const QWidget* window);
// The client area a window may take: its screen's available area less a
// window frame, or the room given in its place; none without a screen.
std::optional<QSize> screenRoom(const QWidget* window);
// The room every window is fitted to, in place of its screen's (tests of a
// given desktop); none: the screen's again.
void setScreenRoom(std::optional<QSize> room);

}  // namespace platform
