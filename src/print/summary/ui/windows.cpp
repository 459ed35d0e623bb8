#include "print/summary/ui/windows.h"

#include <memory>

#include "print/summary/ui/printdialogs.h"
#include "shell/kit/windows.h"

namespace summary {

void registerWindows() {
    kit::registerWindow("stsint", [](QWidget* owner) { return std::make_unique<stsint>(owner); });
    kit::registerWindow("stprov", [](QWidget* owner) { return std::make_unique<stprov>(owner); });
}

}  // namespace summary
