#pragma once
// The Modello 770 print: one PDF, "770out.pdf" in the year folder, over the
// official pages. The dialog loads the frontespizio and the withholding row
// limit when it opens; the run writes the sections ticked, in a fixed order:
// the three frontespizio pages, the ST, ST part II and SV pages of the
// withholding rows (twelve to a page, each row marked as printed), the two
// quadro SX pages of company record 4.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "archive/withholding.h"
#include "m770/frontespizio.h"
#include "print/kit/pagetable.h"

namespace m770 {

// What the print dialog loads when it opens.
struct Print770Start {
    // F1 to F49 from record 1, F50 to F109 from record 3 (blanks when it is not
    // in use, else with the rule of the substitute's fiscal code).
    FrontTable front{};
    int rowLimit = 0;        // the withholding row limit of the counters record
    std::string outputPath;  // data drive & "\vonk\vk770\" & year text & "\770out.pdf"
};
// The year text set, the drive file and the current-code file read again,
// then the set's frontespizio and counters, only read. With no set (or its
// company file gone) "Devi prima selezionare la CU su cui lavorare" is said,
// nothing is created and there is nothing to print; so too, with its own
// message, when record 1 cannot be read.
std::optional<Print770Start> open770Print();

// The boxes of the dialog; "Quadro DI" changes nothing, the print having no
// quadro DI page.
struct Sections {
    bool frontespizio = true;
    bool rows = true;
    bool quadroSx = true;
};

// The three frontespizio pages, fr0124.pdf to fr0324.pdf, over the table F.
const std::array<printkit::Page, 3>& frontespizioPages();
// The two quadro SX pages, over F and the SX fields in A1 to A76 (amounts as
// cells).
const std::array<printkit::Page, 2>& quadroSxPages();

// The three kinds of withholding rows, in the order they are printed.
enum class RowKind { St = 1, StPartTwo = 2, Sv = 3 };
inline constexpr std::array<RowKind, 3> kRowKinds = {RowKind::St, RowKind::StPartTwo, RowKind::Sv};
inline constexpr int kRowsPerPage = 12;

// A row as the print takes it: its amounts (fields 3, 7, 8, 9) as cells and
// its print mark cleared.
void prepareRow(archive::WithholdingRow& row);
// Page `module` (from 1) of a kind: its header (over F) and the band of its
// rows, at most twelve, each drawn over the row in hand (Rn: the fields of
// the row as prepareRow left them).
printkit::Page rowPage(RowKind kind, int module);

// What a run did.
struct Run770 {
    bool written = false;           // the file is complete and went to the viewer
    bool rowsWritten = false;       // the rows file took back every row printed
    std::array<int, 3> rowPages{};  // pages of each kind of row
};
// The print of the sections ticked. The rows file is rewritten (marks,
// amounts as cells) only once the PDF is complete, and only the rows in use,
// each as the file holds it then; when that fails it is said, and the PDF
// still opens.
Run770 print770(const Print770Start& start, const Sections& sections);

}  // namespace m770
