#pragma once
// The foreign states and territories with their three-digit codes, built into
// the program as a table, and the choice of one for the foreign-residence
// boxes of the second registry pages (employee and self-employed) and of the
// 770 pages.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "store/picklist.h"

namespace archive {

inline constexpr int kForeignStates = 283;

// The rows "code name" in their stored order (not sorted again).
std::span<const std::string_view> foreignStates();
// Pick list rows 1 to 283 := the rows; pick count := 283.
void fillForeignStatePickList();

struct ForeignState {
    std::string code;
    std::string name;  // characters 5 to 28 of the row
};
// The code and name of a chosen row, exactly as the boxes take them: neither
// trimmed nor padded (the save applies the widths).
ForeignState foreignStateOf(const std::string& row);

// The state chosen in the pick list filled above, or nothing after a cancel
// (the boxes then stay as they are).
std::optional<ForeignState> chosenForeignState(const store::Picked& choice);

}  // namespace archive
