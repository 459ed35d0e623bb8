#include <memory>

#include "header/ui/windows.h"
#include "registry/ui/windows.h"
#include "shell/kit/windows.h"
#include "shell/ui/archivewindows.h"
#include "shell/ui/frmmain.h"
#include "shell/ui/menuwindow.h"

namespace shell {
namespace {

// The archive-set windows and the section menus.
void registerShellWindows() {
    kit::registerWindow("crearchivio", [](QWidget* owner) { return std::make_unique<crearchivio>(owner); });
    kit::registerWindow("tabella", [](QWidget* owner) { return std::make_unique<tabella>(owner); });
    kit::registerWindow("Elicu", [](QWidget* owner) { return std::make_unique<Elicu>(owner); });
    for (SectionMenu m : {SectionMenu::Employee, SectionMenu::SelfEmployed, SectionMenu::Declaration})
        kit::registerWindow(sectionMenu(m).window,
                            [m](QWidget* owner) { return std::make_unique<MenuWindow>(owner, m); });
}

}  // namespace

// Menu entries of the main window and the windows they open, modal over it.
// An entry whose window is not registered stays disabled.
void wireMainMenu(frmMain& main) {
    registerAllWindows();
    const std::pair<const char*, const char*> entries[] = {
        {"archivi", "crearchivio"}, {"tabarchivi", "tabella"}, {"frontespizio", "bascu"},
        {"dipendente", "mendip"},   {"autonomo", "menlap"},    {"impt", "ImpeCU"},
        {"eli", "Elicu"},           {"me770", "men770"}};
    for (auto [entry, window] : entries) {
        if (!kit::hasWindow(window)) continue;
        const std::string name = window;
        main.setOpener(QString::fromLatin1(entry), [name](QWidget* owner) { kit::openWindow(name, owner); });
    }
}

// Every subsystem's windows, by name; each subsystem adds its call here.
void registerAllWindows() {
    registerShellWindows();
    header::registerWindows();
    registry::registerWindows();
}

}  // namespace shell
