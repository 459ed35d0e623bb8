#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstring>
#include <functional>
#include <set>

#include "archive/cuheader.h"
#include "archive/employee.h"
#include "archive/files.h"
#include "fixtures.h"
#include "m770/frontespizio.h"
#include "m770/substitute.h"
#include "platform/filelock.h"
#include "platform/ui/qtmessages.h"
#include "shell/kit/picker.h"
#include "shell/kit/recordpage.h"
#include "shell/kit/widgets.h"
#include "store/channels.h"
#include "store/recordstore.h"
#include "store/state.h"
#include "store/text.h"
#include "support/boxedits.h"
#include "support/fakes.h"
#include "support/pagedriver.h"
#include "support/processes.h"

using kit::BoxSpec;
using kit::PageKeys;
using testing_support::RecordingMessages;
using testing_support::TempRoot;

namespace {

// A page with the boxes 17, 18, 19 and 21, as the second self-employed page.
class TestPage final : public kit::Page {
public:
    explicit TestPage(kit::Variant v)
        : kit::Page(nullptr, "prova", "Pagina di prova", QSize(600, 300), v,
                    // clang-format off
                    {{.index = 17, .label = "Primo", .place = QRect(10, 10, 200, 24), .width = 8, .field = 17,
                      .help = " Aiuto 17"},
                     {.index = 18, .label = "Secondo", .place = QRect(10, 40, 200, 24), .width = 4, .field = 18},
                     {.index = 19, .label = "Terzo", .place = QRect(10, 70, 200, 24), .width = 4, .field = 19,
                      .help = " Aiuto 19"},
                     {.index = 21, .label = "Quarto", .place = QRect(10, 100, 200, 24), .width = 4, .field = 21,
                      .help = " Aiuto 21"}}) {
        // clang-format on
        button = kit::makeButton(this, "Command1", "Premi", QRect(300, 10, 100, 24));
        connect(button, &QPushButton::clicked, this, [this]() { ++pressed; });
        // As the page reads: the button on the row of box 17.
        kit::chainTabs(this, {17, "Command1", 18, 19, 21});
    }
    int saves = 0, pressed = 0;
    std::map<int, int> checks;
    std::set<int> failing;
    QPushButton* button;

protected:
    void save() override { ++saves; }
    bool checkBox(int index) override {
        ++checks[index];
        return failing.count(index) == 0;
    }
};

class PageKit : public ::testing::Test, protected testing_support::PageDriver {
protected:
    TempRoot root;
    RecordingMessages msgs;

    static int focused(const kit::Page& p) {
        for (int i : p.indices())
            if (p.box(i)->hasFocus()) return i;
        return -1;
    }
    // The keys of the tax page with the digit filter.
    static kit::Variant digitFiltered() {
        kit::Variant v{kit::BoxEntry::Help, PageKeys::Full};
        v.digitFilter = true;
        return v;
    }
};

TEST_F(PageKit, EnterWrapsAndSkipsMissingBoxesUpStopsAtTheFirst) {
    TestPage p({kit::BoxEntry::Help, PageKeys::Full});
    showActive(p);
    p.box(17)->setFocus();
    const std::pair<int, int> moves[] = {{Qt::Key_Return, 18}, {Qt::Key_Return, 19}, {Qt::Key_Enter, 21},
                                         {Qt::Key_Return, 17}, {Qt::Key_Up, 17},     {Qt::Key_Return, 18}};
    for (auto [key, want] : moves) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
        EXPECT_EQ(focused(p), want);
    }
    p.box(21)->setFocus();
    QTest::keyClick(p.box(21), Qt::Key_Up);
    EXPECT_EQ(focused(p), 19);
    EXPECT_EQ(p.pressed, 0);  // Enter never pressed the button
    EXPECT_FALSE(p.button->autoDefault());
}

TEST_F(PageKit, EscapeUpKeysMoveBackButNeverForward) {
    TestPage p({kit::BoxEntry::Help, PageKeys::EscapeUp});
    showActive(p);
    p.box(21)->setFocus();
    // clang-format off
    const std::pair<int, int> moves[] = {{Qt::Key_Up, 19},     {Qt::Key_Return, 19}, {Qt::Key_Enter, 19},
                                         {Qt::Key_F9, 19},     {Qt::Key_Up, 18},     {Qt::Key_Up, 17},
                                         {Qt::Key_Up, 17}};
    // clang-format on
    for (auto [key, want] : moves) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
        EXPECT_EQ(focused(p), want);
    }
    EXPECT_EQ(p.saves, 0);
    QTest::keyClick(p.box(17), Qt::Key_Escape);
    EXPECT_FALSE(p.isVisible());
}

TEST_F(PageKit, F9SavesOnlyWithQuickSave) {
    TestPage full({kit::BoxEntry::Help, PageKeys::Full});
    showActive(full);
    full.box(17)->setFocus();
    QTest::keyClick(full.box(17), Qt::Key_F9);
    EXPECT_EQ(full.saves, 0);

    TestPage quick({kit::BoxEntry::Help, PageKeys::FullQuickSave});
    showActive(quick);
    quick.box(18)->setFocus();
    QTest::keyClick(quick.box(18), Qt::Key_F9);
    EXPECT_EQ(quick.saves, 1);
    EXPECT_EQ(focused(quick), 18);
    EXPECT_TRUE(msgs.shown.empty());  // no question
}

TEST_F(PageKit, EscClosesEveryFileAndThePageOnlyWhereTheKeysSaySo) {
    store::openChannel(store::channel::kPageFile, "c:\\vonk\\a.dat", 10);
    store::openChannel(store::channel::kCompanyFile, "c:\\vonk\\b.dat", 10);
    TestPage p({kit::BoxEntry::Help, PageKeys::Full});
    showActive(p);
    p.box(19)->setFocus();
    QTest::keyClick(p.box(19), Qt::Key_Escape);
    EXPECT_FALSE(p.isVisible());
    EXPECT_FALSE(store::isOpen(store::channel::kPageFile));
    EXPECT_FALSE(store::isOpen(store::channel::kCompanyFile));

    store::openChannel(store::channel::kPageFile, "c:\\vonk\\a.dat", 10);
    TestPage none({kit::BoxEntry::Help, PageKeys::None});
    showActive(none);
    none.box(17)->setFocus();
    QTest::keyClick(none.box(17), Qt::Key_Escape);
    QTest::keyClick(none.box(17), Qt::Key_Return);
    EXPECT_TRUE(none.isVisible());
    EXPECT_EQ(focused(none), 17);
    EXPECT_TRUE(store::isOpen(store::channel::kPageFile));

    kit::Variant v{kit::BoxEntry::Help, PageKeys::Escape};
    v.noEscapeBox = 18;
    TestPage except(v);
    showActive(except);
    except.box(18)->setFocus();
    QTest::keyClick(except.box(18), Qt::Key_Escape);
    EXPECT_TRUE(except.isVisible());
    except.box(17)->setFocus();
    QTest::keyClick(except.box(17), Qt::Key_Escape);
    EXPECT_FALSE(except.isVisible());
}

TEST_F(PageKit, LeavingPadsEnteringTrimsAndSelects) {
    kit::Variant v{kit::BoxEntry::Help, PageKeys::Full};
    v.padOnExit = true;
    TestPage p(v);
    showActive(p);
    p.box(17)->setFocus();
    QTest::keyClicks(p.box(17), "0101");
    p.box(18)->setFocus();
    EXPECT_EQ(p.text(17), "0101    ");
    p.box(17)->setFocus();
    EXPECT_EQ(p.text(17), "0101");
    EXPECT_EQ(p.box(17)->selectedText(), QStringLiteral("0101"));
    // A check that finds the text wrong does not keep it from the pad.
    p.failing = {17};
    p.setText(17, "12");
    p.box(18)->setFocus();
    EXPECT_EQ(p.text(17), "12      ");
    QApplication::processEvents();
    EXPECT_EQ(focused(p), 17);
    // Without pad the text stays as typed.
    TestPage plain({kit::BoxEntry::Help, PageKeys::Full});
    showActive(plain);
    plain.box(17)->setFocus();
    QTest::keyClicks(plain.box(17), "01");
    plain.box(18)->setFocus();
    EXPECT_EQ(plain.text(17), "01");
}

// A box that holds only blanks the program put there (a pad, a save's
// display), typed into without a new entry (the focus came back to it with
// its window), takes the first character as an empty box does; blanks the
// user typed stay, and a character the box refuses leaves the blanks.
TEST_F(PageKit, TypingOverBlanksTheProgramPutStartsAnEmptyBox) {
    int beeps = 0;
    kit::setBeepHook([&beeps]() { ++beeps; });
    for (const bool filtered : {false, true}) {
        SCOPED_TRACE(filtered);
        kit::Variant v = filtered ? digitFiltered() : kit::Variant{kit::BoxEntry::Help, PageKeys::Full};
        TestPage p(v);
        showActive(p);
        p.box(17)->setFocus();
        const struct {
            const char* put;  // by the program, the cursor where the mouse left it
            int cursor;
            const char* typed;
            const char* shown;
            int beeps;
        } cases[] = {
            {"        ", 4, "31", "31", 0},
            {"        ", 8, "1,5", filtered ? "1.5" : "1,5", 0},
            {"        ", 2, filtered ? "a" : "", "        ", filtered ? 1 : 0},
            {"12      ", 2, "3", "12      ", 0},  // text of its own: the width is full
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            beeps = 0;
            p.setText(17, c.put);
            p.box(17)->setCursorPosition(c.cursor);
            QTest::keyClicks(p.box(17), QString::fromLatin1(c.typed));
            EXPECT_EQ(p.text(17), c.shown);
            EXPECT_EQ(beeps, c.beeps);
        }
        // Blanks typed by the user, into the box entered empty.
        p.box(18)->setFocus();
        p.box(17)->setFocus();
        QTest::keyClicks(p.box(17), filtered ? "..5" : "  5");
        EXPECT_EQ(p.text(17), filtered ? "..5" : "  5");
        if (!filtered) {
            p.setText(17, "");
            QTest::keyClicks(p.box(17), "  ");
            QTest::keyClicks(p.box(17), "5");
            EXPECT_EQ(p.text(17), "  5");
        }
    }
    kit::setBeepHook({});
}

// Every edit of a box that holds only blanks the program put there, by
// whatever route, with the page inactive (no window manager gives it its
// activation back), takes the box as an empty one would: what it puts in
// stays, the cursor after it, a leading blank too where it is typed (a
// pasted text stands for the whole box and loses the blanks at its ends);
// an erasure empties it.
// Under the digit filter what it refuses (Backspace, a paste by any route, a
// letter, undo) beeps and leaves the blanks, as an edit too long for the box does
// on any page; they are still the program's and give way to the next edit
// the box takes.
TEST_F(PageKit, EveryEditOverBlanksTheProgramPutStartsAnEmptyBox) {
    using Edit = std::function<void(QLineEdit*, const QString&)>;
    using testing_support::sendKey;
    const Edit typed = [](QLineEdit* b, const QString& t) { QTest::keyClicks(b, t); };
    const Edit backspace = [](QLineEdit* b, const QString&) { sendKey(b, Qt::Key_Backspace, {}, "\b"); };
    const Edit del = [](QLineEdit* b, const QString&) { sendKey(b, Qt::Key_Delete, {}, "\x7f"); };
    const Edit ctrlV = [](QLineEdit* b, const QString& t) {
        QApplication::clipboard()->setText(t);
        sendKey(b, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
    };
    const Edit shiftInsert = [](QLineEdit* b, const QString& t) {
        QApplication::clipboard()->setText(t);
        sendKey(b, Qt::Key_Insert, Qt::ShiftModifier, QString());
    };
    const Edit menu = [](QLineEdit* b, const QString& t) {
        QApplication::clipboard()->setText(t);
        testing_support::pasteByMenu(b);
    };
    const Edit middle = [](QLineEdit* b, const QString& t) {
        QApplication::clipboard()->setText(t, QClipboard::Selection);
        QTest::mouseClick(b, Qt::MiddleButton);
    };
    const Edit drop = [](QLineEdit* b, const QString& t) { testing_support::dropText(b, t); };
    const Edit commit = [](QLineEdit* b, const QString& t) { testing_support::commitText(b, t); };
    const Edit undo = [](QLineEdit* b, const QString&) { QTest::keySequence(b, QKeySequence::Undo); };
    const Edit accessible = [](QLineEdit* b, const QString& t) {
        QAccessible::queryAccessibleInterface(b)->editableTextInterface()->insertText(b->cursorPosition(), t);
    };
    const struct {
        const char* route;
        const Edit& edit;
        const char* text;
        const char* plain;     // the box after it (none: the blanks stay)
        const char* filtered;  // the same under the digit filter (none: the blanks stay, with a beep)
    } cases[] = {
        {"typed", typed, "12", "12", "12"},
        {"Backspace", backspace, "", "", nullptr},
        {"Delete", del, "", "", ""},
        {"Ctrl+V", ctrlV, " 5", "5", nullptr},
        {"Shift+Insert", shiftInsert, "12", "12", nullptr},
        {"context menu", menu, "12", "12", nullptr},
        {"middle button", middle, "12", "12", nullptr},
        {"drop", drop, "12", "12", nullptr},
        {"input method", commit, "1.5", "1.5", "1.5"},
        {"input method, a letter", commit, "a", "a", nullptr},
        {"input method, a leading blank", commit, " 5", " 5", nullptr},
        {"too long", ctrlV, "123456789", nullptr, nullptr},
        // Nothing to undo: the program's text is the bottom of the undo.
        {"undo", undo, "", nullptr, nullptr},
        {"accessible text", accessible, "12", "12", "12"},
    };
    int beeps = 0;
    kit::setBeepHook([&beeps]() { ++beeps; });
    for (const bool filtered : {false, true}) {
        TestPage p(filtered ? digitFiltered() : kit::Variant{kit::BoxEntry::Help, PageKeys::Full});
        showActive(p);
        p.box(17)->setFocus();
        QWidget other;
        showActive(other);
        ASSERT_FALSE(p.isActiveWindow());
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.route) + (filtered ? " filtered" : " plain"));
            // The selection the middle button pastes, where the system keeps one.
            if (!filtered && std::string(c.route) == "middle button" && !QApplication::clipboard()->supportsSelection())
                continue;
            const char* want = filtered ? c.filtered : c.plain;
            p.setText(17, "        ");
            p.box(17)->setCursorPosition(4);
            beeps = 0;
            c.edit(p.box(17), QString::fromLatin1(c.text));
            EXPECT_EQ(beeps, filtered && !want ? 1 : 0);
            if (!want) {
                EXPECT_EQ(p.text(17), "        ");
                QTest::keyClicks(p.box(17), "3");
                EXPECT_EQ(p.text(17), "3");
                continue;
            }
            EXPECT_EQ(p.text(17), want);
            EXPECT_EQ(p.box(17)->cursorPosition(), static_cast<int>(std::strlen(want)));
            EXPECT_TRUE(p.typedSinceShown(17));
            // Taken, the edit makes the box the user's: what is typed next
            // goes in beside it, a blank too.
            QTest::keyClicks(p.box(17), filtered ? "." : " ");
            EXPECT_EQ(p.text(17), std::string(want) + (filtered ? "." : " "));
        }
        // Blanks the user typed are not the program's: an erasure takes one.
        // A load or a save shown makes them the program's, the box showing
        // the same ones.
        if (!filtered) {
            p.setText(17, "");
            QTest::keyClicks(p.box(17), "   ");
            backspace(p.box(17), {});
            EXPECT_EQ(p.text(17), "  ");
            p.forgetEdits();
            backspace(p.box(17), {});
            EXPECT_EQ(p.text(17), "");
        }
    }
    kit::setBeepHook({});
}

TEST_F(PageKit, ABoxWithoutHelpKeepsThePreviousHelp) {
    TestPage p({kit::BoxEntry::Help, PageKeys::Full});
    showActive(p);
    p.box(17)->setFocus();
    EXPECT_EQ(p.statusBar()->currentMessage(), QStringLiteral(" Aiuto 17"));
    p.box(18)->setFocus();
    EXPECT_EQ(p.statusBar()->currentMessage(), QStringLiteral(" Aiuto 17"));
    p.box(19)->setFocus();
    EXPECT_EQ(p.statusBar()->currentMessage(), QStringLiteral(" Aiuto 19"));
    TestPage plain({kit::BoxEntry::Plain, PageKeys::None});
    showActive(plain);
    plain.box(21)->setFocus();
    EXPECT_TRUE(plain.statusBar()->currentMessage().isEmpty());
}

TEST_F(PageKit, AFailedCheckPutsTheFocusBackWithoutLooping) {
    TestPage p({kit::BoxEntry::Help, PageKeys::Full});
    p.failing = {17, 18};
    showActive(p);
    p.box(17)->setFocus();
    p.box(18)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(focused(p), 17);
    EXPECT_EQ(p.checks[17], 1);
    EXPECT_EQ(p.checks[18], 0);  // the return of the focus is no exit of box 18

    // Another window taking the focus (a message box) is no exit either.
    p.failing.clear();
    QWidget other;
    showActive(other);
    EXPECT_EQ(p.checks[17], 1);
    showActive(p);
    EXPECT_EQ(p.checks[17], 1);
}

// The same with a real message box, which takes the focus while it is shown.
class MessagePage final : public kit::Page {
public:
    MessagePage()
        : kit::Page(nullptr, "prova", "Pagina di prova", QSize(600, 300), {kit::BoxEntry::Help, PageKeys::Full},
                    {{.index = 1, .label = "Uno", .place = QRect(10, 10, 200, 24), .width = 4, .help = " Uno"},
                     {.index = 2, .label = "Due", .place = QRect(10, 40, 200, 24), .width = 4}}) {}
    std::map<int, int> checks;
    bool fail = true;

protected:
    bool checkBox(int index) override {
        ++checks[index];
        if (index != 1 || !fail) return true;
        QTimer::singleShot(50, []() {
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
        });
        platform::QtMessages().notice("Codice FORMALMENTE errato", "tresko");
        return false;
    }
};

TEST_F(PageKit, ARealMessageBoxIsNoExitOfTheBoxes) {
    MessagePage p;
    showActive(p);
    p.box(1)->setFocus();
    QTest::keyClick(p.box(1), Qt::Key_Tab);
    QTest::qWait(100);
    showActive(p);  // the offscreen platform does not give the activation back by itself
    EXPECT_EQ(p.checks[1], 1);
    EXPECT_EQ(p.checks[2], 0);
    EXPECT_TRUE(p.box(1)->hasFocus());
}

// Digits and the point pass; a comma is the decimal point, the points typed
// before it (thousands) going; a second comma, as every other character,
// beeps and adds nothing.
TEST_F(PageKit, DigitFilterLetsOnlyDigitsAndThePointThrough) {
    TestPage p(digitFiltered());
    showActive(p);
    int beeps = 0;
    kit::setBeepHook([&beeps]() { ++beeps; });
    // clang-format off
    const struct {
        const char* typed;
        const char* shown;
        int beeps;
    } cases[] = {
        {"1a2.3", "12.3", 1},     {"12,5", "12.5", 0},       {"5.432,1", "5432.1", 0},
        {"5.432,1,", "5432.1", 1}, {"12.5,", "12.5", 1},     {",5", ".5", 0},
        {"1.2.345,", "1.2.345", 1}, {"12345678,", "12345678", 1},  // past the box's 8 characters
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        beeps = 0;
        p.box(18)->setFocus();
        p.box(17)->setFocus();
        QTest::keyClicks(p.box(17), c.typed);
        EXPECT_EQ(p.text(17), c.shown);
        EXPECT_EQ(beeps, c.beeps);
    }
    p.box(18)->setFocus();
    p.box(17)->setFocus();
    QTest::keyClicks(p.box(17), "1a2,3.4");
    EXPECT_EQ(p.text(17), "12.3.4");  // the filter checks no form: two points pass
    QTest::keyClick(p.box(17), Qt::Key_Backspace);
    EXPECT_EQ(p.text(17), "12.3.4");
    // Delete erases and Tab moves on; neither beeps.
    beeps = 0;
    p.box(17)->setCursorPosition(0);
    QTest::keyClick(p.box(17), Qt::Key_Delete);
    EXPECT_EQ(p.text(17), "2.3.4");
    QTest::keyClicks(p.box(17), "-");
    EXPECT_EQ(beeps, 1);
    QTest::keyClick(p.box(17), Qt::Key_Tab);
    kit::setBeepHook({});
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(p.button->hasFocus());  // the next control in reading order, on the row of box 17
}

// The filter judges every edit, not the keys alone: a text an input method
// commits is taken only when it puts in nothing but digits and points, and
// beeps otherwise, the box keeping what it held; an erasure is always taken.
TEST_F(PageKit, DigitFilterJudgesWhatAnInputMethodCommits) {
    TestPage p(digitFiltered());
    showActive(p);
    int beeps = 0;
    kit::setBeepHook([&beeps]() { ++beeps; });
    const auto commit = [&p](const QString& text) {
        QInputMethodEvent e;
        e.setCommitString(text);
        QApplication::sendEvent(p.box(17), &e);
    };
    p.box(17)->setFocus();
    const struct {
        const char* committed;
        const char* shown;
        int beeps;
    } cases[] = {{"12a,5", "", 1}, {"12.5", "12.5", 0}, {"-3", "12.5", 1}, {"0", "12.50", 0}, {"\u20ac", "12.50", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.committed);
        beeps = 0;
        commit(QString::fromUtf8(c.committed));
        EXPECT_EQ(p.text(17), c.shown);
        EXPECT_EQ(beeps, c.beeps);
    }
    // A commit that replaces the selection with digits, and one that erases.
    beeps = 0;
    p.box(17)->setSelection(0, 2);
    commit(QStringLiteral("7"));
    EXPECT_EQ(p.text(17), "7.50");
    p.box(17)->setCursorPosition(4);
    QInputMethodEvent erase;
    erase.setCommitString(QString(), -2, 2);
    QApplication::sendEvent(p.box(17), &erase);
    EXPECT_EQ(p.text(17), "7.");
    EXPECT_EQ(beeps, 0);
    // What the program puts there is never judged.
    p.setText(17, "1,5x");
    EXPECT_EQ(p.text(17), "1,5x");
    kit::setBeepHook({});
}

// An edit through a page box's accessible editable text (dictation, an
// on-screen keyboard) is the clerk's: the digit filter and the width judge
// it, it gives way to the program's blanks, and the page counts the box as
// edited, so that the save judges and stores it.
TEST_F(PageKit, AnEditThroughTheAccessibleTextMeetsTheBoxsRules) {
    int beeps = 0;
    kit::setBeepHook([&beeps]() { ++beeps; });
    TestPage filtered(digitFiltered());
    showActive(filtered);
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(filtered.box(17));
    ASSERT_NE(i, nullptr);
    ASSERT_NE(i->editableTextInterface(), nullptr);
    EXPECT_EQ(i->text(QAccessible::Name), QStringLiteral("Primo"));
    i->editableTextInterface()->insertText(0, QStringLiteral("abc"));
    EXPECT_EQ(filtered.text(17), "");
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(filtered.typedSinceShown(17));
    i->editableTextInterface()->insertText(0, QStringLiteral("15"));
    EXPECT_EQ(filtered.text(17), "15");
    EXPECT_TRUE(filtered.typedSinceShown(17));

    TestPage plain({kit::BoxEntry::Help, PageKeys::Full});
    showActive(plain);
    plain.setText(17, "        ");
    plain.forgetEdits();
    QAccessibleEditableTextInterface* t = QAccessible::queryAccessibleInterface(plain.box(17))->editableTextInterface();
    ASSERT_NE(t, nullptr);
    t->replaceText(0, 8, QString(5000, QLatin1Char('A')));
    EXPECT_EQ(plain.text(17), "        ");
    EXPECT_FALSE(plain.typedSinceShown(17));
    t->replaceText(0, 8, QStringLiteral("ROSSI"));
    EXPECT_EQ(plain.text(17), "ROSSI");
    EXPECT_TRUE(plain.typedSinceShown(17));
    kit::setBeepHook({});
}

// Every route by which a paste could reach the box, each answered by the
// filter's beep; "ab,-9" and even digits stay out.
TEST_F(PageKit, DigitFilterTakesNoPasteByAnyRoute) {
    const auto routes = std::vector<std::pair<const char*, std::function<void(QLineEdit*)>>>{
        {"Ctrl+V", [](QLineEdit* b) { QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert", [](QLineEdit* b) { QTest::keyClick(b, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"middle button", [](QLineEdit* b) { QTest::mouseClick(b, Qt::MiddleButton); }},
        {"drop",
         [](QLineEdit* b) {
             QMimeData data;
             data.setText(QApplication::clipboard()->text());
             QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(b, &enter);
             QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(b, &drop);
         }},
        {"context menu",
         [](QLineEdit* b) {
             QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), b->mapToGlobal(QPoint(5, 5)));
             QApplication::sendEvent(b, &menu);
             auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
             ASSERT_NE(popup, nullptr);
             const QString keys =
                 QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
             for (QAction* a : popup->actions())
                 if (a->text().endsWith(keys)) a->trigger();
             popup->close();
         }},
    };
    for (const char* clip : {"ab,-9", "99"}) {
        QApplication::clipboard()->setText(QString::fromLatin1(clip));
        for (const bool filtered : {true, false}) {
            kit::Variant v{kit::BoxEntry::Help, PageKeys::Full};
            v.digitFilter = filtered;
            TestPage p(v);
            showActive(p);
            for (const auto& [route, paste] : routes) {
                SCOPED_TRACE(std::string(route) + (filtered ? " filtered " : " plain ") + clip);
                if (!filtered && std::string(route) == "middle button") continue;  // the selection, not the clipboard
                int beeps = 0;
                kit::setBeepHook([&beeps]() { ++beeps; });
                p.box(17)->setFocus();
                p.box(17)->setText(QStringLiteral("12"));
                p.box(17)->end(false);
                paste(p.box(17));
                kit::setBeepHook({});
                if (filtered) {
                    EXPECT_EQ(p.text(17), "12");
                } else {
                    EXPECT_NE(p.text(17).find(clip), std::string::npos) << p.text(17);
                }
                EXPECT_EQ(beeps, filtered ? 1 : 0);
            }
        }
    }
}

TEST_F(PageKit, SaveAsksFirstAndNeverOverAnUnreadRecord) {
    TestPage p({kit::BoxEntry::Help, PageKeys::Full});
    msgs.answer({false, true});
    p.saveWithConfirmation();
    EXPECT_EQ(p.saves, 0);
    p.saveWithConfirmation();
    EXPECT_EQ(p.saves, 1);
    EXPECT_EQ(msgs.shown.at(0).title, "Modifica dei dati");
    p.setRecordRead(false);
    msgs.answer({true});
    p.saveWithConfirmation();
    p.quickSave();
    EXPECT_EQ(p.saves, 1);
}

// A page with one amount box; its save notes what the box held.
class AmountPage final : public kit::Page {
public:
    AmountPage()
        : kit::Page(nullptr, "importo", "Pagina di prova", QSize(600, 300), {kit::BoxEntry::Help, PageKeys::Full},
                    // clang-format off
                    {{.index = 1, .label = "Importo", .place = QRect(10, 10, 200, 24), .width = 12, .field = 1,
                      .kind = shell::BoxKind::Amount}}) {}
    // clang-format on
    std::vector<std::string> saved;

protected:
    void save() override { saved.push_back(text(1)); }
};

// Either save turns an amount typed with a comma into its stored form before
// the page's save (the confirmed one before its question); a refused save
// changes no box; a text the program put there (a load) is saved as it is.
TEST_F(PageKit, ARefusedSaveLeavesTheTypedAmountAndAMadeOneStoresItsForm) {
    AmountPage p;
    // As the user types it: the box marked as edited by the user.
    auto typed = [&p](const char* text) {
        p.setText(1, text);
        p.box(1)->setModified(true);
    };
    p.setRecordRead(false);
    for (const bool confirmed : {true, false}) {
        SCOPED_TRACE(confirmed);
        msgs.clear();
        typed("1.234,56");
        confirmed ? p.saveWithConfirmation() : p.quickSave();
        EXPECT_EQ(p.text(1), "1.234,56");
        EXPECT_EQ(msgs.texts(), std::vector<std::string>{kit::kRecordNotRead});
    }
    p.setRecordRead(true);
    for (const bool confirmed : {true, false}) {
        SCOPED_TRACE(confirmed);
        msgs.clear();
        typed("1.234,56");
        msgs.answer({true});
        confirmed ? p.saveWithConfirmation() : p.quickSave();
        EXPECT_EQ(p.text(1), "1234.56");
        EXPECT_EQ(msgs.texts(), confirmed ? std::vector<std::string>{"Conferma "} : std::vector<std::string>{});
    }
    p.setText(1, "1.234,56");
    p.quickSave();
    EXPECT_EQ(p.saved, (std::vector<std::string>{"1234.56", "1234.56", "1.234,56"}));
}

TEST_F(PageKit, FieldsGoToTheBoxesAndBack) {
    auto& t = store::shared().fieldTable;
    t[17] = std::string("ab\0d", 4);
    t[18] = "xy  ";
    TestPage p({kit::BoxEntry::Help, PageKeys::Full});
    p.showFields();
    EXPECT_EQ(p.box(17)->text(), QStringLiteral("ab d"));  // NUL shows as a blank
    EXPECT_EQ(p.text(18), "xy  ");
    p.setText(18, "  z");
    p.takeFields();
    EXPECT_EQ(t[18], "z   ");
    EXPECT_EQ(t[17], "ab d    ");
}

// What each rule puts into an entry, where they differ: a text with leading
// blanks longer than the entry (which a box limited to the entry's width
// cannot hold) is cut before the trim by Cut and after it by Trim and Upper.
TEST(SaveRules, EachRuleOverTheTextsWhereTheyDiffer) {
    using shell::SaveRule;
    const struct {
        SaveRule rule;
        const char* text;
        int width;
        const char* saved;
    } cases[] = {
        {SaveRule::Cut, "  abcdef", 4, "ab  "},
        {SaveRule::Trim, "  abcdef", 4, "abcd"},
        {SaveRule::Upper, "  abcdef", 4, "ABCD"},
        {SaveRule::Shown, "  abcdef", 4, "  abcdef"},
        {SaveRule::Cut, " ab ", 6, "ab    "},
        {SaveRule::Trim, " ab ", 6, "ab    "},
        {SaveRule::Upper, "  b", 1, "B"},
        {SaveRule::Cut, "  b", 1, " "},
        {SaveRule::Cut, " ab ", 0, "ab"},
        {SaveRule::Upper, "nripla65d20h501v", 16, "NRIPLA65D20H501V"},
        // The stored form of an amount or a date is the window's, of what the
        // user typed: the save puts a text as it stands, as a sibling
        // program's loaded and left untouched.
        {SaveRule::Cut, "1.234,56", 12, "1.234,56    "},
        {SaveRule::Cut, "1234.567", 12, "1234.567    "},
        {SaveRule::Trim, "1/1/1980", 8, "1/1/1980"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.rule) << " '" << c.text << "' " << c.width);
        EXPECT_EQ(shell::savedText(c.rule, c.text, c.width), c.saved);
        // The one save of every page puts the same into the entry (Shown:
        // nothing), at the entry's width in the layout: entry 100 + w is w
        // wide there, the row's own width is another.
        const int slot = 100 + c.width;
        const shell::BoxRow row{.index = 1, .field = slot, .width = 40, .save = c.rule};
        store::FieldTable table{};
        table[static_cast<size_t>(slot)] = "kept";
        shell::Boxes tx{};
        tx[1] = c.text;
        shell::saveBoxes({&row, 1}, tx, {.first = table, .width = [](shell::Entry e) { return e.slot - 100; }});
        EXPECT_EQ(table[static_cast<size_t>(slot)], c.rule == SaveRule::Shown ? "kept" : c.saved);
    }
}

// Two rows over one entry (a code and the box that mirrors it): the save
// goes in the rows' order, so the later text stands whatever the earlier one
// held, also a blank one; a Shown row puts nothing. After the save each box
// that saves shows what its entry then holds, the later text in both.
TEST(SaveRules, OfTwoRowsOverOneEntryTheLaterTextStands) {
    using shell::SaveRule;
    const struct {
        SaveRule first, second;
        const char* earlier;
        const char* later;
        const char* entry;  // what entry 5 (4 wide) holds after the save
    } cases[] = {
        {SaveRule::Cut, SaveRule::Upper, "ab", "cd", "CD  "},
        {SaveRule::Upper, SaveRule::Cut, "cd", "ab", "ab  "},
        {SaveRule::Trim, SaveRule::Trim, "abcd", "", "    "},
        {SaveRule::Upper, SaveRule::Shown, "ab", "cd", "AB  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.earlier) + " " + c.later);
        const shell::BoxRow rows[] = {{.index = 1, .field = 5, .width = 4, .save = c.first},
                                      {.index = 2, .field = 5, .width = 4, .save = c.second}};
        store::FieldTable table{};
        table[5] = "kept";
        shell::Boxes tx{};
        tx[1] = c.earlier;
        tx[2] = c.later;
        shell::saveBoxes(rows, tx, {.first = table});
        EXPECT_EQ(table[5], c.entry);
        shell::showSaved(rows, tx, nullptr);
        EXPECT_EQ(tx[1], c.entry);
        EXPECT_EQ(tx[2], c.second == SaveRule::Shown ? c.later : c.entry);
    }
}

// A page whose boxes name entries of a table it gives (as the 770 pages),
// beside one box of the shared table.
class OwnTablePage final : public kit::Page {
public:
    static std::vector<BoxSpec> boxes() {
        // clang-format off
        return {{.index = 1, .label = "Uno", .place = QRect(10, 10, 200, 24), .width = 6, .field = kit::ofPage(40)},
                {.index = 2, .label = "Due", .place = QRect(10, 40, 200, 24), .width = 3, .field = kit::ofPage(41),
                 .save = kit::SaveRule::Upper},
                {.index = 3, .label = "Tre", .place = QRect(10, 70, 200, 24), .width = 4, .field = 40,
                 .save = kit::SaveRule::Cut},
                {.index = 4, .label = "Quattro", .place = QRect(10, 100, 200, 24), .width = 4,
                 .field = kit::ofPage(42), .save = kit::SaveRule::Shown}};
        // clang-format on
    }
    OwnTablePage() : kit::Page(nullptr, "propria", "Tabella propria", QSize(600, 300), {}, boxes()) {}
    store::FieldTable own{};

protected:
    store::FieldTable& pageTable() override { return own; }
};

TEST_F(PageKit, EntriesOfThePagesOwnTableGoToItAndTheSharedOnesStay) {
    auto& shared = store::shared().fieldTable;
    shared[40] = "SHRD";
    shared[41] = "sh";
    OwnTablePage p;
    p.own[40] = std::string("ab\0", 3);
    p.own[41] = "cd";
    p.own[42] = "kept";
    p.showFields();
    EXPECT_EQ(p.text(1), "ab ");  // NUL shows as a blank
    EXPECT_EQ(p.text(2), "cd");
    EXPECT_EQ(p.text(3), "SHRD");
    EXPECT_EQ(p.text(4), "kept");
    p.setText(1, "  1234567");
    p.setText(2, " xy ");
    p.setText(3, "z");
    p.setText(4, "typed");
    p.takeFields();
    EXPECT_EQ(p.own[40], "1234  ");  // cut to its width first, then trimmed and padded
    EXPECT_EQ(p.own[41], "XY ");
    EXPECT_EQ(p.own[42], "kept");
    EXPECT_EQ(shared[40], "z   ");
    EXPECT_EQ(shared[41], "sh");

    // The same routines over box texts a page's logic keeps, without windows.
    const std::vector<BoxSpec> own = {OwnTablePage::boxes()[0], OwnTablePage::boxes()[1], OwnTablePage::boxes()[3]};
    store::FieldTable table{};
    table[40] = std::string("ab\0", 3);
    table[41] = "cd";
    table[42] = "kept";
    shell::Boxes tx{};
    const shell::PageTables tables{.own = table};
    shell::showBoxes(kit::boxRows(own), tables, tx);
    EXPECT_EQ(tx[1], "ab ");
    EXPECT_EQ(tx[2], "cd");
    EXPECT_EQ(tx[4], "kept");
    tx[1] = "  1234567";
    tx[2] = " xy ";
    tx[4] = "typed";
    shell::saveBoxes(kit::boxRows(own), tx, tables);
    EXPECT_EQ(table[40], p.own[40]);
    EXPECT_EQ(table[41], p.own[41]);
    EXPECT_EQ(table[42], "kept");
}

// A mark box judges every edit of the user's, also of a letter a load put
// there: another letter, typed, pasted or dropped over "c" or a blank,
// beeps and is not taken; an "x" into a blank box is taken as "X". The
// loaded letter itself stays until the user changes it.
TEST_F(PageKit, AMarkBoxTakesNoOtherLetterOverAnyText) {
    struct MarkPage final : kit::Page {
        MarkPage()
            : kit::Page(nullptr, "segni", "Pagina di prova", QSize(300, 120), {kit::BoxEntry::Help, PageKeys::Full},
                        {{.index = 1,
                          .label = "Segno",
                          .place = QRect(10, 10, 60, 24),
                          .width = 1,
                          .kind = shell::BoxKind::Mark}}) {
            kit::chainTabs(this, {1});
        }
        void save() override {}
    };
    const auto routes = std::vector<std::pair<const char*, std::function<void(QLineEdit*, const char*)>>>{
        {"typed", [](QLineEdit* b, const char* t) { QTest::keyClicks(b, QString::fromLatin1(t)); }},
        {"pasted",
         [](QLineEdit* b, const char* t) {
             QApplication::clipboard()->setText(QString::fromLatin1(t));
             QTest::keySequence(b, QKeySequence::Paste);
         }},
        {"dropped",
         [](QLineEdit* b, const char* t) {
             QMimeData data;
             data.setText(QString::fromLatin1(t));
             QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(b, &enter);
             QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(b, &drop);
         }},
    };
    MarkPage p;
    showActive(p);
    int beeps = 0;
    kit::setBeepHook([&beeps]() { ++beeps; });
    for (const auto& [route, put] : routes) {
        for (const char* loaded : {"c", " ", ""}) {
            SCOPED_TRACE(std::string(route) + " over \"" + loaded + "\"");
            p.box(1)->setFocus();
            p.setText(1, loaded);
            EXPECT_EQ(p.text(1), loaded);  // a load is never judged
            p.box(1)->selectAll();
            beeps = 0;
            put(p.box(1), "F");
            EXPECT_EQ(p.text(1), loaded);
            EXPECT_EQ(beeps, 1);
            p.setText(1, "");
            put(p.box(1), "x");
            EXPECT_EQ(p.text(1), "X");
            EXPECT_EQ(beeps, 1);
        }
    }
    kit::setBeepHook({});
}

TEST_F(PageKit, EveryByteFrom0x80To0x9FGoesThroughABoxUnchanged) {
    auto& t = store::shared().fieldTable;
    TestPage p({kit::BoxEntry::Help, PageKeys::Full});
    for (int first = 0x80; first < 0xA0; first += 8) {
        std::string bytes;
        for (int b = first; b < first + 8; ++b) bytes += static_cast<char>(b);
        SCOPED_TRACE(testing::Message() << "bytes from 0x" << std::hex << first);
        t[17] = bytes;
        p.showFields();
        p.enterBox(17);
        p.leaveBox(17);
        p.takeFields();
        EXPECT_EQ(t[17], bytes);
    }
}

TEST_F(PageKit, StepsStayBetweenOneAndTheLimit) {
    struct Case {
        int current, delta, limit, want;
    } cases[] = {{1, -1, 50, 1}, {5, 1, 50, 6}, {50, 1, 50, 50}, {3, 1, 0, 1}, {1, 1, -4, 1}, {7, -1, 3, 3}};
    for (const Case& c : cases) EXPECT_EQ(kit::RecordPage::step(c.current, c.delta, c.limit), c.want);
}

// A page over the employee file with a record box, as the tax and
// social-security pages have.
class RecordBoxPage final : public kit::RecordPage {
public:
    // clang-format off
    RecordBoxPage(kit::Stepping stepping, kit::StartAt start)
        : kit::RecordPage(nullptr, "prova", "Pagina di prova", QSize(600, 300), {kit::BoxEntry::Help, PageKeys::Full},
                    {{.index = 1, .label = "Cognome", .place = QRect(10, 40, 200, 24), .width = 24, .field = 2},
                     {.index = 2, .label = "Bonus erogato", .place = QRect(10, 70, 200, 24), .width = 12,
                      .field = kit::second(122)}}) {
        // clang-format on
        addStepButton("recop", -1, QRect(300, 10, 30, 30));
        addStepButton("recos", 1, QRect(340, 10, 30, 30));
        reco = addRecordBox(kit::RecordBox::Reco, "reco", "Dipendente", QRect(10, 10, 50, 24),
                            kit::NumberText::LeadingBlank, 3);
        limitBox = addRecordBox(kit::RecordBox::Limit, "Text2", "Ultimo record", QRect(70, 10, 50, 24));
        openRecords({kit::employeeRecords(), stepping, start});
    }
    QLineEdit* reco;
    QLineEdit* limitBox;
    std::vector<int> shown;

protected:
    void recordShown() override { shown.push_back(record()); }
};

class RecordPages : public PageKit {
protected:
    void SetUp() override {
        // Set 1 with three employees A, B, C (a bonus amount each) and a limit of 3.
        root.write(archive::companyFile("1"), "$" + store::blanks(1199) + "$33   50  100 ");
        std::string file;
        for (const char* name : {"A", "B", "C"}) {
            std::string rec = "$" + store::blanks(5999);
            rec.replace(17, 1, name);
            rec.replace(5432, 3, std::string(3, name[0]));
            file += rec;
        }
        root.write(archive::employeeFile("1"), file);
        store::shared().currentCuCode = "1";
    }
    void TearDown() override { store::closeAllChannels(); }
    std::string employee(int n) const {
        return store::midFit(root.read(archive::employeeFile("1")), (n - 1) * 6000 + 1, 6000);
    }
    static std::string shownText(const QLineEdit* e) { return e->text().toStdString(); }
};

TEST_F(RecordPages, BoxSteppingStartsFromTheRecordBoxAndSavesAtIt) {
    RecordBoxPage p(kit::Stepping::RecordBox, kit::StartAt::FirstRecord);
    EXPECT_EQ(shownText(p.reco), " 1");
    EXPECT_EQ(shownText(p.limitBox), "3");
    EXPECT_EQ(p.text(1), store::pad("A", 24));
    EXPECT_EQ(p.text(2), store::pad("AAA", 12));
    p.stepRecord(1);
    EXPECT_EQ(shownText(p.reco), " 2");
    p.reco->setText("7");
    p.stepRecord(1);  // from the typed number, held to the limit
    EXPECT_EQ(shownText(p.reco), " 3");
    p.reco->setText("x");
    p.stepRecord(-1);  // a box without a number keeps the record shown
    EXPECT_EQ(shownText(p.reco), "x");
    EXPECT_EQ(p.shown, (std::vector<int>{1, 2, 3}));

    // Typed into reco, record 2 gets the page's boxes and keeps the rest of its own.
    p.reco->setText(" 2");
    p.setText(1, "z");
    p.setText(2, "5");
    const std::string two = employee(2), three = employee(3);
    p.quickSave();
    std::string want = two;
    want.replace(17, 24, store::pad("z", 24));
    want.replace(5432, 12, store::pad("5", 12));
    EXPECT_EQ(employee(2), want);
    EXPECT_EQ(employee(3), three);
}

TEST_F(RecordPages, NumberSteppingMovesTheSharedRecordNumberFromTheCurrentEmployee) {
    store::shared().currentEmployee = 2;
    RecordBoxPage p(kit::Stepping::RecordNumber, kit::StartAt::CurrentEmployee);
    EXPECT_EQ(p.text(1), store::pad("B", 24));
    p.reco->setText("3");  // typing into reco moves nothing
    p.stepRecord(-1);
    EXPECT_EQ(p.text(1), store::pad("A", 24));
    EXPECT_EQ(store::shared().recordNumber, 1);
    for (int i = 0; i < 4; ++i) p.stepRecord(1);
    EXPECT_EQ(shownText(p.reco), " 3");
    EXPECT_EQ(store::shared().currentEmployee, 2);  // the kit leaves it to the page

    // Nothing to save into: a record box without a number reads nothing and
    // writes nothing.
    const std::string file = root.read(archive::employeeFile("1"));
    p.reco->setText("");
    p.setText(1, "z");
    p.quickSave();
    EXPECT_EQ(root.read(archive::employeeFile("1")), file);
}

TEST_F(RecordPages, ASaveToTheRecordBoxNeedsAWholeNumberFromOneToTheLimit) {
    RecordBoxPage p(kit::Stepping::RecordNumber, kit::StartAt::FirstRecord);
    const std::string file = root.read(archive::employeeFile("1"));
    for (const char* typed : {"", "   ", "0", "x", "5a", "2.5", "-1", "+2", "4", "999", "32768", "999999999999"}) {
        SCOPED_TRACE(std::string("reco ") + typed);
        msgs.clear();
        p.reco->setText(QString::fromLatin1(typed));
        p.setText(1, "z");
        p.quickSave();
        EXPECT_EQ(root.read(archive::employeeFile("1")), file);
        EXPECT_EQ(msgs.texts(), std::vector<std::string>{kit::noRecordToSave(3)});
    }
    msgs.clear();
    p.reco->setText("003");
    p.quickSave();
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_EQ(employee(3).substr(17, 24), store::pad("z", 24));
}

TEST_F(RecordPages, WithoutTheCompanyFileThePageRefusesAndOpensNothing) {
    store::shared().currentCuCode = "2";
    RecordBoxPage p(kit::Stepping::CurrentPayee, kit::StartAt::FirstRecord);
    EXPECT_TRUE(p.refused());
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{"Devi prima selezionare la CU su cui lavorare"});
    EXPECT_FALSE(store::isOpen(store::channel::kPageFile));
    EXPECT_TRUE(p.shown.empty());
    EXPECT_FALSE(root.exists(archive::employeeFile("2")));
}

// Enter presses the focused push or picture button, as Space does; in a box
// it keeps the page's keys.
TEST_F(PageKit, EnterPressesTheFocusedButton) {
    TestPage p({kit::BoxEntry::Help, PageKeys::Full});
    int pictures = 0;
    QToolButton* picture = kit::makePictureButton(&p, QStringLiteral("recos"), QStringLiteral("Record successivo"),
                                                  QStyle::SP_MediaSeekForward, QRect(300, 40, 30, 30));
    QObject::connect(picture, &QToolButton::clicked, &p, [&pictures]() { ++pictures; });
    showActive(p);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        p.pressed = pictures = 0;
        p.button->setFocus();
        QTest::keyClick(p.button, key);
        picture->setFocus();
        QTest::keyClick(picture, key);
        EXPECT_EQ(p.pressed, 1);
        EXPECT_EQ(pictures, 1);
    }
    p.box(17)->setFocus();
    QTest::keyClick(p.box(17), Qt::Key_Return);
    EXPECT_EQ(focused(p), 18);
    EXPECT_EQ(p.pressed, 1);
}

class Picker : public PageKit {
protected:
    void fill(std::vector<std::string> rows) {
        auto& s = store::shared();
        s.pickCount = static_cast<int>(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) s.pickList[i + 1] = rows[i];
    }
};

TEST_F(Picker, ConfirmGivesTheRowAndItsIndex) {
    fill({"1   A", "2   B", "3   C"});
    kit::scrol dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Selezione "));
    ASSERT_EQ(dlg.list()->count(), 3);
    dlg.select(2);
    dlg.confirm();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(store::shared().resultFlag, 0);
    EXPECT_EQ(store::shared().chosenIndex, 2);
    EXPECT_EQ(store::shared().chosenText, "2   B");
}

TEST_F(Picker, ConfirmWithoutASelectionInThisOpeningRefuses) {
    fill({"1   A", "2   B"});
    {
        kit::scrol first;
        first.select(1);
        first.confirm();
    }
    kit::scrol dlg;
    showActive(dlg);
    dlg.list()->setFocus();  // focus makes a row current, which is no choice
    QApplication::processEvents();
    dlg.confirm();
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].kind, testing_support::Shown::Critical);
    EXPECT_EQ(msgs.shown[0].text, "Scegli un elemento oppure clicca Annulla");
    EXPECT_EQ(msgs.shown[0].title, "Selezione");
}

TEST_F(Picker, EnterOnARowChoosesIt) {
    fill({"1   A", "2   B", "3   C"});
    kit::scrol dlg;
    showActive(dlg);
    dlg.list()->setFocus();
    dlg.list()->setCurrentRow(0);
    QTest::keyClick(dlg.list(), Qt::Key_Down);
    QTest::keyClick(dlg.list(), Qt::Key_Return);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(store::shared().chosenIndex, 2);
    EXPECT_EQ(store::shared().chosenText, "2   B");
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(Picker, CancelLeavesBlanksOfTheChosenLength) {
    const std::string row(53, 'x');
    fill({row});
    kit::scrol dlg;
    dlg.select(1);
    dlg.cancel();
    EXPECT_EQ(store::shared().resultFlag, 1);
    EXPECT_EQ(store::shared().chosenText, std::string(53, ' '));
    kit::scrol again;
    again.cancel();
    EXPECT_EQ(store::shared().chosenText, "");
    fill({});
    kit::scrol empty;
    EXPECT_EQ(empty.list()->count(), 0);
    empty.close();
    EXPECT_EQ(store::shared().resultFlag, 1);
}

// A save whose record another session holds and does not give back (a
// stopped instance) waits a few seconds, says so and saves nothing: each
// kind of save, the payee pages', the CU frontespizio's, the 770's and its
// take-over of the substitute's data.
TEST(PageSave, ASaveGivesUpOnARecordAStoppedInstanceHolds) {
    TempRoot root;
    RecordingMessages msgs;
    const std::string code = "3";
    shell_tests::writeSet(root, code, shell_tests::frontespizio("ROSSI", "MARIO"));
    root.write(archive::employeeFile(code), "$" + std::string(5999, ' '));
    store::shared().currentCuCode = code;
    const std::string company = root.read(archive::companyFile(code));
    const std::string employee = root.read(archive::employeeFile(code));
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const std::vector<std::function<bool()>> saves = {
        [&] {
            store::SharedState& s = store::shared();
            const shell::PageTables tables{s.fieldTable, s.secondFieldTable, s.fieldTable};
            return archive::openEmployeeFile(store::channel::kPageFile, code) &&
                   shell::rewriteRecord(shell::employeeRecords(), 1, {}, {}, tables, [](const shell::PageTables& t) {
                       t.first[2] = "VERDI";
                   }) == shell::SaveEnd::Written;
        },
        [&] { return archive::rewriteCuHeader([](store::FieldTable& f) { f[5] = "VERDI"; }); },
        [&] {
            m770::TablePage page;
            page.tx[4] = "VERDI";
            const shell::BoxRow surname{.index = 4, .field = shell::ofPage(5)};
            return m770::rewriteFrontespizio(page, m770::LegalNature::FromRecord1, {&surname, 1});
        },
        [&] {
            // "Preleva dati Sostituto" rewrites both records twice.
            m770::SubstitutePage page;
            msgs.answer({true});
            const bool taken = m770::takeSubstituteData(page, {});
            std::erase_if(msgs.shown,
                          [](const testing_support::Shown& m) { return m.kind == testing_support::Shown::Question; });
            return taken;
        },
    };
    // The stopped instance: it holds the records and answers nothing until
    // every save has ended.
    std::vector<std::function<int()>> children = {[&]() -> int {
        const int c = ::open(root.native(archive::companyFile(code)).c_str(), O_RDWR);
        const int e = ::open(root.native(archive::employeeFile(code)).c_str(), O_RDWR);
        if (platform::lockBytes(c, 0, 3 * 1200) != platform::Lock::Held ||
            platform::lockBytes(e, 0, 6000) != platform::Lock::Held)
            return 2;
        char b[8] = {};
        if (::write(ready[1], b, saves.size()) != static_cast<ssize_t>(saves.size())) return 3;
        for (size_t got = 0; got < saves.size();) {
            const ssize_t n = ::read(done[0], b, sizeof b);
            if (n <= 0) return 4;
            got += static_cast<size_t>(n);
        }
        return 0;
    }};
    for (const auto& save : saves)
        children.push_back([&]() -> int {
            char b = 0;
            if (::read(ready[0], &b, 1) != 1) return 5;
            const bool saved = save();
            const bool told = msgs.texts() == std::vector<std::string>{store::kRecordBusy};
            const bool failed = store::lastFailed();
            if (::write(done[1], &b, 1) != 1) return 6;
            return saved ? 7 : !told ? 8 : !failed ? 9 : 0;
        });
    EXPECT_EQ(testing_support::runInChildren(children, 20), std::vector<int>(children.size(), 0));
    for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
    EXPECT_TRUE(root.read(archive::companyFile(code)) == company);
    EXPECT_TRUE(root.read(archive::employeeFile(code)) == employee);
}

}  // namespace
