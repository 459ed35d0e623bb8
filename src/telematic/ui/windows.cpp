#include "telematic/ui/windows.h"

#include <memory>

#include "shell/kit/windows.h"
#include "telematic/ui/supplydialog.h"

namespace telematic {

void registerWindows() {
    kit::registerWindow("createl", [](QWidget* owner) { return std::make_unique<createl>(owner); });
    kit::registerWindow("createl2", [](QWidget* owner) { return std::make_unique<createl2>(owner); });
}

}  // namespace telematic
