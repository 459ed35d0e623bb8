// The family page over the employee file: what its save writes, the checks
// of its fiscal-code boxes, its keys and its stepping.
#include <map>

#include "family/blocks.h"
#include "family/ui/familiari.h"
#include "family/ui/windows.h"
#include "store/channels.h"
#include "support/employeepages.h"
#include "support/labelcheck.h"

using namespace testing_support;
using store::Table;

namespace {

class FamilyPage : public EmployeePages {
protected:
    void SetUp() override { family::registerWindows(); }
    std::unique_ptr<family::familiari> page() { return open<family::familiari>("familiari"); }
};

// Box to entry of the family block: spouse, first child, other children 1
// to 6 (relation box b = 11 + 7 (j - 1), other-member box 53 + j, entries
// from 305 + 8 (j - 1)), the large-family percentage.
std::map<int, int> familyEntries() {
    // clang-format off
    std::map<int, int> m = {{1, 295}, {2, 296}, {3, 297},  {4, 298},  {10, 299}, {5, 300},
                            {6, 301}, {7, 302}, {8, 303},  {9, 304},  {53, 361}};
    // clang-format on
    for (int j = 1; j <= 6; ++j) {
        const int b = 11 + 7 * (j - 1), e = 305 + 8 * (j - 1);
        m[b] = e;
        m[53 + j] = e + 1;
        m[b + 6] = e + 2;
        for (int k = 1; k <= 5; ++k) m[b + k] = e + 2 + k;
    }
    return m;
}
// The fiscal-code boxes: spouse, first child and the code box of each other
// member.
bool fiscalCodeBox(int b) { return b == 2 || b == 5 || (b >= 12 && b <= 47 && (b - 12) % 7 == 0); }

TEST_F(FamilyPage, ASaveChangesOnlyTheFamilyBoxesAndBlanksTheSeventhChildsCodeAndMonths) {
    const std::string stored = distinctEmployeeRecord();
    createSet("50", {stored});
    auto p = page();
    ASSERT_TRUE(p);
    const auto entries = familyEntries();
    ASSERT_EQ(p->indices().size(), entries.size());
    std::string want = stored;
    want[0] = '$';
    for (const auto& [b, e] : entries) {
        SCOPED_TRACE(b);
        EXPECT_EQ(text(*p, b), entryOf(stored, Table::First, e));  // as cut, every character kept
        const int w = archive::employeeField(e).width;
        EXPECT_EQ(w == 16, fiscalCodeBox(b));  // the code boxes hold the 16-character entries, and only they
        // Marks as typed (lower case too), months and percentages trimmed,
        // fiscal codes in upper case; each padded to its width.
        std::string typed, kept;
        if (w == 1) {
            typed = kept = std::string(1, static_cast<char>('a' + b % 26));
        } else if (w == 16) {
            typed = "code" + std::to_string(b);
            kept = "CODE" + std::to_string(b);
        } else {
            kept = std::to_string(b % (w == 2 ? 10 : 1000));
            typed = " " + kept;
        }
        p->setText(b, typed);
        putEntry(want, Table::First, e, kept);
    }
    for (int e = 356; e <= 359; ++e) putEntry(want, Table::First, e, "");
    msgs.answer({true});
    p->saveWithConfirmation();
    const std::string after = employee(1);
    EXPECT_EQ(after, want);
    // The seventh other child keeps its marks; the collaborator block and
    // the pension code stand as stored.
    for (int e : {353, 354, 355, 360}) EXPECT_EQ(entryOf(after, Table::First, e), entryOf(stored, Table::First, e));
    for (int e = family::kCollaboratorBlock.first; e <= family::kCollaboratorBlock.last; ++e)
        EXPECT_EQ(entryOf(after, Table::First, e), entryOf(stored, Table::First, e));
    for (int e = family::kCollaboratorSecond.first; e <= family::kCollaboratorSecond.last; ++e)
        EXPECT_EQ(entryOf(after, Table::Second, e), entryOf(stored, Table::Second, e));
    EXPECT_EQ(entryOf(after, Table::First, 176), entryOf(stored, Table::First, 176));
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{"Conferma "});  // no message after the save

    // No: nothing is written and the boxes keep what was typed.
    p->setText(1, "z");
    msgs.answer({false});
    p->saveWithConfirmation();
    EXPECT_EQ(employee(1), want);
    EXPECT_EQ(text(*p, 1), "z");
}

TEST_F(FamilyPage, FiscalCodesAreUpperCasedAndCheckedOnLeavingTheBox) {
    createSet("50");
    auto p = page();
    showActive(*p);
    struct Case {
        int box;
        const char* typed;
        const char* shown;  // after the box was left
        const char* message;
    } cases[] = {
        // A right check character, month Z: not a code of a person's shape.
        {2, "bnclcu80z01h501m", "BNCLCU80Z01H501M", "Codice FORMALMENTE errato"},
        {2, "rssmra80a01h501u", "RSSMRA80A01H501U", nullptr},
        {47, "rssmra80a01h501a", "RSSMRA80A01H501A", "Codice errato: il cin e'   U"},
        {12, "rssmra80 01h501u", "RSSMRA80 01H501U", "Codice FORMALMENTE errato"},
        {5, "abc", "ABC             ", nullptr},  // no test short of 16 characters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        msgs.clear();
        type(*p, c.box, c.typed);
        box(*p, c.box + 1)->setFocus(Qt::TabFocusReason);
        settle();
        EXPECT_EQ(text(*p, c.box), c.shown);
        if (c.message) {
            EXPECT_EQ(msgs.texts(), std::vector<std::string>{c.message});
            EXPECT_EQ(focused(*p), c.box);  // back in the box, once
            // Cleared, the box can be left without a message.
            msgs.clear();
            erase(*p, c.box);
            box(*p, c.box + 1)->setFocus(Qt::TabFocusReason);
            settle();
            EXPECT_TRUE(msgs.shown.empty());
            EXPECT_EQ(focused(*p), c.box + 1);
            EXPECT_EQ(text(*p, c.box), store::blanks(16));
        } else {
            EXPECT_TRUE(msgs.shown.empty());
            EXPECT_EQ(focused(*p), c.box + 1);
        }
    }
    // The check left the page's channel and record as they were: the save
    // writes record 1 of the employee file.
    type(*p, 3, "12");
    p->quickSave();
    EXPECT_EQ(employee(1).substr(3025, 18), "RSSMRA80A01H501U12");

    // Every fiscal-code box checks what it holds, and no other box does.
    for (int b : p->indices()) {
        SCOPED_TRACE(b);
        QLineEdit* elsewhere = box(*p, b == 1 ? 3 : 1);
        msgs.clear();
        type(*p, b, "rssmra80a01h501a");
        elsewhere->setFocus(Qt::TabFocusReason);
        settle();
        EXPECT_EQ(msgs.texts(), fiscalCodeBox(b) ? std::vector<std::string>{"Codice errato: il cin e'   U"}
                                                 : std::vector<std::string>{});
        msgs.clear();
        erase(*p, b);
        elsewhere->setFocus(Qt::TabFocusReason);
        settle();
    }
}

TEST_F(FamilyPage, EnterWalksTheRowsToBoxFiftyThreeAndBackUpStopsAtBoxOne) {
    createSet("50");
    auto p = page();
    showActive(*p);
    // clang-format off
    struct Move {
        int from, key, to;
    } moves[] = {{1, Qt::Key_Return, 2},   {10, Qt::Key_Return, 11}, {52, Qt::Key_Return, 53},
                 {53, Qt::Key_Return, 1},  {54, Qt::Key_Return, 1},  {57, Qt::Key_Return, 1},
                 {59, Qt::Key_Return, 1},  {1, Qt::Key_Up, 1},       {54, Qt::Key_Up, 53},
                 {12, Qt::Key_Up, 11},     {20, Qt::Key_F9, 20}};
    // clang-format on
    for (const Move& m : moves) {
        SCOPED_TRACE(m.from);
        box(*p, m.from)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box(*p, m.from), static_cast<Qt::Key>(m.key));
        EXPECT_EQ(focused(*p), m.to);
    }
    EXPECT_TRUE(msgs.shown.empty());  // F9 saves nothing
    EXPECT_EQ(p->statusBar()->currentMessage(), QStringLiteral(" Mesi a carico"));
    // Entering trims and leaving pads: a blank and a digit are kept as the
    // digit and a blank.
    type(*p, 6, " 7");
    box(*p, 7)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(text(*p, 6), " 7");
    box(*p, 6)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(text(*p, 6), "7");
    box(*p, 7)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(text(*p, 6), "7 ");

    QTest::keyClick(box(*p, 7), Qt::Key_Escape);
    EXPECT_FALSE(p->isVisible());
    EXPECT_FALSE(store::isOpen(store::channel::kPageFile));
    EXPECT_TRUE(employee(1).find('$') == std::string::npos);  // nothing saved
}

TEST_F(FamilyPage, SteppingMovesTheCurrentPayeeWithinOneAndTheLimit) {
    std::string one = store::blanks(archive::kEmployeeLength), two = one;
    putEntry(one, Table::First, 1, "RSSMRA80A01H501U");
    putEntry(one, Table::First, 2, "  ROSSI");
    putEntry(one, Table::First, 3, "MARIO");
    putEntry(two, Table::First, 295, "X");
    createSet("2", {one, two});
    s.currentPayeeRecord = 5;
    auto p = page();
    EXPECT_EQ(s.currentPayeeRecord, 1);  // always record 1 first
    EXPECT_EQ(shown(*p, "record"), " 1");
    EXPECT_EQ(shown(*p, "Text3"), "ROSSI MARIO-RSSMRA80A01H501U");
    p->setText(1, "e");
    click(*p, "recos");
    EXPECT_EQ(shown(*p, "record"), " 2");
    EXPECT_EQ(text(*p, 1), "X");
    EXPECT_EQ(shown(*p, "Text3"), " -");
    p->setText(1, "e");
    click(*p, "recos");  // at the limit: the same record again, the edit dropped
    EXPECT_EQ(s.currentPayeeRecord, 2);
    EXPECT_EQ(text(*p, 1), "X");
    click(*p, "recop");
    click(*p, "recop");
    EXPECT_EQ(s.currentPayeeRecord, 1);
    EXPECT_EQ(text(*p, 1), " ");

    // A limit below 1 steps within record 1 only.
    createSet("0", {one, two});
    auto q = page();
    click(*q, "recos");
    EXPECT_EQ(shown(*q, "record"), " 1");
    EXPECT_EQ(s.currentPayeeRecord, 1);
}

// The places are for a font the desktop may lack: shown in the font in use,
// no label is cut off or runs into the control beside it.
TEST_F(FamilyPage, TheLabelsFitTheirPlacesInTheFontInUse) {
    createSet("50", {store::blanks(archive::kEmployeeLength)});
    auto p = page();
    showActive(*p);
    testing_support::expectLabelsFit(*p);
}

}  // namespace
