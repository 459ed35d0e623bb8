/*
 * Binds each dialog class to a name, the same one its form carries.
 */
#include "print/summary/ui/windows.h"

#include "print/summary/ui/printdialogs.h"
#include "shell/kit/windows.h"

namespace summary {

void registerWindows() {
    kit::registerWindow<stsint>("stsint");
    kit::registerWindow<stprov>("stprov");
}

}  // namespace summary
