#include "taxdata/ui/windows.h"

#include "shell/kit/windows.h"
#include "taxdata/ui/datifiscali.h"

namespace taxdata {

void registerWindows() {
    kit::registerWindow("datifiscali1", [](QWidget* owner) { return std::make_unique<datifiscali1>(owner); });
    kit::registerWindow("datifiscali2", [](QWidget* owner) { return std::make_unique<datifiscali2>(owner); });
    kit::registerWindow("datifiscali3", [](QWidget* owner) { return std::make_unique<datifiscali3>(owner); });
}

}  // namespace taxdata
