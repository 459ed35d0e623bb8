/*
 * Keeps a table from window name to factory, through which windows are made and opened without
 * knowing each other's classes.
 */
#include "shell/kit/windows.h"

#include <map>

#include "shell/kit/hooks.h"

namespace kit {
namespace {
// Built at the first call, so a registration finds the map ready however early it runs.
std::map<std::string, WindowFactory>& factories() {
    static std::map<std::string, WindowFactory> f;
    return f;
}
}  // namespace

void registerWindow(const std::string& name, WindowFactory make) {
    if (make) {
        factories()[name] = std::move(make);
    } else {
        factories().erase(name);
    }
}

bool hasWindow(const std::string& name) { return factories().count(name) > 0; }

std::vector<std::string> windowNames() {
    std::vector<std::string> names;
    for (const auto& [name, make] : factories()) names.push_back(name);
    return names;
}

std::unique_ptr<QDialog> makeWindow(const std::string& name, QWidget* owner) {
    auto it = factories().find(name);
    if (it == factories().end()) return nullptr;
    return it->second(owner);
}

// The window lives only for this call: it is destroyed once showModal returns.
bool openWindow(const std::string& name, QWidget* owner) {
    std::unique_ptr<QDialog> w = makeWindow(name, owner);
    if (!w) return false;
    showModal(*w);
    return true;
}

}  // namespace kit
