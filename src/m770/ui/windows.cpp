#include "m770/ui/windows.h"

#include <memory>

#include "m770/ui/Impe77.h"
#include "m770/ui/REDAZ.h"
#include "m770/ui/laser770.h"
#include "m770/ui/quadi.h"
#include "m770/ui/rap770.h"
#include "m770/ui/sosti770.h"
#include "shell/kit/windows.h"

namespace m770 {

void registerWindows() {
    kit::registerWindow("sosti770", [](QWidget* owner) { return std::make_unique<sosti770>(owner); });
    kit::registerWindow("rap770", [](QWidget* owner) { return std::make_unique<rap770>(owner); });
    kit::registerWindow("REDAZ", [](QWidget* owner) { return std::make_unique<REDAZ>(owner); });
    kit::registerWindow("quadi", [](QWidget* owner) { return std::make_unique<quadi>(owner); });
    kit::registerWindow("laser770", [](QWidget* owner) { return std::make_unique<laser770>(owner); });
    kit::registerWindow("Impe77", [](QWidget* owner) { return std::make_unique<Impe77>(owner); });
}

}  // namespace m770
