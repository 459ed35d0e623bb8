/*
 * Exercises the three archive windows, crearchivio, tabella and Elicu, by clicking and typing in
 * them, then checks their boxes, the recorded messages and the files under a temporary root. The
 * windows share the current code in store::shared(): tabella and Elicu show that set when they are
 * built, so a test that wants one shown sets the code first. Answers to questions are queued in
 * msgs before the click. A PickerScript stands for the user at the set chooser and has to exist
 * before the button that opens it is clicked.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <filesystem>

#include "shell/archives.h"
#include "shell/ui/archivewindows.h"
#include "store/channels.h"
#include "store/recordstore.h"
#include "widgetfixtures.h"

using namespace shell;
using namespace shell_tests;
using testing_support::RecordingMessages;
using testing_support::TempRoot;

namespace {

// The 1200 characters that a new company file has before its counters record.
const std::string kBlankHeader = "$" + std::string(1199, ' ');

class ArchiveWindows : public ::testing::Test, protected testing_support::PageDriver {
protected:
    TempRoot root;
    RecordingMessages msgs;

    // Gives the index of the box with the keyboard focus, or -1 if none has it. A window must be
    // shown and active for a box to have focus, so tests call showActive first.
    static int focused(const kit::Page& p) {
        for (int i : p.indices())
            if (p.box(i)->hasFocus()) return i;
        return -1;
    }
    bool dataFolderEmpty() const { return std::filesystem::is_empty(root.native(store::dataFolder())); }
};

// --- crearchivio -------------------------------------------------------------

TEST_F(ArchiveWindows, CreationProposesTheFirstFreeCodeAndCreatesTheSet) {
    for (const char* c : {"1", "2", "4"}) writeSet(root, c, frontespizio("ROSSI", "MARIO"));
    crearchivio w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Creazioni Archivi"));
    EXPECT_EQ(w.size(), QSize(565, 377));
    // The boxes stay empty until Command2 asks for a proposal; building the window proposes
    // nothing.
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(w.text(i), "") << i;

    click(w, "Command2");
    EXPECT_EQ(w.text(1), "3");
    EXPECT_EQ(w.text(2), "3");
    EXPECT_EQ(w.text(3), "50");
    EXPECT_EQ(w.text(4), "50");
    EXPECT_EQ(w.text(5), "100");
    // The proposal fills the boxes but makes no file; that waits for command3.
    EXPECT_FALSE(root.exists(archive::companyFile("3")));

    click(w, "command3");
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{kCreated});
    const std::string company = root.read(archive::companyFile("3"));
    EXPECT_EQ(company.size(), 1214u);
    EXPECT_EQ(company, kBlankHeader + "$350  50  100 ");
    for (const auto& f : {archive::employeeFile("3"), archive::selfEmployedFile("3"), archive::withholdingFile("3")}) {
        ASSERT_TRUE(root.exists(f)) << f;
        EXPECT_EQ(root.read(f), "") << f;
    }
}

TEST_F(ArchiveWindows, CreationTakesTheKindChosenInTheListAndTheTypedLimits) {
    crearchivio w;
    showActive(w);
    click(w, "Command2");
    ASSERT_EQ(w.combo()->count(), 3);
    EXPECT_EQ(w.combo()->itemText(1), QStringLiteral("2=Lavoro autonomo"));
    w.combo()->setFocus();
    // Two presses lead to index 1, so the list starts with no entry chosen. Box 2 follows the list
    // as index plus one: index 1 gives "2".
    QTest::keyClick(w.combo(), Qt::Key_Down);
    QTest::keyClick(w.combo(), Qt::Key_Down);
    ASSERT_EQ(w.combo()->currentIndex(), 1);
    EXPECT_EQ(w.text(2), "2");
    QTest::keyClick(w.combo(), Qt::Key_Up);
    EXPECT_EQ(w.text(2), "1");
    QTest::keyClick(w.combo(), Qt::Key_Down);

    w.box(3)->setFocus();
    w.box(3)->selectAll();
    // The fifth character, the 9, is refused, so the box holds " 75 " and the file gets "75  "
    // after trimming and padding.
    QTest::keyClicks(w.box(3), " 75 9");  // at most 4 characters
    EXPECT_EQ(w.text(3), " 75 ");
    click(w, "command3");
    EXPECT_EQ(root.read(archive::companyFile("1")).substr(1200), "$275  50  100 ");
}

TEST_F(ArchiveWindows, MemorizzaWithoutAProposedCodeRefuses) {
    crearchivio w;
    // A limit alone is not enough: box 1 is still empty, because Command2 was not clicked.
    w.setText(3, "50");
    click(w, "command3");
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{kNoCodeProposed});
    EXPECT_TRUE(dataFolderEmpty());
}

TEST_F(ArchiveWindows, CreationKeysPassTheCodeByAndEscCloses) {
    crearchivio w;
    showActive(w);
    EXPECT_FALSE(w.box(1)->isEnabled());
    w.box(5)->setFocus();
    // Return in the last box goes round to box 2, since box 1 is disabled and cannot take the
    // focus. For the same reason Up in box 2 stays where it is.
    QTest::keyClick(w.box(5), Qt::Key_Return);
    EXPECT_EQ(focused(w), 2);
    EXPECT_EQ(w.statusBar()->currentMessage(),
              QStringLiteral(" 1 = Lavoro Dipendente   2 = Lavoro Autonomo   3 = Entrambi"));
    QTest::keyClick(w.box(2), Qt::Key_Up);
    EXPECT_EQ(focused(w), 2);
    QTest::keyClick(w.box(2), Qt::Key_Return);
    EXPECT_EQ(focused(w), 3);

    // The channel is opened here so that its closing can be seen: Esc hides the window and closes
    // the channel too, without asking.
    store::openChannel(store::channel::kScan, store::kDriveFile, 10, true);
    QTest::keyClick(w.box(3), Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(store::isOpen(store::channel::kScan));
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(ArchiveWindows, TheMagnifierListsTheActiveSetsInCodeOrderAndChangesNothing) {
    writeSet(root, "12", frontespizio("ROSSI", "MARIO"));
    writeSet(root, "3", frontespizio("BIANCHI", "ANNA"));
    // The two blanks passed here make this set inactive, so two rows are expected from three sets.
    writeSet(root, "5", frontespizio("VERDI", "LUCA", ' ', ' '));
    store::shared().currentCuCode = "12";
    // A row is picked on purpose. In this window the list is for looking, so the pick must change
    // neither the current code nor box 1.
    PickerScript picker(pickRow(1));
    crearchivio w;
    click(w, "Command1");
    ASSERT_EQ(picker.shown, 1);
    ASSERT_EQ(picker.rows.size(), 2u);
    // The code takes four characters in a row, so the surname starts at the fifth; 3 comes before
    // 12 by number, not by text.
    EXPECT_EQ(picker.rows[0].substr(0, 11), "3   BIANCHI");
    EXPECT_EQ(picker.rows[1].substr(0, 9), "12  ROSSI");
    EXPECT_EQ(store::shared().currentCuCode, "12");
    EXPECT_EQ(w.text(1), "");
    EXPECT_FALSE(root.exists(archive::kCurrentCodeFile));
}

// Both windows save the counters through their box rows: each text without
// outer blanks, fitted to its field. (Texts longer than their boxes, which
// typing cannot make, show where a cut to the width first would differ.)
TEST_F(ArchiveWindows, BothWindowsSaveTheCountersByTheirBoxRows) {
    crearchivio creation;
    // The texts are indexed by box number, which leaves place 0 unused. Box 5 stays empty and is
    // stored as four blanks.
    std::vector<std::string> tx(6);
    tx[2] = " 2";
    tx[3] = "   1234";
    tx[4] = " 5 ";
    ASSERT_TRUE(createArchiveSet("7", tx, creation.boxRows()).success);
    // Kind 2, "1234", "5   " and four blanks.
    EXPECT_EQ(root.read(archive::companyFile("7")).substr(1200), "$212345       ");

    tabella limits;
    // The creation made set 7 current, so tabella opens on it without a choice.
    EXPECT_EQ(limits.text(0), "7");
    const std::vector<std::string> boxes = {"7", "  3", "    99", "1", "12345"};
    msgs.answer({true});
    ASSERT_TRUE(saveLimits(boxes, limits.boxRows()));
    // "  3" gives 3, "    99" gives "99  ", and "12345" is cut to "1234" to fit its field.
    EXPECT_EQ(root.read(archive::companyFile("7")).substr(1200), "$399  1   1234");
}

// --- tabella -----------------------------------------------------------------

TEST_F(ArchiveWindows, LimitsShowAndSaveTheCountersRecordOnly) {
    // Filler and a third record follow the counters, to show that the save leaves them as they
    // were.
    const std::string before = frontespizio("ROSSI", "MARIO") + kCounters + std::string(1186, 'z') + "record 3";
    root.write(archive::companyFile("12"), before);
    store::shared().currentCuCode = "12";
    tabella w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Tabella archivi"));
    const std::vector<std::string> shown = {"12", "3", "50  ", "50  ", "100 "};
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(w.text(i), shown[static_cast<size_t>(i)]) << i;
    auto* kind = w.findChild<QLineEdit*>(QStringLiteral("Text1"));
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->text(), QStringLiteral("Lavoro Dip+Autonomo"));
    EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("Text2"))->text(),
              QString::fromStdString("ROSSI" + std::string(19, ' ') + "MARIO" + std::string(19, ' ')));

    w.setText(1, "2");
    EXPECT_EQ(kind->text(), QStringLiteral("Lavoro Autonomo"));
    // An unknown kind leaves the last name standing, so after 2 and then 7 the box still reads
    // Lavoro Autonomo.
    w.setText(1, "7");
    EXPECT_EQ(kind->text(), QStringLiteral("Lavoro Autonomo"));
    w.setText(1, "3");
    w.setText(2, " 120");

    msgs.answer({false});
    click(w, "conferma");
    EXPECT_EQ(root.read(archive::companyFile("12")), before);
    // A refused save leaves the box as typed, leading blank included. After an accepted one the
    // box is filled again with the stored, padded text.
    EXPECT_EQ(w.text(2), " 120");
    msgs.answer({true});
    click(w, "conferma");
    std::string expected = before;
    expected.replace(1200, 14, "$3120 50  100 ");
    EXPECT_EQ(root.read(archive::companyFile("12")), expected);
    EXPECT_EQ(w.text(2), "120 ");  // what the save stored
    EXPECT_EQ(msgs.texts(), (std::vector<std::string>{"Conferma ", "Conferma "}));
}

TEST_F(ArchiveWindows, LimitsWithoutASetShowNothingAndRefuseToSave) {
    tabella w;
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(w.text(i), "") << i;
    {
        // With no set at all the chooser still opens, over an empty list.
        store::shared().pickCount = 4;
        PickerScript picker(cancelPicker());
        click(w, "Command1");
        EXPECT_EQ(picker.shown, 1);
        EXPECT_TRUE(picker.rows.empty());
    }
    EXPECT_EQ(w.text(0), "");
    // The boxes are filled, so the refusal can come only from the lack of a set. The queued yes
    // must go unused.
    w.setText(1, "3");
    w.setText(2, "50");
    msgs.answer({true});
    click(w, "conferma");
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{kNoSetChosen});
    EXPECT_TRUE(dataFolderEmpty());
}

TEST_F(ArchiveWindows, LimitsChooserShowsTheChosenSetACancelKeepsTheShownOne) {
    writeSet(root, "3", frontespizio("BIANCHI", "ANNA"));
    // Set 12 gets counters unlike the default ones: kind 1 and limits 25, 40 and 9. The boxes can
    // show these only if they were read again after the choice.
    root.write(archive::companyFile("12"), frontespizio("ROSSI", "MARIO") + "$125  40  9   ");
    store::shared().currentCuCode = "3";
    tabella w;
    {
        PickerScript picker(cancelPicker());
        click(w, "Command1");
    }
    EXPECT_EQ(w.text(0), "3");
    {
        PickerScript picker(pickCode("12"));
        click(w, "Command1");
    }
    EXPECT_EQ(w.text(0), "12");
    EXPECT_EQ(w.text(1), "1");
    EXPECT_EQ(w.text(2), "25  ");
    EXPECT_EQ(w.text(4), "9   ");
    EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("Text1"))->text(), QStringLiteral("Lavoro Dipendente"));
    EXPECT_EQ(store::shared().currentCuCode, "12");
}

TEST_F(ArchiveWindows, LimitsHaveNoKeys) {
    writeSet(root, "12", frontespizio("ROSSI", "MARIO"));
    store::shared().currentCuCode = "12";
    tabella w;
    showActive(w);
    w.box(2)->setFocus();
    EXPECT_EQ(w.statusBar()->currentMessage(), QStringLiteral(" Numero Max Lavoratori Dipendenti"));
    // Esc, Return and Up would close the creation window or move its focus; here the window stays
    // open and the focus remains in box 2.
    for (Qt::Key k : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Up}) QTest::keyClick(w.box(2), k);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(focused(w), 2);
    EXPECT_TRUE(msgs.shown.empty());
}

// --- Elicu -------------------------------------------------------------------

TEST_F(ArchiveWindows, DeletionRemovesTheChosenSetOnly) {
    writeSet(root, "3", frontespizio("BIANCHI", "ANNA"));
    writeSet(root, "12", frontespizio("ROSSI", "MARIO"));
    store::shared().currentCuCode = "12";
    Elicu w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Elimina Certificazione 2024"));
    EXPECT_EQ(w.text(47), "12");
    {
        // A cancel keeps set 12 in the box, so a later deletion still refers to the set that is
        // shown.
        PickerScript picker(cancelPicker());
        click(w, "Command3");
    }
    EXPECT_EQ(w.text(47), "12");
    {
        PickerScript picker(pickCode("3"));
        click(w, "Command3");
    }
    EXPECT_EQ(w.text(47), "3");
    EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("Text1"))->text(),
              QString::fromStdString("BIANCHI" + std::string(17, ' ') + " ANNA" + std::string(20, ' ')));

    // The first click is refused and keeps the files. The second is accepted, which makes two
    // questions and one kDeleted in the messages.
    msgs.answer({false});
    click(w, "Command1");
    EXPECT_TRUE(root.exists(archive::companyFile("3")));
    msgs.answer({true});
    click(w, "Command1");
    EXPECT_EQ(msgs.texts(), (std::vector<std::string>{"Conferma ", "Conferma ", kDeleted}));
    for (const auto& f : archiveFiles("3")) EXPECT_FALSE(root.exists(f.path)) << f.path;
    for (const auto& f : archiveFiles("12")) EXPECT_TRUE(root.exists(f.path)) << f.path;
    // The box goes on showing the code of the deleted set.
    EXPECT_EQ(w.text(47), "3");
}

TEST_F(ArchiveWindows, DeletionWithoutASetRefusesUnasked) {
    Elicu w;
    EXPECT_EQ(w.text(47), "");
    // A yes is ready, yet the refusal comes without a question, so the recorder holds just the
    // notice.
    msgs.answer({true});
    click(w, "Command1");
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{kNoSetChosen});
}

TEST_F(ArchiveWindows, CodeBoxesOnlyShow) {
    tabella limits;
    Elicu deletion;
    // The code boxes are read-only because they name the set that a save or a deletion acts on; it
    // is changed through the chooser. The kind box beside them can be edited.
    EXPECT_TRUE(limits.box(0)->isReadOnly());
    EXPECT_FALSE(limits.box(1)->isReadOnly());
    EXPECT_TRUE(deletion.box(47)->isReadOnly());
    // Both windows are handled as kit::Page, since the esci button, its tool tip and its closing
    // of the window are the same in the two.
    for (kit::Page* p : std::initializer_list<kit::Page*>{&limits, &deletion}) {
        QToolButton* esci = p->findChild<QToolButton*>(QStringLiteral("esci"));
        ASSERT_NE(esci, nullptr);
        EXPECT_EQ(esci->toolTip(), QStringLiteral("Torna al Menu' principale"));
        showActive(*p);
        esci->click();
        EXPECT_FALSE(p->isVisible());
    }
}

}  // namespace
