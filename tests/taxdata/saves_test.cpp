// What the saves of the three tax pages write into the employee record.
#include <map>

#include "archive/employee.h"
#include "fixture.h"
#include "store/channels.h"

using namespace taxdata_test;

namespace {

// Each row runs alone: store a known record, open the page, put text into one box, save, then
// compare all 6000 characters. Comparing the whole record and not just the entry shows a box that
// writes at a wrong position, too wide, or over a neighbour.
TEST_F(TaxPages, EveryBoxSavesAtTheRecordPositionsOfItsEntryAndNothingElseChanges) {
    createSet();
    // Positions from 1; width 0: the box only shows, the save leaves its entry.
    // clang-format off
    struct Case {
        const char* page;
        // The positions count from 1 as with() takes them, so a substr() on the same entry starts
        // one lower: box 1 of page 1, at 234, is read elsewhere as substr(233, 12).
        int box, pos, width;
        // Rows that give no text use one character, which also shows the padding: box 6 of page 1
        // must leave "9" and two blanks at 294 to 296. The row with "" expects twelve blanks, so
        // an emptied box has to clear its entry.
        std::string typed = "9";
    } cases[] = {
        {"datifiscali1", 1, 234, 12, "1234.56"}, {"datifiscali1", 2, 246, 12, ""},
        {"datifiscali1", 3, 258, 12},   {"datifiscali1", 4, 270, 12},   {"datifiscali1", 5, 282, 12},
        {"datifiscali1", 6, 294, 3},    {"datifiscali1", 7, 297, 3},    {"datifiscali1", 8, 2226, 3},
        {"datifiscali1", 9, 318, 12},   {"datifiscali1", 10, 330, 12},  {"datifiscali1", 11, 342, 12},
        {"datifiscali1", 12, 354, 12},  {"datifiscali1", 13, 366, 12},  {"datifiscali1", 14, 378, 12},
        {"datifiscali1", 15, 390, 12},  {"datifiscali1", 16, 402, 12},  {"datifiscali1", 17, 414, 12},
        {"datifiscali1", 18, 426, 12},  {"datifiscali1", 19, 438, 12},  {"datifiscali1", 20, 450, 12},
        {"datifiscali1", 21, 462, 12},  {"datifiscali1", 22, 474, 12},  {"datifiscali1", 23, 486, 12},
        {"datifiscali1", 24, 498, 12},  {"datifiscali1", 25, 2166, 12}, {"datifiscali1", 26, 2178, 12},
        {"datifiscali1", 27, 2190, 12}, {"datifiscali1", 28, 2202, 12},

        {"datifiscali2", 1, 1509, 12},  {"datifiscali2", 2, 1521, 12},  {"datifiscali2", 3, 1533, 12},
        {"datifiscali2", 4, 1545, 12},  {"datifiscali2", 5, 1557, 12},  {"datifiscali2", 6, 1569, 12},
        {"datifiscali2", 7, 1581, 12},  {"datifiscali2", 8, 1814, 12},  {"datifiscali2", 9, 1593, 12},
        {"datifiscali2", 10, 1605, 12}, {"datifiscali2", 11, 1617, 12}, {"datifiscali2", 12, 1629, 12},
        {"datifiscali2", 13, 1641, 12}, {"datifiscali2", 14, 1653, 12}, {"datifiscali2", 15, 1257, 12},
        {"datifiscali2", 16, 1665, 12}, {"datifiscali2", 17, 1677, 3},  {"datifiscali2", 18, 1680, 4},
        {"datifiscali2", 19, 1684, 12}, {"datifiscali2", 20, 1696, 12}, {"datifiscali2", 21, 2303, 12},
        {"datifiscali2", 22, 2315, 12}, {"datifiscali2", 23, 2327, 12}, {"datifiscali2", 24, 2339, 1},
        {"datifiscali2", 25, 2340, 2},  {"datifiscali2", 26, 2342, 12}, {"datifiscali2", 27, 1419, 3},
        {"datifiscali2", 28, 1422, 12}, {"datifiscali2", 29, 1434, 3},  {"datifiscali2", 30, 1437, 12},
        {"datifiscali2", 31, 1786, 4},  {"datifiscali2", 32, 1790, 12}, {"datifiscali2", 33, 1802, 12},
        {"datifiscali2", 34, 1826, 8},  {"datifiscali2", 35, 1936, 16}, {"datifiscali2", 36, 1984, 12},
        {"datifiscali2", 37, 1996, 3},  {"datifiscali2", 38, 1999, 12}, {"datifiscali2", 39, 2041, 12},
        {"datifiscali2", 40, 2053, 12}, {"datifiscali2", 41, 2065, 12}, {"datifiscali2", 42, 2077, 12},
        {"datifiscali2", 43, 2089, 12}, {"datifiscali2", 44, 2101, 16}, {"datifiscali2", 45, 2117, 1},
        {"datifiscali2", 46, 3008, 16}, {"datifiscali2", 47, 3024, 1},  {"datifiscali2", 48, 0, 0},

        {"datifiscali3", 1, 2674, 12},  {"datifiscali3", 2, 2686, 12},  {"datifiscali3", 3, 2698, 12},
        {"datifiscali3", 4, 2710, 12},  {"datifiscali3", 5, 2722, 12},  {"datifiscali3", 6, 2734, 16},
        {"datifiscali3", 7, 2750, 2},   {"datifiscali3", 8, 2752, 12},  {"datifiscali3", 9, 2764, 12},
        {"datifiscali3", 10, 2776, 12}, {"datifiscali3", 11, 2788, 12}, {"datifiscali3", 12, 2800, 12},
        {"datifiscali3", 13, 2812, 12}, {"datifiscali3", 14, 2824, 12}, {"datifiscali3", 15, 2836, 12},
        {"datifiscali3", 16, 2848, 12}, {"datifiscali3", 17, 2860, 12}, {"datifiscali3", 18, 2872, 12},
        {"datifiscali3", 19, 2884, 12}, {"datifiscali3", 20, 2896, 12}, {"datifiscali3", 21, 2908, 2},
        {"datifiscali3", 22, 2910, 12}, {"datifiscali3", 23, 2922, 2},  {"datifiscali3", 24, 2924, 12},
        {"datifiscali3", 25, 2936, 12}, {"datifiscali3", 26, 2948, 12}, {"datifiscali3", 27, 2960, 12},
        {"datifiscali3", 28, 2972, 12}, {"datifiscali3", 29, 2984, 12}, {"datifiscali3", 30, 2996, 12},
        {"datifiscali3", 31, 2354, 12}, {"datifiscali3", 32, 2366, 12}, {"datifiscali3", 33, 2378, 12},
        {"datifiscali3", 34, 2390, 3},  {"datifiscali3", 35, 2393, 12}, {"datifiscali3", 36, 2405, 3},
        {"datifiscali3", 37, 2408, 12}, {"datifiscali3", 38, 2420, 12}, {"datifiscali3", 39, 2432, 2},
        {"datifiscali3", 40, 2434, 2},  {"datifiscali3", 41, 2436, 6},  {"datifiscali3", 42, 2442, 12},
        {"datifiscali3", 43, 2454, 16}, {"datifiscali3", 44, 2470, 12}, {"datifiscali3", 45, 2482, 12},
        {"datifiscali3", 46, 2494, 12}, {"datifiscali3", 47, 2506, 12}, {"datifiscali3", 48, 2518, 12},
        {"datifiscali3", 49, 2530, 12},
    };
    // clang-format on
    const std::string stored = denseRecord();
    // Counts the rows run for each page, for the completeness check after the loop. It counts
    // rows, not distinct boxes, so the table must keep exactly one row for each box.
    std::map<std::string, int> covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " box " + std::to_string(c.box));
        // Written again for each row, and before the page opens, because the page loads the record
        // on opening. Without it the text saved by one row would still be there in the next row's
        // comparison.
        root.write(archive::employeeFile("1"), stored);
        s.currentEmployee = 1;
        auto p = open(c.page);
        ASSERT_TRUE(p);
        ASSERT_TRUE(p->hasBox(c.box));
        ++covered[c.page];
        // Sets the text directly, past the key filter and the padding done on leaving a box, so
        // the blanks expected in the record have to come from the save itself.
        p->setText(c.box, c.typed);
        p->quickSave();
        std::string want = with(stored, 1, "$");  // the active mark
        // The test on the width is needed: position 0 would turn into a huge offset in with() and
        // replace() would throw. For box 48 of page 2 the expected record therefore holds no trace
        // of the "9".
        if (c.width) want = with(want, c.pos, store::pad(c.typed, c.width));
        // employee(1) looks at the first 6000 characters only, so a save that made the file longer
        // would pass the comparison below; the size is checked on its own.
        ASSERT_EQ(employeeFile().size(), 6000u);
        EXPECT_EQ(employee(1), want);
        EXPECT_TRUE(msgs.shown.empty());
    }
    for (const char* page : {"datifiscali1", "datifiscali2", "datifiscali3"}) {
        s.currentEmployee = 1;
        // A box added to a page without a row in the table fails here, for example 29 boxes on
        // page 1 against 28 rows.
        EXPECT_EQ(covered[page], static_cast<int>(open(page)->indices().size())) << page;
    }
}

TEST_F(TaxPages, ASaveKeepsWhatWasWrittenSinceTheLoadAndPutsOnlyThePageIntoATypedRecord) {
    createSet();
    // The two records differ only in positions 2 to 17, so that a save which copies the whole
    // loaded record over record 2 loses "SECONDO" and is noticed.
    const std::string one = denseRecord(), two = with(denseRecord(), 2, store::pad("SECONDO", 16));
    writeEmployee(1, one);
    writeEmployee(2, two);
    s.currentEmployee = 1;
    auto p = open("datifiscali1");
    showActive(*p);
    // Another page (or a sibling program) writes the surname meanwhile.
    writeEmployee(1, with(one, 18, store::pad("BIANCHI", 24)));
    type(*p, 1, "1234.56");
    QTest::keyClick(box(*p, 1), Qt::Key_F9);
    // The surname was written after the page had loaded, so it survives only if the save puts the
    // boxes into the record as the file holds it now, not into the copy read on opening.
    EXPECT_EQ(employee(1), with(with(with(one, 1, "$"), 18, store::pad("BIANCHI", 24)), 234, "1234.56     "));

    // Record 2 gets the page's 28 boxes; its registry and every other entry stay its own.
    p->findChild<QLineEdit*>("reco")->setText(" 2");
    // Changing the header box loads nothing: the page still shows record 1, and F9 writes those
    // boxes into the record the header names.
    QTest::keyClick(box(*p, 1), Qt::Key_F9);
    std::string want = with(two, 1, "$");
    // Read after the first save, so box 1's entry is already "1234.56" here and record 2 is
    // expected to receive it.
    const std::string first = employee(1);
    // The entries behind page 1's 28 boxes. The order does not matter, as each is copied by its
    // own position. The jump from 28 to 33 matches the table above, where box 7 ends at 299 and
    // box 9 starts at 318.
    for (int entry : {22, 23, 24, 25, 26, 27, 28, 216, 33, 34, 35,  36,  37,  38,
                      39, 40, 41, 42, 43, 44, 45, 46,  47, 48, 211, 212, 213, 214}) {
        const auto& f = archive::employeeField(entry);
        want = with(want, f.pos, first.substr(static_cast<size_t>(f.pos - 1), static_cast<size_t>(f.width)));
    }
    EXPECT_EQ(employee(2), want);
    EXPECT_EQ(employee(2).substr(1, 16), store::pad("SECONDO", 16));
    EXPECT_EQ(s.currentEmployee, 1);  // the record loaded
}

TEST_F(TaxPages, ThePensionCodeRuleAppliesOnEverySave) {
    createSet();
    // Entries 177 to 179 add up to 0: code 176 is not kept.
    const std::string stored = with(with(std::string(6000, ' '), 1786, "ABCD"), 1790, "0");
    // Only page 2 has a box at 1786, yet the code must go on all three pages, so the rule belongs
    // to the save and not to the box.
    for (const char* page : {"datifiscali1", "datifiscali2", "datifiscali3"}) {
        SCOPED_TRACE(page);
        // The save before has blanked the code; without a fresh record the next page would pass
        // with nothing left to remove.
        root.write(archive::employeeFile("1"), stored);
        s.currentEmployee = 1;
        auto p = open(page);
        p->quickSave();
        EXPECT_EQ(employee(1).substr(1785, 4), "    ");
    }
}

TEST_F(TaxPages, APageWhoseReadFailedSavesNothingUntilALoadSucceeds) {
    createSet();
    writeEmployee(1, denseRecord());
    writeEmployee(2, denseRecord());
    s.currentEmployee = 1;
    auto p = open("datifiscali1");
    store::closeChannel(store::channel::kPageFile);  // the file is gone from under the page
    p->stepRecord(1);
    ASSERT_EQ(msgs.shown.size(), 1u) << testing::PrintToString(msgs.texts());  // the store says why
    // rfind with start 0 matches only at the beginning, so this checks how the message starts and
    // leaves the rest of its text open.
    EXPECT_EQ(msgs.texts()[0].rfind("Errore di lettura tipo  52", 0), 0u) << msgs.texts()[0];
    const std::string file = employeeFile();
    p->setText(1, "7");
    p->quickSave();
    EXPECT_EQ(employeeFile(), file);
    EXPECT_EQ(msgs.texts().back(), "Il record non e' stato letto: i dati non vengono memorizzati");

    ASSERT_TRUE(archive::openEmployeeFile(1, "1"));
    // Reopening the file is not enough: it is the load made by this step that lets the page save
    // again. It comes before setText because a load fills the boxes anew.
    p->stepRecord(-1);
    p->setText(1, "7");
    msgs.clear();
    p->quickSave();
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_EQ(employee(1).substr(233, 12), store::pad("7", 12));
}

// A record past the limit is one no page steps to and no telematic file
// sends: refused before the question, before page 2 fills its totals, and
// nothing written.
TEST_F(TaxPages, ARecordBoxPastTheLimitIsRefusedBeforeAnyQuestion) {
    createSet();
    // Comes after createSet, whose company file it overwrites; the limit is then 5 in place of 50.
    setLimit("5");
    threeEmployees();
    // Makes the file five records long, with record 4 blank, so the last part of the test has a
    // record 5 to save into.
    writeEmployee(5, with(std::string(6000, ' '), 1, "$"));
    const std::string file = employeeFile();
    for (const char* page : {"datifiscali1", "datifiscali2", "datifiscali3"}) {
        // 6 is the first number past the limit of 5, and 999 is one far beyond it.
        for (const char* typed : {"999", "6"}) {
            SCOPED_TRACE(std::string(page) + " record " + typed);
            auto p = open(page);
            showActive(*p);
            type(*p, 1, "100");
            // On page 2 boxes 14 and 15 are totals that the button fills. Taken before the click,
            // they show whether the refusal came before the computing.
            const std::string total = text(*p, 14), net = text(*p, 15);
            named(*p, "reco")->setText(QString::fromLatin1(typed));
            msgs.clear();
            // A Yes stands ready, so a question asked in spite of the limit would not be what
            // stops the write.
            msgs.answer({true});
            // F9 saves without a question and the button asks first, so page 1 tries both ways
            // into a save. The messages are cleared between them so that each has to give exactly
            // one.
            if (std::string(page) == "datifiscali1") {
                QTest::keyClick(box(*p, 1), Qt::Key_F9);
                EXPECT_EQ(msgs.texts(), std::vector<std::string>{kit::noRecordToSave(5)});
                msgs.clear();
            }
            click(*p, "conferma");
            EXPECT_EQ(msgs.texts(), std::vector<std::string>{kit::noRecordToSave(5)});
            EXPECT_EQ(questions(), 0);
            EXPECT_EQ(text(*p, 14), total);
            EXPECT_EQ(text(*p, 15), net);
            EXPECT_EQ(employeeFile(), file);
        }
    }
    // Nor does page 2 turn an amount typed with a comma into its stored form.
    {
        auto p = open("datifiscali2");
        showActive(*p);
        named(*p, "reco")->setText("6");
        p->setText(2, "1.234,56");
        msgs.clear();
        click(*p, "conferma");
        EXPECT_EQ(msgs.texts(), std::vector<std::string>{kit::noRecordToSave(5)});
        EXPECT_EQ(text(*p, 2), "1.234,56");
    }
    // The last record itself is a record to save into.
    auto p = open("datifiscali1");
    // The limit is inclusive: with a limit of 5, record 5 is accepted where 6 was refused.
    named(*p, "reco")->setText("5");
    p->setText(1, "7");
    msgs.clear();
    p->quickSave();
    EXPECT_TRUE(msgs.texts().empty());
    EXPECT_EQ(employee(5).substr(233, 12), store::pad("7", 12));
}

}  // namespace
