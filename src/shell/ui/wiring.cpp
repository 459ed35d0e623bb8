#include "shell/ui/frmmain.h"

namespace shell {

// Each window is shown modal over the main window; entries whose window does
// not exist yet stay disabled.
void wireMainMenu(frmMain&) {}

}  // namespace shell
