#pragma once
// What the CU header windows share. The logic keeps a page's boxes as a plain
// array of texts; the window mirrors it before and after each step.
#include <QFont>
#include <QRect>
#include <string>

#include "header/frontpages.h"

class QDialog;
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

// The frontespizio chain: `page` closes and the page named `next` is shown
// over the same owner, not modal (the owner, or the page's own close, deletes
// it) or modal (once the handler that asks for it has returned).
void replaceModeless(QDialog& page, const std::string& next);
void replaceModal(QDialog& page, const std::string& next);

// Fixed-pitch text in every box, so a field's width lines up.
QFont boxFont();
void useBoxFont(kit::Page& page);
// Pixels a box needs to show `chars` characters of the box font.
int boxWidth(int chars);

}  // namespace header
