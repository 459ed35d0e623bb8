#pragma once
// The lists the frontespizio pages offer through the shared list picker: each
// `build...` fills the pick list and pick count, the window shows the picker,
// and the matching `apply...` is given the choice (the row confirmed, or
// nothing after a cancel) and puts it into the page's boxes.
#include <string>
#include <vector>

#include "header/frontpages.h"
#include "store/picklist.h"

namespace header {

// ---- Representative roles (page 1, box 10) --------------------------------

const std::vector<std::string>& caricaRows();
void buildCaricaPick();
// Box 10 := the code, `carica` := the role's text. Afterwards, chosen or not,
// the chosen text and the pick list are emptied. True when a row was chosen.
bool applyCaricaChoice(SubstitutePage& page, const store::Picked& choice);

// ---- ATECO table (page 1, box 27) -----------------------------------------

// Rows "code - description" (the first 50 characters of it), one for each
// entry of the table.
void buildAtecoPick();
// Box 27 := the code and `ateco` := the description; after a cancel `ateco` is
// emptied and box 27 kept. True when a row was chosen.
bool applyAtecoChoice(SubstitutePage& page, const store::Picked& choice);

// ---- Intermediary register (page 2, commitment print) ---------------------

// One row per active record of 1 to 99: two digits, a blank, the listed name.
void buildIntermediaryPick();
// Boxes 18, 0, 20, 19, 39 and 41 from the chosen record; nothing changes after
// a cancel or when the record cannot be read. True when boxes were filled.
bool applyIntermediaryChoice(IntermediaryPage& page, const store::Picked& choice);

// ---- Tipo impegno (page 2, box 21) ----------------------------------------

const std::vector<std::string>& tipoImpegnoRows();
void buildTipoImpegnoPick();
// Box 21 := the code, box 7 := its text. True when a row was chosen.
bool applyTipoImpegnoChoice(IntermediaryPage& page, const store::Picked& choice);

}  // namespace header
