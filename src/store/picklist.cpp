#include "store/picklist.h"

#include <algorithm>

namespace store {
namespace {

template <class Row>
void fill(std::span<const Row> rows) {
    SharedState& s = shared();
    const int n = std::min(static_cast<int>(rows.size()), kPickRows);
    for (int i = 0; i < n; ++i) s.pickList[static_cast<size_t>(i + 1)] = std::string(rows[static_cast<size_t>(i)]);
    s.pickCount = n;
}

}  // namespace

void fillPickList(std::span<const std::string> rows) { fill(rows); }
void fillPickList(std::span<const std::string_view> rows) { fill(rows); }

bool pickConfirmed() { return shared().resultFlag == 0; }

void clearPickList() {
    SharedState& s = shared();
    for (int i = 1; i <= s.pickCount && i <= kPickRows; ++i) s.pickList[static_cast<size_t>(i)].clear();
}

std::optional<std::string> pickShown(const ShowPicker& show) {
    SharedState& s = shared();
    s.resultFlag = 1;
    s.chosenText.clear();
    if (show) show();
    if (!pickConfirmed()) return std::nullopt;
    return s.chosenText;
}

std::optional<std::string> pickRow(std::span<const std::string> rows, const ShowPicker& show) {
    fillPickList(rows);
    return pickShown(show);
}

std::optional<std::string> pickRow(std::span<const std::string_view> rows, const ShowPicker& show) {
    fillPickList(rows);
    return pickShown(show);
}

}  // namespace store
