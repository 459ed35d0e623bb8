#include "telematic/ui/windows.h"

#include <memory>

#include "shell/kit/windows.h"
#include "telematic/ui/supplydialog.h"

namespace telematic {

void registerWindows() {
    kit::registerWindow("createl", [](QWidget* owner) { return std::make_unique<createl>(owner); });
}

}  // namespace telematic
