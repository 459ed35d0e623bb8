/*
 * Copies rows into the shared pick list, reads back the choice left in shared state, and empties
 * rows up to the stored count.
 */
#include "store/picklist.h"

#include <algorithm>

#include "store/state.h"

namespace store {
namespace {

template <class Row>
void fill(std::span<const Row> rows) {
    SharedState& s = shared();
    const int n = std::min(static_cast<int>(rows.size()), kPickRows);
    // Three rows land in slots 1 to 3; slot 0 and those past n keep their old text.
    for (int i = 0; i < n; ++i) s.pickList[static_cast<size_t>(i + 1)] = std::string(rows[static_cast<size_t>(i)]);
    s.pickCount = n;
}

}  // namespace

void fillPickList(std::span<const std::string> rows) { fill(rows); }
void fillPickList(std::span<const std::string_view> rows) { fill(rows); }

Picked pickOutcome() {
    const SharedState& s = shared();
    if (s.resultFlag != 0) return std::nullopt;
    return Choice{s.chosenIndex, s.chosenText};
}

void clearPickList() {
    SharedState& s = shared();
    // Only the texts are emptied; pickCount keeps its value.
    for (int i = 1; i <= s.pickCount && i <= kPickRows; ++i) s.pickList[static_cast<size_t>(i)].clear();
}

}  // namespace store
