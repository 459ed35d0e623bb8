/*
 * Builds a section menu's window from its MenuForm and answers its clicks. The helpers turn the
 * form's size into pixel places; kit::Page receives the two boxes, and the constructor then adds
 * labels, buttons and the tab order. Choosing a CU fills both boxes, and a command button hands
 * the code in box 1 to pressButton, whose answer decides whether a window opens over this one.
 */
#include "shell/ui/menuwindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <algorithm>

#include "platform/codec.h"
#include "shell/kit/picker.h"
#include "shell/kit/widgets.h"
#include "shell/kit/windows.h"
#include "shell/ui/controls.h"

namespace shell {
namespace {

constexpr int kMargin = 20;
constexpr int kGap = 12;
constexpr int kTop = 14;      // top line
// The picture buttons end at 14 + 40 = 54, so the grid clears them by 22 pixels.
constexpr int kGridTop = 76;  // first row of command buttons
constexpr int kPicture = 40;  // picture buttons
constexpr int kYearWidth = 100;

QSize sizeOf(const MenuForm& f) { return {kit::px(f.widthTwips), kit::px(f.heightTwips)}; }

// Where the top line puts the code box, the name box and the year label;
// the two close buttons stand at the right edge.
struct TopLine {
    QRect label, chooser, code, name, year, back, close;
};
// Places are counted from both edges and the name box takes what is left between. In a form 800
// wide with a year label, the code box ends at 216 and the year starts at 584, so the name box
// starts at 224 and is 350 wide.
TopLine topLine(const MenuForm& f) {
    const int w = sizeOf(f).width();
    TopLine t;
    t.label = QRect(kMargin, kTop + 8, 95, 26);
    t.chooser = QRect(t.label.right() + 4, kTop, kPicture, kPicture);
    t.code = QRect(t.chooser.right() + 8, kTop + 6, 52, 28);
    t.close = QRect(w - kMargin - kPicture, kTop, kPicture, kPicture);
    t.back = QRect(t.close.left() - 6 - kPicture, kTop, kPicture, kPicture);
    t.year = f.yearLabel ? QRect(t.back.left() - 10 - kYearWidth, kTop + 8, kYearWidth, 26) : QRect();
    const int nameEnd = (f.yearLabel ? t.year.left() : t.back.left()) - 10;
    t.name = QRect(t.code.right() + 8, kTop + 6, nameEnd - t.code.right() - 8, 28);
    return t;
}

std::vector<kit::BoxSpec> boxesOf(const MenuForm& f) {
    const TopLine t = topLine(f);
    return {{.index = 1, .label = QStringLiteral("Codice CU"), .place = t.code, .readOnly = true},
            // Shown only: the chosen set's substitute.
            {.index = 2, .label = QStringLiteral("Sostituto d'imposta"), .place = t.name, .readOnly = true}};
}

// Place of a command button in the grid of its menu.
QRect cell(const MenuForm& f, const MenuButton& b) {
    // Rows and columns count from 1; the highest of each sets the grid and must not be 0, since
    // both divide below.
    int rows = 0, columns = 0;
    for (const MenuButton& o : f.buttons) {
        rows = std::max(rows, o.row);
        columns = std::max(columns, o.column);
    }
    const QSize s = sizeOf(f);
    const int w = (s.width() - 2 * kMargin - (columns - 1) * kGap) / columns;
    // Few rows do not stretch the buttons: five rows in a height of 500 would give 71 each, cut to
    // 56.
    const int h = std::min(56, (s.height() - kGridTop - kMargin - (rows - 1) * kGap) / rows);
    return {kMargin + (b.column - 1) * (w + kGap), kGridTop + (b.row - 1) * (h + kGap), w, h};
}

}  // namespace

MenuWindow::MenuWindow(QWidget* parent, SectionMenu menu)
    : kit::Page(parent, QString::fromLatin1(sectionMenu(menu).window), platform::decode(sectionMenu(menu).caption),
                sizeOf(sectionMenu(menu)), {kit::BoxEntry::Plain, kit::PageKeys::None}, boxesOf(sectionMenu(menu))),
      menu_(menu) {
    const MenuForm& form = sectionMenu(menu);
    const TopLine t = topLine(form);
    hideStatusBar();
    setFont(kit::windowFont());

    kit::makeLabel(contents(), QStringLiteral("Codice CU"), t.label)->setObjectName(QStringLiteral("Label6"));
    // Called for every menu, with or without a year label; only showing the result depends on the
    // form.
    const std::string year = openSectionMenu(menu);
    if (form.yearLabel)
        kit::makeLabel(contents(), platform::decode(year), t.year)->setObjectName(QStringLiteral("Label2"));

    for (const MenuButton& b : form.buttons) {
        const QString name = QString::fromLatin1(b.control);
        const QString tip = platform::decode(b.tooltip);
        switch (b.action) {
            case Action::ChooseCu:
                connect(magnifier(contents(), name, tip, t.chooser), &QToolButton::clicked, this, &MenuWindow::choose);
                break;
            case Action::Back: closeButton(contents(), name, tip, t.back); break;
            case Action::Close: closeButton(contents(), name, tip, t.close); break;
            default: {
                // A button with an empty window name passes the test below and stays enabled.
                QPushButton* p = wrappedButton(contents(), name, platform::decode(b.caption), cell(form, b));
                // A window of a subsystem not built yet cannot be opened.
                if (*b.window && !kit::hasWindow(b.window)) p->setEnabled(false);
                // The lambda refers to the table's own entry, so the form's buttons must outlive
                // this window.
                connect(p, &QPushButton::clicked, this, [this, &b]() { press(b); });
                break;
            }
        }
    }
    // The top line, then the command buttons in the order of their table.
    kit::TabOrder tabs = {1, "Command10", 2, "indietro", "Command11"};
    // The top line's buttons are already listed above, so only those of the grid are added.
    for (const MenuButton& b : form.buttons)
        if (b.action != Action::ChooseCu && b.action != Action::Back && b.action != Action::Close)
            tabs.emplace_back(b.control);
    kit::chainTabs(this, tabs);
}

void MenuWindow::press(const MenuButton& button) {
    const Press p = pressButton(button, text(1));
    if (!p.refused && !p.window.empty()) kit::openWindow(p.window, this);
}

// When no set comes back both boxes keep their text, so code and name change together.
void MenuWindow::choose() {
    const auto boxes = chooseForMenu(kit::pickCu(this));
    if (!boxes) return;
    setText(1, boxes->code);
    setText(2, boxes->name);
}

}  // namespace shell
