#pragma once
// The tax pages' windows, registered by name for the employee menu and for
// the page chain between them.

namespace taxdata {

// datifiscali1, datifiscali2 and datifiscali3.
void registerWindows();

}  // namespace taxdata
