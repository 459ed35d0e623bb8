/*
 * Gives the kit a factory for each window under its name, which must happen before kit::openWindow
 * is asked for one of them.
 */
#include "shell/ui/windows.h"

#include "shell/kit/windows.h"
#include "shell/ui/archivewindows.h"
#include "shell/ui/menuwindow.h"

namespace shell {

void registerWindows() {
    kit::registerWindow<crearchivio>("crearchivio");
    kit::registerWindow<tabella>("tabella");
    kit::registerWindow<Elicu>("Elicu");
    // Each factory copies m, because it runs after the loop has ended.
    for (SectionMenu m : {SectionMenu::Employee, SectionMenu::SelfEmployed, SectionMenu::Declaration})
        kit::registerWindow(sectionMenu(m).window,
                            [m](QWidget* owner) { return std::make_unique<MenuWindow>(owner, m); });
}

}  // namespace shell
