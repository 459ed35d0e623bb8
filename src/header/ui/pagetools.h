#pragma once
// What the CU header windows share. The logic keeps a page's boxes as a plain
// array of texts; the window mirrors it before and after each step.
#include <string>

#include "header/frontpages.h"

class QWidget;
namespace kit {
class Page;
}

namespace header {

// The page's boxes into the array, and back (only the listed ones when given).
void pullBoxes(const kit::Page& page, Boxes& tx);
void pushBoxes(kit::Page& page, const Boxes& tx);
void pushBoxes(kit::Page& page, const Boxes& tx, std::initializer_list<int> only);

// The list picker over the shared pick list; a picker closed without a word
// counts as a cancel.
void pickFromList(QWidget* parent);
// The CU chooser through the list picker; true when a code was chosen.
bool chooseCu(QWidget* parent);

}  // namespace header
