#pragma once
// The CU chooser and the current-code file. The chooser lists the archive
// sets 1 to 499 whose company file holds an active frontespizio, shows them
// in the list picker and makes the chosen code current; the current-code file
// carries the choice to the next window and the next run.
#include <string>

#include "store/state.h"

namespace shell {

using store::ShowPicker;

inline constexpr int kChooserRowLength = 53;

// Code left-aligned in 3, a blank, positions 21-44 of record 1, a blank,
// positions 45-68, as stored.
std::string chooserRow(int code, const std::string& record1);
// Fills the pick list with the row of every present set, in code order;
// gives the pick count.
int listArchiveSets();
// Lists the sets and shows the picker; on a choice the current CU code
// becomes the chosen code and true comes back. A cancel changes nothing.
bool chooseCuCode(const ShowPicker& showPicker);
// The creation window's list: shown for information, nothing changes.
void showArchiveSets(const ShowPicker& showPicker);

// Header cut of the section menus: fields 1 to 46 of the frontespizio record
// into the field table, the substitute name (trimmed surname, a blank,
// trimmed name); gives the name box text, surname & " " & name as stored.
std::string readCuHeader(const std::string& record1);

}  // namespace shell
