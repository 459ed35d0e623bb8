#pragma once
// Helpers of the shell window tests: stand-ins for the windows of other
// subsystems, a record of what would have been shown modal, and a scripted
// list picker.
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fixtures.h"
#include "shell/kit/page.h"
#include "shell/kit/picker.h"
#include "shell/kit/windows.h"
#include "store/text.h"
#include "support/pagedriver.h"

namespace shell_tests {

// Records the name of every window shown modal instead of showing it; the
// names not registered yet get a plain stand-in, removed again at the end.
class ModalRecorder {
public:
    explicit ModalRecorder(const std::vector<std::string>& standIns = {}) {
        for (const std::string& n : standIns) {
            if (kit::hasWindow(n)) continue;
            kit::registerWindow(n, [n](QWidget* owner) {
                auto d = std::make_unique<QDialog>(owner);
                d->setObjectName(QString::fromStdString(n));
                return d;
            });
            registered_.push_back(n);
        }
        kit::setModalHook([this](QDialog& d) { opened.push_back(d.objectName().toStdString()); });
    }
    ~ModalRecorder() {
        kit::setModalHook({});
        for (const std::string& n : registered_) kit::registerWindow(n, {});
    }
    std::vector<std::string> opened;

private:
    std::vector<std::string> registered_;
};

// The list picker as a user would leave it, for as long as it lives.
class PickerScript {
public:
    explicit PickerScript(std::function<void()> script) {
        kit::setPickerHook([this, script] {
            ++shown;
            rows.assign(store::shared().pickList.begin() + 1,
                        store::shared().pickList.begin() + 1 + store::shared().pickCount);
            script();
        });
    }
    ~PickerScript() { kit::setPickerHook({}); }
    int shown = 0;
    std::vector<std::string> rows;  // what the picker listed last
};

// Confirms the row of a code.
inline std::function<void()> pickCode(const std::string& code) {
    return [code] {
        store::SharedState& s = store::shared();
        for (int i = 1; i <= s.pickCount; ++i)
            if (store::trim(store::mid(s.pickList[static_cast<size_t>(i)], 1, 3)) == code) return pickRow(i)();
        cancelPicker()();
    };
}

}  // namespace shell_tests
