#include "shell/kit/page.h"

#include <QApplication>
#include <algorithm>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include "platform/codec.h"
#include "platform/messages.h"
#include "shell/kit/widgets.h"
#include "store/confirm.h"
#include "store/recordstore.h"
#include "store/state.h"
#include "store/text.h"

namespace kit {
namespace {
std::function<void(QDialog&)>& modalHook() {
    static std::function<void(QDialog&)> h;
    return h;
}

// Focus that moves because another window (a message box, a picker) took or
// gave back the activation is not the user entering or leaving a box.
bool windowSwitch(Qt::FocusReason r) { return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason; }
}  // namespace

void showModal(QDialog& dialog) {
    if (modalHook()) return modalHook()(dialog);
    dialog.exec();
}

void setModalHook(std::function<void(QDialog&)> hook) { modalHook() = std::move(hook); }

Page::Page(QWidget* parent, const QString& name, const QString& caption, QSize size, Variant variant,
           std::vector<BoxSpec> boxes)
    : QDialog(parent), variant_(variant) {
    setObjectName(name);
    fixWindow(this, caption, size.width(), size.height());
    for (BoxSpec& b : boxes) {
        QLineEdit* e = makeBox(this, b.index, b.place, b.width, b.label);
        e->setReadOnly(b.readOnly);
        e->installEventFilter(this);
        boxes_.emplace(b.index, Box{std::move(b), e});
    }
    status_ = new QStatusBar(this);
    status_->setObjectName(QStringLiteral("StatusBar1"));
    status_->setSizeGripEnabled(false);
    status_->setGeometry(0, size.height() - 24, size.width(), 24);
}

QLineEdit* Page::box(int index) const {
    auto it = boxes_.find(index);
    return it == boxes_.end() ? nullptr : it->second.edit;
}

std::vector<int> Page::indices() const {
    std::vector<int> v;
    for (const auto& [i, b] : boxes_) v.push_back(i);
    return v;
}

std::string Page::text(int index) const {
    QLineEdit* e = box(index);
    return e ? platform::encode(e->text()) : std::string();
}

void Page::setText(int index, const std::string& bytes) {
    if (QLineEdit* e = box(index)) e->setText(platform::toDisplay(bytes));
}

void Page::showFields() {
    const auto& t = store::shared().fieldTable;
    for (const auto& [i, b] : boxes_)
        if (b.decl.field > 0) setText(i, t.at(static_cast<size_t>(b.decl.field)));
}

void Page::takeFields() {
    auto& t = store::shared().fieldTable;
    for (const auto& [i, b] : boxes_)
        if (b.decl.field > 0) t.at(static_cast<size_t>(b.decl.field)) = store::pad(store::trim(text(i)), b.decl.width);
}

void Page::enterBox(int index) {
    QLineEdit* e = box(index);
    if (!e) return;
    lastEntered_ = index;
    e->setText(platform::decode(store::trim(text(index))));
    e->setSelection(0, static_cast<int>(e->text().size()));
    if (variant_.entry != BoxEntry::Help) return;
    const QString& help = boxes_.at(index).decl.help;
    if (!help.isEmpty()) store::shared().statusText = platform::encode(help);
    status_->showMessage(platform::decode(store::shared().statusText));
}

bool Page::leaveBox(int index) {
    QLineEdit* e = box(index);
    if (!e || inExit_ || closing_) return true;
    inExit_ = true;
    // A check that reads a table may use the page's channel and record.
    store::SharedState& s = store::shared();
    const int channel = s.currentChannel, record = s.recordNumber;
    const bool ok = checkBox(index);
    s.currentChannel = channel;
    s.recordNumber = record;
    if (!ok) {
        // Back into the box once the focus move (and any message box) is over;
        // leaving the box the focus had reached is then no exit of its own.
        inExit_ = true;
        QTimer::singleShot(0, this, [this, index]() {
            focusBox(index);
            inExit_ = false;
        });
        return false;
    } else if (variant_.padOnExit) {
        const int w = boxes_.at(index).decl.width;
        if (w > 0 && e->text().size() < w) e->setText(e->text().leftJustified(w, QLatin1Char(' ')));
    }
    inExit_ = false;
    return ok;
}

void Page::focusBox(int index) {
    if (QLineEdit* e = box(index)) e->setFocus(Qt::OtherFocusReason);
}

void Page::pageKey(int index, int key) {
    const PageKeys k = variant_.keys;
    if (k == PageKeys::None) return;
    if (key == Qt::Key_Escape) {
        if (k == PageKeys::Escape && index == variant_.noEscapeBox) return;
        escape();
        return;
    }
    if (k == PageKeys::Short || k == PageKeys::Escape) return;
    if (key == Qt::Key_F9) {
        if (k == PageKeys::FullQuickSave) quickSave();
        return;
    }
    // Boxes that take no input are passed over, as they cannot get the focus.
    std::vector<int> all;
    for (const auto& [i, b] : boxes_)
        if (b.edit->isEnabled()) all.push_back(i);
    if (all.empty()) return;
    auto firstIt = std::lower_bound(all.begin(), all.end(), 1);
    const int first = firstIt != all.end() ? *firstIt : all.front();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (k == PageKeys::EscapeUp) return;
        auto it = std::upper_bound(all.begin(), all.end(), index);
        focusBox(it != all.end() ? *it : first);
    } else if (key == Qt::Key_Up) {
        if (index <= first) return;
        auto it = std::lower_bound(all.begin(), all.end(), index);
        if (it != all.begin()) focusBox(*std::prev(it));
    }
}

void Page::runSave() {
    if (!recordRead_) {
        platform::notice("Il record non e' stato letto: i dati non vengono memorizzati");
        return;
    }
    save();
}

void Page::saveWithConfirmation() {
    if (!store::confirmModify()) return;
    runSave();
    afterSave();
}

void Page::quickSave() { runSave(); }

void Page::escape() {
    closing_ = true;
    store::closeAllChannels();
    done(QDialog::Rejected);
    close();
}

int Page::step(int current, int delta, int limit) {
    int n = current + delta;
    if (n > limit) n = limit;
    if (n < 1) n = 1;
    return n;
}

QToolButton* Page::addSaveButton(const QRect& place, bool confirm) {
    QToolButton* b = makePictureButton(this, QStringLiteral("conferma"), QStringLiteral("Memorizza il record modificato"),
                                       QStyle::SP_DialogSaveButton, place);
    connect(b, &QToolButton::clicked, this, [this, confirm]() {
        if (confirm) {
            saveWithConfirmation();
        } else {
            runSave();
        }
    });
    return b;
}

bool Page::eventFilter(QObject* watched, QEvent* event) {
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (!e) return QDialog::eventFilter(watched, event);
    const int index = e->property("boxIndex").toInt();
    switch (event->type()) {
        case QEvent::FocusIn:
            // The window's first focus comes with its activation; coming back
            // from a message box to the same box is no new entry.
            if (!windowSwitch(static_cast<QFocusEvent*>(event)->reason()) || index != lastEntered_) {
                e->event(event);
                enterBox(index);
                return true;
            }
            break;
        case QEvent::FocusOut:
            if (!windowSwitch(static_cast<QFocusEvent*>(event)->reason())) {
                e->event(event);
                leaveBox(index);
                return true;
            }
            break;
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(event);
            const int key = k->key();
            if (key == Qt::Key_Escape || key == Qt::Key_F9 || key == Qt::Key_Return || key == Qt::Key_Enter ||
                key == Qt::Key_Up) {
                pageKey(index, key);
                return true;
            }
            if (variant_.digitFilter && !k->text().isEmpty() && !(k->modifiers() & Qt::ControlModifier)) {
                const QChar c = k->text().at(0);
                if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char('.')) {
                    QApplication::beep();
                    return true;
                }
            }
            break;
        }
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

void Page::keyPressEvent(QKeyEvent* e) {
    // Esc and Enter do only what the page's keys say; never the dialog's own
    // reject or default button.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Page::reject() {
    // Only the window's close control gets here now: it closes like Esci.
    closing_ = true;
    QDialog::reject();
}

}  // namespace kit
