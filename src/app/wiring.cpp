#include "app/wiring.h"

#include "employment/ui/windows.h"
#include "family/ui/windows.h"
#include "header/ui/windows.h"
#include "m770/ui/windows.h"
#include "print/ordinary/ui/windows.h"
#include "print/summary/ui/windows.h"
#include "registry/ui/windows.h"
#include "shell/kit/windows.h"
#include "shell/ui/frmmain.h"
#include "shell/ui/windows.h"
#include "taxdata/ui/windows.h"
#include "telematic/ui/windows.h"

namespace app {

// Menu entries of the main window and the windows they open, modal over it.
// An entry whose window is not registered stays disabled.
void wireMainMenu(shell::frmMain& main) {
    registerAllWindows();
    // clang-format off
    const std::pair<const char*, const char*> entries[] = {
        {"archivi", "crearchivio"}, {"tabarchivi", "tabella"}, {"frontespizio", "bascu"},
        {"dipendente", "mendip"},   {"autonomo", "menlap"},    {"impt", "ImpeCU"},
        {"eli", "Elicu"},           {"me770", "men770"}};
    // clang-format on
    for (auto [entry, window] : entries) {
        if (!kit::hasWindow(window)) continue;
        const std::string name = window;
        main.setOpener(QString::fromLatin1(entry), [name](QWidget* owner) { kit::openWindow(name, owner); });
    }
}

// Every subsystem's windows, by name; each subsystem adds its call here.
void registerAllWindows() {
    shell::registerWindows();
    header::registerWindows();
    registry::registerWindows();
    taxdata::registerWindows();
    ordinary::registerWindows();
    summary::registerWindows();
    telematic::registerWindows();
    m770::registerWindows();
    family::registerWindows();
    employment::registerWindows();
}

}  // namespace app
