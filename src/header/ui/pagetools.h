#pragma once
// What the CU header windows share. The logic keeps a page's boxes as a plain
// array of texts; the window mirrors it before and after each step.
#include <QRect>
#include <string>
#include <vector>

#include "header/frontpages.h"

class QComboBox;
class QLineEdit;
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

// A list beside a code box, filled with `rows` (Windows-1252) and showing
// nothing yet; a click on a row is the page's to handle.
QComboBox* makeCombo(QWidget* parent, const char* name, const char* label, const QRect& place,
                     const std::vector<std::string>& rows);
// A text box that only shows (a description beside a code box).
QLineEdit* makeShownText(QWidget* parent, const char* name, const QRect& place, const char* label);

}  // namespace header
