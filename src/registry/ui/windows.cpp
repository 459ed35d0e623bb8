/*
 * Ties each page class to its window name; the strings must match those the pages pass to their
 * buttons, such as "anagrafica4".
 */
#include "registry/ui/windows.h"

#include "registry/ui/employeepages.h"
#include "registry/ui/selfemployedpages.h"
#include "shell/kit/windows.h"

namespace registry {

void registerWindows() {
    kit::registerWindow<anagrafica1>("anagrafica1");
    kit::registerWindow<anagrafica2>("anagrafica2");
    kit::registerWindow<anagrafica3>("anagrafica3");
    kit::registerWindow<anagrafica4>("anagrafica4");
}

}  // namespace registry
