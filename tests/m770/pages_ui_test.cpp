// The 770 windows: refused without a set, stacked modal over each other, and
// their boxes, keys, lists, pickers and buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <cctype>

#include "archive/frontespizio770.h"
#include "header/fixtures.h"
#include "m770/fixtures.h"
#include "m770/ui/windows.h"
#include "platform/clock.h"
#include "platform/codec.h"
#include "platform/launcher.h"
#include "shell/kit/page.h"
#include "shell/kit/picker.h"
#include "shell/kit/windows.h"
#include "store/channels.h"
#include "store/recordstore.h"
#include "store/text.h"
#include "support/fakes.h"
#include "support/listcheck.h"
#include "support/pagedriver.h"

using namespace m770_fixtures;
using testing_support::RecordingMessages;
using testing_support::TempRoot;

namespace {

// The exact text a successful save shows. Tests look for it after a good save, and the
// failing-write test compares each message with it to prove that none claims success.
const char* const kSaved = "Memorizzazione effettuata";

// Fixture for tests that drive the windows as a user would, by typing in boxes and clicking named
// buttons. GoogleTest builds a new object for each test, so each one starts with its own root,
// message list and owner widget.
class Windows770 : public ::testing::Test, protected testing_support::PageDriver {
protected:
    // Declared before msgs and owner, so it is destroyed after them.
    TempRoot root;
    RecordingMessages msgs;
    QWidget owner;  // the 770 menu

    // The windows have to be registered before a test asks kit::makeWindow for one by name. The
    // comuni are written here because several tests expect a birthplace, ROMA, from a typed tax
    // code.
    void SetUp() override {
        m770::registerWindows();
        writeComuni(root);
        owner.show();
    }
    // These hooks, the fixed date and the program starter are set through free functions, not held
    // by the fixture. Left in place, they would reach into the next test, and a hook could call a
    // lambda whose captured locals are gone.
    void TearDown() override {
        kit::setPickerHook({});
        kit::setModalHook({});
        platform::setToday(std::nullopt);
        platform::setProgramStarter({});
    }

    // Opens a window by name over the owner, or over the given widget. The caller's keep owns the
    // dialog, so the returned reference is good only while keep holds it. The cast is unchecked:
    // the name must belong to a window that is a kit::Page.
    kit::Page& open(const std::string& name, std::unique_ptr<QDialog>& keep, QWidget* over = nullptr) {
        keep = kit::makeWindow(name, over ? over : &owner);
        EXPECT_TRUE(keep) << name;
        showActive(*keep);
        return static_cast<kit::Page&>(*keep);
    }
    // Index of the box that has the focus, or -1 when the focus is elsewhere, on a button or a
    // list for instance.
    static int focused(const kit::Page& p) {
        for (int i : p.indices())
            if (p.box(i)->hasFocus()) return i;
        return -1;
    }
    // Picker hook: the row of the list that starts with `prefix`, or a cancel.
    static void pickRow(const std::string& prefix) {
        // The prefix is captured by value because the hook runs later, when a button opens the
        // picker and pickRow has already returned.
        kit::setPickerHook([prefix]() {
            store::SharedState& s = store::shared();
            // The shared pick list counts from 1, and rfind with start 0 is a starts-with test.
            // The callers end a code with a blank, so that "13 " cannot match a row starting with
            // "130".
            for (int i = 1; i <= s.pickCount; ++i)
                if (s.pickList[static_cast<size_t>(i)].rfind(prefix, 0) == 0) {
                    header_fixtures::choose(i);
                    return;
                }
            // No row starts with the prefix, so the picker is cancelled; pickRow("none") uses this
            // to test a cancel.
            header_fixtures::cancel();
        });
    }
};

TEST_F(Windows770, EveryWindowWithoutASetSaysSoAndCreatesNothing) {
    // The current code is 7 both on disk and in the shared state, yet no company file is written
    // for it. The refusals below therefore come with a code chosen but no set behind it.
    root.write(archive::kCurrentCodeFile, "$7");
    store::shared().currentCuCode = "7";
    for (const char* name : {"sosti770", "rap770", "REDAZ"}) {
        SCOPED_TRACE(name);
        // Cleared on each pass, so the exact comparison sees the one message of this window.
        msgs.clear();
        expectRefused(kit::makeWindow(name, &owner));
        EXPECT_EQ(msgs.texts(), std::vector<std::string>{"Devi prima selezionare la dichiarazione su cui lavorare"});
    }
    msgs.clear();
    // The DI window is checked apart because its refusal speaks of the CU, not of the declaration.
    expectRefused(kit::makeWindow("quadi", &owner));
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{"Devi prima selezionare la CU su cui lavorare"});
    EXPECT_FALSE(root.exists(archive::companyFile("7")));
}

// The modal hook plays the user inside each window a button opens. "avanti" opens rap770, whose
// own "avanti" opens REDAZ; after both have saved and closed, Command6 opens REDAZ again straight
// over the first page. That makes three entries in shown.
TEST_F(Windows770, TheFrontespizioPagesStackModalAndEachSaveKeepsThoseAbove) {
    const Set set;
    makeSet(root, set.file());
    std::vector<std::pair<std::string, std::string>> shown;  // window, over
    // The hook is re-entered: the click on "avanti" in rap770 opens REDAZ before that click
    // returns. Each window is therefore recorded before anything is done in it, and shown.size()
    // == 2 tells the nested REDAZ visit from the later one.
    kit::setModalHook([&](QDialog& d) {
        const std::string name = d.objectName().toStdString();
        shown.emplace_back(name, d.parentWidget()->objectName().toStdString());
        auto& page = static_cast<kit::Page&>(d);
        showActive(page);
        // The representative page opens on its save button, the preparation
        // page, whose opening place is not given, in its first box.
        if (name == "REDAZ") {
            EXPECT_EQ(focused(page), 29);
        } else {
            EXPECT_TRUE(page.findChild<QWidget*>(QStringLiteral("conferma"))->hasFocus()) << name;
        }
        if (name == "rap770") {
            // When this click returns, REDAZ has saved and its Esc has closed the page file. The
            // save of rap770 that follows has to succeed from that state.
            click(page, "avanti");  // the preparation page over this one
            type(page, 2, "ROSSI");
            // Answers are queued before the click, since the question is asked and answered while
            // the click is running.
            msgs.answer({true});
            click(page, "conferma");
            click(page, "indietro");
        } else if (name == "REDAZ" && shown.size() == 2) {
            type(page, 1, "X");
            msgs.answer({true});
            click(page, "conferma");
            // Esc closes every file, the pages' beneath too.
            QTest::keyClick(page.box(1), Qt::Key_Escape);
            EXPECT_FALSE(store::isOpen(store::channel::kPageFile));
        } else if (name == "REDAZ") {
            // The X was typed in the first visit, so this window must have read it from the saved
            // record.
            EXPECT_EQ(page.text(1), "X");
            // Command1 leaves the page file open, where Esc in the first visit closed it.
            click(page, "Command1");
            EXPECT_TRUE(store::isOpen(store::channel::kPageFile));
        }
    });
    std::unique_ptr<QDialog> keep;
    kit::Page& sub = open("sosti770", keep);
    EXPECT_EQ(sub.windowTitle(), QStringLiteral("Frontespizio Mod. 770/2024 - Dati sostituto"));
    click(sub, "avanti");
    click(sub, "Command6");
    // Fatal on a mismatch, because the next lines index three entries.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], std::make_pair(std::string("rap770"), std::string("sosti770")));
    EXPECT_EQ(shown[1], std::make_pair(std::string("REDAZ"), std::string("rap770")));
    EXPECT_EQ(shown[2], std::make_pair(std::string("REDAZ"), std::string("sosti770")));
    // The nested page saves first, then rap770: one question and one confirmation for each. The
    // blank after "Conferma" is part of the text.
    EXPECT_EQ(msgs.texts(), (std::vector<std::string>{"Conferma ", kSaved, "Conferma ", kSaved}));

    // The substitute page saves last: what the pages above saved stays.
    type(sub, 5, "MARIO");
    msgs.answer({true});
    click(sub, "conferma");
    EXPECT_EQ(msgs.texts().back(), kSaved);
    // The first page was opened before the others saved. Had it written back record 3 as it was at
    // opening, the X at position 169 and ROSSI at position 312 would be lost. MARIO goes to record
    // 1, from position 45.
    const std::string r3 = record(root, 3);
    EXPECT_EQ(r3[168], 'X');
    EXPECT_EQ(r3.substr(311, 24), store::pad("ROSSI", 24));
    EXPECT_EQ(record(root, 1).substr(44, 24), store::pad("MARIO", 24));

    click(sub, "esci");
    EXPECT_FALSE(sub.isVisible());
    EXPECT_FALSE(store::isOpen(store::channel::kPageFile));
}

TEST_F(Windows770, TheSubstitutePageThroughItsBoxesListsAndButtons) {
    writeAteco(root);
    // Slot 2 set to S makes this a firm for which box 6 takes an eleven-digit number without
    // filling in birth data.
    makeSet(root, Set().slot(2, "S").file());
    std::unique_ptr<QDialog> keep;
    kit::Page& p = open("sosti770", keep);
    auto* combo1 = p.findChild<QComboBox*>(QStringLiteral("Combo1"));
    ASSERT_NE(combo1, nullptr);
    EXPECT_EQ(combo1->currentText(), QStringLiteral("N=Normale"));

    // A wrong VAT number is told and the focus goes back to box 6.
    type(p, 6, "1234567890");
    p.box(7)->setFocus(Qt::TabFocusReason);
    // The focus is expected back in box 6 once pending events have run, so they are processed
    // before the checks.
    QApplication::processEvents();
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{"Codice FORMALMENTE errato"});
    EXPECT_EQ(focused(p), 6);
    EXPECT_TRUE(store::isBlank(p.text(7)));
    EXPECT_EQ(p.statusBar()->currentMessage(), QStringLiteral(" Codice fiscale"));
    type(p, 6, "12345678903");
    p.box(7)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // Eleven digits padded with five blanks to the box's width of 16.
    EXPECT_EQ(p.text(6), "12345678903     ");
    EXPECT_EQ(focused(p), 7);

    // Up moves to the box before and stays in the first; Enter does nothing.
    type(p, 2, "1");
    p.box(3)->setFocus();
    QTest::keyClick(p.box(3), Qt::Key_Up);
    EXPECT_EQ(focused(p), 2);
    QTest::keyClick(p.box(2), Qt::Key_Return);
    EXPECT_EQ(focused(p), 2);
    QTest::keyClick(p.box(2), Qt::Key_Up);
    QTest::keyClick(p.box(1), Qt::Key_Up);
    EXPECT_EQ(focused(p), 1);
    EXPECT_EQ(p.text(2), "1 ");  // left: padded to its width

    auto* combo4 = p.findChild<QComboBox*>(QStringLiteral("Combo4"));
    // Emitting the signal stands for the user's choice but does not move the list's own index, so
    // the text checked below was set by the page. The code is not the index either: entry 4 gives
    // "6".
    emit combo4->activated(4);
    EXPECT_EQ(p.text(17), "6");
    EXPECT_EQ(combo4->currentText(), QStringLiteral("Periodo normale di imposta"));
    emit combo1->activated(2);
    EXPECT_EQ(p.text(1), "C");
    EXPECT_EQ(combo1->currentText(), QStringLiteral("Correttiva"));

    // Section C, then its second code.
    kit::setPickerHook([n = 0]() mutable { header_fixtures::choose(++n == 1 ? 3 : 2); });
    click(p, "Command1");
    EXPECT_EQ(p.text(13), "102000");
    pickRow("24 ");
    click(p, "Command2");
    EXPECT_EQ(p.text(15), "24");
    EXPECT_EQ(platform::encode(p.findChild<QLineEdit*>(QStringLiteral("carica"))->text()), "S.N.C.");
    // A cancelled picker returns the focus to its button and leaves the code 24 in the box.
    pickRow("none");
    click(p, "Command2");
    EXPECT_TRUE(p.findChild<QWidget*>(QStringLiteral("Command2"))->hasFocus());
    EXPECT_EQ(p.text(15), "24");

    // The credits program is missing: the user is told, the page stays.
    msgs.clear();
    click(p, "Command3");
    EXPECT_EQ(msgs.texts(),
              std::vector<std::string>{"Programma non disponibile: c:\\vonk\\vk770\\2024\\creditiprecedenti" +
                                       root.onDisk("c:\\vonk\\vk770\\2024\\creditiprecedenti")});
    EXPECT_TRUE(p.isVisible());

    // The take-over fills the company defaults into the boxes.
    msgs.answer({true});
    click(p, "Command7");
    EXPECT_EQ(p.text(14), "1");
    EXPECT_EQ(p.text(9), "00000000");
    EXPECT_TRUE(p.isVisible());
}

TEST_F(Windows770, ThePreparationPageDateListsAndDiMark) {
    // With an amount of 50 put into the set, box 29 is expected to show X as soon as the page
    // opens. The save then writes that X at position 442 of record 3.
    makeSet(root, Set().put(5, 56, store::pad("50", 12)).file());
    std::unique_ptr<QDialog> keep;
    kit::Page& p = open("REDAZ", keep);
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Mod. 770/2023 - Redazione-Firma-Impegno"));
    EXPECT_EQ(p.text(29), "X");
    // Fixes today's date, so Command2 gives a known value: 5 March 2024 becomes 05032024, day
    // first.
    platform::setToday(QDate(2024, 3, 5));
    click(p, "Command2");
    EXPECT_EQ(p.text(25), "05032024");
    auto* combo2 = p.findChild<QComboBox*>(QStringLiteral("Combo2"));
    ASSERT_NE(combo2, nullptr);
    emit combo2->activated(3);
    EXPECT_EQ(p.text(18), "3");
    EXPECT_EQ(combo2->currentText(), QStringLiteral("Societa' di revision"));

    type(p, 9, "1");
    // The first fifteen characters of a good tax code with another check character. Leaving the
    // box brings one message and returns the focus, yet the save below still stores the code as
    // typed: the warning does not block it.
    type(p, 26, store::mid(kMan, 1, 15) + "Z");
    p.box(27)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(focused(p), 26);
    EXPECT_EQ(msgs.texts().size(), 1u);
    msgs.answer({true});
    click(p, "conferma");
    EXPECT_EQ(msgs.texts().back(), kSaved);
    const std::string r3 = record(root, 3);
    EXPECT_EQ(r3.substr(192, 2), "1 ");
    EXPECT_EQ(r3.substr(247, 8), "05032024");
    EXPECT_EQ(r3.substr(390, 16), store::mid(kMan, 1, 15) + "Z");
    EXPECT_EQ(r3.substr(441, 1), "X");
    // Command3 closes this page but leaves the page file open.
    click(p, "Command3");
    EXPECT_FALSE(p.isVisible());
    EXPECT_TRUE(store::isOpen(store::channel::kPageFile));
}

TEST_F(Windows770, TheRepresentativePageFillsBirthDataAndPickers) {
    makeSet(root, Set().file());
    std::unique_ptr<QDialog> keep;
    kit::Page& p = open("rap770", keep, &owner);
    // Typed in lower case to show that leaving the box turns it to capitals. The rest is read out
    // of the code: 70 is the year, A is January, 41 is day 1 plus the 40 added for women, and H501
    // is Rome.
    type(p, 1, "bnclra70a41h501" + std::string(1, static_cast<char>(std::tolower(kWoman[15]))));
    p.box(2)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(p.text(1), kWoman);
    EXPECT_EQ(p.text(4), "F");
    EXPECT_EQ(p.text(5), "01011970");
    EXPECT_EQ(store::trim(p.text(6)), "ROMA");
    EXPECT_EQ(p.text(2), store::trim(p.text(2)));  // no pad on leaving here
    pickRow("13 ");
    click(p, "Command1");
    EXPECT_EQ(p.text(9), "13");
    pickRow("029 ");
    click(p, "Command2");
    EXPECT_EQ(p.text(12), "029 ");
    EXPECT_EQ(store::trim(p.text(13)), "FRANCIA");
    msgs.answer({false});
    // Taken after the boxes have changed and before the click, so equality proves that a No keeps
    // those changes off the disk.
    const std::string before = companyFile(root);
    click(p, "conferma");
    EXPECT_EQ(companyFile(root), before);  // No writes nothing
    click(p, "indietro");
    EXPECT_FALSE(p.isVisible());
    EXPECT_TRUE(store::isOpen(store::channel::kPageFile));
}

TEST_F(Windows770, TheQuadroDiPageSavesWithoutAQuestion) {
    makeSet(root, Set().file());
    std::unique_ptr<QDialog> keep;
    kit::Page& p = open("quadi", keep);
    EXPECT_EQ(p.windowTitle(), QStringLiteral("tresko - Quadro DI"));
    EXPECT_TRUE(p.box(1)->isReadOnly());
    EXPECT_EQ(p.text(1), "12");
    EXPECT_EQ(p.text(0), "2024");
    EXPECT_EQ(p.findChild<QWidget*>(QStringLiteral("Command1")), nullptr);  // no magnifier
    // No answer is queued in this test, because the page asks nothing before it saves.
    type(p, 3, "RSSMRA80A01H501U");
    type(p, 6, "250");
    p.box(7)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(p.text(6), store::pad("250", 12));
    click(p, "conferma");
    // One message in all, so no question came before the confirmation.
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, kSaved);
    EXPECT_EQ(msgs.shown[0].title, "Quadro DI 2024");
    // These 35 characters are the in-use sign, the sixteen of the code, five blanks, the amount
    // padded to twelve and one blank.
    EXPECT_EQ(record(root, 5).substr(0, 35), "$RSSMRA80A01H501U" + std::string(5, ' ') + store::pad("250", 12) + " ");
    QTest::keyClick(p.box(7), Qt::Key_Escape);
    EXPECT_FALSE(p.isVisible());
    EXPECT_FALSE(store::isOpen(store::channel::kPageFile));
}

TEST_F(Windows770, APageWhoseRecordsCouldNotBeReadNeverSaves) {
    makeSet(root, Set().file());
    // Reads are broken before the windows open, so each page stands on screen without the records
    // it should hold.
    breakReads(root);
    for (const char* name : {"sosti770", "rap770", "REDAZ", "quadi"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<QDialog> keep;
        kit::Page& p = open(name, keep);
        // Only messages from the click count, not those from the opening. The Yes queued next
        // would let a save through if the question were asked.
        msgs.clear();
        msgs.answer({true});
        click(p, "conferma");
        // Refused before the question is asked.
        EXPECT_EQ(msgs.texts(), std::vector<std::string>{kit::kRecordNotRead});
    }
}

// The code a list shows reaches its box only from a choice in the list.
TEST_F(Windows770, ListsPassedByTheKeysRewriteNoBox) {
    // Slot 50 is what box 1 shows, so a list that wrote its own code while being passed would
    // replace the I.
    makeSet(root, Set().slot(50, "I").file());
    {
        // As measured: Tab from box 1 through Combo1, then conferma.
        std::unique_ptr<QDialog> keep;
        kit::Page& p = open("sosti770", keep);
        EXPECT_EQ(p.text(1), "I");
        p.box(1)->setFocus(Qt::TabFocusReason);
        // Each Tab goes to the widget that has the focus at that moment, since the lists on the
        // way take the focus too.
        for (int i = 0; i < 4; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(focused(p), 4);
        EXPECT_EQ(p.text(1), "I");
        msgs.answer({true});
        click(p, "conferma");
        EXPECT_EQ(msgs.texts().back(), kSaved);
        // Field positions count from 1 and string offsets from 0, hence the minus one.
        EXPECT_EQ(record(root, 3).substr(static_cast<size_t>(archive::front770Field(50).pos - 1), 1), "I");
        testing_support::expectListsRewriteNoBox(p);
        // A choice still reaches the box: the arrow keys on the list.
        auto* combo1 = p.findChild<QComboBox*>(QStringLiteral("Combo1"));
        combo1->setFocus(Qt::TabFocusReason);
        // setCurrentIndex does not emit activated, so this only sets the start. The Down key then
        // counts as a user's choice and moves from entry 0 to entry 1, whose first character must
        // reach box 1.
        combo1->setCurrentIndex(0);
        QTest::keyClick(combo1, Qt::Key_Down);
        EXPECT_EQ(p.text(1), platform::encode(combo1->itemText(1)).substr(0, 1));
        p.escape();
    }
    std::unique_ptr<QDialog> keep;
    kit::Page& p = open("REDAZ", keep);
    testing_support::expectListsRewriteNoBox(p);
}

// A save whose write fails says the store's message and never claims success.
TEST_F(Windows770, ASaveOnASetWhoseFileCannotGrowIsNeverClaimed) {
    for (const char* name : {"sosti770", "rap770", "REDAZ", "quadi"}) {
        SCOPED_TRACE(name);
        makeSet(root, newSetFile());  // records 1 and 2: the saves must make the file grow
        // Taken once the set is rebuilt for this window, to compare with the file after the failed
        // save.
        const std::string before = companyFile(root);
        std::unique_ptr<QDialog> keep;
        kit::Page& p = open(name, keep);
        type(p, 1, "1");
        msgs.clear();
        {
            // The limit holds only inside this block, so opening the page and closing it run under
            // normal conditions.
            NoGrowth full(root);
            msgs.answer({true});
            click(p, "conferma");
        }
        // Fatal when empty, because back() on an empty vector is undefined.
        ASSERT_FALSE(msgs.texts().empty());
        for (const std::string& t : msgs.texts()) EXPECT_NE(t, kSaved);
        EXPECT_EQ(msgs.texts().back().rfind("Errore di lettura tipo ", 0), 0u) << msgs.texts().back();
        // Record 3 is written first: record 1 stays as it was.
        EXPECT_EQ(companyFile(root), before);
        p.escape();
    }
}

TEST_F(Windows770, TheSubstitutePageKeepsTheLegalNatureItSavedUnderABlankFieldOfRecordOne) {
    // Slot 49 is blank and slot 56 holds 3, so the page has only slot 56 to show in box 15. The
    // first round replaces the 3 with 24; the second finds 24, edits box 5 and must leave 24 in
    // place.
    makeSet(root, Set().slot(49, "").slot(56, "3").file());
    const size_t at = static_cast<size_t>(archive::front770Field(56).pos - 1);
    // The code typed and saved shows again; the next save, made for another
    // edit, keeps it.
    const struct {
        const char* shown;
        int box;
        const char* typed;
    } rounds[] = {{"3 ", 15, "24"}, {"24", 5, "MARIO"}};
    for (const auto& r : rounds) {
        SCOPED_TRACE(r.typed);
        std::unique_ptr<QDialog> keep;
        kit::Page& p = open("sosti770", keep);
        EXPECT_EQ(p.text(15), r.shown);
        type(p, r.box, r.typed);
        msgs.answer({true});
        click(p, "conferma");
        EXPECT_EQ(record(root, 3).substr(at, 2), "24");
        p.escape();
    }
}

TEST_F(Windows770, WhatTheBoxExitOfTheSubstitutePageLeavesIsSavedByItsRowsCut) {
    std::string lowerWoman = kWoman;
    // The cast to unsigned char matters because tolower is undefined for negative values other
    // than EOF.
    for (char& ch : lowerWoman) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const struct {
        const char* firm;
        std::string typed;
        std::string code, comune, province, date, sex;  // slots 3, 51, 52, 53, 54 after the save
    } cases[] = {
        {"D", lowerWoman, kWoman, store::pad("ROMA", 24), "RM", "01011970", "F"},
        {"S", "12345678903", "12345678903     ", std::string(24, ' '), "  ", std::string(8, ' '), " "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firm);
        makeSet(root, Set().slot(2, c.firm).file());
        std::unique_ptr<QDialog> keep;
        kit::Page& p = open("sosti770", keep);
        type(p, 6, c.typed);
        p.box(7)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        msgs.answer({true});
        click(p, "conferma");
        p.escape();
        // A fresh page object reads the set again, so the checks see what was saved and not what
        // the window still holds.
        m770::SubstitutePage again;
        loadSubstitute(again);
        EXPECT_EQ(again.table[3], c.code);
        EXPECT_EQ(again.table[51], c.comune);
        EXPECT_EQ(again.table[52], c.province);
        EXPECT_EQ(again.table[53], c.date);
        EXPECT_EQ(again.table[54], c.sex);
    }
}

TEST_F(Windows770, TheRepresentativeDatesAskForTheYearInFourDigits) {
    makeSet(root, Set().file());
    std::unique_ptr<QDialog> keep;
    kit::Page& p = open("rap770", keep);
    for (auto [box, help] : {std::pair{10, " Data carica   GGMMAAAA"}, {11, " Data apertura fallimento GGMMAAAA"}}) {
        p.box(box)->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(p.statusBar()->currentMessage(), QString::fromLatin1(help));
        // Eight characters are needed for a date such as 05032024.
        EXPECT_GE(p.box(box)->property("boxWidth").toInt(), 8);
    }
}

}  // namespace
