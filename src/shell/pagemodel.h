#pragma once
// The boxes of a page whose logic keeps them as texts, by index (box array
// `Tx`, 0 to 49; a page uses the indices it has): the pages that edit a
// record of the company file work on them without windows, and their windows
// (kit::FormPage) mirror them before and after each step.
#include <array>
#include <string>

#include "store/layout.h"

namespace shell {

using Boxes = std::array<std::string, 50>;

// A page whose boxes show entries of a table of its own (the 770 pages over
// records 1 and 3 of the company file): the window shows the table in the
// boxes and puts them back by the kit's save rules.
struct TablePage {
    Boxes tx{};
    store::FieldTable table{};
    bool readOk = false;  // the page never saves over records it could not read
};

}  // namespace shell
