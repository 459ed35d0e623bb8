#pragma once
// What the two payee records and the two registry pickers share.
#include <functional>
#include <string>

namespace registry {

// A record is in use when position 1 holds the active mark.
inline constexpr char kActiveMark = '$';
bool isActiveRecord(const std::string& record);

// Shows the list picker modal over the shared pick list and returns when it
// closes, with the result flag, chosen text and chosen index set. The windows
// pass the real dialog; tests pass a script.
using ShowPicker = std::function<void()>;

}  // namespace registry
