#pragma once
// The comune picker: the comuni of the comuni table whose name begins with a
// search text, as rows of the list picker, and the choice taken back into the
// shared comune values (code, name, province, postal code).
#include <optional>
#include <string>
#include <vector>

#include "store/channels.h"
#include "store/picklist.h"

namespace registry {

inline constexpr int kComuneRow = 38;  // name, province, postal code, code
inline constexpr int kComuneChannel = store::channel::kComuni;

// Comuni-table record number behind each pick row; element 0 is row 1.
using ComuneRows = std::vector<int>;

// The pick row of one comuni-table record: name (24), province (2), postal
// code (5) and cadastral code (4), separated by single blanks.
std::string comuneRow(const std::string& comuneRecord);

// Scans the comuni table on its channel (read only; closed afterwards, left
// as the current channel) and fills the shared pick list: the active comuni whose
// name begins with the search text (trimmed, upper-cased; empty matches all),
// in table order, then empty rows up to the number of records in the table.
// The list holds at most 9000 rows: past that, matches are left out. Nothing
// when the table cannot be opened (the store has said why).
std::optional<ComuneRows> comunePickRows(const std::string& searchText);

// Reads the comune behind pick row `chosenIndex` (from 1) again and sets the
// shared comune code, name, province and postal code. False, with the values
// untouched, when the index is no matching row or the read fails.
bool applyComuneChoice(const ComuneRows& rows, int chosenIndex);

// The lookup of a registry page, in the two halves around the picker. Each
// gives the current channel and the record number back as they were, so the
// caller's file stays in hand. First the rows (comunePickRows); nothing, and
// the result flag 1, when the table cannot be opened: no picker is shown.
std::optional<ComuneRows> listComuni(const std::string& searchText);
// Then the choice made in them: true when a comune was chosen and the comune
// values set; after a cancel (or a row with no comune) they keep what they
// held and the result flag is 1.
bool takeComune(const ComuneRows& rows, const store::Picked& choice);

}  // namespace registry
