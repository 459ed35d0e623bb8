/*
 * Turns box tables and row descriptions into pixel positions, then creates the widgets that stand
 * around the boxes. layOut works on plain data before a page exists, and its size and boxes go to
 * the page's constructor. The other functions need the built page: beside reads the geometry of a
 * box already there, and barPlace measures from the page's own width and height.
 */
#include "m770/ui/pagelayout.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

#include "platform/codec.h"
#include "shell/kit/widgets.h"

namespace m770 {
namespace {

constexpr int kMargin = 14;
constexpr int kTop = 14;
constexpr int kRowH = 26;
constexpr int kRowStep = 38;
constexpr int kGap = 6;
constexpr int kCellGap = 22;
constexpr int kBar = 40;  // picture buttons
constexpr int kStatus = 24;

// A box number used in a row has to be in the table, since the search result is dereferenced at
// once.
const kit::BoxSpec& specOf(const std::vector<kit::BoxSpec>& boxes, int box) {
    return *std::find_if(boxes.begin(), boxes.end(), [box](const kit::BoxSpec& b) { return b.index == box; });
}

}  // namespace

// Boxes come out in row order, not table order, and a table box that no row names is left out. The
// drawn width is the cell's chars, else the box's width, else 8 characters; chars changes only the
// drawing, not the typing limit in width.
Layout layOut(const std::vector<kit::BoxSpec>& boxes, const std::vector<Row>& rows) {
    Layout l;
    int y = kTop, right = 0;
    for (const Row& row : rows) {
        if (row.heading) {
            l.headings.emplace_back(QString::fromUtf8(row.heading), QRect(kMargin, y, 900, kRowH));
            y += kRowH + 4;
            continue;
        }
        int x = kMargin;
        for (const Cell& c : row.cells) {
            kit::BoxSpec b = specOf(boxes, c.box);
            const QString label = c.shown ? QString::fromUtf8(c.shown) : b.label;
            const int lw = c.labelWidth;
            l.labels[c.box] = {label, QRect(x, y, lw, kRowH)};
            x += lw + kGap;
            if (b.width == 0 && b.field.ofPage && b.field.slot > 0) b.width = slotWidth(b.field.slot);
            const int chars = c.chars > 0 ? c.chars : b.width > 0 ? b.width : 8;
            b.place = QRect(x, y, kit::boxWidth(chars), kRowH);
            const QRect place = b.place;
            l.boxes.push_back(std::move(b));
            x = place.right() + 1 + c.beside + kCellGap;
        }
        right = std::max(right, x);
        y += kRowStep;
    }
    // Under the rows come 24 pixels, the button bar, 16 more and the status line: six rows end at
    // y = 14 + 6 * 38 = 242, which gives a height of 346.
    l.size = QSize(std::max(right + kMargin, 760), y + 24 + kBar + 16 + kStatus);
    return l;
}

void putLabels(kit::Page& page, const Layout& layout) {
    for (const auto& [box, label] : layout.labels) kit::makeLabel(page.contents(), label.first, label.second);
    for (const auto& [text, place] : layout.headings) {
        QLabel* h = kit::makeLabel(page.contents(), text, place);
        QFont f = h->font();
        f.setBold(true);
        h->setFont(f);
    }
}

QRect beside(const kit::Page& page, int box, int w, int gap) {
    const QRect r = page.box(box)->geometry();
    return {r.right() + 1 + gap, r.top(), w, r.height()};
}

// The click handler keeps a reference to the declaration, not a copy, so the declaration must
// outlive the list.
QComboBox* addCombo(kit::Page& page, const ComboDecl& combo, const QRect& place) {
    // Known apart from the box it fills, whose label it has.
    QComboBox* c = kit::makeCombo(page.contents(), combo.control, kit::listName(QString::fromUtf8(combo.label)), place,
                                  combo.rows);
    const int box = combo.box;
    QObject::connect(c, &QComboBox::activated, &page, [&page, c, &combo, box](int row) {
        if (row < 0 || row >= static_cast<int>(combo.rows.size())) return;
        const ComboClick click = comboClick(combo, combo.rows[static_cast<size_t>(row)]);
        page.setText(box, click.code);
        c->setEditText(platform::decode(click.shown));
    });
    return c;
}

QToolButton* addPicture(kit::Page& page, const char* name, const char* tooltip, QStyle::StandardPixmap icon,
                        const QRect& place, const char* accessibleName) {
    QToolButton* b =
        kit::makePictureButton(page.contents(), QString::fromLatin1(name), QString::fromUtf8(tooltip), icon, place);
    if (accessibleName) b->setAccessibleName(QString::fromUtf8(accessibleName));
    return b;
}

// The added kGap takes back the gap after the last button, so the bar ends at the margin: on a
// page 760 wide with four places, they start at 568, 614, 660 and 706, and the last ends at 746.
QRect barPlace(const kit::Page& page, int n, int count) {
    const int x = page.width() - kMargin - count * (kBar + kGap) + kGap + n * (kBar + kGap);
    return {x, page.height() - kStatus - kBar - 10, kBar, kBar};
}

}  // namespace m770
