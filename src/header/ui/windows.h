#pragma once
// The CU header's windows, registered by name for the main menu and for the
// page chain between them.

namespace header {

// The three frontespizio pages bascu, inter and quact, and the commitment
// print ImpeCU.
void registerWindows();

}  // namespace header
