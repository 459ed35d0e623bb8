#pragma once
// What every window of the kit does that tests replace: showing a window
// modal and the beep of a cancelled character. The widget helpers and the
// window registry use them, so they stand below the page.
#include <QDialog>
#include <functional>

namespace kit {

// Shows a window modal; tests replace it to see which window would open.
void showModal(QDialog& dialog);
void setModalHook(std::function<void(QDialog&)> hook);
// The beep of a cancelled character; tests replace it to count the beeps.
void beep();
void setBeepHook(std::function<void()> hook);

}  // namespace kit
