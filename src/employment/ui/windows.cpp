#include "employment/ui/windows.h"

#include "employment/ui/datibonus.h"
#include "shell/kit/windows.h"

namespace employment {

void registerWindows() {
    kit::registerWindow("datibonus", [](QWidget* owner) { return std::make_unique<datibonus>(owner); });
}

}  // namespace employment
