#pragma once
// The 770 frontespizio field table and what the three frontespizio pages
// share. Each page (and the 770 print) keeps a table of its own: slots 1 to
// 49 hold record 1 of the company file, slots 50 to 109 record 3, each at its
// width (archive/frontespizio770.h). A page's boxes show some slots (the
// window's box rows name them as entries of the page's table, kit::ofPage);
// the page's save puts the boxes back by the rows' save rules and writes both
// records whole.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "shell/pagemodel.h"
#include "store/channels.h"
#include "store/layout.h"

namespace m770 {

using shell::Boxes;
using FrontTable = store::FieldTable;  // slots 1 to 109

// A frontespizio page's logic: its box texts and its own table of records 1
// and 3, which it shows in the boxes and puts them back into by the rows'
// save rules.
struct TablePage {
    Boxes tx{};
    FrontTable table{};
    bool readOk = false;  // the page never saves over records it could not read
};

// The channel the 770 pages keep open on the company file, their record file.
inline constexpr int kCompanyChannel = store::channel::kPageFile;

// Where slot 56 (legal nature) comes from: the substitute page shows record
// 1's field 49 there (record 3's own when field 49 is blank), the other pages
// and the print record 3's own.
enum class LegalNature { FromRecord1, FromRecord3 };

int slotWidth(int slot);
// The width of a slot a box names (slotWidth).
int slotEntryWidth(shell::Entry e);
// The page's table as its boxes name its slots, each at its width.
shell::PageTables slotsOf(FrontTable& table);

// The page-file channel opened again on the company file of the current
// set; records 1 and 3 cut into the table (a record 3 not in use gives blanks
// in slots 50 to 109); the substitute name := slot 5 & slot 6. Afterwards the
// page-file channel and record 1 are current. True when both records were
// read; with no set (or its company file gone) nothing is opened, let alone
// created. `record3InUse`, when given, tells whether record 3 held the active
// mark (the print's fix-ups apply only then).
bool loadFrontespizioTable(FrontTable& table, LegalNature legalNature, bool* record3InUse = nullptr);
// The same cut from records 1 and 3 read without opening the file for
// writing (the prints, on an archive that may be read-only); nothing stays
// open. False when record 1 could not be read (the store has said why, unless
// the file is gone); a record 3 that cannot be read counts as not in use.
bool readFrontespizioTable(FrontTable& table, LegalNature legalNature, bool* record3InUse = nullptr);
// A page's save: records 1 and 3 read again into the page's table as the
// load cuts them, the boxes put into their slots by the rows
// (shell::saveBoxes), both records written; the records held against another
// instance's save from the read to the write. True only when both were read
// and written.
bool rewriteFrontespizio(TablePage& page, LegalNature legalNature, std::span<const shell::BoxRow> rows);
// The same hold for any rewrite of the two records: records 1 and 3 read
// again into `table` as the load cuts them, then `rewrite` (which writes
// them) run while they are held. False when they are held elsewhere or could
// not be read, and then `rewrite` is not run; otherwise what `rewrite` gives.
bool rewriteFrontespizio(FrontTable& table, LegalNature legalNature, const std::function<bool()>& rewrite);
// Records 1 and 3 written from the table, each "$", its slots and NUL filler
// to 1200, on the page-file channel (opened again when it was closed
// meanwhile, never created). True only when both were written.
bool saveFrontespizioRecords(const FrontTable& table);

// What every frontespizio page does first: the drive file and the current-code
// file read again, the extension derived. True when the set is there;
// otherwise "Devi prima selezionare la dichiarazione su cui lavorare" is shown.
bool openDeclarationSet();
// The same for the 770 prints, which say `refusal` instead.
bool openDeclarationSet(const char* refusal);

// A list beside a code box: a click puts the row's first character into the
// box and leaves `keep` characters from the third on shown in the list.
struct ComboDecl {
    const char* control;
    const char* label;
    int box;
    int keep;
    std::vector<std::string> rows;
};
struct ComboClick {
    std::string code;
    std::string shown;
};
ComboClick comboClick(const ComboDecl& combo, const std::string& row);

// Box exit of a fiscal-code box: upper case, checked, shown upper-cased. False
// only when this very check rejected the code (it told the user).
bool checkFiscalCodeBox(Boxes& tx, int index);
// Birth data of a fiscal code as the decoder gives them, or none when it
// found no comune for the code: the boxes and slots then stay as they are.
// From a fiscal code: sex and date; comune and province only when the
// comuni table has the code's comune (else empty: the boxes keep theirs).
struct Birth {
    std::string sex, comune, province, date;  // 1, 24, 2 and 8 characters
    bool hasComune() const { return !comune.empty(); }
};
std::optional<Birth> birthOf(const std::string& fiscalCode);

}  // namespace m770
