#pragma once
// The shell's windows, registered by name for the main menu.

namespace shell {

// The archive-set windows (crearchivio, tabella, Elicu) and the section menus.
void registerWindows();

}  // namespace shell
