#pragma once
// What the three frontespizio pages do, kept apart from their windows: each
// page's boxes are a plain array of texts the window mirrors, and the load,
// the box rules and the save work on that array, the shared field table and
// record 1 of the current archive set. The load and the save are given the
// save part of the window's box rows: which field each box shows and how its
// text goes back (shell::saveBoxes), at the field's width.
#include <span>
#include <string>
#include <vector>

#include "shell/pagemodel.h"
#include "store/layout.h"

namespace header {

using shell::Boxes;

// Name line of the frontespizio pages: field 5, a blank and field 6 as
// stored, or "Nuova Certificazione" while field 5 is blank.
std::string pageNameLine(const store::FieldTable& fields);

// Whether an archive set is chosen for the frontespizio pages; without one
// they say "Devi prima selezionare la CU su cui lavorare" (when they open and
// at "Memorizza") and stay open, so that their own chooser can choose one.
bool frontespizioSetChosen();

inline constexpr const char* kNoQuadroCt =
    "Non e' stata effettuata la scelta di presentazione del quadro CT nel Frontespizio";

// ---- Page 1: substitute's data -------------------------------------------

struct SubstitutePage {
    Boxes tx;
    std::string nameLine;    // Text1
    std::string atecoText;   // box `ateco`
    std::string caricaText;  // box `carica`
    // Whether the boxes hold record 1 as read; the page never saves otherwise.
    bool readOk = false;
};

// Rows of the page's combo boxes, in order.
const std::vector<std::string>& tipocomRows();
const std::vector<std::string>& tipoditRows();
const std::vector<std::string>& tipocertRows();
const std::vector<std::string>& sourceRows();  // Combo1, "Preleva dati da"
// A click on a row of tipocom/tipodit/tipocert: the code for the box (the
// first character) and what the combo keeps showing (from the fifth on).
std::string comboCode(const std::string& row);
std::string comboRest(const std::string& row);

// The width of an entry of record 1, which the pages' boxes name: what a
// save puts into it, and the box then shows.
int recordOneWidth(shell::Entry e);

// Page load on the current CU code as it stands (the window reads the
// current-code file first): every box blank at its field's width, then, with
// an archive set chosen, record 1 into the boxes, box 17 "X", box 47 the code.
void loadSubstitutePage(SubstitutePage& page, std::span<const shell::BoxRow> rows);
// After a choice in the page's CU chooser (the current-code file already
// rewritten): record 1 of the chosen set into the boxes, as at load.
void reloadSubstitutePage(SubstitutePage& page, std::span<const shell::BoxRow> rows);
// Box exit: the fiscal-code and VAT checks of boxes 3 and 9, box 2 (the kind
// of firm) in capitals, then the pad to the box's width. False when a check
// found the code wrong (the check has told the user): the focus goes back to
// the box.
bool leaveSubstituteBox(SubstitutePage& page, int index);
// `conferma`: record 1 read again, the boxes put into their fields by the
// rows, field 17 "X", field 47 the current CU code, written back; boxes 1 to
// 48 then show the stored values. True only when record 1 was written.
bool saveSubstitutePage(SubstitutePage& page, std::span<const shell::BoxRow> rows);

// ---- Page 2: intermediary's data ------------------------------------------

struct IntermediaryPage {
    Boxes tx;  // 0 name from the register, 1 code, 2 substitute, 7 tipo impegno text
    bool readOk = false;
};

void loadIntermediaryPage(IntermediaryPage& page, std::span<const shell::BoxRow> rows);
// After "Cerca CU": only the code and the substitute's name change, so that
// the boxes shown can be saved into the chosen set. A page that had read no
// record (opened with no set chosen) shows nothing of a set: it is loaded from
// the chosen one, whose fields a save would otherwise blank.
void reloadIntermediaryPage(IntermediaryPage& page, std::span<const shell::BoxRow> rows);
// `conferma`: the boxes (fields 18 to 23, 39 and 41) into the record as read
// just before writing. True only when record 1 was written.
bool saveIntermediaryPage(const IntermediaryPage& page, std::span<const shell::BoxRow> rows);

// The text shown beside the tipo impegno code on page 2 ("" for other codes).
std::string tipoImpegnoText(const std::string& code);

// ---- Page 3: quadro CT ----------------------------------------------------

struct QuadroCtPage {
    Boxes tx;  // 1 code, 2 substitute's name; 20, 39, 41 shown only
    bool readOk = false;
};

// Page load; warns when page 1 does not mark the quadro CT.
void loadQuadroCtPage(QuadroCtPage& page, std::span<const shell::BoxRow> rows);
// After "Cerca CU": the code and the substitute's name; the boxes stay, but
// for a page that had read no record, loaded from the chosen set as above.
void reloadQuadroCtPage(QuadroCtPage& page, std::span<const shell::BoxRow> rows);

// The Entratel office code "000" of the section box 33 names.
enum class OfficeMoment { LoadOrFocus, FocusLost };
void applyOfficeCodeRule(QuadroCtPage& page, OfficeMoment when);

// `conferma`: the boxes (fields 8 and 33 to 38; 33, 35, 36 in upper case)
// into the record as read just before writing. The intermediary's fields 20,
// 39 and 41, which this page only shows, are kept as record 1 holds them at
// the moment of writing, so a page-2 save made meanwhile stays. True only
// when record 1 was written.
bool saveQuadroCtPage(const QuadroCtPage& page, std::span<const shell::BoxRow> rows);

}  // namespace header
