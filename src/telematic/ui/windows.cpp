/*
 * Registers both supply dialog classes with the window kit, each under its own class name.
 */
#include "telematic/ui/windows.h"

#include "shell/kit/windows.h"
#include "telematic/ui/supplydialog.h"

namespace telematic {

void registerWindows() {
    kit::registerWindow<createl>("createl");
    kit::registerWindow<createl2>("createl2");
}

}  // namespace telematic
