/*
 * Binds each of the three tax page classes to a window name equal to its class name.
 */
#include "taxdata/ui/windows.h"

#include "shell/kit/windows.h"
#include "taxdata/ui/datifiscali.h"

namespace taxdata {

void registerWindows() {
    kit::registerWindow<datifiscali1>("datifiscali1");
    kit::registerWindow<datifiscali2>("datifiscali2");
    kit::registerWindow<datifiscali3>("datifiscali3");
}

}  // namespace taxdata
