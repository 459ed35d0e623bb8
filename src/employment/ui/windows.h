#pragma once
// The employment page's window, registered by name for the employee menu.

namespace employment {

// datibonus.
void registerWindows();

}  // namespace employment
