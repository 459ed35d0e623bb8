// After a save the clerk goes on typing where the focus goes back: into the
// box that held it, which shows the stored text as entering it would, or
// into a box shown as the save left it, clicked while the save's question
// had just gone; what is typed goes in at the cursor and is stored as typed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "app/pagesfixture.h"
#include "platform/codec.h"
#include "shell/kit/page.h"
#include "shell/kit/windows.h"
#include "store/text.h"
#include "support/boxedits.h"

namespace {

struct AfterASave : testing_support::OnThePages {
    // The save's question as the real one is: a window of its own, the
    // active one while it is asked, so that the page is not and none of its
    // boxes has the focus.
    QDialog question;
    void askInItsOwnWindow() {
        msgs.onShown = [this](const testing_support::Shown&) { showActive(question); };
    }
    void TearDown() override { msgs.onShown = nullptr; }
    // Answered, the question goes; the page is not active again yet.
    void answered() {
        question.hide();
        QApplication::processEvents();
    }
};

// A page table: a box entered empty or typed into, the page saved, then
// keys typed where the focus is.
// - held: the save asked while the box holds the focus (the handler every
//   save button calls), the page inactive during the question; the box
//   shows the stored text trimmed, the cursor where it was (at the end of a
//   text the save made shorter), nothing selected;
// - clicked: saved with the mouse (the button takes the focus), the box
//   then clicked while the page is still inactive, so that the focus comes
//   back to it with the page's activation, no new entry; the blanks the
//   save showed there give way to the first edit, whatever it is;
// - F9: the quick save, where the page has it, the page active.
// Into a box entered empty the keys go in also after a Backspace or a
// Delete, or their text comes instead by Ctrl+V, a drop, an input method's
// commit or the accessibility bus; where the page has the digit filter,
// Backspace, the paste and the drop beep and leave the box as it was, and
// the keys go in after a Delete. Undo after the keys typed over the blanks
// the save showed there leaves the box empty, as before them, and so it is
// stored; redo then brings back what was typed.
// Either way the help line stays, the pad on leaving applies, the next save
// stores what was typed, and every other box showed after the save what the
// page shows when it loads the record.
TEST_F(AfterASave, TheNextKeysGoInAtTheCursorOfTheBoxTheFocusGoesBackTo) {
    enum Route { Held, Clicked, QuickSave };
    enum Way { Typed, AfterBackspace, AfterDelete, Pasted, ThenUndone, Dropped, Committed, Accessible, ThenRedone };
    const struct {
        const char* page;
        int other;  // a box typed into first, saved with the rest
        const char* otherTyped;
        int box;
        const char* before;  // typed into the box before the save
        const char* shown;   // the box after the save, the focus in it
        const char* after;   // typed at its cursor after it
        const char* left;    // the box once left
        const char* stored;  // the box as the page loads it again
        bool quickSave;      // the page saves with F9
        int back = 0;        // the cursor moved back so many places before the save
        bool digitFilter = false;
        const char* undone = nullptr;  // the box once left, and as loaded, after the keys and undo
    } cases[] = {
        {"datibonus", 1, "01/02/2023", 2, "", "", "31/12/2023", "31122023", "31122023", false},
        {"datifiscali2", 1, "5.900,00", 2, "", "", "1.500", "1500        ", "1500        ", true, 0, false,
         "            "},
        {"datiprev", 4, "12.000,75", 1, "", "", "1234567890", "1234567890", "1234567890  ", false},
        {"datifiscali1", 1, "5.900,00", 2, "", "", "1.500", "1500        ", "1500        ", true, 0, true},
        // A box with text: the cursor at its end, also where the stored text
        // is shorter than the typed one.
        {"datiprev", 4, "12.000,75", 1, "12345", "12345", "67890", "1234567890", "1234567890  ", false},
        {"datifiscali2", 1, "5.900,00", 2, "1.500", "1500", "0", "15000       ", "15000       ", true},
        // A save that puts the text in capitals keeps the cursor where it was.
        {"anagrafica1", 2, "ROSSI", 7, "rm", "RM", "", "RM", "RM", true, 1},
    };
    int beeps = 0;
    kit::setBeepHook([&beeps]() { ++beeps; });
    for (const auto& c : cases) {
        for (const Route route : {Held, Clicked, QuickSave}) {
            // A click lands where the mouse is: only an empty box tells where.
            if ((route == Clicked && *c.before) || (route == QuickSave && !c.quickSave)) continue;
            for (const Way way :
                 {Typed, AfterBackspace, AfterDelete, Pasted, ThenUndone, Dropped, Committed, Accessible, ThenRedone}) {
                // Undo over the blanks the save showed; in a box the clerk
                // emptied it brings back what was erased, as ever.
                const bool undoes = way == ThenUndone || way == ThenRedone;
                if ((way != Typed && *c.before) || (undoes && (!c.undone || route != Clicked))) continue;
                SCOPED_TRACE(std::string(c.page) + " " + std::to_string(c.box) + " \"" + c.before + "\" route " +
                             std::to_string(route) + " way " + std::to_string(way));
                auto p = open(c.page);
                ASSERT_TRUE(p);
                typeOver(*p, c.other, c.otherTyped);
                typeOver(*p, c.box, c.before);
                QLineEdit* box = p->box(c.box);
                for (int i = 0; i < c.back; ++i) QTest::keyClick(box, Qt::Key_Left);
                const QString help = p->statusBar()->currentMessage();
                ASSERT_FALSE(help.isEmpty());
                askInItsOwnWindow();
                msgs.answer({true});
                switch (route) {
                    case Held: p->saveWithConfirmation(); break;
                    case Clicked: click(*p, "conferma"); break;
                    case QuickSave: QTest::keyClick(box, Qt::Key_F9); break;
                }
                ASSERT_EQ(msgs.texts(),
                          route == QuickSave ? std::vector<std::string>{} : std::vector<std::string>{"Conferma "});
                msgs.clear();
                if (route != QuickSave) {
                    EXPECT_FALSE(p->isActiveWindow());
                    answered();
                }
                std::map<int, std::string> shown;
                for (int i : p->indices()) shown[i] = p->text(i);
                if (route != Clicked) {
                    EXPECT_EQ(p->text(c.box), c.shown);
                    const auto cursor = std::min(std::strlen(c.before) - c.back, std::strlen(c.shown));
                    EXPECT_EQ(box->cursorPosition(), static_cast<int>(cursor));
                    EXPECT_FALSE(box->hasSelectedText());
                }
                if (p->focusWidget() != box) {
                    // The page's save moved the focus on (datibonus and
                    // anagrafica1, to recos), or the button holds it: the
                    // user clicks the box before the page is active again.
                    EXPECT_TRUE(route == Clicked || p->focusWidget()->objectName() == QStringLiteral("recos"));
                    // Amid what the box shows, so that an erasure there
                    // has blanks on either side of the cursor.
                    // A window manager makes the page active again once the
                    // question goes: the click then enters the box, which
                    // shows its text trimmed, as on any entry.
                    const bool active = p->isActiveWindow();
                    const QPoint amid(box->fontMetrics().horizontalAdvance(box->text()) / 2 + 4, box->height() / 2);
                    QTest::mouseClick(box, Qt::LeftButton, {}, amid);
                    if (route == Clicked && !active) {
                        EXPECT_GT(box->cursorPosition(), 0);
                        EXPECT_LT(box->cursorPosition(), box->text().size());
                    } else if (route == Clicked) {
                        EXPECT_EQ(p->text(c.box), c.shown);
                    }
                }
                if (!p->isActiveWindow()) showActive(*p);
                ASSERT_EQ(focused(*p), c.box);
                EXPECT_EQ(p->statusBar()->currentMessage(), help);
                const std::string beforeTheKeys = p->text(c.box);
                const QString after = QString::fromLatin1(c.after);
                beeps = 0;
                switch (way) {
                    case Typed:
                    case ThenUndone: break;
                    case AfterBackspace: QTest::keyClick(box, Qt::Key_Backspace); break;
                    case AfterDelete: QTest::keyClick(box, Qt::Key_Delete); break;
                    case Pasted: {
                        // As the keyboard sends it: the control character,
                        // no letter.
                        QApplication::clipboard()->setText(after);
                        for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
                            QKeyEvent key(t, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
                            QApplication::sendEvent(box, &key);
                        }
                        break;
                    }
                    case Dropped: testing_support::dropText(box, after, box->rect().center()); break;
                    case Committed: testing_support::commitText(box, after); break;
                    case Accessible: {
                        QAccessibleEditableTextInterface* t = testing_support::accessibleText(box);
                        ASSERT_NE(t, nullptr);
                        t->insertText(box->cursorPosition(), after);
                        break;
                    }
                    case ThenRedone: break;
                }
                // What a paste or drop brings the digit filter refuses:
                // Delete, then the keys.
                const bool brought = way == Pasted || way == Dropped || way == Committed || way == Accessible;
                const bool refused = c.digitFilter && (way == AfterBackspace || way == Pasted || way == Dropped);
                if (refused) {
                    EXPECT_EQ(beeps, 1);
                    EXPECT_EQ(p->text(c.box), beforeTheKeys);
                }
                if (brought && refused) QTest::keyClick(box, Qt::Key_Delete);
                if (!brought || refused) QTest::keyClicks(box, after);
                if (undoes) QTest::keySequence(box, QKeySequence::Undo);
                if (way == ThenRedone) QTest::keySequence(box, QKeySequence::Redo);
                EXPECT_EQ(beeps, refused ? 1 : 0);
                QTest::keyClick(box, Qt::Key_Tab);
                const char* left = way == ThenUndone ? c.undone : c.left;
                EXPECT_EQ(p->text(c.box), left);
                msgs.onShown = nullptr;
                if (c.quickSave) {
                    ASSERT_NE(focused(*p), -1);
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
                } else {
                    save(*p);
                }
                EXPECT_EQ(msgs.texts(),
                          c.quickSave ? std::vector<std::string>{} : std::vector<std::string>{"Conferma "});
                msgs.clear();
                p.reset();
                // The page over the record as it loads it, before any box is
                // entered (entering trims).
                std::unique_ptr<QDialog> w = kit::makeWindow(c.page, nullptr);
                const auto* loaded = dynamic_cast<const kit::Page*>(w.get());
                ASSERT_TRUE(loaded);
                EXPECT_EQ(loaded->text(c.box), way == ThenUndone ? c.undone : c.stored);
                for (const auto& [i, text] : shown)
                    if (i != c.box) {
                        EXPECT_EQ(text, loaded->text(i)) << "box " << i;
                    }
            }
        }
    }
    kit::setBeepHook({});
}

}  // namespace
