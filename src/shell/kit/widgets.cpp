#include "shell/kit/widgets.h"

#include <QApplication>
#include <QValidator>

namespace kit {

QString boxName(int index) { return QStringLiteral("Tx(%1)").arg(index); }

void setAccessible(QWidget* w, const QString& name, const QString& description) {
    w->setAccessibleName(name);
    w->setAccessibleDescription(description);
    w->setObjectName(description);
}

namespace {

// Typing or pasting stops at the box width; text the program sets is not cut,
// and a longer text can still be shortened.
class WidthLimit final : public QValidator {
public:
    WidthLimit(QLineEdit* box, int width) : QValidator(box), box_(box), width_(width) {}
    State validate(QString& input, int&) const override {
        if (input.size() > width_ && input.size() > box_->text().size()) return Invalid;
        return Acceptable;
    }

private:
    QLineEdit* box_;
    int width_;
};

}  // namespace

QLineEdit* makeBox(QWidget* parent, int index, const QRect& place, int width, const QString& label) {
    auto* b = new QLineEdit(parent);
    if (width > 0) b->setValidator(new WidthLimit(b, width));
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
    setAccessible(b, tooltip, name);
    return b;
}

void fixWindow(QWidget* window, const QString& caption, int width, int height) {
    window->setWindowTitle(caption);
    window->setFixedSize(width, height);
    window->setWindowFlags((window->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowCloseButtonHint) &
                           ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

}  // namespace kit
