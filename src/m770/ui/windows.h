#pragma once
// The Modello 770 windows, registered by name for the 770 menu.

namespace m770 {

// sosti770, rap770, REDAZ, quadi and the two prints, laser770 and Impe77; a
// window with no set to work on tells the user and is not shown.
void registerWindows();

}  // namespace m770
