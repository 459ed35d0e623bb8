#include "taxdata/ui/windows.h"

#include "shell/kit/windows.h"
#include "taxdata/ui/datifiscali.h"

namespace taxdata {
namespace {

template <class Window>
void add(const char* name) {
    kit::registerWindow(name, [](QWidget* owner) -> std::unique_ptr<QDialog> {
        return std::make_unique<Window>(owner);
    });
}

}  // namespace

void registerWindows() {
    add<datifiscali1>("datifiscali1");
    add<datifiscali2>("datifiscali2");
    add<datifiscali3>("datifiscali3");
}

}  // namespace taxdata
