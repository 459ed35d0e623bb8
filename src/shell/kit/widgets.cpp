#include "shell/kit/widgets.h"
#include "platform/codec.h"

#include <QComboBox>

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <algorithm>

namespace kit {

QString boxName(int index) { return QStringLiteral("Tx(%1)").arg(index); }

void setAccessible(QWidget* w, const QString& name, const QString& description) {
    w->setAccessibleName(name);
    w->setAccessibleDescription(description);
    w->setObjectName(description);
}

namespace {

// Typing or pasting stops at the box width; text the program sets is not cut,
// and a longer text can still be shortened. textEdited comes only from the
// user and before textChanged, so `current_` still holds the text before the
// edit when it arrives.
class WidthLimit final : public QObject {
public:
    WidthLimit(QLineEdit* box, int width) : QObject(box), width_(width), current_(box->text()) {
        // The box itself, not the signal argument: a revert inside textEdited is
        // followed by the textChanged of the edit it undid.
        connect(box, &QLineEdit::textChanged, this, [this, box]() { current_ = box->text(); });
        connect(box, &QLineEdit::textEdited, this, [this, box](const QString& t) {
            if (t.size() <= width_ || t.size() <= current_.size()) return;
            const QString before = current_;
            const int cursor = std::min(box->cursorPosition() - static_cast<int>(t.size() - before.size()),
                                        static_cast<int>(before.size()));
            box->setText(before);
            box->setCursorPosition(cursor);
        });
    }

private:
    int width_;
    QString current_;
};

}  // namespace

void limitTyping(QLineEdit* box, int width) {
    if (width > 0) new WidthLimit(box, width);
}

QLineEdit* makeBox(QWidget* parent, int index, const QRect& place, int width, const QString& label) {
    auto* b = new QLineEdit(parent);
    limitTyping(b, width);
    b->setGeometry(place);
    b->setProperty("boxIndex", index);
    b->setProperty("boxWidth", width);
    setAccessible(b, label, boxName(index));
    return b;
}

QLineEdit* makeText(QWidget* parent, const QString& name, const QRect& place, const QString& label) {
    auto* t = new QLineEdit(parent);
    t->setGeometry(place);
    setAccessible(t, label, name);
    return t;
}

QLabel* makeLabel(QWidget* parent, const QString& text, const QRect& place) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(place);
    return l;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, const QRect& place) {
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(place);
    b->setAutoDefault(false);
    b->setDefault(false);
    setAccessible(b, caption, name);
    return b;
}

QToolButton* makePictureButton(QWidget* parent, const QString& name, const QString& tooltip, QStyle::StandardPixmap icon,
                               const QRect& place) {
    auto* b = new QToolButton(parent);
    b->setGeometry(place);
    b->setIcon(QApplication::style()->standardIcon(icon));
    b->setIconSize(place.size() * 3 / 4);
    b->setToolTip(tooltip);
    // A click takes the focus, so the box being left pads and checks before
    // the button acts.
    b->setFocusPolicy(Qt::StrongFocus);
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

void fixWindow(QWidget* window, const QString& caption, int width, int height) {
    window->setWindowTitle(caption);
    window->setFixedSize(width, height);
    window->setWindowFlags((window->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowCloseButtonHint) &
                           ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

QComboBox* makeCombo(QWidget* parent, const char* name, const char* label, const QRect& place,
                     const std::vector<std::string>& rows) {
    auto* c = new QComboBox(parent);
    c->setGeometry(place);
    // Editable, so that the combo can keep showing the part of the row the
    // page leaves in it; what is typed there means nothing.
    c->setEditable(true);
    c->lineEdit()->setReadOnly(true);
    for (const std::string& r : rows) c->addItem(platform::decode(r));
    c->setCurrentIndex(-1);
    c->setEditText(QString());
    setAccessible(c, QString::fromUtf8(label), QString::fromLatin1(name));
    return c;
}

QLineEdit* makeShownText(QWidget* parent, const char* name, const QRect& place, const char* label) {
    QLineEdit* t = makeText(parent, QString::fromLatin1(name), place, QString::fromUtf8(label));
    t->setReadOnly(true);  // shown only, never saved
    t->setFont(boxFont());
    return t;
}

}  // namespace kit
