#include "family/ui/windows.h"

#include "family/ui/datiprev.h"
#include "family/ui/familiari.h"
#include "shell/kit/windows.h"

namespace family {

void registerWindows() {
    kit::registerWindow("familiari", [](QWidget* owner) { return std::make_unique<familiari>(owner); });
    kit::registerWindow("datiprev", [](QWidget* owner) { return std::make_unique<datiprev>(owner); });
}

}  // namespace family
