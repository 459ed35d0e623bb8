#pragma once
// What the 770 windows share: their boxes laid out in rows from the box
// tables (each label left of its box, room kept for the list or button
// beside a box), the lists beside code boxes and the picture buttons of the
// bottom bar.
#include <QRect>
#include <QSize>
#include <QString>
#include <QStyle>
#include <map>
#include <vector>

#include "m770/frontespizio.h"
#include "shell/kit/page.h"

class QComboBox;
class QToolButton;

namespace m770 {

// One box of a row: the pixels kept free right of the box, the label shown
// (the box's own when null), the characters the box shows (its width when
// 0) and the width of the label left of it (its text in the page's font
// and a margin), which the box follows.
struct Cell {
    int box;
    int beside = 0;
    const char* shown = nullptr;
    int chars = 0;
    int labelWidth = 0;
};
// A row of boxes, or a section heading when `heading` is set.
struct Row {
    std::vector<Cell> cells;
    const char* heading = nullptr;
};

struct Layout {
    std::vector<kit::BoxSpec> boxes;
    std::map<int, std::pair<QString, QRect>> labels;  // by box
    std::vector<std::pair<QString, QRect>> headings;
    QSize size;
};

// The boxes of a table placed in rows from the top, each at its width: the
// one it gives, else its slot's (kit::ofPage), else no typing limit.
Layout layOut(const std::vector<kit::BoxSpec>& boxes, const std::vector<Row>& rows);
// Labels and headings of the layout on the page.
void putLabels(kit::Page& page, const Layout& layout);

// Right of a box, `w` pixels wide, 6 pixels apart.
QRect beside(const kit::Page& page, int box, int w, int gap = 6);

// The list of a declaration beside its box: a click on a row puts its code
// into the box and leaves the rest of the row shown.
QComboBox* addCombo(kit::Page& page, const ComboDecl& combo, const QRect& place);
// A picture button; one without a tooltip still has an accessible name.
QToolButton* addPicture(kit::Page& page, const char* name, const char* tooltip, QStyle::StandardPixmap icon,
                        const QRect& place, const char* accessibleName = nullptr);
// The bottom bar's n-th place from the left, of `count`.
QRect barPlace(const kit::Page& page, int n, int count);

}  // namespace m770
