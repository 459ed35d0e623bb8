#pragma once
// Record 5 of the company file: the quadro DI of the Modello 770, three rows
// of fiscal code, note, tax period and greater credit (33 characters a row)
// from position 2; blanks after them.
#include <span>
#include <string>

#include "store/layout.h"

namespace archive {

inline constexpr int kQuadroDiRecord = 5;
inline constexpr int kQuadroDiRows = 3;
inline constexpr int kQuadroDiFields = 12;

// Row k (1 to 3) in slots 4k-3 (fiscal code), 4k-2 (note), 4k-1 (tax period)
// and 4k (greater credit).
std::span<const store::Field> quadroDiLayout();
const store::Field& quadroDiField(int slot);

// Slots 1 to 12 from the record; a record not in use gives blanks.
void cutQuadroDi(const std::string& record, store::FieldTable& table);
// "$", slots 1 to 12 at their widths, blanks up to the record length.
std::string buildQuadroDi(const store::FieldTable& table);
// The sum of the numeric values of the three greater credits (blank is 0),
// whether the record is in use or not.
double quadroDiCredits(const std::string& record);

}  // namespace archive
