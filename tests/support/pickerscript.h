#pragma once
// A list picker stand-in: answers with a scripted row, or cancels, and keeps
// what it was shown. As the window's picker (kit::setPickerHook) it is called;
// between the two halves of a logic's pick, pick() gives the choice.
#include <string>
#include <vector>

#include "store/picklist.h"
#include "store/state.h"

namespace testing_support {

struct ScriptedPicker {
    explicit ScriptedPicker(int row = 0) : choose(row) {}

    int choose;  // row to confirm; 0 cancels
    int shownCount = -1;
    std::vector<std::string> shownRows;
    int calls = 0;

    void operator()() {
        store::SharedState& s = store::shared();
        ++calls;
        shownCount = s.pickCount;
        shownRows.assign(s.pickList.begin() + 1, s.pickList.begin() + 1 + s.pickCount);
        if (choose > 0) {
            s.resultFlag = 0;
            s.chosenIndex = choose;
            s.chosenText = s.pickList[static_cast<size_t>(choose)];
        } else {
            s.resultFlag = 1;
            s.chosenText = std::string(s.chosenText.size(), ' ');
        }
    }
    // Shown over the pick list as it stands: the choice it leaves.
    store::Picked pick() {
        (*this)();
        return store::pickOutcome();
    }
};

}  // namespace testing_support
