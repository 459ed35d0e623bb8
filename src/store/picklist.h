#pragma once
// The shared pick list of the list picker (state.h holds it): filling it,
// the outcome of a pick, and the one round of fill, show and choice.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/state.h"

namespace store {

// Puts `rows` into pick-list rows 1 to n (at most the list's size); the pick
// count becomes n.
void fillPickList(std::span<const std::string> rows);
void fillPickList(std::span<const std::string_view> rows);
// Whether the list picker closed with a row confirmed.
bool pickConfirmed();
// Pick-list rows 1 to the pick count emptied, after a pick.
void clearPickList();
// `rows` into the pick list, shown; the row chosen, or nothing after a
// cancel. A picker that closes without a word counts as a cancel.
std::optional<std::string> pickRow(std::span<const std::string> rows, const ShowPicker& show);
std::optional<std::string> pickRow(std::span<const std::string_view> rows, const ShowPicker& show);
// The list as it stands shown, as above.
std::optional<std::string> pickShown(const ShowPicker& show);

}  // namespace store
