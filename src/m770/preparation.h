#pragma once
// The preparation, signature and commitment page of the 770 frontespizio:
// quadri compiled, separate management, signatories, the commitment to
// present and the visto di conformita', all in record 3, and the DI mark
// taken from the quadro DI.
#include <functional>
#include <string>
#include <vector>

#include "m770/frontespizio.h"

namespace m770 {

// Combo1 to Combo3 (signatory types) and Combo4 (commitment type).
const std::vector<ComboDecl>& preparationCombos();

struct PreparationPage : TablePage {};

// After `openDeclarationSet`: the table, then the DI mark "X" when the
// greater credits of the quadro DI add up to more than zero (else as record 3
// holds it); the window then shows it in the boxes.
void loadPreparationPage(PreparationPage& page);
// Boxes 10, 13, 22 and 26: the fiscal-code check. False when it rejected
// the code.
bool leavePreparationBox(PreparationPage& page, int index);
// Records 1 and 3 read again, `put` puts the boxes into their slots and
// both records written. True only when both were read and written.
bool savePreparationPage(PreparationPage& page, const std::function<void()>& put);

}  // namespace m770
