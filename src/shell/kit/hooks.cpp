/*
 * Passes a modal showing or a beep to the hook last set, which stays until set again, or to Qt
 * when there is none.
 */
#include "shell/kit/hooks.h"

#include <QApplication>

namespace kit {
namespace {

std::function<void(QDialog&)>& modalHook() {
    static std::function<void(QDialog&)> h;
    return h;
}
std::function<void()>& beepHook() {
    static std::function<void()> h;
    return h;
}

}  // namespace

void showModal(QDialog& dialog) {
    // With a hook set, exec() is not called here: the dialog opens only if the hook opens it.
    if (modalHook()) return modalHook()(dialog);
    dialog.exec();
}

void setModalHook(std::function<void(QDialog&)> hook) { modalHook() = std::move(hook); }

void beep() {
    if (beepHook()) return beepHook()();
    QApplication::beep();
}

// An empty function brings the QApplication beep back.
void setBeepHook(std::function<void()> hook) { beepHook() = std::move(hook); }

}  // namespace kit
