#include "shell/kit/page.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <memory>

#include "platform/codec.h"
#include "platform/messages.h"
#include "shell/kit/boxinput.h"
#include "shell/kit/widgets.h"
#include "shell/kit/windows.h"
#include "store/confirm.h"
#include "store/recordstore.h"
#include "store/state.h"
#include "store/text.h"

namespace kit {
namespace {
constexpr int kStatusHeight = 24;

// Focus that moves because another window (a message box, a picker) took or
// gave back the activation is not the user entering or leaving a box.
bool windowSwitch(Qt::FocusReason r) { return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason; }

shell::BoxRow rowOf(const BoxSpec& b) { return {b.index, b.field, b.width, b.save}; }

// A box of a kind whose text may stand as the user left it: a date that
// makes a day (or none), an amount written with what amounts are written
// with. Any other text stays as typed, to be mended, and leaving it beeps.
bool mayStand(shell::BoxKind kind, const std::string& text) {
    if (kind == shell::BoxKind::Date) return shell::isDateOrBlank(text);
    if (kind == shell::BoxKind::Amount) return shell::isAmountText(text);
    return true;
}

}  // namespace

shell::BoxRows boxRows(std::span<const BoxSpec> boxes) {
    shell::BoxRows rows;
    rows.reserve(boxes.size());
    for (const BoxSpec& b : boxes) rows.push_back(rowOf(b));
    return rows;
}

store::FieldTable& Page::pageTable() { return store::shared().fieldTable; }

shell::PageTables Page::tables() {
    store::SharedState& s = store::shared();
    return {s.fieldTable, s.secondFieldTable, pageTable(), entryWidths()};
}

shell::BoxRows Page::boxRows() const {
    shell::BoxRows rows;
    rows.reserve(boxes_.size());
    for (const auto& [i, b] : boxes_) rows.push_back(rowOf(b.decl));
    return rows;
}

void replacePage(QDialog& page, const std::string& next, Chain how) {
    QWidget* owner = page.parentWidget();
    page.close();
    if (next.empty()) return;
    if (how == Chain::Modeless) {
        std::unique_ptr<QDialog> w = makeWindow(next, owner);
        if (!w) return;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        // From here the window's close deletes it, and so does its owner's end.
        w.release();
        return;
    }
    // The context ends the request with the owner, so it never runs over a
    // window that is gone.
    QObject* context = owner ? static_cast<QObject*>(owner) : static_cast<QObject*>(qApp);
    QTimer::singleShot(0, context, [next, owner]() { openWindow(next, owner); });
}

Page::Page(QWidget* parent, const QString& name, const QString& caption, QSize size, Variant variant,
           std::vector<BoxSpec> boxes, int fixedHeader)
    : QDialog(parent), variant_(variant), header_(std::max(0, fixedHeader)) {
    setObjectName(name);
    fixWindow(this, caption, size.width(), size.height());
    // The places of the labels are made for the program's font, in 9 points
    // where the page sets no other size: the desktop's font changes none.
    setFont(windowFont(9));
    // Between the header row and the status bar.
    contents_ = scrollingContents(this, QRect(0, header_, size.width(), size.height() - header_ - kStatusHeight));
    const QFont font = boxFont();
    for (BoxSpec& b : boxes) {
        // A date may be typed with its separators; it is kept as eight digits.
        const int typing =
            b.kind == shell::BoxKind::Date && b.width > 0 ? std::max(b.width, shell::kDateTyping) : b.width;
        QRect place = b.place;
        QLineEdit* e = makeBox(holderFor(place), b.index, place, b.width, b.name.isEmpty() ? b.label : b.name);
        e->setFont(font);
        e->setReadOnly(b.readOnly);
        const BoxTakes takes = b.kind == shell::BoxKind::Mark ? BoxTakes::Marks
                               : variant_.digitFilter         ? BoxTakes::Digits
                                                              : BoxTakes::Text;
        auto* input = new BoxInput(e, takes, typing);
        // The user's changes since the load, which the pad and the other
        // texts the program puts into the box do not undo.
        connect(input, &BoxInput::edited, this, [this, index = b.index]() { noteEdit(index); });
        // After the input's, so that the page's keys and the box's entry and
        // exit come first.
        e->installEventFilter(this);
        boxes_.emplace(b.index, Box{std::move(b), e, input});
    }
    // The labels the box table places, once every box stands.
    for (const auto& [i, b] : boxes_) {
        if (b.decl.caption.isNull()) continue;
        QRect place = b.decl.caption;
        makeLabel(holderFor(place), b.decl.label, place)->setBuddy(b.edit);
    }
    status_ = new QStatusBar(this);
    status_->setObjectName(QStringLiteral("StatusBar1"));
    status_->setSizeGripEnabled(false);
    status_->setGeometry(0, size.height() - kStatusHeight, size.width(), kStatusHeight);
}

QWidget* Page::holderFor(QRect& place) {
    if (place.bottom() < header_) return this;
    place.translate(0, -header_);
    return contents_;
}

void Page::hideStatusBar() {
    status_->hide();
    auto* area = findChild<QScrollArea*>(QStringLiteral("scrollArea"), Qt::FindDirectChildrenOnly);
    area->resize(area->width(), height() - header_);
    contents_->setFixedSize(area->size());
}

QLineEdit* Page::box(int index) const {
    auto it = boxes_.find(index);
    return it == boxes_.end() ? nullptr : it->second.edit;
}

const QString& Page::boxLabel(int index) const { return boxes_.at(index).decl.label; }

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
    QLineEdit* e = box(index);
    if (!e) return;
    e->setText(platform::toDisplay(bytes));
    // The same text again changes nothing but the cursor, which goes to the
    // end: a box not being typed in shows its beginning, as after any text
    // the program puts there (a save shows the boxes again).
    if (!e->hasFocus()) e->setCursorPosition(0);
}

// The boxes' texts by index, as the logic keeps them.
std::vector<std::string> Page::texts() const {
    std::vector<std::string> tx(boxes_.empty() ? 0 : static_cast<size_t>(boxes_.rbegin()->first) + 1);
    for (const auto& [i, b] : boxes_)
        if (i >= 0) tx[static_cast<size_t>(i)] = text(i);
    return tx;
}

void Page::showFields() {
    const shell::BoxRows rows = boxRows();
    std::vector<std::string> tx = texts();
    shell::showBoxes(rows, tables(), tx);
    for (const shell::BoxRow& r : rows)
        if (r.field.slot > 0) setText(r.index, tx[static_cast<size_t>(r.index)]);
    forgetEdits();
}

void Page::forgetEdits() {
    for (auto& [i, b] : boxes_) {
        b.edited = b.unformed = false;
        b.edit->setModified(false);
        b.input->takeAsPut();
    }
}

void Page::noteEdit(int index) {
    Box& b = boxes_.at(index);
    b.edited = b.unformed = true;
}

bool Page::typedSinceFormed(int index) const {
    const Box& b = boxes_.at(index);
    return b.unformed || b.edit->isModified();
}

void Page::showSaved() {
    const shell::BoxRows rows = boxRows();
    std::vector<std::string> tx = texts();
    shell::showSaved(rows, tx, entryWidths());
    // The box the focus goes back to, also while a question is the active
    // window and no box has the focus, shows it as entering it would: what
    // is typed next goes in at its cursor, which stays where it was (at the
    // end of a text now shorter), nothing selected. Every other box shows it
    // as a loaded record does.
    const QWidget* back = focusWidget();
    for (const shell::BoxRow& r : rows) {
        if (r.field.slot <= 0 || r.save == shell::SaveRule::Shown) continue;
        QLineEdit* e = box(r.index);
        const std::string& saved = tx[static_cast<size_t>(r.index)];
        if (e != back) {
            if (saved != text(r.index)) setText(r.index, saved);
            continue;
        }
        const int cursor = e->cursorPosition();
        const std::string shown = store::trim(saved);
        if (shown != text(r.index)) setText(r.index, shown);
        e->setCursorPosition(std::min(cursor, static_cast<int>(e->text().size())));
    }
    forgetEdits();
}

bool Page::typedSinceShown(int index) const {
    // The kit's own mark and the box's: a text the program puts into a box
    // (a pad, a choice from a list) clears the box's but not the kit's.
    auto it = boxes_.find(index);
    return it != boxes_.end() && (it->second.edited || it->second.edit->isModified());
}

void Page::takeFields() { shell::saveBoxes(boxRows(), texts(), tables()); }

void Page::enterBox(int index) {
    QLineEdit* e = box(index);
    if (!e) return;
    lastEntered_ = index;
    e->setText(platform::decode(store::trim(text(index))));
    // All of it selected, the cursor at its start: a text wider than the box
    // shows its beginning.
    e->setSelection(static_cast<int>(e->text().size()), -static_cast<int>(e->text().size()));
    boxes_.at(index).input->entered();
    if (variant_.entry != BoxEntry::Help) {
        boxEntered(index);
        return;
    }
    const QString& help = boxes_.at(index).decl.help;
    if (!help.isEmpty()) store::shared().statusText = platform::encode(help);
    status_->showMessage(platform::decode(store::shared().statusText));
    boxEntered(index);
}

bool Page::leaveBox(int index) {
    QLineEdit* e = box(index);
    if (!e || inExit_ || closing_) return true;
    inExit_ = true;
    const bool typed = typedSinceFormed(index);
    storeTypedForm(index);
    if (typed && !e->isReadOnly() && !mayStand(boxes_.at(index).decl.kind, text(index))) beep();
    // A check that reads a table may use the page's channel and record.
    const bool ok = [&] {
        const store::KeepPlace place;
        return checkBox(index);
    }();
    // The pad follows the checks whatever they found.
    if (variant_.padOnExit) {
        const int w = boxes_.at(index).decl.width;
        if (w > 0 && e->text().size() < w) e->setText(e->text().leftJustified(w, QLatin1Char(' ')));
    }
    // A box left shows the beginning of its text, also of one wider than it.
    e->setCursorPosition(0);
    if (!ok) {
        // Back into the box once the focus move (and any message box) is over;
        // leaving the box the focus had reached is then no exit of its own.
        QTimer::singleShot(0, this, [this, index]() {
            focusBox(index);
            inExit_ = false;
        });
        return false;
    }
    inExit_ = false;
    return true;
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
        const bool wraps = it == all.end() || (variant_.enterWrapsFrom > 0 && index >= variant_.enterWrapsFrom);
        focusBox(wraps ? first : *it);
    } else if (key == Qt::Key_Up) {
        if (index <= first) return;
        auto it = std::lower_bound(all.begin(), all.end(), index);
        if (it != all.begin()) focusBox(*std::prev(it));
    }
}

std::string notADay(const QString& label, const std::string& text) {
    return platform::encode(label) + ": \"" + store::trim(text) + "\" non e' un giorno del calendario";
}

bool Page::refusedDate() const {
    for (const auto& [i, b] : boxes_) {
        if (b.decl.kind != shell::BoxKind::Date || b.edit->isReadOnly() || !typedSinceShown(i)) continue;
        // What the save would store: a text with separators as its digits.
        if (shell::isDateOrBlank(shell::storedForm(shell::BoxKind::Date, text(i)))) continue;
        platform::notice(notADay(b.decl.label, text(i)));
        return true;
    }
    return false;
}

bool Page::saveRefused() const {
    if (!recordRead_) {
        platform::notice(kRecordNotRead);
        return true;
    }
    return refusedDate();
}

void Page::storeTypedForm(int index) {
    Box& b = boxes_.at(index);
    // Only what the user typed: a box left as it was loaded keeps its bytes,
    // whatever form a sibling program gave them.
    if (b.decl.kind == shell::BoxKind::Text || b.edit->isReadOnly() || !typedSinceFormed(index)) return;
    const std::string typed = text(index);
    const std::string stored = shell::storedForm(b.decl.kind, typed);
    if (stored != typed) setText(index, stored);
    b.unformed = false;
}

void Page::storeTypedForms() {
    for (const auto& [i, b] : boxes_) storeTypedForm(i);
}

void Page::runSave() {
    if (saveRefused()) return;
    storeTypedForms();
    save();
}

void Page::saveWithConfirmation() {
    // As runSave, with the question between the typed forms and the save: a
    // refused save changes no box, and the question shows what is stored.
    if (saveRefused()) return;
    storeTypedForms();
    if (!store::confirmModify()) return;
    save();
    if (variant_.focusRecosAfterSave)
        if (QToolButton* recos = findChild<QToolButton*>(QStringLiteral("recos"))) recos->setFocus();
}

void Page::quickSave() { runSave(); }

void Page::escape() {
    closing_ = true;
    store::closeAllChannels();
    done(QDialog::Rejected);
    close();
}

void Page::setVisible(bool visible) {
    if (visible && refused_) {
        // Never shown: the page ends at once, as with no set chosen.
        QTimer::singleShot(0, this, [this]() { done(QDialog::Rejected); });
        return;
    }
    QDialog::setVisible(visible);
}

QToolButton* Page::addChainButton(const char* name, const QString& tooltip, QStyle::StandardPixmap icon,
                                  const QRect& place, const char* next, Chain how) {
    QRect at = place;
    QToolButton* b = makePictureButton(holderFor(at), QString::fromLatin1(name), tooltip, icon, at);
    const std::string target = next ? next : "";
    connect(b, &QToolButton::clicked, this, [this, target, how]() { replacePage(*this, target, how); });
    return b;
}

QToolButton* Page::addSaveButton(const QRect& place, bool confirm) {
    QRect at = place;
    QToolButton* b =
        makePictureButton(holderFor(at), QStringLiteral("conferma"), QStringLiteral("Memorizza il record modificato"),
                          QStyle::SP_DialogSaveButton, at);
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
            break;
        }
        default: break;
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
