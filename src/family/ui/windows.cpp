/*
 * Binds two page classes to the name strings that the window kit registers.
 */
#include "family/ui/windows.h"

#include "family/ui/datiprev.h"
#include "family/ui/familiari.h"
#include "shell/kit/windows.h"

namespace family {

void registerWindows() {
    kit::registerWindow<familiari>("familiari");
    kit::registerWindow<datiprev>("datiprev");
}

}  // namespace family
