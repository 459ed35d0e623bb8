#include "header/ui/pagetools.h"

#include <QComboBox>
#include <QLineEdit>

#include "platform/codec.h"
#include "shell/chooser.h"
#include "shell/kit/page.h"
#include "shell/kit/picker.h"
#include "shell/kit/widgets.h"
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
    return shell::chooseCuCode(kit::pickerOver(parent));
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
    t->setFont(kit::boxFont());
    return t;
}

}  // namespace header
