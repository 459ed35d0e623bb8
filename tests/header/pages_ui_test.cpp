/*
 * Drives the three front pages through their boxes, lists and buttons and checks what the boxes
 * show and what reaches the company file. Pages are made by name as children of a main window,
 * either by a test or by the buttons of another page, and are found again among its children.
 * Hooks answer the dialogs that would wait for a user: the picker hook chooses a row of the shared
 * pick list, the modal hook takes the place of running a modal page. A page reads the stored set
 * as it opens, so a test that needs one writes it first. Saves are checked by reading the record
 * back from disk.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include "archive/tables.h"
#include "header/fixtures.h"
#include "header/frontpages.h"
#include "header/import.h"
#include "header/pickers.h"
#include "header/ui/windows.h"
#include "platform/clock.h"
#include "platform/codec.h"
#include "shell/archives.h"
#include "shell/kit/page.h"
#include "shell/kit/picker.h"
#include "shell/kit/windows.h"
#include "store/checks.h"
#include "store/text.h"
#include "support/fakes.h"
#include "support/listcheck.h"
#include "support/pagedriver.h"

using namespace header;
using namespace header_fixtures;
using testing_support::RecordingMessages;
using testing_support::TempRoot;

namespace {

// Shown after a save that went through; its absence from the messages is how a refused save is
// recognised below.
const char* const kSaved = "Memorizzazione effettuata";

// Members are destroyed in reverse order, so owner and the pages still open under it go before
// msgs and root, which those pages may still use.
class Pages : public ::testing::Test, protected testing_support::PageDriver {
protected:
    TempRoot root;
    RecordingMessages msgs;
    QWidget owner;  // the main window the pages are shown over

    void SetUp() override {
        registerWindows();
        owner.show();
    }
    // The hooks and the fixed date are not members and would outlast the test. A hook left behind
    // could run a lambda whose captured locals, such as the modal list of the chain test, are
    // gone.
    void TearDown() override {
        kit::setPickerHook({});
        kit::setModalHook({});
        platform::setToday(std::nullopt);
    }

    // The caller's pointer owns the page, and the reference is good only as long as it does:
    // opening another page into the same keep deletes the one before. The cast needs name to
    // belong to a kit::Page.
    kit::Page& open(const std::string& name, std::unique_ptr<QDialog>& keep) {
        keep = kit::makeWindow(name, &owner);
        showActive(*keep);
        return static_cast<kit::Page&>(*keep);
    }
    // The page shown not modal over the owner, made active.
    kit::Page* shown(const char* name) {
        // A closed page can stay a child of owner until its deletion runs, so the name alone could
        // find a page already left. Callers must check for null.
        for (auto* p : owner.findChildren<kit::Page*>(QString::fromLatin1(name)))
            if (p->isVisible()) {
                showActive(*p);
                return p;
            }
        return nullptr;
    }
    // Reads line edits by object name, for texts that are not numbered boxes. The text is encoded
    // to bytes so that it compares directly with parts of a record. The name has to be that of a
    // line edit inside w.
    static std::string shownText(QWidget& w, const char* name) {
        return platform::encode(w.findChild<QLineEdit*>(QString::fromLatin1(name))->text());
    }
    // Picker hook: the row of the list that starts with `prefix`, or a cancel.
    static void pickRow(const std::string& prefix) {
        // The prefix is captured by value because the hook runs later, when a button is clicked.
        // rfind from 0 matches only at the start of a row, and the blank in "7 " keeps it from
        // matching a code such as 70. The first match wins, and the hook stays in place until
        // another is set.
        kit::setPickerHook([prefix]() {
            store::SharedState& s = store::shared();
            for (int i = 1; i <= s.pickCount; ++i)
                if (s.pickList[static_cast<size_t>(i)].rfind(prefix, 0) == 0) {
                    choose(i);
                    return;
                }
            cancel();
        });
    }
    std::string record() const { return companyRecord1(root); }
    // An archive set that the current-code file names, as page 1 reads it.
    void chosenSet(const std::string& record1, const std::string& counters = "$350  50  100 ") {
        makeSet(root, record1, counters);
        // "$" and the code, padded to 8 characters. Without this file page 1 opens with no set
        // chosen, even when makeSet has written one.
        root.write(archive::kCurrentCodeFile, store::pad("$" + kCode, 8));
    }
};

// Appends the check character to the first fifteen, giving the full 16. Page 1 complains about a
// representative's code whose last character is wrong.
std::string validFiscalCode(const std::string& first15) { return first15 + store::fiscalCheckChar(first15); }

// ---- A new user's way through the three pages -------------------------------

TEST_F(Pages, EachPageSavesOnlyItsOwnFieldsAlongTheChain) {
    std::string stored = patternRecord();
    chosenSet(stored);
    std::unique_ptr<QDialog> keep;
    kit::Page& p1 = open("bascu", keep);
    EXPECT_EQ(p1.windowTitle(), QStringLiteral("Frontespizio - Dati sostituto - Anno 2024"));
    EXPECT_EQ(p1.text(47), "12");
    EXPECT_EQ(p1.text(17), "X");
    // On opening, the name line shows fields 5 and 6 at their full 24 characters with one blank
    // between them.
    EXPECT_EQ(shownText(p1, "Text1"), stored.substr(20, 24) + " " + stored.substr(44, 24));

    // Box 9 checks its code when it is left, so it gets one with a right check character where
    // other boxes take plain digits.
    const std::string representative = validFiscalCode("BNCLRA70A41H501");
    // A date box takes a day of the calendar: "Data Consegna CU" here.
    for (int i : savedBoxes(p1.boxRows()))
        type(p1, i, i == 9 ? representative : i == 16 ? "X" : i == 26 ? "26062024" : digitsOfWidth(i));
    click(p1, "conferma");
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{kSaved});
    std::string saved = record();
    // The match is exact both ways: a changed position outside these fields fails, and so does a
    // position inside them that kept its old character.
    EXPECT_EQ(changedPositions(stored, saved),
              positionsOf({1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                           16, 17, 24, 25, 26, 27, 28, 29, 30, 31, 44, 45, 46, 47, 49}));
    EXPECT_EQ(saved.substr(115, 16), representative);
    EXPECT_EQ(saved.substr(431, 12), store::pad("12", 12));
    // The rest of the 1200-character record, 1200 - 457 = 743, is blank after the save.
    EXPECT_EQ(saved.substr(457), std::string(743, ' '));

    click(p1, "avanti");
    EXPECT_FALSE(p1.isVisible());
    kit::Page* p2 = shown("inter");
    ASSERT_NE(p2, nullptr);
    EXPECT_FALSE(p2->isModal());
    EXPECT_EQ(p2->windowTitle(), QStringLiteral("Dati dell'Intermediario tresko"));
    msgs.clear();
    // The result of page 1 becomes the new base, so the next comparison shows page 2's changes
    // alone.
    stored = saved;
    for (int i : savedBoxes(p2->boxRows())) type(*p2, i, i == 22 ? "22062024" : digitsOfWidth(i));  // "Data impegno"
    click(*p2, "conferma");
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{kSaved});
    saved = record();
    EXPECT_EQ(changedPositions(stored, saved), positionsOf({18, 19, 20, 21, 22, 23, 39, 41}));
    EXPECT_EQ(saved.substr(457), std::string(743, ' '));

    // Set before the click, since a QPointer turns null when its object is deleted. The plain p2
    // must not be used after settle.
    QPointer<kit::Page> gone = p2;
    click(*p2, "avanti");
    settle();
    EXPECT_TRUE(gone.isNull());
    kit::Page* p3 = shown("quact");
    ASSERT_NE(p3, nullptr);
    EXPECT_FALSE(p3->isModal());
    EXPECT_EQ(p3->windowTitle(), QStringLiteral("Quadro CT - tresko"));
    // Page 1 marked the quadro CT, so no warning; page 2's fields are shown.
    msgs.clear();
    EXPECT_EQ(p3->text(20), digitsOfWidth(20));
    EXPECT_TRUE(p3->box(20)->isReadOnly());
    stored = saved;
    // The marks of Fisconline and Entratel take only an "X".
    for (int i : savedBoxes(p3->boxRows()))
        type(*p3, i,
             i == 35 || i == 36 ? std::string("X")
                                : std::string(static_cast<size_t>(archive::cuHeaderField(i).width), '7'));
    click(*p3, "conferma");
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{kSaved});
    saved = record();
    // Field 8 was also saved by page 1, as digitsOfWidth(8). Typing that same text again would
    // show no change, so page 3's boxes are filled with sevens instead.
    EXPECT_EQ(changedPositions(stored, saved), positionsOf({8, 33, 34, 35, 36, 37, 38}));
    EXPECT_EQ(saved.substr(457), std::string(743, ' '));
    // Two records of 1200 characters: the saves rewrite fields in the first and leave the file's
    // length alone.
    EXPECT_EQ(root.read(archive::companyFile(kCode)).size(), 2400u);
}

TEST_F(Pages, ChainOpensModalAndModelessAsTheUserMoves) {
    chosenSet(blankRecord());
    std::vector<std::pair<std::string, QWidget*>> modal;
    // Takes the place of running a modal page. Only the first call shows the page and clicks on;
    // the second, when page 2 leads back to page 1, is just noted, so the chain stops there and
    // page 2 is not opened again.
    kit::setModalHook([&](QDialog& d) {
        modal.emplace_back(d.objectName().toStdString(), d.parentWidget());
        if (modal.size() == 1) {
            d.show();
            click(d, "avanti");
        }
    });

    // Page 1 from the main menu is modal; its avanti shows page 2 not modal.
    ASSERT_TRUE(kit::openWindow("bascu", &owner));
    ASSERT_EQ(modal.size(), 1u);
    EXPECT_EQ(modal[0], std::make_pair(std::string("bascu"), &owner));
    kit::Page* p2 = shown("inter");
    ASSERT_NE(p2, nullptr);
    // No unique_ptr holds a page that another page opened. Without this flag closed pages would
    // pile up under the main window until it goes.
    EXPECT_TRUE(p2->testAttribute(Qt::WA_DeleteOnClose));
    // While page 2 is open the main window stays usable.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(owner.isEnabled());

    // Page 2's avanti shows page 3 not modal, page 3's indietro page 2 again.
    QPointer<kit::Page> left = p2;
    click(*p2, "avanti");
    settle();
    EXPECT_TRUE(left.isNull());
    kit::Page* p3 = shown("quact");
    ASSERT_NE(p3, nullptr);
    left = p3;
    click(*p3, "indietro");
    settle();
    EXPECT_TRUE(left.isNull());
    p2 = shown("inter");
    ASSERT_NE(p2, nullptr);
    // Still one call, so the moves between pages 2 and 3 ran nothing modal.
    EXPECT_EQ(modal.size(), 1u);

    // Page 2's indietro shows page 1 modal again, over the same main window.
    left = p2;
    click(*p2, "indietro");
    settle();
    EXPECT_TRUE(left.isNull());
    ASSERT_EQ(modal.size(), 2u);
    EXPECT_EQ(modal[1], std::make_pair(std::string("bascu"), &owner));

    // Esc on page 3 closes it, and the close deletes it.
    std::unique_ptr<QDialog> again;
    click(open("inter", again), "avanti");
    p3 = shown("quact");
    ASSERT_NE(p3, nullptr);
    left = p3;
    QTest::keyClick(p3->box(34), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(left.isNull());
    // The set has no quadro CT: page 3 says so each time it opens.
    EXPECT_EQ(msgs.texts(), std::vector<std::string>(2, kNoQuadroCt));
}

TEST_F(Pages, OpenPagesGoWithTheMainWindow) {
    makeSet(root, blankRecord());
    // On the heap, in place of the fixture's owner, so that the test can delete it while page 2 is
    // open.
    auto* main = new QWidget;
    main->show();
    std::unique_ptr<QDialog> p1 = kit::makeWindow("bascu", main);
    p1->show();
    click(*p1, "avanti");
    QPointer<QDialog> p2 = main->findChild<QDialog*>(QStringLiteral("inter"));
    ASSERT_FALSE(p2.isNull());
    // Page 1 could be deleted by this pointer or by its parent. Resetting first takes it out of
    // main's children, so it is deleted just once.
    p1.reset();
    delete main;
    EXPECT_TRUE(p2.isNull());
}

// ---- Page 1: leaving it by indietro recounts ----------------------------------

TEST_F(Pages, IndietroOnPageOneRecountsAndDropsWhatWasNotSaved) {
    std::string rec = blankRecord();
    rec.replace(80, 8, "old@x.it");
    chosenSet(rec, "$150  0   100 ");
    // An employee record has 6000 characters. Two filled records and a blank third give a count of
    // 2, stored as "2   " at offset 192, with "0   " for the next count.
    std::string employee = "$" + std::string(5999, ' ');
    employee.replace(233, 4, "1000");
    root.write(archive::employeeFile(kCode), employee + employee + std::string(6000, ' '));
    std::unique_ptr<QDialog> keep;
    kit::Page& p1 = open("bascu", keep);
    type(p1, 8, "new@x.it");
    click(p1, "indietro");
    EXPECT_FALSE(p1.isVisible());
    const std::string saved = record();
    EXPECT_EQ(saved.substr(192, 8), "2   0   ");
    // Leaving by indietro stores the new counts but not the boxes, so the address typed without
    // conferma is lost and the old one stays.
    EXPECT_EQ(saved.substr(80, 8), "old@x.it");
    EXPECT_TRUE(msgs.shown.empty());
}

// ---- Boxes, combos, pickers and buttons --------------------------------------

TEST_F(Pages, PageOneBoxExitCombosPickersAndDate) {
    chosenSet(blankRecord());
    root.write(archive::atecoPath(),
               atecoRecord("011100", "Coltivazione di cereali") + atecoRecord("620100", "Produzione di software"));
    std::unique_ptr<QDialog> keep;
    kit::Page& p1 = open("bascu", keep);

    // A company's VAT number keeps 11 characters and 5 blanks; a wrong
    // representative's code is told and the focus goes back to its box.
    type(p1, 2, "S");
    type(p1, 3, "12345678903999");
    type(p1, 9, "RSSMRA80A01H501A");
    // Nothing is entered in box 10; going there is what leaves box 9 and sets off its check. The
    // settle call lets the focus come back.
    type(p1, 10, "");
    settle();
    EXPECT_EQ(p1.text(3), "12345678903     ");
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_TRUE(p1.box(9)->hasFocus());

    auto* tipocert = p1.findChild<QComboBox*>(QStringLiteral("tipocert"));
    ASSERT_NE(tipocert, nullptr);
    EXPECT_EQ(tipocert->currentText(), QString());
    // Qt sends activated for a user's choice, with rows counted from 0, so row 2 gives type "3".
    // Emitting it by hand does not move the list, so the text "LD + LA" expected below has to be
    // set by the page.
    emit tipocert->activated(2);
    EXPECT_EQ(p1.text(4), "3");
    EXPECT_EQ(tipocert->currentText(), QStringLiteral("LD + LA"));
    auto* source = p1.findChild<QComboBox*>(QStringLiteral("Combo1"));
    emit source->activated(1);
    EXPECT_EQ(p1.text(24), "2");

    pickRow("03");
    click(p1, "Command2");
    EXPECT_EQ(p1.text(10), "03");
    EXPECT_EQ(shownText(p1, "carica"), "Curatore fallimentare");
    pickRow("620100");
    click(p1, "Command1");
    EXPECT_EQ(p1.text(27), "620100");
    EXPECT_EQ(store::trim(shownText(p1, "ateco")), "Produzione di software");
    pickRow("none");  // cancelled: the description goes, the code stays
    click(p1, "Command1");
    EXPECT_EQ(p1.text(27), "620100");
    EXPECT_EQ(shownText(p1, "ateco"), "");

    // A fixed today makes the button's result known: 15 March 2024 becomes day, month and year
    // without separators.
    platform::setToday(QDate(2024, 3, 15));
    click(p1, "Command5");
    EXPECT_EQ(p1.text(26), "15032024");
    p1.box(26)->setFocus();
    EXPECT_EQ(p1.statusBar()->currentMessage(),
              QStringLiteral(" Data consegna CU gg+mm+aaaa - Premi il pulsante per inserire la data odierna"));
}

// A list's code reaches its box only from a choice in the list.
TEST_F(Pages, PageOneListsPassedByTheKeysRewriteNoBox) {
    makeSet(root, blankRecord());
    std::unique_ptr<QDialog> keep;
    kit::Page& p1 = open("bascu", keep);
    type(p1, 1, "B");
    type(p1, 24, "3");
    testing_support::expectListsRewriteNoBox(p1);
    EXPECT_EQ(p1.text(1), "B");
    // A choice still does: the arrow keys on the list.
    auto* tipocert = p1.findChild<QComboBox*>(QStringLiteral("tipocert"));
    tipocert->setFocus(Qt::TabFocusReason);
    // Setting the index from code sends no activated signal, so this only fixes the starting row.
    // The Down key then moves to row 1 as a user's choice, and box 4 gets "2".
    tipocert->setCurrentIndex(0);
    QTest::keyClick(tipocert, Qt::Key_Down);
    EXPECT_EQ(p1.text(4), "2");
}

TEST_F(Pages, CercaCuOnPageOneChoosesTheSetAndRewritesTheCodeFile) {
    std::string other = blankRecord();
    other.replace(20, 5, "VERDI");
    // A second set beside the one makeSet writes: record 1 with VERDI in field 5, at offset 20,
    // then the counters in a record of their own.
    root.write(archive::companyFile("7"), other + store::pad("$350  50  100 ", 1200));
    makeSet(root, blankRecord());
    std::unique_ptr<QDialog> keep;
    kit::Page& p1 = open("bascu", keep);
    EXPECT_EQ(store::trim(p1.text(47)), "");  // no current-code file yet: no set, and the page says so
    EXPECT_EQ(p1.text(5), std::string(24, ' '));
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{shell::kNoSetChosen});
    msgs.clear();
    pickRow("7 ");
    click(p1, "Command3");
    EXPECT_EQ(p1.text(47), "7");
    EXPECT_EQ(p1.text(5), store::pad("VERDI", 24));
    // The choice alone rewrites the current-code file, before any conferma.
    EXPECT_EQ(store::trim(root.read(archive::kCurrentCodeFile)), "$7");
    click(p1, "conferma");
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{kSaved});
    // The save goes to the set just chosen, and field 47 of its record takes the code "7".
    EXPECT_EQ(root.read(archive::companyFile("7")).substr(431, 12), store::pad("7", 12));
}

TEST_F(Pages, PageTwoPickersFillTheirBoxes) {
    makeSet(root, blankRecord());
    std::string reg;
    // The register has fixed records of 500 characters, and a record's position is its number. Six
    // blank ones put the studio at 7, listed as "07 " and shown in box 18 as "7".
    for (int n = 1; n <= 7; ++n) reg += n == 7 ? registerRecord("STUDIO ROSSI", "E ASSOCIATI") : std::string(500, ' ');
    root.write(archive::registerPath(), reg);
    std::unique_ptr<QDialog> keep;
    kit::Page& p2 = open("inter", keep);
    EXPECT_EQ(p2.text(21), "2");  // a blank type shows as 2
    EXPECT_EQ(p2.text(23), "X");
    EXPECT_EQ(p2.text(7), "Dichiarazione predisposta dal Soggetto che invia");

    pickRow("07 ");
    click(p2, "Command3");
    EXPECT_EQ(p2.text(18), "7");
    EXPECT_EQ(p2.text(0), store::pad("STUDIO ROSSI", 24) + store::pad("E ASSOCIATI", 20));
    EXPECT_EQ(p2.text(20), "NTRMDR80A01H501X");
    EXPECT_EQ(p2.text(19), "10");
    EXPECT_EQ(p2.text(39), "33312345678 ");
    EXPECT_EQ(p2.text(41), store::pad("studio@example.it", 45));
    pickRow("1 ");
    click(p2, "Command4");
    EXPECT_EQ(p2.text(21), "1");
    EXPECT_EQ(p2.text(7), "Dichiarazione predisposta dal Contribuente");
    platform::setToday(QDate(2024, 2, 1));
    click(p2, "Command5");
    EXPECT_EQ(p2.text(22), "01022024");
    click(p2, "conferma");
    // Fields 18 to 23 side by side: "7 " and "10" with 2 characters each, the 16 of the fiscal
    // code, type "1", the date 01022024 and the mark "X", 2 + 2 + 16 + 1 + 8 + 1 = 30.
    EXPECT_EQ(record().substr(202, 30), "7 10NTRMDR80A01H501X101022024X");
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{kSaved});
}

// Page 2 opens in the intermediary's number, which has no help line: its
// status bar starts empty, whatever line the page before left; the supplier
// type says what it takes.
TEST_F(Pages, PageTwoStatusBarStartsEmptyAndSaysWhatTheSupplierTypeTakes) {
    makeSet(root, blankRecord());
    store::shared().statusText = " Codice procedura prelievo dati";
    std::unique_ptr<QDialog> keep;
    kit::Page& p2 = open("inter", keep);
    const auto* bar = p2.findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
    EXPECT_EQ(focused(p2), 18);
    EXPECT_EQ(bar->currentMessage(), QString());
    p2.box(19)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("01 se il sostituto invia da se', 10 se invia un intermediario"));
}

TEST_F(Pages, PageThreeOfficeCodeFollowsTheChosenSection) {
    std::string rec = blankRecord();
    // Offset 308 is field 33, the section. A stored small a is shown as "A", and section A has its
    // office code in box 37, section B in box 38.
    rec[308] = 'a';
    makeSet(root, rec);
    std::unique_ptr<QDialog> keep;
    kit::Page& p3 = open("quact", keep);
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{kNoQuadroCt});
    EXPECT_EQ(p3.text(33), "A");
    EXPECT_EQ(p3.text(37), "000");
    type(p3, 33, "b");
    // Leaving box 33 applies the typed section: "000" moves to box 38, and box 37 turns to three
    // blanks.
    p3.box(34)->setFocus();
    EXPECT_EQ(p3.text(38), "000");
    EXPECT_EQ(p3.text(37), "   ");
    type(p3, 38, "123");
    p3.box(33)->setFocus();  // entering box 33 names the section's code again
    EXPECT_EQ(p3.text(38), "000");
    click(p3, "conferma");
    EXPECT_EQ(record().substr(308, 1), "B");
    // Boxes 37 and 38 are stored next to each other with 3 characters each. The 123 typed before
    // is gone, because entering box 33 put "000" back.
    EXPECT_EQ(record().substr(323, 6), "   000");
}

// ---- The import from the maker's payroll and accounting products ------------

TEST_F(Pages, ImportFillsTheBoxesAndWritesNothingUntilConferma) {
    std::string rec = blankRecord();
    // clang-format off
    rec.replace(19, 1, "1");      // field 4, tipo certificazione
    rec.replace(233, 3, "900");   // field 25, payroll company code
    rec.replace(410, 3, "800");   // field 44, accounting company code
    // clang-format on
    chosenSet(rec);
    struct Case {
        // Row in the list of sources, counted from 0. Box 24 holds the row plus one as a digit, so
        // row 2, accounting, gives "3".
        int sourceRow;
        ImportSource src;
        Firm firm;
        const char *fiscal, *box25, *box44, *box9;
    } cases[] = {
        {0, ImportSource::Payroll, kCompany, "12345678903     ", "5", "800", "BNCLRA70A41H501X"},
        {1, ImportSource::MaritimePayroll, kCompany, "11111111115     ", "5", "800", "BNCLRA70A41H501X"},
        {2, ImportSource::Accounting, kPerson, "DRSMRA80A01H501S", "900", "5", "BNCLRA70A41H501X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sourceRow);
        root.write(importCompanyPath(c.src, 5), sourceFile(c.firm, c.src));
        // Kept for two uses: to show that the import leaves the file alone, and to put it back
        // after conferma so that each case starts from the same stored set.
        const std::string company = root.read(archive::companyFile(kCode));
        msgs.clear();
        std::unique_ptr<QDialog> keep;
        kit::Page& p1 = open("bascu", keep);
        emit p1.findChild<QComboBox*>(QStringLiteral("Combo1"))->activated(c.sourceRow);
        pickRow("5 ");
        click(p1, "Command4");
        EXPECT_EQ(p1.text(0), "5");
        EXPECT_EQ(p1.text(24), std::string(1, static_cast<char>('1' + c.sourceRow)));
        EXPECT_EQ(p1.text(3), c.fiscal);
        EXPECT_EQ(p1.text(4), "1");  // the certification type stays as stored
        EXPECT_EQ(p1.text(9), c.box9);
        EXPECT_EQ(p1.text(25), c.box25);
        EXPECT_EQ(p1.text(44), c.box44);
        EXPECT_EQ(p1.text(28), store::pad("ROMA", 24));
        // After an import the two name parts are joined without the extra blank seen on opening:
        // DE ROSSI and 16 blanks fill the first 24 characters, and MARIO follows at once.
        EXPECT_EQ(store::trim(shownText(p1, "Text1")),
                  c.firm.company ? "ALFA BETA SRL" : "DE ROSSI" + std::string(16, ' ') + "MARIO");
        EXPECT_EQ(root.read(archive::companyFile(kCode)), company);  // nothing written yet
        EXPECT_TRUE(msgs.shown.empty());
        click(p1, "conferma");
        EXPECT_EQ(record().substr(3, 16), c.fiscal);
        EXPECT_EQ(record().substr(19, 1), "1");
        EXPECT_EQ(msgs.texts(), std::vector<std::string>{kSaved});
        root.write(archive::companyFile(kCode), company);
        std::filesystem::remove(root.native(importCompanyPath(c.src, 5)));
    }
}

// ---- Saves over what is stored at the moment of writing ----------------------

TEST_F(Pages, PageTwoSaveWhilePageThreeIsOpenStays) {
    makeSet(root, blankRecord());
    // One pointer for each page, as a shared one would delete page 3 when page 2 opens. Page 3
    // opens first, so what it read lacks the values page 2 saves afterwards.
    std::unique_ptr<QDialog> k3, k2;
    kit::Page& p3 = open("quact", k3);
    kit::Page& p2 = open("inter", k2);
    type(p2, 20, "NTRMDR80A01H501X");
    type(p2, 41, "studio@example.it");
    click(p2, "conferma");
    showActive(p3);
    type(p3, 34, "3331234567");
    // This save has to put page 3's fields over the record as it is on disk now. Writing back the
    // record read at opening would blank the code and address that page 2 has just stored.
    click(p3, "conferma");
    const std::string rec = record();
    EXPECT_EQ(rec.substr(206, 16), "NTRMDR80A01H501X");
    EXPECT_EQ(rec.substr(342, 45), store::pad("studio@example.it", 45));
    EXPECT_EQ(rec.substr(309, 12), store::pad("3331234567", 12));
}

TEST_F(Pages, NoSetOrAnUnreadRecordIsNeverSavedOver) {
    // Without a set each page says so as it opens and stays open for its
    // chooser; "Memorizza" says it again.
    std::unique_ptr<QDialog> keep;
    for (const char* name : {"bascu", "inter", "quact"}) {
        msgs.clear();
        kit::Page& p = open(name, keep);
        EXPECT_TRUE(p.isVisible()) << name;
        click(p, "conferma");
        EXPECT_EQ(msgs.texts(), std::vector<std::string>(2, shell::kNoSetChosen)) << name;
    }
    EXPECT_FALSE(root.exists(archive::companyFile(kCode)));

    chosenSet(blankRecord());
    // Comes after the set is written, so a set is chosen but its record cannot be read. A save now
    // would put boxes filled without that record over the stored data.
    breakReads(root, archive::companyFile(kCode));
    for (const char* name : {"bascu", "inter", "quact"}) {
        msgs.clear();
        kit::Page& p = open(name, keep);
        click(p, "conferma");
        const auto texts = msgs.texts();
        // The wording of the message is left open here; what counts is that something is told and
        // that it is not the message of a successful save.
        EXPECT_TRUE(std::find(texts.begin(), texts.end(), kSaved) == texts.end()) << name;
        EXPECT_FALSE(texts.empty()) << name;
    }
    // Pickers over tables that are not there create nothing.
    kit::setPickerHook([]() { cancel(); });
    click(open("bascu", keep), "Command1");
    click(open("inter", keep), "Command3");
    EXPECT_FALSE(root.exists(archive::atecoPath()));
    EXPECT_FALSE(root.exists(archive::registerPath()));
}

}  // namespace
