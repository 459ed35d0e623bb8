#pragma once
// A box's input: every edit the clerk makes to a box, by any route (a key,
// Backspace and Delete, a paste by the keys, the menu or the middle button,
// a drop, an input method's commit, the accessibility bus, undo and redo),
// meets the box's rules here before the box takes it.
//
// What a rule makes of an edit (the blanks the program put there giving
// way, the capital of a mark, the line ends of a pasted text, a comma taken
// as the decimal point) is made on the edit before the box takes it; the
// edit then goes in through the line edit's own editing, so that it is one
// step of the box's undo. The box's validator only says whether it takes
// what the edit leaves, judged by the text before and after it: what the
// edit brings (never what the box held), the kind's rule, the width. What the
// program puts into the box (a load, a pad, a save shown) and what undo and
// redo bring back are always taken.
//
// Blanks alone that the program put into the box give way to the first edit
// of any kind, as an empty box takes it: the box is emptied when the edit
// arrives (a preedit alone, a cancelled composition or a drag passing over
// is none) and before the edit reaches it; an edit the box then refuses puts
// the blanks back, still the program's; an erasure leaves the box empty, the
// clerk's edit. The focus may come back to such a box without a new entry
// (with its window's activation, after a save's question), and a clerk who
// first erases to be sure it is empty, or pastes, means what an empty box
// would make of it.
//
// What an edit may bring: any character of Windows-1252 but the control
// characters (below U+0020, U+007F to U+009F); an edit that brings another
// is refused whole with the beep, as a refused key is. A pasted or dropped
// text, or one that comes through the accessibility bus, loses the line ends
// and tabs at its ends, and the blanks there too where it stands for the
// whole box (the box is empty, holds the program's blanks or has all of its
// text selected); within it each line end and tab becomes a blank, and so
// does a non-breaking blank. An input method's commit is taken as typed keys
// are. The width is judged on what the box would hold: an edit past it is
// refused without a beep, and a longer text the program put there can still
// be shortened.
#include <QClipboard>
#include <QObject>
#include <QString>

class QContextMenuEvent;
class QDropEvent;
class QEvent;
class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;
class QMouseEvent;

namespace kit {

// What a box takes of the clerk's edits.
enum class BoxTakes {
    Text,    // any character the archive holds
    Marks,   // "x" (kept as "X") and blanks
    Digits,  // the digit filter: digits and the point, a comma as the decimal point
};

class BoxInput final : public QObject {
    Q_OBJECT
public:
    // Takes every edit of `box`, whose child it is; `width`: the most
    // characters an edit may leave there (0: no limit).
    BoxInput(QLineEdit* box, BoxTakes takes, int width);

    // What the box shows is the program's (a load, a save shown): blanks
    // alone give way to the next edit.
    void takeAsPut();
    // The box is entered anew: a comma may be the decimal point again.
    void entered();

    // Edits through the accessibility bus (dictation, an on-screen
    // keyboard), which are the clerk's: they meet the rules a paste meets,
    // but that the digit filter takes digits as it takes typed ones.
    void insertText(int offset, const QString& text);
    void deleteText(int start, int end);
    void replaceText(int start, int end, const QString& text);

signals:
    // The clerk changed the box's text, by any route, undo and redo too.
    void edited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Judge;
    enum class Came { Typed, Pasted };  // a bus's text comes as a pasted one
    // What the box showed, to put back after a refused edit over blanks.
    struct Shown {
        QString text;
        int cursor = 0, start = 0, length = 0;
    };

    bool keyPressed(QKeyEvent* k);
    bool committed(QInputMethodEvent* e);
    bool dropped(QDropEvent* e);
    bool middleReleased(QMouseEvent* e);
    bool menuAsked(QContextMenuEvent* e);

    // An edit that brings `text` at the cursor, over the selection; whether
    // the box took what it brought.
    bool put(QString text, Came came);
    void paste(QClipboard::Mode mode);
    bool takeComma();
    void replay(bool undo);
    // An erasure of the program's blanks.
    void eraseBlanks();
    void empty();
    Shown shown() const;
    void restore(const Shown& s);
    void separate();

    QLineEdit* box_;
    BoxTakes takes_;
    int width_;
    QString before_;           // the text before the edit being judged
    bool blanksPut_ = false;   // only blanks the program put there, not edited since
    bool userEdit_ = false;    // the text change under way is the clerk's
    bool commaTaken_ = false;  // in this entry of the box
    bool replaying_ = false;   // undo or redo under way
    bool rejected_ = false;    // the last edit was refused
    bool refusalBeeps_ = false;
};

}  // namespace kit
