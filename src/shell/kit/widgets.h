#pragma once
// Widget helpers every window builds with. Each box and button they make is
// reachable by assistive technology: its accessible name is its label or
// caption (the tooltip for a picture button), with what tells it from the
// others where its window repeats them (headed, inRow, lensName...), its
// accessible description is its control name, which is also its object name
// so tests can find it.
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QStyle>
#include <QToolButton>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/screenroom.h"

class QAbstractButton;
class QComboBox;
class QMainWindow;

namespace kit {

// 15 twips are one pixel.
constexpr int px(int twips) { return twips / 15; }

// Control name of box n of the box array: "Tx(3)".
QString boxName(int index);

void setAccessible(QWidget* w, const QString& name, const QString& description);

// Every text the program puts into `box` shows from its first character,
// also one wider than the box (the cursor at the start).
void keepStartInSight(QLineEdit* box);
// Enter on the focused button presses it (as Space does).
void pressOnEnter(QAbstractButton* button);
// The editor inside an editable combo box gets the combo's accessible name
// and description.
void nameComboEditor(QComboBox* combo);

// Box n of the array, `width` characters wide (its property boxWidth); what
// it takes of the user's edits is its input's (kit::BoxInput).
QLineEdit* makeBox(QWidget* parent, int index, const QRect& place, int width, const QString& label);
// Every box the helpers make that is read-only has one look, a disabled
// box's, and beeps at a key that would type (its Tab stop stays): whether
// `box` has that look.
bool looksReadOnly(const QLineEdit* box);
// A text box outside the array (Text1, ureco...).
QLineEdit* makeText(QWidget* parent, const QString& name, const QRect& place, const QString& label);
// A label at its place, in its window's font or, where `points` is given, in
// that many points of it.
QLabel* makeLabel(QWidget* parent, const QString& text, const QRect& place, double points = 0);
// A button with a caption; never a default button, so Enter in a box never
// presses it.
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, const QRect& place);
// A picture button: a standard icon and a tooltip.
QToolButton* makePictureButton(QWidget* parent, const QString& name, const QString& tooltip,
                               QStyle::StandardPixmap icon, const QRect& place);

// The windows' font (Tahoma 12) and the one fixed-pitch font of every box
// (Consolas 11.25), or the nearest the system has, so a field's width lines
// up on every page.
QFont windowFont(double points = 12);
QFont boxFont();
// Pixels a box needs to show `chars` characters of the box font.
int boxWidth(int chars);

// A list beside a code box, filled with `rows` (Windows-1252) and showing
// nothing yet; a click on a row is the page's to handle.
QComboBox* makeCombo(QWidget* parent, const char* name, const QString& label, const QRect& place,
                     const std::vector<std::string>& rows);
// A text box that only shows (a description beside a code box).
QLineEdit* makeShownText(QWidget* parent, const char* name, const QRect& place, const char* label);

// Fixed size, single border, no minimise or maximise. When first shown, a
// window without a focus opens in the first box of its Tab order that takes
// typing (a list counts as one, a combo does not), and on a screen whose
// available area is smaller the window is cut down to it, its scroll area
// showing the rest (fitToRoom). Nothing else changes then: each label stands
// where its page puts it, at its size.
void fixWindow(QWidget* window, const QString& caption, int width, int height);

// The widget a fixed window's controls stand in, made in its constructor
// before them: the contents of a scroll area over `place` of the window (all
// of it but a header row that stays in sight and the status bar), as large
// as that place. Nothing scrolls while the window keeps its size; wherever
// the focus goes, its control is scrolled into sight.
QWidget* scrollingContents(QWidget* window, const QRect& place);
// The same for a main window: its central widget is the scroll area.
QWidget* scrollingContents(QMainWindow* window);

// Moves a window about to be shown to the centre of its screen's available
// area, whatever window it opens over.
void centreOnScreen(QWidget* window);

// A window larger than `room` (its client area on the screen) shrinks to the
// room, its scroll area with it, the contents keeping their size; what lies
// above the scroll area (a header row) and its status bar stay in sight.
// False when the window fits as it is.
bool fitToRoom(QWidget* window, QSize room);
// The room windows (and message boxes) are fitted to when first shown, in
// place of their screen's (tests of a given desktop); none: the screen's
// again.
using platform::setScreenRoom;

// A control the Tab key stops at: box n of the box array, or a control by
// its name.
struct TabStop {
    // Not explicit, so that an order is written as a list: {1, 2, "Command1"}.
    TabStop(int box) : name(boxName(box)) {}
    TabStop(const char* control) : name(QString::fromLatin1(control)) {}
    QString name;
};
using TabOrder = std::vector<TabStop>;
// Tab goes through the window's controls in `order` (from the last on to the
// first again), Shift+Tab back. The window keeps the names (the property
// kTabOrder), so that a test checks that every control that takes the focus
// is among them. Called in the window's constructor, once its controls stand.
inline constexpr const char* kTabOrder = "tabOrder";
void chainTabs(QWidget* window, const TabOrder& order);

// The data pages' colours: box texts dark grey, labels dark blue.
void colourBoxesAndLabels(QWidget* window);

// The name of a control whose label repeats on its window, told from the
// others by the heading it stands under: `Prov. di "Comune di nascita"`,
// as the refusals of the telematic runs name a box.
QString headed(const QString& label, const QString& heading);
// The same for a row of boxes that repeats the labels of another, told by
// its number: "Codice Bonus riga 2".
QString inRow(const QString& label, int row);
// Or, where nothing else tells them apart, by their numbers in the order of
// the page: "Cod.onere 2".
QString numbered(const QString& label, int number);
// The name of a lens: "Cerca" and the label of the box it fills.
QString lensName(const QString& boxLabel);
// The name of a list beside a code box whose label it would repeat:
// "Elenco" and that label.
QString listName(const QString& boxLabel);

}  // namespace kit
