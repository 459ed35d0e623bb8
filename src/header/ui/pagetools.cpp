#include "header/ui/pagetools.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTimer>
#include <memory>

#include "shell/chooser.h"
#include "shell/kit/page.h"
#include "shell/kit/picker.h"
#include "shell/kit/widgets.h"
#include "shell/kit/windows.h"
#include "platform/codec.h"
#include "store/state.h"

namespace header {

void pullBoxes(const kit::Page& page, Boxes& tx) {
    for (int i : page.indices())
        if (i >= 0 && i < static_cast<int>(tx.size())) tx[static_cast<size_t>(i)] = page.text(i);
}

void pushBoxes(kit::Page& page, const Boxes& tx) {
    for (int i : page.indices())
        if (i >= 0 && i < static_cast<int>(tx.size())) page.setText(i, tx[static_cast<size_t>(i)]);
}

void pushBoxes(kit::Page& page, const Boxes& tx, std::initializer_list<int> only) {
    for (int i : only)
        if (page.hasBox(i)) page.setText(i, tx.at(static_cast<size_t>(i)));
}

void pickFromList(QWidget* parent) {
    store::SharedState& s = store::shared();
    s.resultFlag = 1;
    s.chosenText.clear();
    kit::showPicker(parent);
}

bool chooseCu(QWidget* parent) {
    return shell::chooseCuCode([parent]() { kit::showPicker(parent); });
}

void replaceModeless(QDialog& page, const std::string& next) {
    QWidget* owner = page.parentWidget();
    page.close();
    std::unique_ptr<QDialog> w = kit::makeWindow(next, owner);
    if (!w) return;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    // From here the window's close deletes it, and so does its owner's end.
    w.release();
}

void replaceModal(QDialog& page, const std::string& next) {
    QWidget* owner = page.parentWidget();
    page.close();
    // The context ends the request with the owner, so it never runs over a
    // window that is gone.
    QObject* context = owner ? static_cast<QObject*>(owner) : static_cast<QObject*>(qApp);
    QTimer::singleShot(0, context, [next, owner]() { kit::openWindow(next, owner); });
}

QFont boxFont() {
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setFamilies({QStringLiteral("Consolas"), QStringLiteral("DejaVu Sans Mono"), f.family()});
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSizeF(11.25);
    return f;
}

void useBoxFont(kit::Page& page) {
    const QFont f = boxFont();
    for (int i : page.indices()) page.box(i)->setFont(f);
}

int boxWidth(int chars) {
    static const int glyph = QFontMetrics(boxFont()).horizontalAdvance(QLatin1Char('W'));
    return chars * glyph + 12;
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
    kit::setAccessible(c, QString::fromUtf8(label), QString::fromLatin1(name));
    return c;
}

QLineEdit* makeShownText(QWidget* parent, const char* name, const QRect& place, const char* label) {
    QLineEdit* t = kit::makeText(parent, QString::fromLatin1(name), place, QString::fromUtf8(label));
    t->setReadOnly(true);  // shown only, never saved
    t->setFont(boxFont());
    return t;
}

}  // namespace header
