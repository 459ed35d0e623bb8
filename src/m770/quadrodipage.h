#pragma once
// The quadro DI page: three rows of fiscal code, note, tax period and
// greater credit in record 5 of the company file.
#include <span>
#include <string>

#include "m770/frontespizio.h"

namespace m770 {

inline constexpr const char* kQuadroDiTitle = "Quadro DI ";

// Tx(1) code, Tx(2) name, Tx(0) year, then the twelve row boxes: box i + 2
// shows field i of the record's layout, as the window's box rows name it.
struct QuadroDiPage {
    Boxes tx{};
    bool readOk = false;
};

// Page load on the set the menu chose: with no set (or its company file
// gone) "Devi prima selezionare la CU su cui lavorare" and false. Otherwise
// the header boxes, the substitute's name from record 1 and the row boxes
// from record 5, with the page-file channel left open on the company file.
bool openQuadroDiPage(QuadroDiPage& page, std::span<const shell::BoxRow> rows);
// Record 5 := "$", the row boxes put into their fields by the rows, blanks to
// 1200. True only when it was written; nothing is written (or created) when
// the set is gone.
bool saveQuadroDiPage(const QuadroDiPage& page, std::span<const shell::BoxRow> rows);
// The width of a field of record 5 a row box names.
int quadroDiWidth(shell::Entry e);
// The title of the save's message: "Quadro DI " & the year text.
std::string quadroDiTitle();

}  // namespace m770
