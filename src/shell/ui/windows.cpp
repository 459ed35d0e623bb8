#include "shell/ui/windows.h"

#include <memory>

#include "shell/kit/windows.h"
#include "shell/ui/archivewindows.h"
#include "shell/ui/menuwindow.h"

namespace shell {

void registerWindows() {
    kit::registerWindow("crearchivio", [](QWidget* owner) { return std::make_unique<crearchivio>(owner); });
    kit::registerWindow("tabella", [](QWidget* owner) { return std::make_unique<tabella>(owner); });
    kit::registerWindow("Elicu", [](QWidget* owner) { return std::make_unique<Elicu>(owner); });
    for (SectionMenu m : {SectionMenu::Employee, SectionMenu::SelfEmployed, SectionMenu::Declaration})
        kit::registerWindow(sectionMenu(m).window,
                            [m](QWidget* owner) { return std::make_unique<MenuWindow>(owner, m); });
}

}  // namespace shell
