// The social-security page over the employee file: what its save writes and
// where, the qualifica list and its description box, its stepping.
#include "family/blocks.h"
#include "family/qualifica.h"
#include "family/ui/datiprev.h"
#include "family/ui/windows.h"
#include "store/channels.h"
#include "support/employeepages.h"
#include "support/labelcheck.h"

using namespace testing_support;
using store::Table;

namespace {

class SocialPage : public EmployeePages {
protected:
    void SetUp() override { family::registerWindows(); }
    std::unique_ptr<family::datiprev> page() { return open<family::datiprev>("datiprev"); }
    // The list picker as the user leaves it: row n confirmed, or 0 cancelled.
    void pickerAnswers(int row) {
        kit::setPickerHook([this, row] {
            listed.assign(s.pickList.begin() + 1, s.pickList.begin() + 1 + s.pickCount);
            s.resultFlag = row > 0 ? 0 : 1;
            s.chosenIndex = row;
            s.chosenText = row > 0 ? s.pickList[static_cast<size_t>(row)] : std::string(s.chosenText.size(), ' ');
        });
    }
    std::vector<std::string> listed;
};

// Boxes 1 to 19 show entries 362 to 380, box 20 entry 440 and boxes 22 to 28
// entries 441 to 447.
int entryOfBox(int b) { return b <= 19 ? 361 + b : b == 20 ? 440 : 419 + b; }

TEST_F(SocialPage, ASaveAtTheRecordBoxChangesOnlyTheInpsAndInailBoxes) {
    const std::string stored = distinctEmployeeRecord();
    createSet("50", {store::blanks(archive::kEmployeeLength), stored});
    s.currentEmployee = 2;
    auto p = page();
    ASSERT_TRUE(p);
    EXPECT_EQ(shown(*p, "reco"), "2");
    EXPECT_EQ(shown(*p, "Text1"), "2");
    EXPECT_EQ(shown(*p, "Text2"), "50");
    EXPECT_EQ(p->indices().size(), 28u);
    std::string want = stored;
    want[0] = '$';
    for (int b = 1; b <= 28; ++b) {
        if (b == family::kQualificaTextBox) continue;
        SCOPED_TRACE(b);
        const int e = entryOfBox(b);
        EXPECT_EQ(text(*p, b), entryOf(stored, Table::First, e));
        const int w = archive::employeeField(e).width;
        // Marks as typed, lower case too; the rest trimmed; all padded.
        const std::string kept = w == 1   ? std::string(1, static_cast<char>('a' + b))
                                 : w == 2 ? std::to_string(b % 10)
                                          : std::to_string(b * 7);
        p->setText(b, w == 1 ? kept : " " + kept + (w == 2 ? "" : " "));
        putEntry(want, Table::First, e, kept);
    }
    p->setText(family::kQualificaTextBox, "not stored");
    msgs.answer({true});
    click(*p, "conferma");
    const std::string after = employee(2);
    EXPECT_EQ(after, want);
    for (int e = family::kCollaboratorBlock.first; e <= family::kCollaboratorBlock.last; ++e)
        EXPECT_EQ(entryOf(after, Table::First, e), entryOf(stored, Table::First, e));
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{"Conferma "});
    EXPECT_EQ(s.currentEmployee, 2);  // the page never moves it

    // Typed into the record box, record 1 gets the page's boxes and keeps
    // the rest of its own; record 2 stays as saved.
    named(*p, "reco")->setText("1");
    msgs.answer({true});
    click(*p, "conferma");
    std::string one = store::blanks(archive::kEmployeeLength);
    one[0] = '$';
    for (int b = 1; b <= 28; ++b)
        if (b != family::kQualificaTextBox)
            putEntry(one, Table::First, entryOfBox(b), entryOf(want, Table::First, entryOfBox(b)));
    EXPECT_EQ(employee(1), one);
    EXPECT_EQ(employee(2), want);
}

TEST_F(SocialPage, ASaveBlanksThePensionCodeWithoutItsAmountsAndPadsAsItSaves) {
    std::string rec = store::blanks(archive::kEmployeeLength);
    putEntry(rec, Table::First, 176, "FP01");
    createSet("50", {rec});
    auto p = page();  // a current employee of 0 opens at record 1
    EXPECT_EQ(shown(*p, "reco"), "1");
    showActive(*p);
    type(*p, 4, " 12.50");
    box(*p, 5)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(text(*p, 4), " 12.50");  // leaving a box pads nothing
    QTest::keyClick(box(*p, 5), Qt::Key_Return);
    EXPECT_EQ(focused(*p), 5);  // no key of the page's own
    QTest::keyClick(box(*p, 5), Qt::Key_Escape);
    EXPECT_TRUE(p->isVisible());
    p->quickSave();
    const std::string after = employee(1);
    EXPECT_EQ(entryOf(after, Table::First, 365), "12.50       ");
    EXPECT_EQ(entryOf(after, Table::First, 176), "    ");
}

TEST_F(SocialPage, TheQualificaListFillsBoxesTwentyAndTwentyOne) {
    createSet("50", {store::blanks(archive::kEmployeeLength)});
    auto p = page();
    struct Case {
        int row;  // 0: cancelled
        const char* code;
        const char* description;
    } cases[] = {
        {2, "c", "Ricoverati"},
        {13, "z", "Altri"},
        {4, "E", "Soci delle cooperative e di ogni alt"},
        {0, "E", "Soci delle cooperative e di ogni alt"},  // a cancel changes nothing
        {7, "H", "Partecipanti all\x92impresa familiare n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        pickerAnswers(c.row);
        click(*p, "Command2");
        EXPECT_EQ(text(*p, 20), c.code);
        EXPECT_EQ(text(*p, 21), c.description);
    }
    ASSERT_EQ(listed.size(), 13u);
    EXPECT_EQ(listed.front(), "B Tirocinanti");
    EXPECT_EQ(listed[3],
              "E Soci delle cooperative e di ogni altro tipo di societ\xE0 ad eccezione di quelle artigiane");
    p->quickSave();
    EXPECT_EQ(employee(1).substr(3711, 1), "H");  // the code reaches the record with the save
}

TEST_F(SocialPage, BoxTwentyOneShowsTheDescriptionOfEachCodeLoaded) {
    std::vector<std::string> records;
    for (const char* code : {"c", "C", "E", " ", "z"}) {
        std::string rec = store::blanks(archive::kEmployeeLength);
        putEntry(rec, Table::First, 440, code);
        records.push_back(rec);
    }
    createSet("5", records);
    auto p = page();
    EXPECT_EQ(text(*p, 21), "Ricoverati");
    pickerAnswers(13);
    click(*p, "Command2");  // picked, not saved: stepping drops it
    for (const char* want : {"", "Soci delle cooperative e di ogni alt", "", "Altri"}) {
        click(*p, "recos");
        EXPECT_EQ(text(*p, 21), want) << shown(*p, "reco");
    }
}

TEST_F(SocialPage, SteppingFromTheRecordBoxAndNeverSavingOverAFailedRead) {
    std::string one = store::blanks(archive::kEmployeeLength), two = one;
    putEntry(two, Table::First, 362, "MATR2");
    createSet("2", {one, two});
    auto p = page();
    p->setText(1, "edited");
    named(*p, "reco")->setText("x");
    click(*p, "recos");  // no number: the record shown and the edit stay
    EXPECT_EQ(text(*p, 1), "edited");
    named(*p, "reco")->setText("1");
    click(*p, "recos");
    click(*p, "recos");
    EXPECT_EQ(shown(*p, "reco"), "2");
    EXPECT_EQ(store::trim(text(*p, 1)), "MATR2");

    // The file closed under the page: the read fails, the store says so, and
    // the page then writes nothing over record 2, even with the file back.
    store::closeChannel(store::channel::kPageFile);
    click(*p, "recop");
    click(*p, "recos");
    ASSERT_FALSE(msgs.shown.empty());
    EXPECT_EQ(msgs.texts().back().rfind("Errore di lettura tipo ", 0), 0u);
    archive::openEmployeeFile(1, "1");
    msgs.clear();
    p->setText(1, "lost");
    p->quickSave();
    EXPECT_EQ(employee(2), two);
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{"Il record non e' stato letto: i dati non vengono memorizzati"});
}

TEST_F(SocialPage, ARecordBoxPastTheLimitIsRefusedBeforeTheQuestion) {
    const std::string one = store::blanks(archive::kEmployeeLength);
    createSet("2", {one, one});
    auto p = page();
    const std::string file = root.read(archive::employeeFile("1"));
    for (const char* typed : {"3", "999"}) {
        SCOPED_TRACE(typed);
        p->setText(1, "edited");
        named(*p, "reco")->setText(typed);
        msgs.clear();
        msgs.answer({true});
        click(*p, "conferma");
        EXPECT_EQ(msgs.texts(), std::vector<std::string>{kit::noRecordToSave(2)});
        p->quickSave();
        EXPECT_EQ(root.read(archive::employeeFile("1")), file);
    }
}

// The places are for a font the desktop may lack: shown in the font in use,
// no label is cut off or runs into the control beside it.
TEST_F(SocialPage, TheLabelsFitTheirPlacesInTheFontInUse) {
    createSet("50", {store::blanks(archive::kEmployeeLength)});
    auto p = page();
    showActive(*p);
    testing_support::expectLabelsFit(*p);
}

}  // namespace
