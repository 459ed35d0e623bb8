#pragma once
// The substitute page of the 770 frontespizio: the withholding agent's
// identity as record 1 holds it and its 770 data in record 3, the one-step
// take-over from the CU frontespizio, the ATECO and legal-nature pickers.
#include <span>
#include <string>
#include <vector>

#include "m770/frontespizio.h"
#include "store/picklist.h"

namespace m770 {

// Combo1 to Combo4, beside boxes 1, 10, 14 and 17.
const std::vector<ComboDecl>& substituteCombos();
// What Combo1 shows when the page opens.
inline constexpr const char* kDeclarationTypeShown = "N=Normale";

struct SubstitutePage : TablePage {
    std::string carica;  // description of the legal nature picked in this opening
};

// After `openDeclarationSet`: the table (slot 56 from record 1's field 49),
// shown in the boxes the rows name.
void loadSubstitutePage(SubstitutePage& page, std::span<const shell::BoxRow> rows);
// Box exit of box 6, by the firm type in slot 2: "D" checks the fiscal code
// and takes the birth data from it, "S" checks the VAT number and clears the
// birth boxes. False when the check rejected the code.
bool leaveSubstituteBox(SubstitutePage& page, int index);
// Both records read again, the boxes put into their slots by the rows, both
// written. True only when every read and write succeeded.
bool saveSubstitutePage(SubstitutePage& page, std::span<const shell::BoxRow> rows);
// "Preleva dati Sostituto": after the confirm box, the 770 slots filled from
// the CU frontespizio (birth data or company defaults, the intermediary and,
// when field 9 names one, the representative) and written; every file
// closed. True only when everything was written: the boxes the rows name then
// show the table again (after a failed write they keep what they showed).
bool takeSubstituteData(SubstitutePage& page, std::span<const shell::BoxRow> rows);

// ATECO picker, first level: the 21 sections.
const std::vector<std::string>& atecoSections();
void buildAtecoSectionPick();
// Second level, given the section chosen: the section's codes from the ATECO
// table. False (nothing built) when the first level was cancelled.
bool buildAtecoCodePick(const store::Picked& section);
// Box 13 := the chosen code. True when a row was chosen.
bool applyAtecoCodeChoice(SubstitutePage& page, const store::Picked& choice);

// Legal-nature picker.
const std::vector<std::string>& naturaGiuridicaRows();
void buildNaturaGiuridicaPick();
// Box 15 := the code, `carica` := its description. True when a row was chosen.
bool applyNaturaGiuridicaChoice(SubstitutePage& page, const store::Picked& choice);

// "Crediti Anno precedente": the sibling program; when it cannot be started
// the user is told and the page goes on.
bool startPreviousYearCredits();

}  // namespace m770
