#pragma once
// The telematic windows, registered by name for the section menus.

namespace telematic {

// createl (employees).
void registerWindows();

}  // namespace telematic
