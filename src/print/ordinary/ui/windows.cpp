#include "print/ordinary/ui/windows.h"

#include <memory>

#include "print/ordinary/ui/printdialog.h"
#include "shell/kit/windows.h"

namespace ordinary {

void registerWindows() {
    kit::registerWindow("stordn", [](QWidget* owner) { return std::make_unique<stordn>(owner); });
    kit::registerWindow("stlau", [](QWidget* owner) { return std::make_unique<stlau>(owner); });
}

}  // namespace ordinary
