#pragma once
// What the CU header windows share. The logic keeps a page's boxes as a plain
// array of texts; the window mirrors it before and after each step.
#include <QFont>
#include <QRect>
#include <string>
#include <vector>

#include "header/frontpages.h"

class QComboBox;
class QDialog;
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

// A list beside a code box, filled with `rows` (Windows-1252) and showing
// nothing yet; a click on a row is the page's to handle.
QComboBox* makeCombo(QWidget* parent, const char* name, const char* label, const QRect& place,
                     const std::vector<std::string>& rows);
// A text box that only shows (a description beside a code box).
QLineEdit* makeShownText(QWidget* parent, const char* name, const QRect& place, const char* label);

}  // namespace header
