#include "registry/ui/windows.h"

#include "registry/ui/employeepages.h"
#include "registry/ui/selfemployedpages.h"
#include "shell/kit/windows.h"

namespace registry {
namespace {

template <class Window>
void add(const char* name) {
    kit::registerWindow(name, [](QWidget* owner) -> std::unique_ptr<QDialog> {
        return std::make_unique<Window>(owner);
    });
}

}  // namespace

void registerWindows() {
    add<anagrafica1>("anagrafica1");
    add<anagrafica2>("anagrafica2");
    add<anagrafica3>("anagrafica3");
    add<anagrafica4>("anagrafica4");
}

}  // namespace registry
