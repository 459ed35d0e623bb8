#include "shell/kit/boxinput.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QValidator>
#include <algorithm>
#include <functional>
#include <optional>

#include "platform/codec.h"
#include "shell/kit/hooks.h"
#include "shell/pagemodel.h"

namespace kit {
namespace {

constexpr QChar kBlank = u' ';
constexpr QChar kNoBreak = u'\u00A0';

bool onlyBlanks(const QString& t) {
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c == kBlank; });
}

// What the digit filter lets through: an ASCII digit or the point.
bool isFilterDigit(QChar c) { return (c.isDigit() && c.unicode() < 128) || c == u'.'; }

bool isControl(QChar c) { return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F); }

bool isLineEnd(QChar c) { return c == u'\r' || c == u'\n'; }

// What an edit that turned `before` into `after` brought: the characters of
// `after` between what the two texts share at either end.
QStringView brought(const QString& before, const QString& after) {
    const qsizetype most = std::min(after.size(), before.size());
    qsizetype front = 0;
    while (front < most && after[front] == before[front]) ++front;
    qsizetype back = 0;
    while (back < most - front && after[after.size() - 1 - back] == before[before.size() - 1 - back]) ++back;
    return QStringView(after).mid(front, after.size() - back - front);
}

enum class Refusal { None, Width, Rule };

// Whether a box of `takes` and `width` takes an edit that turns `before`
// into `after`, and if not, why.
Refusal judge(BoxTakes takes, int width, const QString& before, const QString& after) {
    const QStringView in = brought(before, after);
    for (const QChar c : in)
        if (isControl(c) || !platform::isWindows1252(c)) return Refusal::Rule;
    if (takes == BoxTakes::Marks && !shell::isMarkText(platform::encode(after))) return Refusal::Rule;
    if (takes == BoxTakes::Digits && !std::all_of(in.begin(), in.end(), isFilterDigit)) return Refusal::Rule;
    if (width > 0 && after.size() > width && after.size() > before.size()) return Refusal::Width;
    return Refusal::None;
}

// A text pasted, dropped or given by the bus, as the box takes it: line ends
// and tabs dropped at either end, and blanks there too (a non-breaking one
// as well) where it stands for the whole box; within it each line end (CR
// LF, CR or LF) and each tab one blank, a non-breaking blank a blank.
QString cleaned(const QString& t, bool whole) {
    const auto dropped = [whole](QChar c) {
        return isLineEnd(c) || c == u'\t' || (whole && (c == kBlank || c == kNoBreak));
    };
    qsizetype from = 0, to = t.size();
    while (from < to && dropped(t[from])) ++from;
    while (to > from && dropped(t[to - 1])) --to;
    QString out;
    out.reserve(to - from);
    for (qsizetype i = from; i < to; ++i) {
        const QChar c = t[i];
        if (c == u'\r' && i + 1 < to && t[i + 1] == u'\n') continue;  // one line end with its LF
        out += isLineEnd(c) || c == u'\t' || c == kNoBreak ? kBlank : c;
    }
    return out;
}

// Whether every point of `s` separates thousands: three digits after it, up
// to the next point or the end.
bool onlyThousandsPoints(const QString& s) {
    for (qsizetype p = s.indexOf(u'.'); p >= 0; p = s.indexOf(u'.', p + 1)) {
        const qsizetype next = s.indexOf(u'.', p + 1);
        if ((next < 0 ? s.size() : next) - p - 1 != 3) return false;
    }
    return true;
}

// A comma typed between `before` and `after` (the selection gone) under the
// digit filter is the decimal point, the thousands points before it
// dropped: what `before` becomes. None where it cannot be one: a second
// comma of the entry, a point after it, a point before it that separates no
// thousands, or a text too wide for the box.
std::optional<QString> commaAsPoint(const QString& before, const QString& after, bool again, int width) {
    if (again && before.contains(u'.')) return std::nullopt;
    if (after.contains(u'.') || !onlyThousandsPoints(before)) return std::nullopt;
    QString taken = before;
    taken.remove(u'.');
    taken += u'.';
    if (width > 0 && taken.size() + after.size() > width) return std::nullopt;
    return taken;
}

// The keys the line edit takes as commands before any text they have.
// clang-format off
constexpr QKeySequence::StandardKey kCommands[] = {
    QKeySequence::Undo, QKeySequence::Redo, QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Paste,
    QKeySequence::Cut, QKeySequence::DeleteEndOfLine, QKeySequence::MoveToStartOfLine,
    QKeySequence::MoveToStartOfBlock, QKeySequence::MoveToEndOfLine, QKeySequence::MoveToEndOfBlock,
    QKeySequence::SelectStartOfLine, QKeySequence::SelectStartOfBlock, QKeySequence::SelectEndOfLine,
    QKeySequence::SelectEndOfBlock, QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar,
    QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, QKeySequence::MoveToNextWord,
    QKeySequence::MoveToPreviousWord, QKeySequence::SelectNextWord, QKeySequence::SelectPreviousWord,
    QKeySequence::Delete, QKeySequence::DeleteEndOfWord, QKeySequence::DeleteStartOfWord,
    QKeySequence::DeleteCompleteLine};
// Those of them that only erase.
constexpr QKeySequence::StandardKey kErasures[] = {
    QKeySequence::Cut, QKeySequence::DeleteEndOfLine, QKeySequence::Delete, QKeySequence::DeleteEndOfWord,
    QKeySequence::DeleteStartOfWord, QKeySequence::DeleteCompleteLine};
// clang-format on

// The text a key types, as the line edit would take it: none for a key it
// takes as a command (or none at all).
QString typedText(const QKeyEvent* k) {
    const QString t = k->text();
    if (t.isEmpty() || k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Direction_L ||
        k->key() == Qt::Key_Direction_R)
        return QString();
    for (const QKeySequence::StandardKey command : kCommands)
        if (k->matches(command)) return QString();
    const QChar c = t.at(0);
    if (c.category() == QChar::Other_Format) return t;
    // Control with or without Shift types nothing; AltGr (Control and Alt) does.
    const Qt::KeyboardModifiers m = k->modifiers();
    if (m == Qt::ControlModifier || m == (Qt::ShiftModifier | Qt::ControlModifier)) return QString();
    if (c.isPrint() || c.category() == QChar::Other_PrivateUse ||
        (c.isHighSurrogate() && t.size() > 1 && t.at(1).isLowSurrogate()))
        return t;
    return QString();
}

// A key that only erases.
bool erases(const QKeyEvent* k) {
    return k->key() == Qt::Key_Backspace ||
           std::any_of(std::begin(kErasures), std::end(kErasures), [k](auto e) { return k->matches(e); });
}

QString marked(QString t) { return t.replace(u'x', u'X'); }

// The box as assistive technology meets it: its text, its selection and
// its cursor as the line edit shows them, and every edit of its editable
// text (an insertion, a deletion, a replacement, the whole text) made
// through the box's input, as the clerk's.
class BoxAccessible final : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    BoxAccessible(QLineEdit* box, BoxInput* input)
        : QAccessibleWidget(box, QAccessible::EditableText), box_(box), input_(input) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? box_->text() : QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value) return QAccessibleWidget::setText(t, text);
        input_->replaceText(0, static_cast<int>(box_->text().size()), text);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = box_->isReadOnly();
        s.editable = !box_->isReadOnly();
        s.selectableText = true;
        return s;
    }

    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !box_->hasSelectedText()) return;
        *start = box_->selectionStart();
        *end = box_->selectionEnd();
    }
    int selectionCount() const override { return box_->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) box_->deselect();
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0) box_->setSelection(start, end - start);
    }
    int cursorPosition() const override { return box_->cursorPosition(); }
    void setCursorPosition(int position) override { box_->setCursorPosition(position); }
    QString text(int start, int end) const override {
        return start < end ? box_->text().mid(start, end - start) : QString();
    }
    int characterCount() const override { return static_cast<int>(box_->text().size()); }
    QRect characterRect(int offset) const override {
        const QString t = box_->text();
        if (offset < 0 || offset >= t.size()) return QRect();
        // From the cursor the line edit shows: its text scrolls.
        const QRect cursor = box_->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QFontMetrics fm(box_->font());
        const int x = cursor.center().x() + fm.horizontalAdvance(t.left(offset)) -
                      fm.horizontalAdvance(t.left(box_->cursorPosition()));
        const QRect r(x, cursor.top(), fm.horizontalAdvance(t.at(offset)), cursor.height());
        return QRect(box_->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override { return box_->cursorPositionAt(box_->mapFromGlobal(point)); }
    void scrollToSubstring(int start, int end) override {
        box_->setCursorPosition(end);
        box_->setCursorPosition(start);
    }
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return QString();
    }

    void deleteText(int start, int end) override { input_->deleteText(start, end); }
    void insertText(int offset, const QString& text) override { input_->insertText(offset, text); }
    void replaceText(int start, int end, const QString& text) override { input_->replaceText(start, end, text); }

private:
    QLineEdit* box_;
    BoxInput* input_;
};

QAccessibleInterface* interfaceOf(const QString&, QObject* object) {
    auto* box = qobject_cast<QLineEdit*>(object);
    auto* input = box ? box->findChild<BoxInput*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    return input ? new BoxAccessible(box, input) : nullptr;
}

}  // namespace

// The box's validator: it says whether the box takes what an edit of the
// clerk's leaves, and never changes it.
class BoxInput::Judge final : public QValidator {
public:
    explicit Judge(BoxInput* input) : QValidator(input), input_(input) {}
    State validate(QString& text, int&) const override {
        BoxInput& in = *input_;
        in.refusalBeeps_ = false;
        // A text the program sets empties the undo of the box first; undo
        // and redo bring back what the box took.
        if (in.replaying_ || text == in.before_ || !in.box_->isUndoAvailable()) return Acceptable;
        const Refusal r = judge(in.takes_, in.width_, in.before_, text);
        in.refusalBeeps_ = r == Refusal::Rule;
        return r == Refusal::None ? Acceptable : Invalid;
    }

private:
    BoxInput* input_;
};

BoxInput::BoxInput(QLineEdit* box, BoxTakes takes, int width)
    : QObject(box), box_(box), takes_(takes), width_(width), before_(box->text()), blanksPut_(onlyBlanks(before_)) {
    box->setValidator(new Judge(this));
    connect(box, &QLineEdit::inputRejected, this, [this]() {
        rejected_ = true;
        if (refusalBeeps_) beep();
        refusalBeeps_ = false;
    });
    // textEdited comes only from the clerk's edits, before the textChanged of
    // the same edit; a text set otherwise is the program's.
    connect(box, &QLineEdit::textEdited, this, [this]() { userEdit_ = true; });
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) {
        const bool user = userEdit_;
        userEdit_ = false;
        before_ = text;
        blanksPut_ = !user && onlyBlanks(text);
        if (user) emit edited();
    });
    box->installEventFilter(this);
    // Installed once, before any window is shown. A box named before it got
    // its input was met by Qt's own interface, which sets the whole text by
    // itself: this input's takes its place.
    [[maybe_unused]] static const bool interfaces = (QAccessible::installFactory(interfaceOf), true);
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(box))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void BoxInput::takeAsPut() { blanksPut_ = onlyBlanks(box_->text()); }

void BoxInput::entered() { commaTaken_ = false; }

bool BoxInput::eventFilter(QObject* watched, QEvent* event) {
    if (watched != box_) return false;
    switch (event->type()) {
        case QEvent::KeyPress: return keyPressed(static_cast<QKeyEvent*>(event));
        case QEvent::InputMethod: return committed(static_cast<QInputMethodEvent*>(event));
        case QEvent::Drop: return dropped(static_cast<QDropEvent*>(event));
        case QEvent::MouseButtonRelease: return middleReleased(static_cast<QMouseEvent*>(event));
        case QEvent::ContextMenu: return menuAsked(static_cast<QContextMenuEvent*>(event));
        default: return false;
    }
}

bool BoxInput::keyPressed(QKeyEvent* k) {
    const bool readOnly = box_->isReadOnly();
    if (takes_ == BoxTakes::Digits) {
        // Only digits and the point are typed: every other character beeps,
        // Backspace and the other control characters too, and so do the keys
        // of paste, undo and redo. Keys that only erase or move on (Delete,
        // Tab) type no character.
        if (!readOnly &&
            (k->matches(QKeySequence::Paste) || k->matches(QKeySequence::Undo) || k->matches(QKeySequence::Redo))) {
            beep();
            return true;
        }
        const int key = k->key();
        const bool typesNothing = key == Qt::Key_Delete || key == Qt::Key_Tab || key == Qt::Key_Backtab;
        if (!typesNothing && !k->text().isEmpty()) {
            const QChar c = k->text().at(0);
            if (c == u',' && !readOnly) {
                if (!takeComma()) beep();
                return true;
            }
            if (!isFilterDigit(c)) {
                beep();
                return true;
            }
        }
    }
    if (readOnly) return false;
    if (k->matches(QKeySequence::Undo) || k->matches(QKeySequence::Redo)) {
        replay(k->matches(QKeySequence::Undo));
        return true;
    }
    if (k->matches(QKeySequence::Paste)) {
        // Ctrl+Shift+Insert pastes the selection, where the system keeps one.
        const bool selection = k->key() == Qt::Key_Insert &&
                               k->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                               QApplication::clipboard()->supportsSelection();
        paste(selection ? QClipboard::Selection : QClipboard::Clipboard);
        return true;
    }
    if (erases(k)) {
        if (!blanksPut_) return false;
        if (k->matches(QKeySequence::Cut)) {
            if (!box_->hasSelectedText()) return false;
            box_->copy();
        }
        eraseBlanks();
        return true;
    }
    const QString typed = typedText(k);
    if (typed.isEmpty()) return false;
    put(typed, Came::Typed);
    return true;
}

bool BoxInput::committed(QInputMethodEvent* e) {
    if (box_->isReadOnly()) return false;
    // A preedit alone, or a composition cancelled, is no edit.
    if (e->commitString().isEmpty() && e->replacementLength() <= 0) return false;
    // Under the digit filter a comma is the decimal point, as a typed one.
    if (takes_ == BoxTakes::Digits && e->commitString() == QStringLiteral(",") && e->replacementLength() <= 0) {
        if (!takeComma()) beep();
        return true;
    }
    const QString commit = takes_ == BoxTakes::Marks ? marked(e->commitString()) : e->commitString();
    const bool overBlanks = blanksPut_;
    if (!overBlanks && commit == e->commitString()) return false;
    QInputMethodEvent again(e->preeditString(), e->attributes());
    if (overBlanks && commit.isEmpty()) {
        eraseBlanks();
        box_->event(&again);
        return true;
    }
    // Over the blanks what it replaced is gone.
    if (overBlanks) {
        again.setCommitString(commit);
    } else {
        again.setCommitString(commit, e->replacementStart(), e->replacementLength());
    }
    const Shown was = shown();
    if (overBlanks) empty();
    rejected_ = false;
    box_->event(&again);
    if (rejected_ && overBlanks) restore(was);
    return true;
}

bool BoxInput::dropped(QDropEvent* e) {
    if (box_->isReadOnly()) return false;
    // A drop the box refuses takes nothing from where it was dragged: a move
    // would otherwise remove the text there.
    const auto refuse = [e] {
        e->setDropAction(Qt::IgnoreAction);
        e->ignore();
    };
    if (takes_ == BoxTakes::Digits) {
        refuse();
        beep();
        return true;
    }
    const QString t = e->mimeData()->text();
    // A drag within the box moves its own text.
    if (t.isNull() || e->source() == box_) return false;
    if (!blanksPut_) box_->setCursorPosition(box_->cursorPositionAt(e->position().toPoint()));
    if (put(t, Came::Pasted)) {
        e->acceptProposedAction();
    } else {
        refuse();
    }
    // The drop's cursor goes, as after the line edit's own drop.
    QDragLeaveEvent over;
    box_->event(&over);
    return true;
}

bool BoxInput::middleReleased(QMouseEvent* e) {
    if (e->button() != Qt::MiddleButton || box_->isReadOnly()) return false;
    if (takes_ == BoxTakes::Digits) {
        beep();
        return true;
    }
    if (!QApplication::clipboard()->supportsSelection()) return false;
    box_->deselect();
    paste(QClipboard::Selection);
    return true;
}

bool BoxInput::menuAsked(QContextMenuEvent* e) {
    if (box_->isReadOnly()) return false;
    // The line edit's own menu, its edits made here.
    QMenu* menu = box_->createStandardContextMenu();
    const auto named = [](const char* text) { return QCoreApplication::translate("QLineEdit", text); };
    const bool digits = takes_ == BoxTakes::Digits;
    for (QAction* a : menu->actions()) {
        const QString name = a->text().section(u'\t', 0, 0);
        std::function<void()> edit;
        if (name == named("&Undo") || name == named("&Redo")) {
            const bool undo = name == named("&Undo");
            edit = [this, undo, digits]() { digits ? beep() : replay(undo); };
        } else if (name == named("&Paste")) {
            edit = [this, digits]() { digits ? beep() : paste(QClipboard::Clipboard); };
        } else if (name == named("Cu&t") || name == named("Delete")) {
            const bool cut = name == named("Cu&t");
            edit = [this, cut]() {
                if (!box_->hasSelectedText()) return;
                if (cut) box_->copy();
                blanksPut_ ? eraseBlanks() : box_->del();
            };
        } else {
            continue;
        }
        a->disconnect();
        connect(a, &QAction::triggered, this, edit);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
    return true;
}

bool BoxInput::put(QString text, Came came) {
    const bool overBlanks = blanksPut_;
    if (came == Came::Pasted) {
        const bool whole = overBlanks || box_->text().isEmpty() || box_->selectedText() == box_->text();
        text = cleaned(text, whole);
    }
    if (takes_ == BoxTakes::Marks) text = marked(text);
    if (text.isEmpty()) {
        // Nothing brought: what is selected goes, as an erasure.
        if (box_->hasSelectedText()) overBlanks ? eraseBlanks() : box_->del();
        return false;
    }
    const Shown was = shown();
    if (overBlanks) {
        empty();
    } else if (came == Came::Pasted) {
        separate();
    }
    rejected_ = false;
    box_->insert(text);
    if (rejected_) {
        if (overBlanks) restore(was);
        return false;
    }
    if (came == Came::Pasted) separate();
    return true;
}

void BoxInput::paste(QClipboard::Mode mode) { put(QApplication::clipboard()->text(mode), Came::Pasted); }

bool BoxInput::takeComma() {
    // Over blanks the program put there, as into an empty box.
    const bool overBlanks = blanksPut_;
    const QString t = overBlanks ? QString() : box_->text();
    int start = overBlanks ? 0 : box_->cursorPosition();
    int end = start;
    if (!overBlanks && box_->hasSelectedText()) {
        start = box_->selectionStart();
        end = box_->selectionEnd();
    }
    const QString before = t.left(start);
    const std::optional<QString> taken = commaAsPoint(before, t.mid(end), commaTaken_, width_);
    if (!taken) return false;
    const Shown was = shown();
    if (overBlanks) empty();
    rejected_ = false;
    if (*taken == before + u'.') {
        box_->insert(QStringLiteral("."));
    } else {
        // The points before it go with it, in one step.
        box_->setSelection(0, end);
        box_->insert(*taken);
    }
    if (rejected_) {
        if (overBlanks) restore(was);
        return false;
    }
    commaTaken_ = true;
    return true;
}

void BoxInput::replay(bool undo) {
    replaying_ = true;
    undo ? box_->undo() : box_->redo();
    replaying_ = false;
}

// An edit of the bus at a place the box does not have changes nothing, not
// what the cursor or the selection happen to hold.
void BoxInput::insertText(int offset, const QString& text) {
    if (box_->isReadOnly() || offset < 0 || offset > box_->text().size()) return;
    box_->setCursorPosition(offset);
    put(text, Came::Pasted);
}

void BoxInput::deleteText(int start, int end) {
    if (box_->isReadOnly() || end <= start || start < 0 || end > box_->text().size()) return;
    if (blanksPut_) return eraseBlanks();
    box_->setSelection(start, end - start);
    box_->del();
}

void BoxInput::replaceText(int start, int end, const QString& text) {
    if (box_->isReadOnly() || start < 0 || end < start || end > box_->text().size()) return;
    if (end > start) {
        box_->setSelection(start, end - start);
    } else {
        box_->setCursorPosition(start);
    }
    put(text, Came::Pasted);
}

void BoxInput::eraseBlanks() {
    empty();
    box_->setModified(true);
    emit edited();
}

void BoxInput::empty() { box_->setText(QString()); }

BoxInput::Shown BoxInput::shown() const {
    return {box_->text(), box_->cursorPosition(), box_->selectionStart(), box_->selectionLength()};
}

void BoxInput::restore(const Shown& s) {
    box_->setText(s.text);
    if (s.length <= 0) {
        box_->setCursorPosition(s.cursor);
    } else if (s.cursor == s.start) {
        box_->setSelection(s.start + s.length, -s.length);
    } else {
        box_->setSelection(s.start, s.length);
    }
}

void BoxInput::separate() {
    // The line edit starts a step of its undo when its cursor moves, or
    // when a selection goes.
    const int at = box_->cursorPosition();
    if (box_->hasSelectedText() || box_->text().isEmpty()) return;
    box_->setCursorPosition(at > 0 ? at - 1 : 1);
    box_->setCursorPosition(at);
}

}  // namespace kit
