#pragma once
// The two confirm boxes of the pages' saves and deletions.

namespace store {

// "Conferma " titled "Cancella dati"; true on Yes.
bool confirmDelete();
// "Conferma " titled "Modifica dei dati"; true on Yes.
bool confirmModify();

}  // namespace store
