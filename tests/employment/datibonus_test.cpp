// The employment and bonus page over the employee file: what its save writes,
// where it steps and what its keys and its day count do.
#include "employment/ui/datibonus.h"
#include "employment/ui/windows.h"
#include "store/channels.h"
#include "support/employeepages.h"

using namespace testing_support;
using store::Table;

namespace {

// Drives the bonus page through its boxes and buttons against an employee file and checks what
// lands in the file, the boxes and the messages. SetUp registers the windows, then each test
// writes its records with createSet before it calls page(), because the page loads record 1 as it
// opens. The save tests compare whole records, so a write outside the page's own entries shows
// too. An answer for a question is queued in msgs before the click that asks it.
class BonusPage : public EmployeePages {
protected:
    void SetUp() override { employment::registerWindows(); }
    std::unique_ptr<employment::datibonus> page() { return open<employment::datibonus>("datibonus"); }
};

// Box, the entry it shows, what is typed and what the entry then holds.
struct BoxCase {
    int box;
    Table table;
    int slot;
    const char* typed;
    const char* stored;
};
// The stored text has its leading blanks trimmed and is then padded on the right to the entry's
// width: " 3112202" becomes "3112202 " at width 8, and " 100.50" becomes six characters and six
// blanks at width 12. Box numbers do not follow the slots: box 16 holds slot 125, between those of
// boxes 10 and 11.
const BoxCase kBoxes[] = {
    {1, Table::First, 29, "01032023", "01032023"},
    {2, Table::First, 30, " 3112202", "3112202 "},
    {3, Table::First, 27, " 5 ", "5  "},
    {4, Table::First, 216, "12", "12 "},
    {5, Table::First, 31, "x", "x"},
    {6, Table::First, 32, "1", "1"},
    {15, Table::First, 168, "I", "I"},
    {7, Table::Second, 121, "2", "2"},
    {8, Table::Second, 122, " 100.50", "100.50      "},
    {9, Table::Second, 123, "9", "9           "},
    {10, Table::Second, 124, "10", "10          "},
    {16, Table::Second, 125, "16.16", "16.16       "},
    {11, Table::Second, 126, "1", "1"},
    {12, Table::Second, 127, "1200", "1200        "},
    {13, Table::Second, 128, "13.5", "13.5        "},
    {17, Table::Second, 129, "17", "17          "},
    {18, Table::Second, 130, "18", "18          "},
    {14, Table::Second, 131, "RSSMRA80A01H501U", "RSSMRA80A01H501U"},
};

TEST_F(BonusPage, ASaveChangesOnlyTheEighteenEntriesAndTheActiveMark) {
    const std::string stored = distinctEmployeeRecord();
    // Two equal records: a save that reached the wrong one would change record 2, which is
    // compared with the same text at the end.
    createSet("50", {stored, stored});
    auto p = page();
    ASSERT_TRUE(p);
    // Ties the table to the page: a box added to the page without a row in kBoxes fails here
    // instead of going unchecked.
    EXPECT_EQ(p->indices().size(), std::size(kBoxes));
    // QApplication::focusWidget() finds a widget only while a window of the program is active, and
    // the last check reads that widget's name.
    showActive(*p);
    for (const BoxCase& c : kBoxes) {
        SCOPED_TRACE(c.box);
        EXPECT_EQ(text(*p, c.box), entryOf(stored, c.table, c.slot));  // as cut, trailing blanks kept
        p->setText(c.box, c.typed);
    }
    msgs.answer({true});
    click(*p, "conferma");
    std::string want = stored;
    want[0] = '$';
    for (const BoxCase& c : kBoxes) putEntry(want, c.table, c.slot, c.stored);
    EXPECT_EQ(employee(1), want);
    EXPECT_EQ(employee(2), stored);
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{"Conferma "});
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("recos"));
}

// Both records start from the same text and differ only in entries 2 and 3, which no box edits.
// The boxes loaded from record 1 therefore put back what record 7 already held, and only entry 27
// and the mark change. VERDI must survive, or the save has copied record 1 whole.
TEST_F(BonusPage, ATypedRecordNumberGetsOnlyThePageBoxes) {
    std::string one = distinctEmployeeRecord(), seven = one;
    putEntry(one, Table::First, 2, "ROSSI");
    putEntry(one, Table::First, 3, "MARIO");
    putEntry(seven, Table::First, 2, "VERDI");
    createSet("50", {one});
    putEmployee(7, seven);
    s.currentEmployee = 7;
    auto p = page();
    EXPECT_EQ(shown(*p, "reco"), "1");  // always record 1, whatever the other pages showed
    EXPECT_EQ(shown(*p, "Text3"), "ROSSI-MARIO-" + entryOf(one, Table::First, 1));
    p->setText(3, "200");
    named(*p, "reco")->setText("7");
    p->quickSave();
    std::string want = seven;
    want[0] = '$';
    putEntry(want, Table::First, 27, "200");
    EXPECT_EQ(employee(7), want);
    EXPECT_EQ(employee(1), one);
    EXPECT_EQ(s.currentEmployee, 7);

    // A record box without a whole number from 1 up: nothing is written.
    const std::string file = root.read(archive::employeeFile("1"));
    // The limit is 50, so 51 is the first number past it. The whole file is compared, which also
    // catches a write to some other record.
    for (const char* typed : {"", "0", "x", "51", "999"}) {
        msgs.clear();
        named(*p, "reco")->setText(typed);
        p->quickSave();
        EXPECT_EQ(root.read(archive::employeeFile("1")), file);
        EXPECT_EQ(msgs.texts(), std::vector<std::string>{kit::noRecordToSave(50)});
    }
}

TEST_F(BonusPage, SteppingStaysWithinOneAndTheLimitAndKeepsATypedNonNumber) {
    // clang-format off
    struct Case {
        // The step is added first and the sum then held between 1 and the limit: 70 - 1 gives 69,
        // which comes down to 50. "2a" counts as no number, not as 2.
        const char* limit;
        const char* from;
        int delta;
        const char* to;
        bool reloads;  // false: the record shown and what was typed stay
    } cases[] = {
        {"50", "5", 1, "6", true},   {"50", "49", 1, "50", true}, {"50", "50", 1, "50", true},
        {"50", "1", -1, "1", true},  {"50", "70", -1, "50", true},
        {"0", "1", 1, "1", true},    {"0", "1", -1, "1", true},    // a limit below 1 keeps record 1
        {"50", "x", 1, "x", false},  {"50", "", -1, "", false},   {"50", "2a", 1, "2a", false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.limit) + ": " + c.from + " " + std::to_string(c.delta));
        createSet(c.limit, {store::blanks(archive::kEmployeeLength)});
        auto p = page();
        p->setText(1, "edited");
        named(*p, "reco")->setText(c.from);
        p->stepRecord(c.delta);
        EXPECT_EQ(shown(*p, "reco"), c.to);
        // A step that ends on the same record still reloads it, so "edited" gives way to the eight
        // blanks of box 1's entry.
        EXPECT_EQ(text(*p, 1), c.reloads ? store::blanks(8) : "edited");
    }
}

TEST_F(BonusPage, KeysMoveByIndexAndLeavingABoxPadsNothing) {
    createSet("50");
    auto p = page();
    showActive(*p);
    // clang-format off
    struct Move {
        // Enter follows the box numbers, not the entries' order in the record, and wraps from 18
        // to 1; Up stops at 1.
        int from, key, to;
    } moves[] = {{3, Qt::Key_Return, 4},  {6, Qt::Key_Return, 7},  {14, Qt::Key_Return, 15},
                 {18, Qt::Key_Return, 1}, {1, Qt::Key_Up, 1},      {7, Qt::Key_Up, 6},
                 {5, Qt::Key_F9, 5}};
    // clang-format on
    for (const Move& m : moves) {
        SCOPED_TRACE(m.from);
        box(*p, m.from)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box(*p, m.from), static_cast<Qt::Key>(m.key));
        EXPECT_EQ(focused(*p), m.to);
    }
    // The hint belongs to box 5, where the last move left the focus.
    EXPECT_EQ(p->statusBar()->currentMessage(), QStringLiteral(" Barrare se in forza al 31 Dicembre"));
    type(*p, 3, "5");
    box(*p, 4)->setFocus(Qt::TabFocusReason);
    // The entry is three wide, but the padding to "5  " comes only with the save.
    EXPECT_EQ(text(*p, 3), "5");
    EXPECT_TRUE(msgs.shown.empty());  // F9 saved nothing and asked nothing

    QTest::keyClick(box(*p, 4), Qt::Key_Escape);
    EXPECT_FALSE(p->isVisible());
    EXPECT_FALSE(store::isOpen(store::channel::kPageFile));
}

// A date that is no day (a month 13, a 31 February, a 29 February of 2023)
// beeps and leaves what the count before put there.
TEST_F(BonusPage, TheDayButtonFillsBoxThreeFromTheDates) {
    createSet("50");
    auto p = page();
    showActive(*p);
    int beeps = 0;
    kit::setBeepHook([&beeps]() { ++beeps; });
    // clang-format off
    struct Case {
        // The rows depend on their order, since box 3 carries over: the month 13 row expects the
        // 306 of the row before it, and both later bad dates the 365 of the empty pair. From 1
        // March the count is 365 - 59 = 306.
        const char* start;
        const char* end;
        const char* box3;
        bool beeps;
    } cases[] = {{"01032023", "", "306", false}, {"01032023", "31012024", "306", false}, {"01132023", "", "306", true},
                 {"", "", "365", false},         {"31022023", "", "365", true},          {"", "29022023", "365", true},
                 {"20052023", "10052023", "0", false}};
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " - " + c.end);
        erase(*p, 1);
        type(*p, 1, c.start);
        erase(*p, 2);
        type(*p, 2, c.end);
        box(*p, 3)->setFocus();  // the dates left, so only the count may beep
        beeps = 0;
        click(*p, "Command1");
        EXPECT_EQ(text(*p, 3), c.box3);
        EXPECT_EQ(beeps, c.beeps ? 1 : 0);
    }
    // A bad date is reported by the beep alone, with no message box.
    EXPECT_TRUE(msgs.shown.empty());
    // The hook holds a reference to the local beeps, so it has to be removed before the test
    // returns.
    kit::setBeepHook({});
}

}  // namespace
