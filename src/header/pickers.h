#pragma once
// The lists the frontespizio pages offer through the shared list picker: each
// `build...` fills the pick list and pick count, the window shows the picker,
// and the matching `apply...` reads the result flag and chosen text and puts
// the choice into the page's boxes.
#include <string>
#include <vector>

#include "header/frontpages.h"

namespace header {

// ---- Representative roles (page 1, box 10) --------------------------------

const std::vector<std::string>& caricaRows();
void buildCaricaPick();
// Box 10 := the code, `carica` := the role's text. Afterwards, chosen or not,
// the chosen text and the pick list are emptied. True when a row was chosen.
bool applyCaricaChoice(SubstitutePage& page);

// ---- ATECO table (page 1, box 27) -----------------------------------------

inline constexpr int kAtecoRecord = 80;
// data drive & "\vonk\vk770\" & year text & "\ateco.dat"
std::string atecoPath();
// The records of the table from record 1 up to the first record without "$"
// or the end of the table; the table is only read.
std::vector<std::string> atecoRecords();
// Rows "code - description", one for each of those records.
void buildAtecoPick();
// Box 27 := the code and `ateco` := the description; after a cancel `ateco` is
// emptied and box 27 kept. True when a row was chosen.
bool applyAtecoChoice(SubstitutePage& page);

// ---- Intermediary register (page 2, commitment print) ---------------------

inline constexpr int kRegisterRecord = 500;
inline constexpr int kRegisterLast = 99;
// data drive & "\vonk\tabcom\SOGGETO"
std::string registerPath();
// Record n of the register, read only on `channel`; empty when it could not
// be read.
std::string readRegisterRecord(int n, int channel);
// The two parts of the name joined as stored (44 characters).
std::string registerName(const std::string& record);
// The name a list shows: the alternative name when position 421 holds the
// byte 1, else the two parts.
std::string registerListedName(const std::string& record);

// One row per active record of 1 to 99: two digits, a blank, the name.
void buildIntermediaryPick();
// Boxes 18, 0, 20, 19, 39 and 41 from the chosen record; nothing changes after
// a cancel or when the record cannot be read. True when boxes were filled.
bool applyIntermediaryChoice(IntermediaryPage& page);

// ---- Tipo impegno (page 2, box 21) ----------------------------------------

const std::vector<std::string>& tipoImpegnoRows();
void buildTipoImpegnoPick();
// Box 21 := the code, box 7 := its text. True when a row was chosen.
bool applyTipoImpegnoChoice(IntermediaryPage& page);

// Puts `rows` into pick-list entries 1 to n (at most the list's size).
void fillPickList(const std::vector<std::string>& rows);

}  // namespace header
