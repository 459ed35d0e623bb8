// The two 770 print windows: the print dialog's boxes and run, and the
// commitment window's boxes, keys, date button and page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "archive/tables.h"
#include "header/fixtures.h"
#include "header/pickers.h"
#include "m770/commitment770.h"
#include "m770/fixtures.h"
#include "m770/ui/windows.h"
#include "platform/clock.h"
#include "print/printfixture.h"
#include "shell/kit/page.h"
#include "shell/kit/windows.h"
#include "store/recordstore.h"
#include "support/pagedriver.h"

using namespace print_fixture;
using testing_support::RecordingMessages;
using testing_support::TempRoot;

namespace {

// The set every test works on; it goes into the company file's name and, behind a "$", into the
// current code file.
const std::string kCode = "12";

class Prints770 : public ::testing::Test, protected testing_support::PageDriver {
protected:
    TempRoot root;
    RecordingMessages msgs;
    FakeViewer viewer;
    QWidget owner;  // the 770 menu

    void SetUp() override {
        // The windows are made by name below, so the names have to be registered before the first
        // kit::makeWindow.
        m770::registerWindows();
        writeTemplates(root, {"fr0124.pdf", "fr0224.pdf", "fr0324.pdf", "st0124.pdf", "ST0224.pdf", "sv0124.pdf",
                              "sx0124.pdf", "sx0224.pdf", "impegno.pdf"});
        std::string reg;
        // Three records, so that intermediary "02" finds STUDIO 2 and "09" lies past the end. The
        // leading blanks in the name check that it is trimmed before it is shown.
        for (int n = 1; n <= 3; ++n) reg += header_fixtures::registerRecord("  STUDIO " + std::to_string(n), "SRL");
        root.write(archive::registerPath(), reg);
        owner.show();
    }
    // Takes off the fixed date that the date button test sets, so it can't carry over into a later
    // test of the same run.
    void TearDown() override { platform::setToday(std::nullopt); }

    // Set 12 chosen: record 1 with these fields, the counters, record 3 with
    // these slots.
    void writeSet(const Values& record1, const Values& record3) {
        root.write(archive::companyFile(kCode),
                   companyRecord1(record1) + store::pad("$350  50  0   ", 1200) + companyRecord3(record3));
        root.write(archive::kCurrentCodeFile, "$" + kCode);
    }
    // Field 18 is the number of the intermediary's register record. In record 3, slot 84 holds the
    // declaration type and slot 86 the date as day, month, year without slashes. The names carry
    // stray blanks on purpose.
    void standardSet(const std::string& intermediary = "02") {
        writeSet({{3, "RSSMRA80A01H501U"}, {5, "  ROSSI"}, {6, "MARIO "}, {18, intermediary}, {20, "NTRMDR80A01H501T"}},
                 {{84, "2"}, {86, "05032024"}});
    }

    // Keeps the words in printing order and drops position and size, for tests that compare only
    // what was printed.
    static std::vector<std::string> texts(const pdffixture::PrintedPage& p) {
        std::vector<std::string> out;
        for (const auto& d : p.texts) out.push_back(d.text);
        return out;
    }
};

TEST_F(Prints770, WithoutASetNeitherWindowOpensNorMakesAFile) {
    for (const char* name : {"laser770", "Impe77"}) {
        SCOPED_TRACE(name);
        // Cleared for each window, so that the comparison finds exactly one message from this
        // window and none left from the one before.
        msgs.clear();
        m770_fixtures::expectRefused(kit::makeWindow(name, &owner));
        EXPECT_EQ(msgs.texts(), std::vector<std::string>{"Devi prima selezionare la CU su cui lavorare"});
    }
    root.write(archive::kCurrentCodeFile, "$12");  // a code whose set is gone
    m770_fixtures::expectRefused(kit::makeWindow("laser770", &owner));
    m770_fixtures::expectRefused(kit::makeWindow("Impe77", &owner));
    // A refused opening must not create the set's files as a side effect, or the missing set would
    // afterwards seem to exist.
    EXPECT_FALSE(root.exists(archive::companyFile(kCode)));
    EXPECT_FALSE(root.exists(archive::withholdingFile(kCode)));
}

TEST_F(Prints770, PrintDialogTicksEveryBoxAndPrintsTheSectionsTicked) {
    standardSet();
    auto dialog = kit::makeWindow("laser770", &owner);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Stampa modello 770/2022"));
    const char* labels[] = {"Frontespizio", "Quadri ST/SV", "Quadro SX", "Quadro DI"};
    for (int k = 1; k <= 4; ++k) {
        auto* c = dialog->findChild<QCheckBox*>(QStringLiteral("Check(%1)").arg(k));
        ASSERT_NE(c, nullptr) << k;
        EXPECT_TRUE(c->isChecked());
        // The boxes are numbered from 1 and the labels from 0, hence k - 1.
        EXPECT_EQ(c->accessibleName(), QString::fromLatin1(labels[k - 1]));
    }
    EXPECT_EQ(dialog->findChild<QToolButton*>(QStringLiteral("Command1"))->accessibleName(), QStringLiteral("Stampa"));
    EXPECT_EQ(dialog->findChild<QToolButton*>(QStringLiteral("Esci"))->toolTip(),
              QStringLiteral("Torna al Menu' principale"));
    showActive(*dialog);
    // Esci writes nothing.
    click(*dialog, "Esci");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(root.exists("c:\\vonk\\vk770\\2024\\770out.pdf"));

    // "Quadro DI" ticked or not, the same pages; the dialog closes after the print.
    std::vector<std::vector<std::string>> runs;
    // Each print closes the dialog, so every turn makes a new one. The pages are read inside the
    // loop because both runs print to the same path.
    for (bool di : {true, false}) {
        dialog = kit::makeWindow("laser770", &owner);
        showActive(*dialog);
        // Without the frontespizio the ST page comes first, which is what the checks on runs[0]
        // below rely on.
        dialog->findChild<QCheckBox*>(QStringLiteral("Check(1)"))->setChecked(false);
        dialog->findChild<QCheckBox*>(QStringLiteral("Check(4)"))->setChecked(di);
        click(*dialog, "Command1");
        EXPECT_FALSE(dialog->isVisible());
        std::vector<std::string> run;
        for (const auto& p : pdffixture::printedPages(root.native("c:\\vonk\\vk770\\2024\\770out.pdf"))) {
            // Marker and texts go into one flat list, so a page added, missing or moved makes the
            // two runs differ just as a changed word does.
            run.push_back(p.marker);
            for (const auto& t : texts(p)) run.push_back(t);
        }
        runs.push_back(run);
    }
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_EQ(runs[0][0], "st0124.pdf");
    EXPECT_EQ(runs[0][1], "R S S M R A 8 0 A 0 1 H 5 0 1 U ");  // the header's spaced code without the frontespizio
    // One opening for each print; the dialog left with Esci added none.
    EXPECT_EQ(viewer.opened.size(), 2u);
}

TEST_F(Prints770, CommitmentBoxesFromTheRecordsAndTheRegister) {
    standardSet();
    auto c = m770::open770Commitment();
    ASSERT_TRUE(c);
    // The trimmed name, one blank, then the second part padded to 20, so the trailing blanks
    // belong to the value.
    EXPECT_EQ(c->tx[1], "STUDIO 2 " + store::pad("SRL", 20));
    EXPECT_EQ(c->tx[2], "NTRMDR80A01H501T");
    EXPECT_EQ(c->tx[3], "ROSSI MARIO");
    EXPECT_EQ(c->tx[4], "RSSMRA80A01H501U");
    EXPECT_EQ(c->tx[5], "2");
    EXPECT_EQ(c->tx[6], "Predisposta dal sogg. trasmittente");
    EXPECT_EQ(c->tx[7], "05/03/2024");
    EXPECT_EQ(c->outputPath, "c:\\vonk\\vk770\\2024\\impt.pdf");
    EXPECT_TRUE(msgs.texts().empty());

    // No intermediary number: told, and register record 1; record 3 never
    // saved: the taxpayer prepared it, the date blank.
    writeSet({{18, "  "}}, {});
    // Cutting at 2400 leaves record 1 and the counters only, so record 3 is absent from the file
    // rather than blank.
    root.write(archive::companyFile(kCode), root.read(archive::companyFile(kCode)).substr(0, 2400));
    c = m770::open770Commitment();
    ASSERT_TRUE(c);
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{"Controllare Dati intermediario"});
    EXPECT_EQ(c->tx[1], "STUDIO 1 " + store::pad("SRL", 20));
    // Both name fields are empty, which leaves just the blank that joins them.
    EXPECT_EQ(c->tx[3], " ");
    EXPECT_EQ(c->tx[5], " ");
    EXPECT_EQ(c->tx[6], "Predisposta dal contribuente");
    // The slashes stay when the date is blank: two, two and four blanks around them.
    EXPECT_EQ(c->tx[7], "  /  /    ");
    // Past the register's end: blanks, and nothing said.
    msgs.clear();
    writeSet({{18, "09"}}, {{84, "1"}});
    c = m770::open770Commitment();
    // An empty name, the joining blank and 20 of padding make 21, the same layout as a record that
    // is found.
    EXPECT_EQ(c->tx[1], store::blanks(21));
    EXPECT_EQ(c->tx[6], "Predisposta dal contribuente");
    EXPECT_TRUE(msgs.texts().empty());
    EXPECT_EQ(store::shared().yearText, "2024");
    EXPECT_EQ(store::shared().fileExtension, ".024");
}

// A record 3 out of use (its mark taken off) holds no declaration: the
// commitment shows no type and no date from it, as the 770 pages and print.
TEST_F(Prints770, CommitmentTakesNothingFromARecord3OutOfUse) {
    standardSet();
    std::string company = root.read(archive::companyFile(kCode));
    // The first character of record 3 is its mark. Type "2" and the date stay in the file behind
    // it, so code that skipped the mark would still show them and fail here.
    company[2 * archive::kCompanyLength] = ' ';
    root.write(archive::companyFile(kCode), company);
    const auto c = m770::open770Commitment();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->tx[3], "ROSSI MARIO");
    EXPECT_EQ(c->tx[5], " ");
    EXPECT_EQ(c->tx[6], "Predisposta dal contribuente");
    EXPECT_EQ(c->tx[7], "  /  /    ");
}

TEST_F(Prints770, CommitmentWindowKeysDateAndItsPageOfSevenTexts) {
    standardSet();
    auto window = kit::makeWindow("Impe77", &owner);
    ASSERT_TRUE(window);
    // The cast is unchecked and relies on "Impe77" being a kit::Page. The reference is good only
    // while window lives.
    auto& page = static_cast<kit::Page&>(*window);
    EXPECT_EQ(page.windowTitle(), QStringLiteral("Impegno alla presentazione telematica 770/2024"));
    showActive(page);
    EXPECT_TRUE(page.box(1)->hasFocus());
    for (int i = 1; i <= 7; ++i) EXPECT_TRUE(page.box(i)->isReadOnly()) << i;
    // Enter goes on, from the last box back to the first; Up goes back, not past the first.
    QTest::keyClick(page.box(3), Qt::Key_Return);
    EXPECT_TRUE(page.box(4)->hasFocus());
    QTest::keyClick(page.box(7), Qt::Key_Return);
    EXPECT_TRUE(page.box(1)->hasFocus());
    QTest::keyClick(page.box(1), Qt::Key_Up);
    EXPECT_TRUE(page.box(1)->hasFocus());
    QTest::keyClicks(page.box(1), QStringLiteral("xyz"));
    EXPECT_EQ(page.text(1), "STUDIO 2 SRL");  // locked; trimmed as the focus came in

    // The date has to be fixed before the button is clicked, since the button puts today's date in
    // box 7.
    platform::setToday(QDate(2024, 3, 5));
    click(page, "Command2");
    // The set's own date is loaded as 05/03/2024, so the missing slashes show that the button
    // filled the box.
    EXPECT_EQ(page.text(7), "05032024");
    click(page, "Command1");
    EXPECT_FALSE(page.isVisible());
    ASSERT_EQ(viewer.opened.size(), 1u);
    const auto pages = pdffixture::printedPages(root.native("c:\\vonk\\vk770\\2024\\impt.pdf"));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].marker, "impegno.pdf");
    // Height on the page and text, in the order printed, which is not top to bottom: 6.7 comes
    // before 5.0. The loop compares by index, so the order counts too.
    const std::pair<double, std::string> want[] = {
        {4.2, "STUDIO 2 SRL"},
        {5.9, "Dichiarazione Sostituti d'Imposta - Modello 770/2024 - Anno d'imposta 2023"},
        {6.7, "Predisposta dal sogg. trasmittente"},
        {5.0, "NTRMDR80A01H501T"},
        {9.2, "ROSSI MARIO"},
        {10.0, "RSSMRA80A01H501U"},
        {14.7, "05032024"},
    };
    // Stops the test on a different count, so the loop below can't index past the printed texts.
    ASSERT_EQ(pages[0].texts.size(), std::size(want));
    for (size_t n = 0; n < std::size(want); ++n) {
        const auto& d = pages[0].texts[n];
        EXPECT_NEAR(d.x, xPoints(1.1), 0.1);
        EXPECT_NEAR(d.y, yPoints(want[n].first), 0.1);
        EXPECT_DOUBLE_EQ(d.size, 10);
        EXPECT_EQ(d.text, want[n].second);
    }
    // Nothing of the set was written.
    EXPECT_EQ(root.read(archive::companyFile(kCode)).substr(2400 + 245, 10), "2 05032024");
}

TEST_F(Prints770, ACommitmentThatCannotBeWrittenIsSaidAndTheWindowStays) {
    standardSet();
    // A folder with something in it stands where the PDF should go, so the file can't be opened
    // for writing there.
    std::filesystem::create_directories(root.native("c:\\vonk\\vk770\\2024\\impt.pdf") / "busy");
    auto window = kit::makeWindow("Impe77", &owner);
    showActive(*window);
    click(*window, "Command1");
    // After a print that works the window closes; here it stays open, and the viewer is given
    // nothing.
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(viewer.opened.empty());
    ASSERT_FALSE(msgs.shown.empty());
    EXPECT_EQ(msgs.shown.back().text, "Impossibile scrivere il file: c:\\vonk\\vk770\\2024\\impt.pdf" +
                                          root.onDisk("c:\\vonk\\vk770\\2024\\impt.pdf"));
}

}  // namespace
