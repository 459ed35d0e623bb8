#pragma once
// Record 4 of the company file: the quadro SX of the Modello 770, written by
// a sibling program. "$" at position 1, then 76 fields from position 2 to
// 831: 68 amounts of 12 characters and 8 short codes (fields 18 to 22 and 35
// to 37); the rest of the record is not read.
#include <span>
#include <string>

#include "store/layout.h"

namespace archive {

inline constexpr int kQuadroSxRecord = 4;
inline constexpr int kQuadroSxFields = 76;

// Field n in slot n.
std::span<const store::Field> quadroSxLayout();
const store::Field& quadroSxField(int n);
// Whether field n is an amount (else one of the eight codes).
bool isQuadroSxAmount(int n);

// Slots 1 to 76 from a record in use; blanks of their widths for one that is
// not. True when the record is in use.
bool cutQuadroSx(const std::string& record, store::Slots table);
// "$", slots 1 to 76 at their widths, blanks to the record length.
std::string buildQuadroSx(store::ConstSlots table);
// Record 4 of a set's company file, read without creating anything, cut into
// the table; a record that cannot be read counts as one not in use.
bool readQuadroSx(const std::string& code, store::Slots table);

}  // namespace archive
