#pragma once
// The representative page of the 770 frontespizio: who signs for the
// withholding agent, in record 3, and the fiscal code of the company or body
// represented, in record 1.
#include <span>
#include <string>
#include <vector>

#include "m770/frontespizio.h"
#include "store/picklist.h"

namespace m770 {

// The roles, each a two-digit code, a blank and the description.
const std::vector<std::string>& representativeCaricaRows();

struct RepresentativePage : TablePage {};

// After `openDeclarationSet`: the table, shown in the boxes the rows name.
void loadRepresentativePage(RepresentativePage& page, std::span<const shell::BoxRow> rows);
// Box 1: the fiscal-code check and the birth data from the code; box 16: the
// VAT check. False when the check rejected the code.
bool leaveRepresentativeBox(RepresentativePage& page, int index);
// Both records read again, the boxes put into their slots by the rows, both
// written. True only when every read and write succeeded.
bool saveRepresentativePage(RepresentativePage& page, std::span<const shell::BoxRow> rows);

void buildCaricaPick();
// Box 9 := the chosen role's code. True when a row was chosen.
bool applyCaricaChoice(RepresentativePage& page, const store::Picked& choice);
void buildStatePick();
// Box 12 := the state code and the blank after it, box 13 := the name (24
// characters at most). True when a row was chosen.
bool applyStateChoice(RepresentativePage& page, const store::Picked& choice);

}  // namespace m770
