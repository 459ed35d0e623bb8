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
namespace {

template <typename W>
void registerPage(const char* name) {
    kit::registerWindow(name, [](QWidget* owner) -> std::unique_ptr<QDialog> {
        auto w = std::make_unique<W>(owner);
        if (w->refused()) return nullptr;
        return w;
    });
}

}  // namespace

void registerWindows() {
    registerPage<sosti770>("sosti770");
    registerPage<rap770>("rap770");
    registerPage<REDAZ>("REDAZ");
    registerPage<quadi>("quadi");
    registerPage<laser770>("laser770");
    registerPage<Impe77>("Impe77");
}

}  // namespace m770
