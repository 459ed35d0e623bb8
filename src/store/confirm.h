#pragma once
// The two confirm boxes and the rounding of amounts; they talk through the
// shared confirm answer and rounded amount.

namespace store {

inline constexpr int kYes = 6;
inline constexpr int kNo = 7;

// "Conferma " titled "Cancella dati"; true on Yes.
bool confirmDelete();
// "Conferma " titled "Modifica dei dati"; true on Yes.
bool confirmModify();

// Rounds the shared rounded amount in place, as store::rounded rounds a value.
void roundAmount();

}  // namespace store
