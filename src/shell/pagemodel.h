#pragma once
// The boxes of a page whose logic keeps them as texts, by index (box array
// `Tx`, 0 to 49; a page uses the indices it has): the pages that edit a
// record of the company file work on them without windows, and their windows
// (kit::FormPage) mirror them before and after each step.
#include <array>
#include <string>

namespace shell {

using Boxes = std::array<std::string, 50>;

}  // namespace shell
