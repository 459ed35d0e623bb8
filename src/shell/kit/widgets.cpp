#include "shell/kit/widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QListView>
#include <QMainWindow>
#include <QPalette>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStatusBar>
#include <algorithm>

#include "platform/codec.h"
#include "platform/ui/screenroom.h"
#include "shell/kit/hooks.h"

namespace kit {

QString boxName(int index) { return QStringLiteral("Tx(%1)").arg(index); }

void setAccessible(QWidget* w, const QString& name, const QString& description) {
    w->setAccessibleName(name);
    w->setAccessibleDescription(description);
    w->setObjectName(description);
}

namespace {

// Enter on a focused button presses it, as Space does.
class EnterPresses final : public QObject {
public:
    explicit EnterPresses(QAbstractButton* button) : QObject(button), button_(button) {
        button->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != button_ || event->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
        if (!k->isAutoRepeat() && button_->isEnabled()) button_->click();
        return true;
    }

private:
    QAbstractButton* button_;
};

}  // namespace

void pressOnEnter(QAbstractButton* button) { new EnterPresses(button); }

void keepStartInSight(QLineEdit* box) {
    // A text the program sets (a load, a pad, a choice) shows its beginning;
    // what the user types moves the cursor as ever (textEdited comes before
    // the textChanged of the same edit).
    auto* typed = new QObject(box);
    QObject::connect(box, &QLineEdit::textEdited, typed, [typed]() { typed->setProperty("typed", true); });
    QObject::connect(box, &QLineEdit::textChanged, typed, [box, typed]() {
        if (typed->property("typed").toBool()) {
            typed->setProperty("typed", false);
        } else if (!box->hasFocus()) {
            box->setCursorPosition(0);
        }
    });
}

namespace {

// A box that takes no typing looks it, as a disabled box does (the colours of
// its palette's disabled group), yet keeps its place in the Tab order; a key
// that would type a character there beeps. A box made read-only later, or
// made to take typing again, changes its look with it.
class ReadOnlyLook final : public QObject {
public:
    explicit ReadOnlyLook(QLineEdit* box) : QObject(box), box_(box) {
        box->installEventFilter(this);
        applyLook();
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != box_) return false;
        if (event->type() == QEvent::ReadOnlyChange) applyLook();
        if (event->type() == QEvent::KeyPress && box_->isReadOnly()) {
            const auto* k = static_cast<QKeyEvent*>(event);
            const bool command = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
            if (!command && !k->text().isEmpty() && k->text().at(0).isPrint()) beep();
        }
        return false;
    }

private:
    void applyLook() {
        QPalette p = box_->palette();
        if (box_->isReadOnly()) {
            if (!taking_) taking_ = p;
            for (QPalette::ColorRole role : {QPalette::Base, QPalette::Text})
                for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
                    p.setColor(group, role, p.color(QPalette::Disabled, role));
        } else if (taking_) {
            for (QPalette::ColorRole role : {QPalette::Base, QPalette::Text})
                for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
                    p.setColor(group, role, taking_->color(group, role));
            taking_.reset();
        } else {
            return;
        }
        box_->setPalette(p);
    }

    QLineEdit* box_;
    std::optional<QPalette> taking_;  // the colours while it took typing
};

}  // namespace

bool looksReadOnly(const QLineEdit* box) {
    const QPalette& p = box->palette();
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Text})
        if (p.color(QPalette::Active, role) != p.color(QPalette::Disabled, role)) return false;
    return true;
}

QLineEdit* makeBox(QWidget* parent, int index, const QRect& place, int width, const QString& label) {
    auto* b = new QLineEdit(parent);
    new ReadOnlyLook(b);
    keepStartInSight(b);
    b->setGeometry(place);
    b->setProperty("boxIndex", index);
    b->setProperty("boxWidth", width);
    setAccessible(b, label, boxName(index));
    return b;
}

QLineEdit* makeText(QWidget* parent, const QString& name, const QRect& place, const QString& label) {
    auto* t = new QLineEdit(parent);
    new ReadOnlyLook(t);
    keepStartInSight(t);
    t->setGeometry(place);
    setAccessible(t, label, name);
    return t;
}

QLabel* makeLabel(QWidget* parent, const QString& text, const QRect& place, double points) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(place);
    if (points > 0) {
        // Only the size: the family and the rest stay the window's.
        QFont size;
        size.setPointSizeF(points);
        l->setFont(size);
    }
    return l;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, const QRect& place) {
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(place);
    b->setAutoDefault(false);
    b->setDefault(false);
    pressOnEnter(b);
    setAccessible(b, caption, name);
    return b;
}

QToolButton* makePictureButton(QWidget* parent, const QString& name, const QString& tooltip,
                               QStyle::StandardPixmap icon, const QRect& place) {
    auto* b = new QToolButton(parent);
    b->setGeometry(place);
    b->setIcon(QApplication::style()->standardIcon(icon));
    b->setIconSize(place.size() * 3 / 4);
    b->setToolTip(tooltip);
    // A click takes the focus, so the box being left pads and checks before
    // the button acts.
    b->setFocusPolicy(Qt::StrongFocus);
    pressOnEnter(b);
    setAccessible(b, tooltip, name);
    return b;
}

QFont windowFont(double points) {
    QFont f;
    f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), f.family()});
    f.setPointSizeF(points);
    return f;
}

QFont boxFont() {
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setFamilies({QStringLiteral("Consolas"), QStringLiteral("DejaVu Sans Mono"), f.family()});
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSizeF(11.25);
    return f;
}

int boxWidth(int chars) {
    static const int glyph = QFontMetrics(boxFont()).horizontalAdvance(QLatin1Char('W'));
    return chars * glyph + 12;
}

namespace {

// When a window is first shown: it opens in the first box (or list) of its
// Tab order that takes typing, or on its first button when no box takes
// typing (never in a box that only shows), unless a control has the focus
// already; and on a screen smaller than the window it is cut down to the
// screen's room.
class FirstShow final : public QObject {
public:
    explicit FirstShow(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show && !done_) {
            done_ = true;
            openInFirstBox();
            if (const auto room = platform::screenRoom(window_)) fitToRoom(window_, *room);
        }
        return false;
    }

private:
    void openInFirstBox() {
        if (window_->focusWidget()) return;
        const QStringList order = window_->property(kTabOrder).toStringList();
        for (const QString& name : order) {
            // A list takes typing as a box does, its keys going through its
            // rows; a combo's text is read-only, so a combo does not.
            QWidget* w = window_->findChild<QLineEdit*>(name);
            if (w && (!w->property("boxIndex").isValid() || static_cast<QLineEdit*>(w)->isReadOnly())) w = nullptr;
            if (!w) w = window_->findChild<QListView*>(name);
            if (w && w->isEnabled()) {
                w->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
        for (const QString& name : order) {
            auto* b = window_->findChild<QAbstractButton*>(name);
            if (b && b->isEnabled() && b->isVisibleTo(window_) && (b->focusPolicy() & Qt::TabFocus)) {
                b->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    }

    QWidget* window_;
    bool done_ = false;
};

}  // namespace

void nameComboEditor(QComboBox* combo) {
    QLineEdit* e = combo->lineEdit();
    if (!e || !e->accessibleName().isEmpty()) return;
    e->setAccessibleName(combo->accessibleName());
    e->setAccessibleDescription(combo->accessibleDescription());
}

void chainTabs(QWidget* window, const TabOrder& order) {
    QStringList names;
    QWidget* last = nullptr;
    for (const TabStop& stop : order) {
        names << stop.name;
        QWidget* w = window->findChild<QWidget*>(stop.name);
        if (!w) continue;  // the layout test names it
        if (last) QWidget::setTabOrder(last, w);
        last = w;
    }
    window->setProperty(kTabOrder, names);
}

void centreOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen) return;
    // Until a window manager has framed the window its frame is unknown and
    // a move places the window within it: the window it opens over, framed
    // by the same manager, tells the frame's size.
    const QMargins own = platform::windowFrame(window);
    const bool framed = !own.isNull();
    const QWidget* over = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    const QMargins frame = framed ? own : over && over->isVisible() ? platform::windowFrame(over) : QMargins();
    QRect place(QPoint(), window->size().grownBy(frame));
    place.moveCenter(screen->availableGeometry().center());
    window->move(framed ? place.topLeft() : place.topLeft() + QPoint(frame.left(), frame.top()));
}

namespace {

// A scroll area that shows its contents as they are: no frame, no focus, no
// background of its own (the window's shows through), its contents' control
// with the focus scrolled into sight whole, not only its text cursor.
QScrollArea* makeScrollArea(QWidget* parent, QWidget* contents) {
    auto* area = new QScrollArea(parent);
    area->setObjectName(QStringLiteral("scrollArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    contents->setObjectName(QStringLiteral("contents"));
    area->setWidget(contents);
    area->viewport()->setAutoFillBackground(false);
    contents->setAutoFillBackground(false);
    QObject::connect(qApp, &QApplication::focusChanged, area, [area, contents](QWidget*, QWidget* now) {
        if (!now || !contents->isAncestorOf(now)) return;
        const QRect r(now->mapTo(contents, QPoint(0, 0)), now->size());
        area->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 8, r.height() / 2 + 8);
    });
    return area;
}

}  // namespace

QWidget* scrollingContents(QWidget* window, const QRect& place) {
    auto* contents = new QWidget;
    contents->setFixedSize(place.size());
    makeScrollArea(window, contents)->setGeometry(place);
    return contents;
}

QWidget* scrollingContents(QMainWindow* window) {
    auto* contents = new QWidget;
    // At the central widget's size until the window is cut down (fitToRoom).
    QScrollArea* area = makeScrollArea(window, contents);
    area->setWidgetResizable(true);
    window->setCentralWidget(area);
    return contents;
}

bool fitToRoom(QWidget* window, QSize room) {
    const QSize size = window->size();
    const bool tooWide = size.width() > room.width(), tooHigh = size.height() > room.height();
    auto* area = window->findChild<QScrollArea*>(QStringLiteral("scrollArea"));
    if ((!tooWide && !tooHigh) || !area) return false;
    // A scroll bar on one side takes room from the other.
    const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
    const QSize fitted(std::min(size.width() + (tooHigh ? bar : 0), room.width()),
                       std::min(size.height() + (tooWide ? bar : 0), room.height()));
    if (qobject_cast<QMainWindow*>(window)) {
        // The menu bar and the status bar stay; the contents keep the central widget's size.
        area->widget()->setFixedSize(area->size());
    } else {
        // The header row above the scroll area and the status bar with the
        // box help stay in sight; what lies between them scrolls.
        QStatusBar* status = nullptr;
        for (QStatusBar* s : window->findChildren<QStatusBar*>(Qt::FindDirectChildrenOnly))
            if (!s->isHidden()) status = s;
        const int statusHeight = status ? status->height() : 0;
        const int header = area->y();
        area->setGeometry(QRect(0, header, fitted.width(), fitted.height() - header - statusHeight));
        if (status) status->setGeometry(0, fitted.height() - statusHeight, fitted.width(), statusHeight);
    }
    window->setFixedSize(fitted);
    return true;
}

void fixWindow(QWidget* window, const QString& caption, int width, int height) {
    new FirstShow(window);
    window->setWindowTitle(caption);
    window->setFixedSize(width, height);
    window->setWindowFlags(
        (window->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) &
        ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

namespace {

// An editable combo chooses by itself the row its text equals when the focus
// leaves it or Enter is pressed in it: that is no choice of the user's, so it
// reaches nobody. Only the popup, the arrow keys and the wheel choose a row.
class ChoiceOnly final : public QObject {
public:
    explicit ChoiceOnly(QComboBox* combo) : QObject(combo), combo_(combo) { combo->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != combo_) return false;
        const bool enter =
            event->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                                                  static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
        if (event->type() != QEvent::FocusOut && !enter) return false;
        const QSignalBlocker quiet(combo_);
        const int row = combo_->currentIndex();
        const QString shown = combo_->currentText();
        combo_->event(event);
        if (combo_->currentIndex() != row) combo_->setCurrentIndex(row);
        if (combo_->currentText() != shown) combo_->setEditText(shown);
        return true;
    }

private:
    QComboBox* combo_;
};

}  // namespace

QComboBox* makeCombo(QWidget* parent, const char* name, const QString& label, const QRect& place,
                     const std::vector<std::string>& rows) {
    auto* c = new QComboBox(parent);
    new ChoiceOnly(c);
    c->setGeometry(place);
    // Editable, so that the combo can keep showing the part of the row the
    // page leaves in it; what is typed there means nothing.
    c->setEditable(true);
    c->lineEdit()->setReadOnly(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& r : rows) c->addItem(platform::decode(r));
    c->setCurrentIndex(-1);
    c->setEditText(QString());
    setAccessible(c, label, QString::fromLatin1(name));
    nameComboEditor(c);
    keepStartInSight(c->lineEdit());
    return c;
}

QLineEdit* makeShownText(QWidget* parent, const char* name, const QRect& place, const char* label) {
    QLineEdit* t = makeText(parent, QString::fromLatin1(name), place, QString::fromUtf8(label));
    t->setReadOnly(true);  // shown only, never saved
    t->setFont(boxFont());
    return t;
}

void colourBoxesAndLabels(QWidget* window) {
    for (QLineEdit* e : window->findChildren<QLineEdit*>()) {
        QPalette p = e->palette();
        p.setColor(QPalette::Text, QColor(64, 64, 64));
        e->setPalette(p);
    }
    for (QLabel* l : window->findChildren<QLabel*>()) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 128));
        l->setPalette(p);
    }
}

QString headed(const QString& label, const QString& heading) {
    return label.trimmed() + QStringLiteral(" di \"") + heading + QLatin1Char('"');
}

QString inRow(const QString& label, int row) { return label.trimmed() + QStringLiteral(" riga %1").arg(row); }

QString numbered(const QString& label, int number) { return label.trimmed() + QStringLiteral(" %1").arg(number); }

QString lensName(const QString& boxLabel) { return QStringLiteral("Cerca ") + boxLabel.trimmed(); }

QString listName(const QString& boxLabel) { return QStringLiteral("Elenco ") + boxLabel.trimmed(); }

}  // namespace kit
