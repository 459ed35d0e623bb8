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

// Rounds the shared rounded amount in place: to three decimals and then two,
// each by adding 0.499 and taking the floor.
void roundAmount();
// The same on a value, for callers that hold their own.
double rounded(double x);

}  // namespace store
