/*
 * Registers both print dialog classes under the strings their own Forms carry.
 */
#include "print/ordinary/ui/windows.h"

#include "print/ordinary/ui/printdialog.h"
#include "shell/kit/windows.h"

namespace ordinary {

void registerWindows() {
    kit::registerWindow<stordn>("stordn");
    kit::registerWindow<stlau>("stlau");
}

}  // namespace ordinary
