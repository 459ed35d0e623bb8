#include "shell/kit/page.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QValidator>
#include <algorithm>
#include <memory>

#include "platform/codec.h"
#include "platform/messages.h"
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

// What the digit filter lets through: an ASCII digit or the point.
bool isFilterDigit(QChar c) { return (c.isDigit() && c.unicode() < 128) || c == QLatin1Char('.'); }

bool onlyBlanks(const QString& t) {
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c == QLatin1Char(' '); });
}

// What a box takes of the user's edits: anything; a mark ("x" or "X", kept as
// "X", and blanks); or, under the digit filter, edits that put in nothing but
// digits and points (an erasure puts nothing).
enum class Takes { Anything, Marks, FilterDigits };

// Every edit of the user's reaches the box's text through here before the
// box shows it, whatever its route: a key, an erasure, a paste by the keys,
// the menu or the middle button, a drop, an input method's commit. What the
// program puts into the box (a load, a pad, a save's display, a comma taken
// as the point) is never judged: the box's modified mark is off while it is
// set.
//
// A box holding only blanks the program put there, not edited since, takes
// the edit as an empty box takes it: the blanks go and what the edit put in
// stays, an erasure leaving the box empty. The focus may come back to such a
// box without a new entry (with its window's activation, after a save's
// question), and a clerk who first erases to be sure it is empty, or pastes,
// means what an empty box would make of it. An edit the box refuses leaves
// the blanks as they were, still the program's; blanks the user typed stay.
//
// A mark stored with another letter, a lower-case "x" too, stays as it is
// until the user changes the box: the capital is put on the user's edits
// only. A text the program put counts as taken, so that the user's edit of
// it is judged: the box undoes an invalid edit only of a text that was taken.
class BoxEdits final : public QValidator {
public:
    BoxEdits(QLineEdit* box, Takes takes) : QValidator(box), box_(box), takes_(takes), before_(box->text()) {
        box->setValidator(this);
        // textEdited comes only from the user, before the textChanged of the
        // same edit; a text set in between (a revert, a capital) is the
        // program's.
        connect(box, &QLineEdit::textEdited, this, [this]() {
            edited_ = true;
            // A user's edit leaves the box modified; one taken over blanks
            // set its text anew, which cleared the mark.
            if (!box_->isModified()) box_->setModified(true);
        });
        connect(box, &QLineEdit::textChanged, this, [this]() {
            // A revert to the text before the edit changes nothing here.
            if (box_->text() != before_) {
                before_ = box_->text();
                blanksPut_ = !edited_ && onlyBlanks(before_);
            }
            edited_ = false;
        });
        connect(box, &QLineEdit::selectionChanged, this, [this]() { selected_ = box_->selectionLength(); });
    }

    State validate(QString& input, int& pos) const override {
        if (!box_->isModified()) return Acceptable;
        if (!blanksPut_) return admits(before_, input) ? Acceptable : Invalid;
        // What the edit put in, with the cursor after it: the blanks are
        // all alike, so what it put in is told by its length, the cursor and
        // the selection it replaced.
        const auto put = input.size() - before_.size() + selected_;
        const auto start = std::clamp<qsizetype>(pos - put, 0, pos);
        QString edit = put > 0 ? input.mid(start, pos - start) : QString();
        if (!admits(QString(), edit)) return Invalid;
        input = edit;
        pos = static_cast<int>(edit.size());
        return Acceptable;
    }

    // Only blanks the program put there, not edited since.
    bool blanksPut() const { return blanksPut_; }
    // What the box shows is the program's (a load, a save shown).
    void takeAsPut() { blanksPut_ = onlyBlanks(box_->text()); }

private:
    bool admits(const QString& taken, const QString& input) const {
        if (takes_ == Takes::Marks) return shell::isMarkText(platform::encode(input));
        if (takes_ == Takes::Anything) return true;
        // The change is judged, not the text around it.
        const qsizetype most = std::min(input.size(), taken.size());
        qsizetype front = 0;
        while (front < most && input[front] == taken[front]) ++front;
        qsizetype back = 0;
        while (back < most - front && input[input.size() - 1 - back] == taken[taken.size() - 1 - back]) ++back;
        for (qsizetype i = front; i < input.size() - back; ++i)
            if (!isFilterDigit(input[i])) return false;
        return true;
    }

    QLineEdit* box_;
    Takes takes_;
    QString before_;          // the text before the edit being judged
    qsizetype selected_ = 0;  // the length of the selection before it
    bool blanksPut_ = false;
    bool edited_ = false;  // the text change under way is the user's
};

// The box's validator, which the page made: the box gives it back as const.
BoxEdits* editsOf(const QLineEdit* box) {
    return const_cast<BoxEdits*>(dynamic_cast<const BoxEdits*>(box->validator()));
}

// A box of a kind whose text may stand as the user left it: a date that
// makes a day (or none), an amount written with what amounts are written
// with. Any other text stays as typed, to be mended, and leaving it beeps.
bool mayStand(shell::BoxKind kind, const std::string& text) {
    if (kind == shell::BoxKind::Date) return shell::isDateOrBlank(text);
    if (kind == shell::BoxKind::Amount) return shell::isAmountText(text);
    return true;
}

void takeMarks(QLineEdit* box) {
    QObject::connect(box, &QLineEdit::inputRejected, box, []() { beep(); });
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& t) {
        if (!t.contains(QLatin1Char('x'))) return;
        const int cursor = box->cursorPosition();
        box->setText(t.toUpper());
        box->setModified(true);
        box->setCursorPosition(cursor);
    });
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
        QLineEdit* e = makeBox(holderFor(place), b.index, place, typing, b.label);
        e->setProperty("boxWidth", b.width);
        e->setFont(font);
        e->setReadOnly(b.readOnly);
        if (b.kind == shell::BoxKind::Mark) {
            new BoxEdits(e, Takes::Marks);
            takeMarks(e);
        } else if (variant_.digitFilter) {
            new BoxEdits(e, Takes::FilterDigits);
            connect(e, &QLineEdit::inputRejected, e, []() { beep(); });
        } else {
            new BoxEdits(e, Takes::Anything);
        }
        // The user's changes since the load, which the pad and the other
        // texts the program puts into the box do not undo.
        connect(e, &QLineEdit::textEdited, this, [this, index = b.index]() { noteEdit(index); });
        e->installEventFilter(this);
        boxes_.emplace(b.index, Box{std::move(b), e});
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
        editsOf(b.edit)->takeAsPut();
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
    e->setProperty("commaTaken", false);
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

bool Page::refusePaste(QLineEdit* box, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) return false;
            break;
        case QEvent::Drop: static_cast<QDropEvent*>(event)->ignore(); break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton) return false;
            break;
        case QEvent::ContextMenu: {
            // The box's own menu, its paste (the entry that names the paste
            // keys) beeping instead.
            QMenu* menu = box->createStandardContextMenu();
            const QString pasteKeys =
                QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
            for (QAction* a : menu->actions()) {
                if (!a->text().endsWith(pasteKeys)) continue;
                a->disconnect();
                connect(a, &QAction::triggered, this, []() { beep(); });
            }
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        default: return false;
    }
    beep();
    return true;
}

namespace {

// Whether every point of `s` separates thousands: three digits after it, up
// to the next point or the end.
bool onlyThousandsPoints(const QString& s) {
    for (qsizetype p = s.indexOf(QLatin1Char('.')); p >= 0; p = s.indexOf(QLatin1Char('.'), p + 1)) {
        const qsizetype next = s.indexOf(QLatin1Char('.'), p + 1);
        if ((next < 0 ? s.size() : next) - p - 1 != 3) return false;
    }
    return true;
}

}  // namespace

bool Page::takeDecimalComma(QLineEdit* box) {
    // Over blanks the program put there, as into an empty box.
    const bool overBlanks = editsOf(box)->blanksPut();
    QString t = overBlanks ? QString() : box->text();
    int cursor = overBlanks ? 0 : box->cursorPosition();
    if (!overBlanks && box->hasSelectedText()) {
        cursor = box->selectionStart();
        t.remove(cursor, static_cast<int>(box->selectedText().size()));
    }
    QString before = t.left(cursor);
    const QString after = t.mid(cursor);
    // A second comma, or a point that is already the decimal one.
    if (box->property("commaTaken").toBool() && t.contains(QLatin1Char('.'))) return false;
    if (after.contains(QLatin1Char('.')) || !onlyThousandsPoints(before)) return false;
    before.remove(QLatin1Char('.'));
    const QString taken = before + QLatin1Char('.') + after;
    const int width = box->property("boxWidth").toInt();
    if (width > 0 && taken.size() > width) return false;
    box->setText(taken);
    box->setModified(true);  // the user's edit, made for them
    noteEdit(box->property("boxIndex").toInt());
    box->setCursorPosition(static_cast<int>(before.size()) + 1);
    box->setProperty("commaTaken", true);
    return true;
}

bool Page::eventFilter(QObject* watched, QEvent* event) {
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (!e) return QDialog::eventFilter(watched, event);
    const int index = e->property("boxIndex").toInt();
    if (variant_.digitFilter && !e->isReadOnly() && refusePaste(e, event)) return true;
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
            // Keys that only erase or move on (Delete, Tab) type no character.
            const bool typesNothing = key == Qt::Key_Delete || key == Qt::Key_Tab || key == Qt::Key_Backtab;
            // Every other character is cancelled, control characters too.
            if (variant_.digitFilter && !typesNothing && !k->text().isEmpty()) {
                const QChar c = k->text().at(0);
                if (c == QLatin1Char(',') && !e->isReadOnly()) {
                    if (!takeDecimalComma(e)) beep();
                    return true;
                }
                if (!isFilterDigit(c)) {
                    beep();
                    return true;
                }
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
