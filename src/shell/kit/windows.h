#pragma once
// Windows open each other by name, so a menu does not need to know the
// subsystem a page comes from. Each subsystem's windows library registers its
// windows once at start-up (see app/wiring.cpp).
#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kit {

using WindowFactory = std::function<std::unique_ptr<QDialog>(QWidget* owner)>;

// An empty factory takes the name away again (tests that stand in for a
// window of another subsystem).
void registerWindow(const std::string& name, WindowFactory make);
// Registers window class W, made over its owner, by name: how each
// subsystem's ui/windows.cpp registers its windows.
template <class W>
void registerWindow(const std::string& name) {
    registerWindow(name, [](QWidget* owner) -> std::unique_ptr<QDialog> { return std::make_unique<W>(owner); });
}
bool hasWindow(const std::string& name);
// The names of every window registered, in order.
std::vector<std::string> windowNames();
// Makes the window and shows it modal over `owner` (through showModal);
// false when no window has that name.
bool openWindow(const std::string& name, QWidget* owner);
// Makes the window without showing it (tests, and windows shown modeless).
std::unique_ptr<QDialog> makeWindow(const std::string& name, QWidget* owner);

}  // namespace kit
