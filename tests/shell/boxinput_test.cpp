// A box's input over a bare line edit, no page and no window: each kind of
// box, from each state it may be in, through every route an edit takes,
// then undo and redo; what an edit brings and how it is cleaned; the
// accessible editable text; the width.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <string>
#include <string_view>

#include "platform/codec.h"
#include "shell/kit/boxinput.h"
#include "shell/kit/hooks.h"
#include "support/boxedits.h"

namespace {

using kit::BoxTakes;
using namespace std::literals;

// The routes an edit of the clerk's takes.
enum class Route { Key, Backspace, Delete, CtrlV, ShiftInsert, MenuPaste, Drop, InputMethod, Accessible };

const char* nameOf(Route r) {
    const char* names[] = {"key",  "Backspace", "Delete",       "Ctrl+V",    "Shift+Insert",
                           "menu", "drop",      "input method", "accessible"};
    return names[static_cast<int>(r)];
}

const char* kindOf(BoxTakes t) { return t == BoxTakes::Marks ? "mark" : t == BoxTakes::Digits ? "digits" : "plain"; }

using testing_support::sendKey;

// Typed as the keyboard sends it: a key QTest cannot name with its character alone.
void type(QLineEdit* b, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 128 && c.isPrint()) {
            QTest::keyClick(b, c.toLatin1());
        } else {
            sendKey(b, Qt::Key_unknown, Qt::NoModifier, QString(c));
        }
    }
}

using testing_support::accessibleText;

// An edit by `route` bringing `text` at the cursor (an erasure brings none).
void edit(QLineEdit* b, Route route, const QString& text) {
    switch (route) {
        case Route::Key: type(b, text); break;
        case Route::Backspace: sendKey(b, Qt::Key_Backspace, {}, QStringLiteral("\b")); break;
        case Route::Delete: sendKey(b, Qt::Key_Delete, {}, QStringLiteral("\x7f")); break;
        case Route::CtrlV:
            QApplication::clipboard()->setText(text);
            sendKey(b, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
            break;
        case Route::ShiftInsert:
            QApplication::clipboard()->setText(text);
            sendKey(b, Qt::Key_Insert, Qt::ShiftModifier, QString());
            break;
        case Route::MenuPaste:
            QApplication::clipboard()->setText(text);
            testing_support::pasteByMenu(b);
            break;
        case Route::Drop:
            // Where the cursor stands.
            testing_support::dropText(b, text, b->inputMethodQuery(Qt::ImCursorRectangle).toRect().center());
            break;
        case Route::InputMethod: testing_support::commitText(b, text); break;
        case Route::Accessible: {
            QAccessibleEditableTextInterface* t = accessibleText(b);
            ASSERT_NE(t, nullptr);
            t->insertText(b->cursorPosition(), text);
            break;
        }
    }
}

void undo(QLineEdit* b) { QTest::keySequence(b, QKeySequence::Undo); }
void redo(QLineEdit* b) { QTest::keySequence(b, QKeySequence::Redo); }

struct BoxInputTest : ::testing::Test {
    int beeps = 0;
    void SetUp() override {
        kit::setBeepHook([this]() { ++beeps; });
    }
    void TearDown() override { kit::setBeepHook({}); }
};

// The state a box starts in.
enum class Start {
    Empty,
    Clerks,  // typed by the clerk, the cursor moved back to a place
    Blanks,  // blanks the program put there, the cursor amid them
};

// Each kind from each state through each route, then undo and redo: what
// the box shows after each, and the beeps of all three. A plain box and a
// digit-filtered one are 6 wide, the clerk's text "12" with the cursor
// after the "1"; a mark box is 1 wide, the clerk's "X" with the cursor
// before it. The edit brings "5", or "x" to a mark box. Under the digit
// filter a paste by any route, Backspace, undo and redo beep and change
// nothing; Delete erases. Over the program's blanks every edit takes the box
// as an empty one, undo and redo too.
TEST_F(BoxInputTest, EachKindFromEachStateThroughEveryRouteThenUndoAndRedo) {
    using R = Route;
    using S = Start;
    const Route every[] = {R::Key,       R::Backspace, R::Delete,      R::CtrlV,     R::ShiftInsert,
                           R::MenuPaste, R::Drop,      R::InputMethod, R::Accessible};
    struct Row {
        BoxTakes takes;
        Start start;
        Route route;
        const char* shown;
        const char* undone;
        const char* redone;
        int beeps;
    };
    // clang-format off
    const Row rows[] = {
        {BoxTakes::Text, S::Empty, R::Key, "5", "", "5", 0},
        {BoxTakes::Text, S::Empty, R::Backspace, "", "", "", 0},
        {BoxTakes::Text, S::Empty, R::Delete, "", "", "", 0},
        {BoxTakes::Text, S::Empty, R::CtrlV, "5", "", "5", 0},
        {BoxTakes::Text, S::Empty, R::ShiftInsert, "5", "", "5", 0},
        {BoxTakes::Text, S::Empty, R::MenuPaste, "5", "", "5", 0},
        {BoxTakes::Text, S::Empty, R::Drop, "5", "", "5", 0},
        {BoxTakes::Text, S::Empty, R::InputMethod, "5", "", "5", 0},
        {BoxTakes::Text, S::Empty, R::Accessible, "5", "", "5", 0},
        {BoxTakes::Text, S::Clerks, R::Key, "152", "12", "152", 0},
        {BoxTakes::Text, S::Clerks, R::Backspace, "2", "12", "2", 0},
        {BoxTakes::Text, S::Clerks, R::Delete, "1", "12", "1", 0},
        {BoxTakes::Text, S::Clerks, R::CtrlV, "152", "12", "152", 0},
        {BoxTakes::Text, S::Clerks, R::ShiftInsert, "152", "12", "152", 0},
        {BoxTakes::Text, S::Clerks, R::MenuPaste, "152", "12", "152", 0},
        {BoxTakes::Text, S::Clerks, R::Drop, "152", "12", "152", 0},
        {BoxTakes::Text, S::Clerks, R::InputMethod, "152", "12", "152", 0},
        {BoxTakes::Text, S::Clerks, R::Accessible, "152", "12", "152", 0},
        {BoxTakes::Text, S::Blanks, R::Key, "5", "", "5", 0},
        {BoxTakes::Text, S::Blanks, R::Backspace, "", "", "", 0},
        {BoxTakes::Text, S::Blanks, R::Delete, "", "", "", 0},
        {BoxTakes::Text, S::Blanks, R::CtrlV, "5", "", "5", 0},
        {BoxTakes::Text, S::Blanks, R::ShiftInsert, "5", "", "5", 0},
        {BoxTakes::Text, S::Blanks, R::MenuPaste, "5", "", "5", 0},
        {BoxTakes::Text, S::Blanks, R::Drop, "5", "", "5", 0},
        {BoxTakes::Text, S::Blanks, R::InputMethod, "5", "", "5", 0},
        {BoxTakes::Text, S::Blanks, R::Accessible, "5", "", "5", 0},

        {BoxTakes::Digits, S::Empty, R::Key, "5", "5", "5", 2},
        {BoxTakes::Digits, S::Empty, R::Backspace, "", "", "", 3},
        {BoxTakes::Digits, S::Empty, R::Delete, "", "", "", 2},
        {BoxTakes::Digits, S::Empty, R::CtrlV, "", "", "", 3},
        {BoxTakes::Digits, S::Empty, R::ShiftInsert, "", "", "", 3},
        {BoxTakes::Digits, S::Empty, R::MenuPaste, "", "", "", 3},
        {BoxTakes::Digits, S::Empty, R::Drop, "", "", "", 3},
        {BoxTakes::Digits, S::Empty, R::InputMethod, "5", "5", "5", 2},
        {BoxTakes::Digits, S::Empty, R::Accessible, "5", "5", "5", 2},
        {BoxTakes::Digits, S::Clerks, R::Key, "152", "152", "152", 2},
        {BoxTakes::Digits, S::Clerks, R::Backspace, "12", "12", "12", 3},
        {BoxTakes::Digits, S::Clerks, R::Delete, "1", "1", "1", 2},
        {BoxTakes::Digits, S::Clerks, R::CtrlV, "12", "12", "12", 3},
        {BoxTakes::Digits, S::Clerks, R::ShiftInsert, "12", "12", "12", 3},
        {BoxTakes::Digits, S::Clerks, R::MenuPaste, "12", "12", "12", 3},
        {BoxTakes::Digits, S::Clerks, R::Drop, "12", "12", "12", 3},
        {BoxTakes::Digits, S::Clerks, R::InputMethod, "152", "152", "152", 2},
        {BoxTakes::Digits, S::Clerks, R::Accessible, "152", "152", "152", 2},
        {BoxTakes::Digits, S::Blanks, R::Key, "5", "5", "5", 2},
        {BoxTakes::Digits, S::Blanks, R::Backspace, "    ", "    ", "    ", 3},
        {BoxTakes::Digits, S::Blanks, R::Delete, "", "", "", 2},
        {BoxTakes::Digits, S::Blanks, R::CtrlV, "    ", "    ", "    ", 3},
        {BoxTakes::Digits, S::Blanks, R::ShiftInsert, "    ", "    ", "    ", 3},
        {BoxTakes::Digits, S::Blanks, R::MenuPaste, "    ", "    ", "    ", 3},
        {BoxTakes::Digits, S::Blanks, R::Drop, "    ", "    ", "    ", 3},
        {BoxTakes::Digits, S::Blanks, R::InputMethod, "5", "5", "5", 2},
        {BoxTakes::Digits, S::Blanks, R::Accessible, "5", "5", "5", 2},

        {BoxTakes::Marks, S::Empty, R::Key, "X", "", "X", 0},
        {BoxTakes::Marks, S::Empty, R::Backspace, "", "", "", 0},
        {BoxTakes::Marks, S::Empty, R::Delete, "", "", "", 0},
        {BoxTakes::Marks, S::Empty, R::CtrlV, "X", "", "X", 0},
        {BoxTakes::Marks, S::Empty, R::ShiftInsert, "X", "", "X", 0},
        {BoxTakes::Marks, S::Empty, R::MenuPaste, "X", "", "X", 0},
        {BoxTakes::Marks, S::Empty, R::Drop, "X", "", "X", 0},
        {BoxTakes::Marks, S::Empty, R::InputMethod, "X", "", "X", 0},
        {BoxTakes::Marks, S::Empty, R::Accessible, "X", "", "X", 0},
        // A second mark is refused: the box shows at most one.
        {BoxTakes::Marks, S::Clerks, R::Key, "X", "", "X", 1},
        {BoxTakes::Marks, S::Clerks, R::Backspace, "X", "", "X", 0},
        {BoxTakes::Marks, S::Clerks, R::Delete, "", "X", "", 0},
        {BoxTakes::Marks, S::Clerks, R::CtrlV, "X", "", "X", 1},
        {BoxTakes::Marks, S::Clerks, R::ShiftInsert, "X", "", "X", 1},
        {BoxTakes::Marks, S::Clerks, R::MenuPaste, "X", "", "X", 1},
        {BoxTakes::Marks, S::Clerks, R::Drop, "X", "", "X", 1},
        {BoxTakes::Marks, S::Clerks, R::InputMethod, "X", "", "X", 1},
        {BoxTakes::Marks, S::Clerks, R::Accessible, "X", "", "X", 1},
        {BoxTakes::Marks, S::Blanks, R::Key, "X", "", "X", 0},
        {BoxTakes::Marks, S::Blanks, R::Backspace, "", "", "", 0},
        {BoxTakes::Marks, S::Blanks, R::Delete, "", "", "", 0},
        {BoxTakes::Marks, S::Blanks, R::CtrlV, "X", "", "X", 0},
        {BoxTakes::Marks, S::Blanks, R::ShiftInsert, "X", "", "X", 0},
        {BoxTakes::Marks, S::Blanks, R::MenuPaste, "X", "", "X", 0},
        {BoxTakes::Marks, S::Blanks, R::Drop, "X", "", "X", 0},
        {BoxTakes::Marks, S::Blanks, R::InputMethod, "X", "", "X", 0},
        {BoxTakes::Marks, S::Blanks, R::Accessible, "X", "", "X", 0},
    };
    // clang-format on
    ASSERT_EQ(std::size(rows), 3 * 3 * std::size(every));
    for (const Row& r : rows) {
        const bool mark = r.takes == BoxTakes::Marks;
        SCOPED_TRACE(std::string(kindOf(r.takes)) + " from " + std::to_string(static_cast<int>(r.start)) + " by " +
                     nameOf(r.route));
        QLineEdit box;
        new kit::BoxInput(&box, r.takes, mark ? 1 : 6);
        switch (r.start) {
            case Start::Empty: break;
            case Start::Clerks:
                type(&box, mark ? QStringLiteral("x") : QStringLiteral("12"));
                box.home(false);
                if (!mark) box.cursorForward(false);
                break;
            case Start::Blanks:
                box.setText(mark ? QStringLiteral(" ") : QStringLiteral("    "));
                box.setCursorPosition(mark ? 0 : 2);
                break;
        }
        beeps = 0;
        edit(&box, r.route, mark ? QStringLiteral("x") : QStringLiteral("5"));
        EXPECT_EQ(box.text().toStdString(), r.shown);
        undo(&box);
        EXPECT_EQ(box.text().toStdString(), r.undone);
        redo(&box);
        EXPECT_EQ(box.text().toStdString(), r.redone);
        EXPECT_EQ(beeps, r.beeps);
    }
}

// What an edit brings is judged and cleaned, never what the box holds: a
// control character or one the archive's table does not have refuses the
// edit whole, with a beep; a pasted text loses the line ends and tabs at
// its ends, and the blanks there where it stands for the whole box, and
// within it a line end, a tab or a non-breaking blank is a blank. What an
// input method commits is taken as typed keys are.
TEST_F(BoxInputTest, WhatAnEditBringsIsCleanedOrRefusedWhole) {
    const struct {
        const char* held;  // by the program, the cursor at `at`
        int at;
        Route route;
        std::string_view brought;  // UTF-8
        const char* shown;         // UTF-8
        int beeps;
    } cases[] = {
        {"", 0, Route::CtrlV, "RO\0SSI"sv, "", 1},
        {"", 0, Route::CtrlV, "AB\tC", "AB C", 0},
        {"", 0, Route::CtrlV, "A\r\nB", "A B", 0},
        {"", 0, Route::CtrlV, "A\rB\nC", "A B C", 0},
        {"", 0, Route::CtrlV, "ROSSI\r\n", "ROSSI", 0},
        {"", 0, Route::Drop, "\r\nROSSI\t", "ROSSI", 0},
        {"", 0, Route::CtrlV, "\xc5\x81ukasz", "", 1},
        {"", 0, Route::Key, "\xc5\x82", "", 1},
        {"", 0, Route::InputMethod, "\xef\xbf\xbd", "", 1},
        {"", 0, Route::CtrlV, "ROSSI\xc2\x85", "", 1},
        {"", 0, Route::CtrlV, "\xc3\xa0", "\xc3\xa0", 0},
        {"", 0, Route::Key, "\xe2\x82\xac", "\xe2\x82\xac", 0},
        {"", 0, Route::CtrlV, "\xe2\x82\xac", "\xe2\x82\xac", 0},
        // Within a text, its blanks stay.
        {"MARIOROSSI", 5, Route::CtrlV, " DE ", "MARIO DE ROSSI", 0},
        {"MARIOROSSI", 5, Route::CtrlV, " DE\n", "MARIO DEROSSI", 0},
        // Typed, as a commit is, a blank is a blank.
        {"", 0, Route::InputMethod, " ", " ", 0},
        {"    ", 2, Route::InputMethod, " ", " ", 0},
        {"", 0, Route::InputMethod, "A\nB", "", 1},
        // A figure copied from a spreadsheet's cell.
        {"", 0, Route::CtrlV, "1.500\n", "1.500", 0},
        {"", 0, Route::CtrlV, "1.500\r\n", "1.500", 0},
        {"", 0, Route::CtrlV, "1.500\t", "1.500", 0},
        {"", 0, Route::CtrlV, "1.500\xc2\xa0", "1.500", 0},
        {"            ", 4, Route::CtrlV, " 1.500\n", "1.500", 0},
        {"", 0, Route::CtrlV, "1\u00a0500", "1 500", 0},
    };
    for (const auto& c : cases) {
        const QString brought = QString::fromUtf8(c.brought.data(), static_cast<qsizetype>(c.brought.size()));
        SCOPED_TRACE(std::string(nameOf(c.route)) + " \"" + std::string(c.brought) + "\" into \"" + c.held + "\"");
        QLineEdit box;
        new kit::BoxInput(&box, BoxTakes::Text, 24);
        box.setText(QString::fromUtf8(c.held));
        box.setCursorPosition(c.at);
        beeps = 0;
        edit(&box, c.route, brought);
        EXPECT_EQ(box.text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(beeps, c.beeps);
    }
}

// A drop the box refuses, for its kind, a character the archive cannot hold
// or its width, takes nothing from where the text was dragged: moved from
// another box, the text stays there. One the box takes is moved.
TEST_F(BoxInputTest, ADropTheBoxRefusesLeavesItsSourceAsItWas) {
    const struct {
        BoxTakes takes;
        int width;
        std::string_view brought;
        bool taken;
    } cases[] = {
        {BoxTakes::Digits, 12, "5", false},  {BoxTakes::Text, 12, "RO\0SSI"sv, false},
        {BoxTakes::Text, 4, "ROSSI", false}, {BoxTakes::Marks, 1, "a", false},
        {BoxTakes::Text, 12, "ROSSI", true}, {BoxTakes::Marks, 1, "x", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.brought) + " into a box " + std::to_string(c.width) + " wide");
        QLineEdit box;
        new kit::BoxInput(&box, c.takes, c.width);
        QMimeData data;
        data.setText(QString::fromLatin1(c.brought.data(), static_cast<qsizetype>(c.brought.size())));
        QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&box, &enter);
        QDropEvent drop(QPoint(5, 5), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&box, &drop);
        EXPECT_EQ(drop.isAccepted(), c.taken);
        EXPECT_EQ(drop.dropAction(), c.taken ? Qt::MoveAction : Qt::IgnoreAction);
        EXPECT_EQ(box.text().isEmpty(), !c.taken);
    }
}

// Keys typed over the program's blanks are undone as in an empty box, and
// redone; a comma typed first there is the decimal point; a mark typed and
// undone leaves the box empty, and an erasure undone brings back the mark,
// beside which a second one is refused.
TEST_F(BoxInputTest, OverTheProgramsBlanksUndoAndRedoDoWhatTheyDoInAnEmptyBox) {
    QLineEdit amount;
    new kit::BoxInput(&amount, BoxTakes::Text, 12);
    amount.setText(QStringLiteral("            "));
    amount.setCursorPosition(6);
    type(&amount, QStringLiteral("1.500"));
    EXPECT_EQ(amount.text(), QStringLiteral("1.500"));
    undo(&amount);
    EXPECT_EQ(amount.text(), QString());
    redo(&amount);
    EXPECT_EQ(amount.text(), QStringLiteral("1.500"));

    // A comma typed first over the digit box's blanks is the decimal point.
    QLineEdit digits;
    new kit::BoxInput(&digits, BoxTakes::Digits, 12);
    digits.setText(QStringLiteral("            "));
    digits.setCursorPosition(6);
    type(&digits, QStringLiteral(",5"));
    EXPECT_EQ(digits.text(), QStringLiteral(".5"));
    EXPECT_EQ(beeps, 0);
    // And so is an input method's comma, after the thousands points too.
    QLineEdit committed;
    new kit::BoxInput(&committed, BoxTakes::Digits, 12);
    committed.setText(QStringLiteral("            "));
    for (const char* c : {",", "5"}) testing_support::commitText(&committed, QString::fromLatin1(c));
    EXPECT_EQ(committed.text(), QStringLiteral(".5"));
    committed.clear();
    kit::BoxInput* again = committed.findChild<kit::BoxInput*>();
    ASSERT_NE(again, nullptr);
    again->entered();
    for (const char* c : {"1.500", ",", "5"}) testing_support::commitText(&committed, QString::fromLatin1(c));
    EXPECT_EQ(committed.text(), QStringLiteral("1500.5"));
    EXPECT_EQ(beeps, 0);

    QLineEdit mark;
    new kit::BoxInput(&mark, BoxTakes::Marks, 1);
    type(&mark, QStringLiteral("x"));
    EXPECT_EQ(mark.text(), QStringLiteral("X"));
    undo(&mark);
    EXPECT_EQ(mark.text(), QString());
    // An erasure undone brings the mark back, and a second one beside it is
    // refused: the box shows at most one.
    type(&mark, QStringLiteral("x"));
    sendKey(&mark, Qt::Key_Backspace, {}, QStringLiteral("\b"));
    EXPECT_EQ(mark.text(), QString());
    undo(&mark);
    EXPECT_EQ(mark.text(), QStringLiteral("X"));
    type(&mark, QStringLiteral("x"));
    EXPECT_EQ(mark.text(), QStringLiteral("X"));
    EXPECT_EQ(beeps, 1);
}

// An edit through the box's accessible editable text is the clerk's, and
// meets the rules a typed or pasted one meets: the digit filter, the width,
// the program's blanks; it is one step of the box's undo, and the box says
// that the clerk edited it.
TEST_F(BoxInputTest, AnEditThroughTheAccessibleTextIsTheClerksEdit) {
    QLineEdit digits;
    new kit::BoxInput(&digits, BoxTakes::Digits, 12);
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(&digits);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->role(), QAccessible::EditableText);
    ASSERT_NE(i->editableTextInterface(), nullptr);
    i->editableTextInterface()->insertText(0, QStringLiteral("abc"));
    EXPECT_EQ(digits.text(), QString());
    EXPECT_EQ(beeps, 1);
    i->editableTextInterface()->insertText(0, QStringLiteral("15"));
    EXPECT_EQ(digits.text(), QStringLiteral("15"));
    EXPECT_EQ(i->textInterface()->text(0, 2), QStringLiteral("15"));
    EXPECT_EQ(i->text(QAccessible::Value), QStringLiteral("15"));

    QLineEdit plain;
    auto* input = new kit::BoxInput(&plain, BoxTakes::Text, 24);
    int edits = 0;
    QObject::connect(input, &kit::BoxInput::edited, [&edits]() { ++edits; });
    QAccessibleEditableTextInterface* t = accessibleText(&plain);
    ASSERT_NE(t, nullptr);
    t->insertText(0, QStringLiteral("15"));
    EXPECT_EQ(plain.text(), QStringLiteral("15"));
    EXPECT_EQ(edits, 1);
    undo(&plain);
    EXPECT_EQ(plain.text(), QString());
    // The whole text replaced over the program's blanks.
    plain.setText(QStringLiteral("                        "));
    t->replaceText(0, 24, QStringLiteral("ROSSI"));
    EXPECT_EQ(plain.text(), QStringLiteral("ROSSI"));
    // A text longer than the box is refused whole, by a replacement or as
    // the box's value.
    beeps = 0;
    t->replaceText(0, 5, QString(5000, QLatin1Char('A')));
    EXPECT_EQ(plain.text(), QStringLiteral("ROSSI"));
    QAccessible::queryAccessibleInterface(&plain)->setText(QAccessible::Value, QString(25, QLatin1Char('B')));
    EXPECT_EQ(plain.text(), QStringLiteral("ROSSI"));
    EXPECT_EQ(beeps, 0);
    t->deleteText(0, 2);
    EXPECT_EQ(plain.text(), QStringLiteral("SSI"));
    undo(&plain);
    EXPECT_EQ(plain.text(), QStringLiteral("ROSSI"));
    // An edit at a place the box does not have changes nothing, not the
    // character at the cursor nor the selection, all of it once entered.
    plain.selectAll();
    t->insertText(6, QStringLiteral("X"));
    t->insertText(-1, QStringLiteral("X"));
    t->replaceText(2, 6, QStringLiteral("X"));
    t->replaceText(3, 2, QStringLiteral("X"));
    t->deleteText(-1, 2);
    t->deleteText(4, 6);
    EXPECT_EQ(plain.text(), QStringLiteral("ROSSI"));
    t->insertText(5, QStringLiteral("X"));
    EXPECT_EQ(plain.text(), QStringLiteral("ROSSIX"));
}

// The middle button pastes the selection the system keeps, as a paste: the
// blanks the program put there give way, its line end goes.
TEST_F(BoxInputTest, TheMiddleButtonPastesTheSelectionAsAPaste) {
    if (!QApplication::clipboard()->supportsSelection())
        GTEST_SKIP() << "the platform keeps no selection for the middle button to paste";
    QWidget window;
    auto* box = new QLineEdit(&window);
    new kit::BoxInput(box, BoxTakes::Text, 12);
    window.show();
    box->setText(QStringLiteral("            "));
    QApplication::clipboard()->setText(QStringLiteral("1.500\n"), QClipboard::Selection);
    QTest::mouseClick(box, Qt::MiddleButton);
    EXPECT_EQ(box->text(), QStringLiteral("1.500"));
}

// An edit that would leave the box wider than its width is refused whole,
// without a beep; a longer text the program put there stays, and can be
// shortened.
TEST_F(BoxInputTest, TheWidthLimitsTheClerksEditsNotTheProgram) {
    QLineEdit box;
    new kit::BoxInput(&box, BoxTakes::Text, 4);
    box.setText(QStringLiteral("123456"));  // the program may set more
    EXPECT_EQ(box.text(), QStringLiteral("123456"));
    box.end(false);
    QTest::keyClicks(&box, QStringLiteral("7"));
    EXPECT_EQ(box.text(), QStringLiteral("123456"));
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QStringLiteral("12345"));
    box.clear();
    QTest::keyClicks(&box, QStringLiteral("abcdef"));
    EXPECT_EQ(box.text(), QStringLiteral("abcd"));
    QApplication::clipboard()->setText(QStringLiteral("zzzzzz"));
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Delete);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), QString());
    // Judged on the text as cleaned: a line end does not count.
    QApplication::clipboard()->setText(QStringLiteral("zzzz\r\n"));
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), QStringLiteral("zzzz"));
    EXPECT_EQ(beeps, 0);
}

}  // namespace
