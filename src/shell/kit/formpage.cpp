/*
 * Copies texts between a page's boxes and the record's array by box number; full copies skip
 * numbers outside the array.
 */
#include "shell/kit/formpage.h"

#include "platform/clock.h"

namespace kit {

std::string todayText() { return platform::today().toString("ddMMyyyy").toStdString(); }

void pullBoxes(const Page& page, shell::Boxes& tx) {
    // Entries of tx that have no box here keep their value.
    for (int i : page.indices())
        if (i >= 0 && i < static_cast<int>(tx.size())) tx[static_cast<size_t>(i)] = page.text(i);
}

void pushBoxes(Page& page, const shell::Boxes& tx) {
    for (int i : page.indices())
        if (i >= 0 && i < static_cast<int>(tx.size())) page.setText(i, tx[static_cast<size_t>(i)]);
}

void pushBoxes(Page& page, const shell::Boxes& tx, std::initializer_list<int> only) {
    // A listed box the page lacks is skipped; its index is otherwise left to at().
    for (int i : only)
        if (page.hasBox(i)) page.setText(i, tx.at(static_cast<size_t>(i)));
}

}  // namespace kit
