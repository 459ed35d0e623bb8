#pragma once
// The preparation, signature and commitment page of the 770 frontespizio:
// quadri compiled, separate management, signatories, the commitment to
// present and the visto di conformita', all in record 3, and the DI mark
// taken from the quadro DI.
#include <span>
#include <string>
#include <vector>

#include "m770/frontespizio.h"

namespace m770 {

// Combo1 to Combo3 (signatory types) and Combo4 (commitment type).
const std::vector<ComboDecl>& preparationCombos();

struct PreparationPage : TablePage {};

// After `openDeclarationSet`: the table, then the DI mark "X" when the
// greater credits of the quadro DI add up to more than zero (else as record 3
// holds it); shown in the boxes the rows name.
void loadPreparationPage(PreparationPage& page, std::span<const shell::BoxRow> rows);
// Boxes 10, 13, 22 and 26: the fiscal-code check. False when it rejected
// the code.
bool leavePreparationBox(PreparationPage& page, int index);
// Records 1 and 3 read again, the boxes put into their slots by the rows and
// both records written. True only when both were read and written.
bool savePreparationPage(PreparationPage& page, std::span<const shell::BoxRow> rows);

}  // namespace m770
