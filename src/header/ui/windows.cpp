/*
 * Ties four window classes to their names; the page chain passes the same strings to replacePage,
 * so both change together.
 */
#include "header/ui/windows.h"

#include "header/ui/bascu.h"
#include "header/ui/impecu.h"
#include "header/ui/inter.h"
#include "header/ui/quact.h"
#include "shell/kit/windows.h"

namespace header {

void registerWindows() {
    kit::registerWindow<bascu>("bascu");
    kit::registerWindow<inter>("inter");
    kit::registerWindow<quact>("quact");
    kit::registerWindow<ImpeCU>("ImpeCU");
}

}  // namespace header
