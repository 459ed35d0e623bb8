/*
 * Ties the window name "datibonus" to the page class of that name.
 */
#include "employment/ui/windows.h"

#include "employment/ui/datibonus.h"
#include "shell/kit/windows.h"

namespace employment {

void registerWindows() { kit::registerWindow<datibonus>("datibonus"); }

}  // namespace employment
