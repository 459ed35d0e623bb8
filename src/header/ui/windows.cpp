#include "header/ui/windows.h"

#include <memory>

#include "header/ui/bascu.h"
#include "header/ui/impecu.h"
#include "header/ui/inter.h"
#include "header/ui/quact.h"
#include "shell/kit/windows.h"

namespace header {

void registerWindows() {
    kit::registerWindow("bascu", [](QWidget* owner) { return std::make_unique<bascu>(owner); });
    kit::registerWindow("inter", [](QWidget* owner) { return std::make_unique<inter>(owner); });
    kit::registerWindow("quact", [](QWidget* owner) { return std::make_unique<quact>(owner); });
    kit::registerWindow("ImpeCU", [](QWidget* owner) { return std::make_unique<ImpeCU>(owner); });
}

}  // namespace header
