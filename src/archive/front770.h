#pragma once
// Record 3 of the company file: the frontespizio of the Modello 770. Slots 50
// to 109 follow each other from position 2 to 442; a record whose position 1
// is not the active mark has not been saved yet.
#include <span>

#include "store/layout.h"

namespace archive {

inline constexpr int kFront770Record = 3;
inline constexpr int kFront770FirstSlot = 50;
inline constexpr int kFront770LastSlot = 109;

// Every slot of the record in position order.
std::span<const store::Field> front770Layout();
// Slot n (50 to 109); std::out_of_range for any other.
const store::Field& front770Field(int slot);

}  // namespace archive
