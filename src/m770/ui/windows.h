#pragma once
// The Modello 770 windows by name.
namespace m770 {

// sosti770, rap770, REDAZ and quadi; a window with no set to work on tells
// the user and is not shown.
void registerWindows();

}  // namespace m770
