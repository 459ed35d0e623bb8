#include "header/ui/windows.h"
#include "shell/kit/windows.h"
#include "shell/ui/frmmain.h"

namespace shell {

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

// Every subsystem's windows, by name.
void registerAllWindows() { header::registerWindows(); }

}  // namespace shell
