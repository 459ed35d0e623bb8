/*
 * Opens the two print dialogs by their registered names, stsint and stprov, works them with keys
 * and mouse clicks, and checks what the boxes, the messages and the printed file then hold. Each
 * test starts from a temporary root with the templates and set 7; a dialog fills its boxes from
 * that set, and its button hands the range and the choices to the print. The fake viewer keeps the
 * paths it was asked to open, so a test learns from it whether a print took place and which file
 * to read back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include "print/dialogcheck.h"
#include "print/printfixture.h"
#include "print/summary/ui/windows.h"
#include "shell/kit/page.h"
#include "shell/kit/widgets.h"
#include "shell/kit/windows.h"
#include "store/channels.h"
#include "store/recordstore.h"

using namespace dialog_check;
using namespace print_fixture;
using testing_support::RecordingMessages;
using testing_support::TempRoot;

namespace {

class SummaryDialogs : public ::testing::Test {
protected:
    TempRoot root;
    RecordingMessages msgs;
    FakeViewer viewer;
    QWidget owner;

    void SetUp() override {
        // Runs before each test, so registering the same windows again in one process must do no
        // harm.
        summary::registerWindows();
        writeTemplates(root, summaryTemplates());
        root.write("c:\\vonk\\dcu.dat", "$7");
        // The counters say 40 while only two employee records are written: box 2 shows the 40, and
        // a print up to it still ends after the second employee.
        writeSet(root, "7", companyRecord1({{3, "RSSMRA80A01H501U"}, {5, " ROSSI"}, {6, "MARIO"}, {26, "15032024"}}),
                 counters("2", 40, 2),
                 {employeeRecord({{1, "BNCGNN80A01H501Z"}}), employeeRecord({{1, "VRDLGU80A01H501X"}})});
    }
    // The name must be qualified, as plain open would find this member. The dialog has owner as
    // its parent, so the returned pointer has to go before owner does; a local in a test body
    // does.
    std::unique_ptr<QDialog> open(const char* name) { return dialog_check::open(name, &owner); }
    // Compares the whole text, trailing blanks included, and gives null when no label has it, so
    // it serves for checking absence as well.
    static QLabel* labelOf(QDialog& d, const char* text) {
        for (QLabel* l : d.findChildren<QLabel*>())
            if (l->text() == QString::fromUtf8(text)) return l;
        return nullptr;
    }
};

TEST_F(SummaryDialogs, WithoutAChosenSetTheyRefuse) {
    expectRefusedWithoutSet({"stsint", "stprov"}, root, msgs, &owner);
}

TEST_F(SummaryDialogs, SummaryDialogProposesItsBoxesAndMovesAsTheKeysSay) {
    auto d = open("stsint");
    auto& page = static_cast<kit::Page&>(*d);
    EXPECT_TRUE(msgs.texts().empty());  // a self-employed set is no matter here
    // Each name field is 24 wide: the stored blank before ROSSI is dropped, which leaves 5 letters
    // and 18 blanks, and MARIO keeps its 19.
    EXPECT_EQ(page.text(0), "ROSSI" + store::blanks(18) + "MARIO" + store::blanks(19));
    EXPECT_EQ(page.text(1), "1");
    EXPECT_EQ(page.text(2), "40");
    EXPECT_EQ(page.text(3), "15032024");
    EXPECT_EQ(page.text(4), "N");
    EXPECT_NE(labelOf(*d, "Stampa Certificazione dipendenti"), nullptr);
    EXPECT_NE(labelOf(*d, "Stampa scelte "), nullptr);
    ASSERT_NE(labelOf(*d, "2024"), nullptr);
    EXPECT_EQ(labelOf(*d, "2024")->width(), kit::px(1095));

    const char* help[] = {" Digitare n.record del 1^ dipendente ", " N.record finale dipendenti",
                          " Data rilascio ggmmaaaa", " N = No     S = Si"};
    box(*d, 1)->setFocus();
    // Focus is checked before each key, so the Return of one pass is proved by the next pass, and
    // the last one after the loop.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(focused(*d), i);
        EXPECT_EQ(page.statusBar()->currentMessage(), QString::fromLatin1(help[i - 1]));
        key(*d, i, Qt::Key_Return);
    }
    EXPECT_EQ(focused(*d), 1);  // from box 4 back to box 1
    box(*d, 0)->setFocus();
    EXPECT_EQ(page.statusBar()->currentMessage(), QString::fromLatin1(help[0]));  // box 0 has no help of its own
    key(*d, 0, Qt::Key_Return);
    EXPECT_EQ(focused(*d), 1);
    // Up goes one box back, 3 to 2 to 1, and a further Up in box 1 stays there instead of reaching
    // box 0.
    box(*d, 3)->setFocus();
    key(*d, 3, Qt::Key_Up);
    EXPECT_EQ(focused(*d), 2);
    key(*d, 2, Qt::Key_Up);
    key(*d, 1, Qt::Key_Up);
    EXPECT_EQ(focused(*d), 1);
    box(*d, 0)->setFocus();
    key(*d, 0, Qt::Key_Up);
    EXPECT_EQ(focused(*d), 1);

    // Esc closes every file and the dialog, without a print.
    store::openChannel(store::channel::kRegister, archive::companyFile("7"), 1200, true);
    // The channel was opened just above so that finding it closed proves something.
    key(*d, 1, Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(store::isOpen(store::channel::kRegister));
    EXPECT_TRUE(viewer.opened.empty());
}

TEST_F(SummaryDialogs, PrintButtonPrintsTheRangeWithTheChoicesAndCloses) {
    auto d = open("stsint");
    auto& page = static_cast<kit::Page&>(*d);
    // What "Data rilascio" holds reaches no certificate; "s" asks for the choices.
    page.setText(3, "01012000");
    page.setText(4, "s");
    QTest::mouseClick(d->findChild<QToolButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    ASSERT_EQ(viewer.opened.size(), 1u);
    EXPECT_EQ(viewer.opened[0], root.native("c:\\vonk\\vk770\\2024\\cus2024-7.pdf"));
    EXPECT_FALSE(d->isVisible());
    const auto pages = pdffixture::printedPages(viewer.opened[0]);
    // Two employees at nine pages each, seven and the two choice pages, so page index 9 begins the
    // second employee.
    ASSERT_EQ(pages.size(), 18u);
    EXPECT_EQ(pages[0].texts.back().text, "15  03 2024");
    EXPECT_EQ(pages[9].texts[12].text, "VRDLGU80A01H501X");
}

TEST_F(SummaryDialogs, ProvisionalDialogDiffersInItsYearAndPageOne) {
    auto d = open("stprov");
    auto& page = static_cast<kit::Page&>(*d);
    EXPECT_EQ(labelOf(*d, "2024"), nullptr);
    ASSERT_NE(labelOf(*d, "2025 provv"), nullptr);
    EXPECT_EQ(labelOf(*d, "2025 provv")->width(), kit::px(2535));
    EXPECT_NE(labelOf(*d, "Stampa Certificazione dipendenti"), nullptr);
    EXPECT_EQ(page.text(2), "40");
    EXPECT_EQ(page.text(4), "N");

    // A file that cannot take its place: said, and the dialog stays for Esci.
    std::filesystem::create_directories(root.native("c:\\vonk\\vk770\\2024\\cus2024-7.pdf") / "busy");
    // A directory that is not empty now stands at the output path, so the finished file cannot
    // replace it.
    QTest::mouseClick(d->findChild<QToolButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    EXPECT_TRUE(viewer.opened.empty());
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(msgs.texts().back(), "Impossibile scrivere il file: c:\\vonk\\vk770\\2024\\cus2024-7.pdf" +
                                       root.onDisk("c:\\vonk\\vk770\\2024\\cus2024-7.pdf"));
    std::filesystem::remove_all(root.native("c:\\vonk\\vk770\\2024\\cus2024-7.pdf"));
    QTest::mouseClick(d->findChild<QToolButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    ASSERT_EQ(viewer.opened.size(), 1u);
    const auto pages = pdffixture::printedPages(viewer.opened[0]);
    ASSERT_EQ(pages.size(), 14u);
    EXPECT_EQ(pages[0].texts[0].text, "2024");
    EXPECT_EQ(pages[0].texts[1].text, "Certificazione Provvisoria");
    EXPECT_FALSE(d->isVisible());

    auto again = open("stprov");
    QTest::mouseClick(again->findChild<QToolButton*>(QStringLiteral("Esci")), Qt::LeftButton);
    EXPECT_FALSE(again->isVisible());
    EXPECT_EQ(viewer.opened.size(), 1u);
}

TEST_F(SummaryDialogs, TheDialogsOpenCentredOnTheScreenAndTheirLabelsFit) {
    expectCentredWithLabelsThatFit(owner, {"stsint", "stprov"});
}

TEST_F(SummaryDialogs, AScreenReaderNamesEachDialog) {
    // Both dialogs show the same heading label; the last word here is what tells them apart.
    expectNamedByTheirHeadings(owner, {{"stsint", "Stampa Certificazione dipendenti"},
                                       {"stprov", "Stampa Certificazione dipendenti provvisoria"}});
}

}  // namespace
