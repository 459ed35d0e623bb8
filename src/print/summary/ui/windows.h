#pragma once
// The summary and provisional CU print dialogs, registered by name for the
// employee menu.

namespace summary {

// stsint (summary CU of employees) and stprov (provisional CU).
void registerWindows();

}  // namespace summary
