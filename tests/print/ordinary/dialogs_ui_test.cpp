/*
 * Opens the print dialogs stordn and stlau by name, drives them with keys and mouse clicks, and
 * checks what they propose, warn about and print. The fixture registers the windows, writes the
 * templates and points dcu.dat at set 7; a test then calls makeSet before open, because the
 * proposals and warnings are checked as soon as the dialog opens. Clicking Command1 runs a whole
 * print, whose effects are read back from the fixture's recorders: viewer holds the files handed
 * over for viewing, msgs the messages shown. A finished print hides the dialog, while a refused or
 * failed one leaves viewer empty.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include "archive/files.h"
#include "print/dialogcheck.h"
#include "print/ordinary/ui/windows.h"
#include "print/printfixture.h"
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

class PrintDialogs : public ::testing::Test {
protected:
    TempRoot root;
    RecordingMessages msgs;
    FakeViewer viewer;
    QWidget owner;

    void SetUp() override {
        ordinary::registerWindows();
        writeTemplates(root, ordinaryTemplates());
        // The self-employed print needs these two besides the ordinary templates: its two pages
        // carry exactly these markers.
        writeTemplates(root, {"cus124.pdf", "cus824.pdf"});
        root.write("c:\\vonk\\dcu.dat", "$7");
    }
    // The counters say 50 and 2 whatever is stored, while only two employees and one self-employed
    // record are written. A proposed "50" therefore comes from the counters, and the number of
    // printed pages from the records.
    void makeSet(const std::string& kind) {
        writeSet(root, "7", companyRecord1({{3, "RSSMRA80A01H501U"}, {5, "ROSSI"}, {6, "MARIO"}, {26, "15032024"}}),
                 counters(kind, 50, 2),
                 {employeeRecord({{1, "BNCGNN80A01H501Z"}}), employeeRecord({{1, "VRDLGU80A01H501X"}})},
                 {selfEmployedRecord({{1, "BNCGNN80A01H501Z"}})});
    }
    // Qualified because this member hides the helper of the same name. The owner is a fixture
    // member, so it outlives the dialogs that tests keep in locals.
    std::unique_ptr<QDialog> open(const char* name) { return dialog_check::open(name, &owner); }
};

TEST_F(PrintDialogs, OrdinaryDialogProposesTheRangeAndPrintsIt) {
    makeSet("3");
    auto d = open("stordn");
    // Kind 3 draws no warning from stordn, whereas kind 2 does.
    EXPECT_TRUE(msgs.texts().empty());
    auto& page = static_cast<kit::Page&>(*d);
    EXPECT_EQ(page.text(0), "ROSSI" + store::blanks(19) + "MARIO" + store::blanks(19));
    EXPECT_EQ(page.text(1), "1");
    EXPECT_EQ(page.text(2), "50");
    EXPECT_EQ(page.text(3), "15032024");
    EXPECT_EQ(static_cast<kit::Page&>(*d).windowTitle(), QString());

    // Enter goes round the range boxes, Up never before "Dal record".
    box(*d, 1)->setFocus();
    EXPECT_EQ(page.statusBar()->currentMessage(), QStringLiteral(" Digitare n.record del 1^ dipendente "));
    // Three Enters lead from box 1 back to box 1.
    for (int k = 0; k < 3; ++k) key(*d, focused(*d), Qt::Key_Return);
    EXPECT_EQ(focused(*d), 1);
    key(*d, 1, Qt::Key_Up);
    EXPECT_EQ(focused(*d), 1);
    box(*d, 0)->setFocus();
    key(*d, 0, Qt::Key_Up);
    EXPECT_EQ(focused(*d), 1);

    // What "Data rilascio" and the name box hold reaches no certificate.
    page.setText(3, "01012000");
    page.setText(0, "ALTRO");
    QTest::mouseClick(d->findChild<QToolButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    ASSERT_EQ(viewer.opened.size(), 1u);
    EXPECT_EQ(viewer.opened[0], root.native("c:\\vonk\\vk770\\2024\\cuo2024-7.pdf"));
    EXPECT_FALSE(d->isVisible());
    const auto pages = pdffixture::printedPages(viewer.opened[0]);
    // One frontespizio plus 11 pages for each of the two stored employees: 1 + 2 * 11 = 23,
    // although the range proposed runs to 50.
    EXPECT_EQ(pages.size(), 23u);
    // The date is field 26 of the company record, 15032024, not the 01012000 typed into box 3.
    EXPECT_EQ(pages[1].texts.back().text, "15  03 2024");
    EXPECT_EQ(pages[1].texts[2].text, store::pad("ROSSI", 24));
}

TEST_F(PrintDialogs, WithoutAChosenSetTheyRefuse) {
    expectRefusedWithoutSet({"stordn", "stlau"}, root, msgs, &owner);
    // A set deleted while the dialog is open: its print refuses too.
    makeSet("3");
    root.write("c:\\vonk\\dcu.dat", "$7");
    auto d = open("stordn");
    // Removed only after opening, so the refusal has to come from the print itself.
    std::filesystem::remove(root.native(archive::companyFile("7")));
    msgs.clear();
    QTest::mouseClick(d->findChild<QToolButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{"Devi prima selezionare la CU su cui lavorare"});
    EXPECT_TRUE(viewer.opened.empty());
    EXPECT_FALSE(root.exists("c:\\vonk\\vk770\\2024\\cuo2024-7.pdf"));
}

TEST_F(PrintDialogs, KindWarningsAndEscape) {
    makeSet("2");
    auto d = open("stordn");
    EXPECT_EQ(msgs.texts(), (std::vector<std::string>{"Certificazione incoerente : e' di lavoro autonomo"}));
    EXPECT_EQ(msgs.shown[0].title, "tresko");
    // Left open on purpose: Escape must close this channel as well as the dialog.
    store::openChannel(store::channel::kRegister, archive::companyFile("7"), 1200, true);
    key(*d, 2, Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(store::isOpen(store::channel::kRegister));

    makeSet("1");
    msgs.clear();
    auto s = open("stlau");
    EXPECT_EQ(msgs.texts(), (std::vector<std::string>{"Certificazione incoerente : e' di lavoro dipendente"}));
    auto& page = static_cast<kit::Page&>(*s);
    // The second counter, 2, where stordn proposes the first, 50.
    EXPECT_EQ(page.text(2), "2");
    EXPECT_EQ(page.text(4), "0");
    box(*s, 3)->setFocus();
    key(*s, 3, Qt::Key_Return);
    EXPECT_EQ(focused(*s), 4);
    EXPECT_EQ(page.statusBar()->currentMessage(), QStringLiteral(" 0 = Modello Sintetico    1 = Modello Ordinario"));
    key(*s, 4, Qt::Key_Return);
    EXPECT_EQ(focused(*s), 1);
    bool heading = false;
    for (QLabel* l : s->findChildren<QLabel*>())
        heading |= l->text() == QStringLiteral("Stampa Certificazione Autonomi");
    EXPECT_TRUE(heading);

    // The self-employed print: two pages for the one payee, whatever Tipologia says.
    page.setText(4, "1");
    QTest::mouseClick(s->findChild<QToolButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    ASSERT_EQ(viewer.opened.size(), 1u);
    EXPECT_EQ(viewer.opened[0], root.native("c:\\vonk\\vk770\\2024\\tresko-7.pdf"));
    EXPECT_EQ(markers(pdffixture::printedPages(viewer.opened[0])),
              (std::vector<std::string>{"cus124.pdf", "cus824.pdf"}));
    EXPECT_FALSE(s->isVisible());
}

TEST_F(PrintDialogs, EsciClosesAndAFailedPrintKeepsTheDialog) {
    makeSet("3");
    auto d = open("stordn");
    // A folder with something in it stands at the output path, so the finished PDF cannot take its
    // place.
    std::filesystem::create_directories(root.native("c:\\vonk\\vk770\\2024\\cuo2024-7.pdf") / "busy");
    QTest::mouseClick(d->findChild<QToolButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    EXPECT_TRUE(viewer.opened.empty());
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(msgs.texts().back(), "Impossibile scrivere il file: c:\\vonk\\vk770\\2024\\cuo2024-7.pdf" +
                                       root.onDisk("c:\\vonk\\vk770\\2024\\cuo2024-7.pdf"));
    QTest::mouseClick(d->findChild<QToolButton*>(QStringLiteral("Esci")), Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
}

TEST_F(PrintDialogs, TheDialogsOpenCentredOnTheScreenAndTheirLabelsFit) {
    makeSet("3");
    expectCentredWithLabelsThatFit(owner, {"stordn", "stlau"});
}

TEST_F(PrintDialogs, AScreenReaderNamesEachDialog) {
    makeSet("3");
    expectNamedByTheirHeadings(
        owner, {{"stordn", "Stampa Certificazione Ordinaria"}, {"stlau", "Stampa Certificazione Autonomi"}});
}

}  // namespace
