/*
 * Moves texts between a page's boxes and the logic's array, a box's index being its slot there,
 * and starts the two choosers.
 */
#include "header/ui/pagetools.h"

#include "shell/chooser.h"
#include "shell/kit/page.h"
#include "shell/kit/picker.h"
#include "store/state.h"

namespace header {

void pullBoxes(const kit::Page& page, Boxes& tx) {
    for (int i : page.indices())
        if (i >= 0 && i < static_cast<int>(tx.size())) tx[static_cast<size_t>(i)] = page.text(i);
}

void pushBoxes(kit::Page& page, const Boxes& tx) {
    for (int i : page.indices())
        if (i >= 0 && i < static_cast<int>(tx.size())) page.setText(i, tx[static_cast<size_t>(i)]);
}

// A listed box the page lacks is skipped; one outside the array throws from at() instead of being
// passed over.
void pushBoxes(kit::Page& page, const Boxes& tx, std::initializer_list<int> only) {
    for (int i : only)
        if (page.hasBox(i)) page.setText(i, tx.at(static_cast<size_t>(i)));
}

void pickFromList(QWidget* parent) {
    store::SharedState& s = store::shared();
    s.resultFlag = 1;
    // An earlier choice must not pass for this one.
    s.chosenText.clear();
    kit::showPicker(parent);
}

bool chooseCu(QWidget* parent) {
    return shell::chooseCuCode(kit::pickerOver(parent));
}

}  // namespace header
