// The two supply dialogs over a fixture archive set.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include "platform/codec.h"
#include "shell/kit/windows.h"
#include "store/config.h"
#include "support/pagedriver.h"
#include "telematic/fixtures.h"
#include "telematic/ui/supplydialog.h"
#include "telematic/ui/windows.h"

using namespace telematic;
using namespace telematic_fixtures;

namespace {

// Fixture for both windows: each test gets its own data root and a recorder of the messages shown.
// A test first writes an archive set, then opens a window, since the window fills its boxes from
// those files as it opens. The window is a local of the test, so it is destroyed before the root
// and the recorder.
class Dialog : public ::testing::Test {
protected:
    testing_support::TempRoot root;
    testing_support::RecordingMessages msgs;

    // Without an argument this opens the employee window; the self-employed one is asked for as
    // open<createl2>().
    template <class Window = createl>
    std::unique_ptr<Window> open() {
        auto d = std::make_unique<Window>();
        // Qt gives the keyboard focus only within an active window, and the tests below rely on
        // setFocus reaching the boxes.
        testing_support::PageDriver::showActive(*d);
        return d;
    }
    // Turned from QString into bytes, so that it compares with plain literals.
    static std::string status(const SupplyDialog& d) { return platform::encode(d.statusBar()->currentMessage()); }
};

// Field 1 of the frontespizio as "1" must load as letter A, which also opens boxes 2 to 4; field 6
// is blank to show how the name is joined.
TEST_F(Dialog, LoadShowsTheFrontespizioAndTheTypeOfCommunication) {
    makeSet(root, company().set(1, "1").set(6, "").set(39, "3331234567").text(), {minimalEmployee().text()});
    auto d = open();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Creazione Telematico CU"));
    EXPECT_EQ(d->text(0), kCode);
    // Fields 5 and 6 are joined by one blank, which stays when field 6 is empty.
    EXPECT_EQ(d->text(12), "ALFA SRL ");
    EXPECT_EQ(d->text(13), "1");
    EXPECT_EQ(d->text(1), "A");
    // Loading type A sets the letter in box 1 but leaves the list on its first row.
    EXPECT_EQ(d->supplyList()->currentText(), QStringLiteral("N=Normale"));
    EXPECT_EQ(d->supplyList()->count(), 4);
    for (int i : {2, 3, 4}) EXPECT_TRUE(d->box(i)->isEnabled()) << i;
    for (int i : {7, 10, 11}) EXPECT_FALSE(d->box(i)->isEnabled()) << i;
    EXPECT_TRUE(d->box(1)->isReadOnly());
    EXPECT_EQ(d->text(5), store::dataFolder());
    EXPECT_EQ(d->text(6), "TCU724");
    EXPECT_EQ(d->text(7), "CNTMRC60B02F205T");
    EXPECT_EQ(d->text(8), "1");
    EXPECT_EQ(d->text(9), "01032024");
    // Ten digits and two blanks: this box keeps the blanks of its field, unlike the count in box
    // 13.
    EXPECT_EQ(d->text(10), "3331234567  ");
    // A second window, built and never shown, is read here: in a shown one, a box that takes the
    // focus may already have put its own help in the status bar.
    EXPECT_EQ(status(createl()), "Selezionare la tipologia di trasmissione della CU");
    EXPECT_EQ(d->supplyList()->accessibleName(), QStringLiteral("Tipo Fornitura"));
    EXPECT_EQ(d->supplyList()->accessibleDescription(), QStringLiteral("Combo1"));
    // The object names are part of the contract: the tests below find the button to click by
    // "Command2".
    EXPECT_EQ(d->findChild<QPushButton*>(QStringLiteral("Command2"))->toolTip(),
              QStringLiteral("Crea file telematico della CU"));
}

// Rows 0 and 3 both give the letter N and differ only in single mode, so the letter alone does not
// tell the mode. The steps come back to both rows after others, to catch a flag or an enabled box
// left over from the choice before.
TEST_F(Dialog, EveryChoiceOfTheSupplyTypeSetsTheModeAnew) {
    makeSet(root, company().text(), {minimalEmployee().text()});
    auto d = open();
    EXPECT_EQ(d->text(1), "N");
    EXPECT_FALSE(d->box(2)->isEnabled());
    // clang-format off
    struct Step {
        int row;
        const char* letter;
        // Here boxes 2, 3 and 4 open and close together, for row 3 as well as for A and S.
        bool single, enabled;
    } steps[] = {{3, "N", true, true}, {1, "A", false, true}, {0, "N", false, false}, {2, "S", false, true},
                 {3, "N", true, true}, {0, "N", false, false}};
    // clang-format on
    for (const Step& s : steps) {
        SCOPED_TRACE(s.row);
        d->chooseSupply(s.row);
        EXPECT_EQ(d->text(1), s.letter);
        EXPECT_EQ(d->singleMode(), s.single);
        for (int i : {2, 3, 4}) EXPECT_EQ(d->box(i)->isEnabled(), s.enabled) << i;
    }
}

TEST_F(Dialog, EnteringABoxTrimsItAndShowsItsHelp) {
    makeSet(root, company().text(), {minimalEmployee().text()});
    auto d = open();
    d->setText(9, " 01032024 ");
    d->box(9)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(d->text(9), "01032024");
    EXPECT_EQ(status(*d), "Data dell'Impegno formato : ggmmaaaa");
    // Box 13 has no help of its own, so the line of box 9 stays; this check means something only
    // right after box 9 was entered.
    d->box(13)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(status(*d), "Data dell'Impegno formato : ggmmaaaa");
    d->box(5)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(status(*d), "Unita' e percorso del file");
}

TEST_F(Dialog, ElaboraNeedsTheCountAndAfterACompletedRunLoadsAfresh) {
    // With field 14 blank the count loads as 0, and the click must end in one message with no file
    // made.
    makeSet(root, company().set(14, "").text(), {minimalEmployee().text()});
    auto d = open();
    EXPECT_EQ(d->text(13), "0");
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "Devi accedere prima al Frontespizio e memorizzare ");
    EXPECT_EQ(msgs.shown[0].title, "Accesso");
    EXPECT_FALSE(root.exists(store::dataFolder() + "\\TCU724"));

    makeSet(root, company().text(), {minimalEmployee().set(22, "10").text()});
    // The files were rewritten, and the first window still holds what it loaded from the old ones,
    // so a new one is needed.
    d = open();
    d->chooseSupply(3);
    d->setText(4, "1");
    // A protocol value that the single run leaves in the box, so that its clearing below proves
    // the reload.
    d->setText(2, "77");
    // Drops the refusal of the first click; otherwise front() would read that one.
    msgs.clear();
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    EXPECT_EQ(msgs.texts().front(), "Memorizazione regolarmente effettuata...");
    // The reader cuts the file every 1900 bytes: one employee gives five records.
    EXPECT_EQ(records(root.read(store::dataFolder() + "\\TCU724")).size(), 5u);
    // Single mode, the letter and the boxes are back as after opening, so a second click would not
    // repeat the single supply.
    EXPECT_FALSE(d->singleMode());
    EXPECT_EQ(d->text(1), "N");
    EXPECT_EQ(d->text(2), "");
    EXPECT_EQ(d->text(4), "");
    EXPECT_FALSE(d->box(4)->isEnabled());
}

// The folder is written in the drive form, a folder under the data root:
// one written as this machine writes its own is refused, saying so and where
// the drive lies on disk; a commitment date typed with slashes keeps eight
// digits.
TEST_F(Dialog, AFolderNotInTheDriveFormIsRefusedSayingHowToWriteIt) {
    // Field 22 is blank so that box 9 opens empty and the first pass types into nothing.
    makeSet(root, company().set(22, "").text(), {minimalEmployee().set(22, "10").text()});
    auto d = open();
    // Three ways to miss the form: the data folder's real path on disk, a relative path without
    // the drive, and an absolute path outside the root.
    for (const std::string& folder :
         {root.native(store::dataFolder()).string(), std::string("vonk\\dati"), std::string("/tmp")}) {
        SCOPED_TRACE(folder);
        msgs.clear();
        d->setText(5, folder);
        // Qt selects the text of a line edit entered by Tab, so in later passes the typed date
        // replaces the one left by the pass before.
        d->box(9)->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(d->box(9), QStringLiteral("1/3/2024"));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
        // Day and month get their leading zero: 1/3/2024 becomes 01032024, even though the run
        // itself is refused.
        EXPECT_EQ(d->text(9), "01032024");
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.shown[0].kind, testing_support::Shown::Critical);
        EXPECT_EQ(msgs.shown[0].title, "Accesso");
        EXPECT_EQ(msgs.shown[0].text,
                  "La cartella del file telematico va scritta nella forma c:\\...: una cartella "
                  "sotto la radice dei dati del programma, dove c: e' la cartella " +
                      root.native("c:").string() + "\nCartella scritta: " + folder);
    }
    EXPECT_FALSE(root.exists(store::dataFolder() + "\\TCU724"));
    // In the drive form, any spelling of the data folder is taken.
    msgs.clear();
    // Only the case differs from the data folder; the file is then looked for under the usual
    // spelling, so both must lead to one place. The date is still in its box from the last pass.
    d->setText(5, "C:\\VONK\\vk770\\2024\\DATI");
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    EXPECT_EQ(msgs.texts().front(), "Memorizazione regolarmente effettuata...");
    EXPECT_TRUE(root.exists(store::dataFolder() + "\\TCU724"));
}

// A file named as the program names its temporary files, in any case, would
// be taken by a later output into the folder for a crash's leftover: the
// name is refused, and nothing is written.
TEST_F(Dialog, AFileNamedAsTheProgramsTemporaryFilesIsRefused) {
    makeSet(root, company().text(), {minimalEmployee().set(22, "10").text()});
    auto d = open();
    // The two names begin alike once case is ignored.
    for (const std::string name : {".tresko-L-abc123", ".TRESKO-abc123"}) {
        SCOPED_TRACE(name);
        msgs.clear();
        d->setText(6, name);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
        // Exactly one message: the refusal stands alone, with no word of a completed run after it.
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.shown[0].kind, testing_support::Shown::Critical);
        EXPECT_EQ(msgs.shown[0].text, "Il file " + store::dataFolder() + "\\" + name +
                                          " ha il nome dei file temporanei del programma: scegliere un altro nome");
        EXPECT_FALSE(root.exists(store::dataFolder() + "\\" + name));
    }
}

TEST_F(Dialog, AMissingCompanyFileIsNeverCreated) {
    // Only the current code is on disk, so the window knows which company to load but finds no
    // file for it.
    root.write(archive::kCurrentCodeFile, "$" + kCode);
    auto d = open();
    EXPECT_EQ(d->text(0), kCode);
    EXPECT_EQ(d->text(13), "0");
    // Two empty name parts and the blank that joins them.
    EXPECT_EQ(d->text(12), " ");
    EXPECT_FALSE(root.exists(archive::companyFile(kCode)));
    registerWindows();
    EXPECT_TRUE(kit::hasWindow("createl"));
}

TEST_F(Dialog, TheSelfEmployedVariant) {
    // Type "1" would load as A in the employee window; the count here comes from field 15 instead
    // of 14.
    makeSelfEmployedSet(root, company().set(1, "1").set(15, "3").text(), {minimalPayee().text()});
    auto d = open<createl2>();
    EXPECT_EQ(d->objectName(), QStringLiteral("createl2"));
    EXPECT_EQ(d->text(1), "N");  // whatever the frontespizio's type of communication
    // Shown at the full four characters of its field, where the employee window shows "1" without
    // blanks.
    EXPECT_EQ(d->text(13), "3   ");
    EXPECT_EQ(d->text(6), "CUA724");
    std::vector<std::string> labels;
    for (QLabel* l : d->findChildren<QLabel*>()) labels.push_back(platform::encode(l->text()));
    for (const char* label : {"Certificazione lavoro autonomo", "Rk Archivio CU Lav.Autonomo", "N.totale autonomi"})
        EXPECT_NE(std::find(labels.begin(), labels.end(), label), labels.end()) << label;
    d->box(4)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(status(*d), "N.Record dell'autonomo all'interno della C.U.");

    // The record box is always offered, the protocols only to A and S.
    EXPECT_FALSE(d->box(2)->isEnabled());
    EXPECT_TRUE(d->box(4)->isEnabled());
    // clang-format off
    struct Step {
        int row;
        const char* letter;
        // Covers boxes 2 and 3 only; box 4 is checked apart because it stays open on each row.
        bool single, protocols;
    } steps[] = {{3, "N", true, false}, {1, "A", false, true}, {0, "N", false, false},
                 {2, "S", false, true}, {3, "N", true, false}};
    // clang-format on
    for (const Step& s : steps) {
        SCOPED_TRACE(s.row);
        d->chooseSupply(s.row);
        EXPECT_EQ(d->text(1), s.letter);
        EXPECT_EQ(d->singleMode(), s.single);
        EXPECT_EQ(d->box(2)->isEnabled(), s.protocols);
        EXPECT_EQ(d->box(3)->isEnabled(), s.protocols);
        EXPECT_TRUE(d->box(4)->isEnabled());
    }

    // A single supply, then the window loads afresh.
    d->setText(4, "1");
    msgs.clear();
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    EXPECT_EQ(msgs.texts().front(), "Memorizazione regolarmente effettuata...");
    const auto recs = records(root.read(store::dataFolder() + "\\CUA724"));
    // Stops the test here if the file is short, since the next line indexes the second record.
    ASSERT_EQ(recs.size(), 5u);
    // Record B holds the number of records D in eight digits from offset 401: 1 for the single
    // payee written, not the 3 counted in the frontespizio.
    EXPECT_EQ(recs[1].substr(401, 8), "00000001");
    EXPECT_FALSE(d->singleMode());
    EXPECT_EQ(d->text(4), "");
    registerWindows();
    EXPECT_TRUE(kit::hasWindow("createl2"));
}

}  // namespace
