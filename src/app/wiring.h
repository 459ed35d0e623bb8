#pragma once
// The program's top: every subsystem's windows registered by name and the
// main window's menu entries connected to them.
namespace shell {
class frmMain;
}

namespace app {

// Registers every window by name (once) and connects the menu entries to the
// windows that exist.
void registerAllWindows();
void wireMainMenu(shell::frmMain& main);

}  // namespace app
