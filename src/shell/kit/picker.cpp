/*
 * Lets the user pick one row of the shared pick list and leaves the outcome in the shared state.
 * The dialog copies the rows when it is built, so the list has to be filled before. Selecting a
 * row stores its number and text, confirming turns these into the chosen index, and cancelling
 * blanks the text and raises the result flag. What the callers get back comes from the shared
 * state and not from the dialog's return value.
 */
#include "shell/kit/picker.h"

#include <QFont>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QListWidget>

#include "platform/codec.h"
#include "platform/messages.h"
#include "shell/chooser.h"
#include "shell/kit/widgets.h"
#include "store/state.h"

namespace kit {
namespace {
// Empty until setPickerHook fills it; the reference lets that function assign to the one static
// instance.
PickerHook& hook() {
    static PickerHook h;
    return h;
}
}  // namespace

scrol::scrol(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("scrol"));
    fixWindow(this, QStringLiteral("Selezione "), 855, 667);
    setFont(windowFont(9));
    QWidget* contents = scrollingContents(this, rect());
    QLabel* title = makeLabel(contents, QStringLiteral("Seleziona un elemento della lista"), QRect(15, 10, 825, 30));
    QFont tf(QStringLiteral("Tahoma"));
    tf.setPointSizeF(11.25);
    tf.setBold(true);
    title->setFont(tf);

    list_ = new QListWidget(contents);
    list_->setGeometry(15, 45, 825, 452);
    setAccessible(list_, QStringLiteral("Seleziona un elemento della lista"), QStringLiteral("List1"));
    list_->installEventFilter(this);
    // Fixed pitch, so the columns callers build with blanks line up.
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setFamilies({QStringLiteral("Courier"), QStringLiteral("Courier New"), mono.family()});
    mono.setStyleHint(QFont::TypeWriter);
    mono.setPointSize(12);
    list_->setFont(mono);

    makeLabel(contents, QStringLiteral("Elemento selezionato"), QRect(15, 505, 400, 24));
    text1_ =
        makeText(contents, QStringLiteral("Text1"), QRect(15, 530, 825, 28), QStringLiteral("Elemento selezionato"));
    text1_->setFont(mono);

    auto* ok = makePictureButton(contents, QStringLiteral("Command3"), QString::fromUtf8("Conferma e torna al menù"),
                                 QStyle::SP_DialogApplyButton, QRect(15, 570, 60, 60));
    auto* no = makePictureButton(contents, QStringLiteral("Command1"), QStringLiteral("Annulla"),
                                 QStyle::SP_DialogCancelButton, QRect(780, 570, 60, 60));
    // The stops are looked up by object name, so all four controls must exist by now.
    chainTabs(this, {"List1", "Text1", "Command3", "Command1"});
    connect(ok, &QToolButton::clicked, this, &scrol::confirm);
    connect(no, &QToolButton::clicked, this, &scrol::cancel);

    store::SharedState& s = store::shared();
    s.chosenText.clear();
    // The shared list counts from 1 and the widget from 0: a pick count of 3 adds entries 1 to 3
    // as rows 0 to 2.
    const int n = std::clamp(s.pickCount, 0, store::kPickRows);
    for (int i = 1; i <= n; ++i) list_->addItem(platform::toDisplay(s.pickList[static_cast<size_t>(i)]));
    // A row counts as chosen only when it is selected: the list makes its
    // first row current when it gets the focus, and that is no choice.
    connect(list_, &QListWidget::itemSelectionChanged, this, [this]() {
        const QList<QListWidgetItem*> sel = list_->selectedItems();
        if (sel.isEmpty()) return;
        const int row = list_->row(sel.first());
        // The count is read again, as the shared state can change while the window is open. A
        // click on the third row gives row 2, so entry 3 is taken.
        const int n = std::clamp(store::shared().pickCount, 0, store::kPickRows);
        if (row < 0 || row >= n) return;
        selectedRow_ = row + 1;
        store::shared().chosenText = store::shared().pickList[static_cast<size_t>(row + 1)];
        text1_->setText(platform::toDisplay(store::shared().chosenText));
    });
}

bool scrol::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter on a row chooses it.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && list_->currentItem()) {
            // Selecting runs the selection handler at once, so the row number and text are set
            // before confirm() checks them.
            select(list_->currentRow() + 1);
            confirm();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void scrol::select(int row) {
    // A row outside the list has no item and changes nothing.
    if (QListWidgetItem* item = list_->item(row - 1)) list_->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
}

void scrol::confirm() {
    store::SharedState& s = store::shared();
    // A refused confirm leaves the flag at 0 with the dialog still open; a later cancel sets it
    // back to 1.
    s.resultFlag = 0;
    if (selectedRow_ == 0 || s.chosenText.empty()) {
        platform::critical("Scegli un elemento oppure clicca Annulla", "Selezione");
        return;
    }
    s.chosenIndex = selectedRow_;
    accept();
}

void scrol::cancel() {
    store::SharedState& s = store::shared();
    s.resultFlag = 1;
    s.chosenText = std::string(s.chosenText.size(), ' ');
    list_->clear();
    // The base call is qualified because a plain reject() would come back here without end.
    QDialog::reject();
}

void scrol::reject() { cancel(); }

store::Picked pickFromList(QWidget* parent) {
    store::SharedState& s = store::shared();
    // Starts out as a cancel, so a hook that sets nothing counts as one.
    s.resultFlag = 1;
    s.chosenText.clear();
    if (hook()) {
        hook()();
    } else {
        scrol picker(parent);
        picker.exec();
    }
    return store::pickOutcome();
}

store::Picked pickCu(QWidget* parent) {
    shell::listArchiveSets();
    return pickFromList(parent);
}

bool chooseCu(QWidget* parent) { return shell::chooseCuCode(pickCu(parent)); }

void setPickerHook(PickerHook h) { hook() = std::move(h); }

}  // namespace kit
