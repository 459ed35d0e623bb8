/*
 * Ties each window class to the name kit::openWindow looks up, so the names here must match those
 * the pages pass, such as "rap770" and "REDAZ".
 */
#include "m770/ui/windows.h"

#include "m770/ui/Impe77.h"
#include "m770/ui/REDAZ.h"
#include "m770/ui/laser770.h"
#include "m770/ui/quadi.h"
#include "m770/ui/rap770.h"
#include "m770/ui/sosti770.h"
#include "shell/kit/windows.h"

namespace m770 {

void registerWindows() {
    kit::registerWindow<sosti770>("sosti770");
    kit::registerWindow<rap770>("rap770");
    kit::registerWindow<REDAZ>("REDAZ");
    kit::registerWindow<quadi>("quadi");
    kit::registerWindow<laser770>("laser770");
    kit::registerWindow<Impe77>("Impe77");
}

}  // namespace m770
