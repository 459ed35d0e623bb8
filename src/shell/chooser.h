#pragma once
// The CU chooser and the current-code file. The chooser lists the archive
// sets 1 to 499 whose company file holds an active frontespizio; the window
// shows them in the list picker, and the chosen code becomes current; the
// current-code file carries the choice to the next window and the next run.
#include <string>

#include "store/picklist.h"

namespace shell {

inline constexpr int kChooserRowLength = 53;

// Code left-aligned in 3, a blank, positions 21-44 of record 1, a blank,
// positions 45-68, as stored.
std::string chooserRow(int code, const std::string& record1);
// Fills the pick list with the row of every present set, in code order;
// gives the pick count. The creation window shows this list for information
// only.
int listArchiveSets();
// The choice made in that list: on a row the current CU code becomes the
// chosen code and true comes back. A cancel changes nothing.
bool chooseCuCode(const store::Picked& choice);

// Header cut of the section menus: fields 1 to 46 of the frontespizio record
// into the field table, the substitute name (trimmed surname, a blank,
// trimmed name); gives the name box text, surname & " " & name as stored.
std::string readCuHeader(const std::string& record1);

}  // namespace shell
