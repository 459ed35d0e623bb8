#pragma once

namespace shell {

// The archive-set windows and the section menus, by name.
void registerWindows();

}  // namespace shell
