#pragma once
// The shared pick list of the list picker (state.h holds it): filling it, and
// the choice the picker leaves. A list is picked in two halves of logic around
// the window: the logic fills the list, the window shows the picker, and the
// logic takes the choice it is given.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace store {

// A row the user confirmed in the list picker: its place in the list (from
// 1) and its text.
struct Choice {
    int index = 0;
    std::string text;
};
// The outcome of a pick: the row confirmed, or nothing after a cancel.
using Picked = std::optional<Choice>;

// Puts `rows` into pick-list rows 1 to n (at most the list's size); the pick
// count becomes n.
void fillPickList(std::span<const std::string> rows);
void fillPickList(std::span<const std::string_view> rows);
// The choice the list picker left in the shared state as it closed (result
// flag, chosen index and text): the row when one was confirmed.
Picked pickOutcome();
// Pick-list rows 1 to the pick count emptied, after a pick.
void clearPickList();

}  // namespace store
