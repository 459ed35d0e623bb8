#pragma once
// The CU print dialogs, registered by name for the section menus.

namespace ordinary {

// stordn (ordinary CU of employees) and stlau (CU of self-employed payees).
void registerWindows();

}  // namespace ordinary
