#pragma once
// The telematic windows, registered by name for the section menus.

namespace telematic {

// createl (employees) and createl2 (self-employed payees).
void registerWindows();

}  // namespace telematic
