/*
 * Drives the commitment window through its buttons and reads the printed PDF back to see where
 * each text landed. The fixture writes one archive set and a register, and replaces the viewer
 * with a callback that records the file's path and its words. A test opens the window, lets a
 * picker hook choose the set, clicks print, and then compares the boxes, the messages and the
 * recorded words. The hook must be in place before the choose button is clicked.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "archive/tables.h"
#include "header/commitment.h"
#include "header/fixtures.h"
#include "header/pickers.h"
#include "header/ui/windows.h"
#include "platform/pdffixture.h"
#include "platform/viewer.h"
#include "shell/kit/page.h"
#include "shell/kit/picker.h"
#include "shell/kit/windows.h"
#include "store/text.h"
#include "support/fakes.h"

using namespace header;
using namespace header_fixtures;
using testing_support::RecordingMessages;
using testing_support::TempRoot;
namespace fs = std::filesystem;

namespace {

// PDF points per centimetre: an inch is 72 points or 2.54 cm, so 10 cm is about 283.5 points.
constexpr double kCm = 72 / 2.54;

class CommitmentWindow : public ::testing::Test {
protected:
    TempRoot root;
    RecordingMessages msgs;
    // Outlives the windows opened on it: the tests hold those in local variables, which are
    // destroyed before the fixture's members.
    QWidget owner;
    std::vector<fs::path> opened;
    std::vector<std::vector<pdffixture::Word>> seen;  // what the viewer found in the file

    void SetUp() override {
        registerWindows();
        // Stands in for the real viewer, so nothing opens on screen. The words are read inside the
        // call, while the printed file is sure to be there, and `true` reports a successful
        // opening.
        platform::setViewer([this](const fs::path& p) {
            opened.push_back(p);
            seen.push_back(pdffixture::popplerWords(p));
            return true;
        });
        // Substitute, intermediary 7 of the register, type 2, 15 March 2024.
        std::string rec = blankRecord();
        auto put = [&rec](int field, const std::string& t) {
            rec.replace(static_cast<size_t>(archive::cuHeaderField(field).pos - 1), t.size(), t);
        };
        put(3, "RSSMRA80A01H501U");
        put(5, "ROSSI");
        put(6, "  MARIO");
        put(18, "7");
        put(20, "NTRMDR80A01H501X");
        put(21, "2");
        put(22, "15032024");
        makeSet(root, rec);
        std::string reg;
        // Records are 500 characters long and found by their number. With the first six blank, a
        // name can only come from record 7, at offset 3000.
        for (int n = 1; n <= 7; ++n)
            reg += n == 7 ? registerRecord("STUDIO ROSSI", "E ASSOCIATI") : std::string(500, ' ');
        root.write(archive::registerPath(), reg);
        // `makeSet` has made the set current. Clearing the code again means that the boxes can
        // only be filled by the choice made in the window.
        store::shared().currentCuCode.clear();
    }
    // The viewer callback holds a pointer to this fixture, so it must not stay installed once the
    // fixture is gone. The picker hook is cleared so that no later test inherits a choice.
    void TearDown() override {
        platform::setViewer({});
        kit::setPickerHook({});
    }

    // Opens the window and chooses the set as a user would. `keep` owns the window, so the
    // returned reference is valid only as long as `keep` holds it.
    kit::Page& openChosen(std::unique_ptr<QDialog>& keep) {
        keep = kit::makeWindow("ImpeCU", &owner);
        keep->show();
        auto& page = static_cast<kit::Page&>(*keep);
        kit::setPickerHook([]() { choose(1); });
        QTest::mouseClick(page.findChild<QToolButton*>(QStringLiteral("Command10")), Qt::LeftButton);
        return page;
    }
    static void print(kit::Page& page) {
        QTest::mouseClick(page.findChild<QToolButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    }
};

// The words on the line whose first word starts at (x, baseline y), joined.
std::string lineAt(const std::vector<pdffixture::Word>& words, double xCm, double yCm) {
    const double x = xCm * kCm, y = yCm * kCm;
    std::vector<pdffixture::Word> line;
    // A word is on the line if its box spans the baseline, with half a point to spare below, and
    // it does not start left of x. Words further right are taken too, so a stray text on the same
    // line spoils the comparison.
    for (const auto& w : words)
        if (w.yMin < y && y < w.yMax + 0.5 && w.xMin > x - 0.5) line.push_back(w);
    // The order of words in a PDF need not be the order on the page.
    std::sort(line.begin(), line.end(), [](const auto& a, const auto& b) { return a.xMin < b.xMin; });
    // The first word must start within half a point of x; 1.1 cm, for example, is 31.2 points. The
    // returned text names the place, so a failed comparison shows which text is missing.
    if (line.empty() || std::abs(line.front().xMin - x) > 0.5) return "(nothing at " + std::to_string(xCm) + ")";
    std::string text;
    for (const auto& w : line) text += (text.empty() ? "" : " ") + w.text;
    return text;
}

TEST_F(CommitmentWindow, ChoiceFillsTheBoxesAndThePrintOpensTheTenTextsOverTheTemplate) {
    pdffixture::writeTemplate(root.native(commitmentTemplatePath()), "BT /F1 12 Tf 300 100 Td (IMPEGNO) Tj ET");
    std::unique_ptr<QDialog> keep;
    kit::Page& w = openChosen(keep);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Impegno alla presentazione telematica tresko"));
    const std::pair<int, std::string> shown[] = {
        {3, "ROSSI " + store::pad("MARIO", 22)},  // field 6 without its leading blanks
        {4, "RSSMRA80A01H501U"},
        {1, "STUDIO ROSSI " + store::pad("E ASSOCIATI", 20)},
        {2, "NTRMDR80A01H501X"},
        {5, "2"},
        {6, "Predisposta dal sogg. trasmittente"},
        {7, "15/03/2024"}};
    for (const auto& [box, text] : shown) {
        EXPECT_EQ(w.text(box), text) << box;
        EXPECT_TRUE(w.box(box)->isReadOnly()) << box;
    }
    // The choice is also written to the current-code file, not just kept in memory.
    EXPECT_EQ(store::trim(root.read(archive::kCurrentCodeFile)), "$12");

    print(w);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], root.native(commitmentOutputPath()));
    EXPECT_EQ(opened[0], root.native("c:\\vonk\\vk770\\2024\\impt.pdf"));  // the program's folder
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(msgs.shown.empty());
    const auto& words = seen[0];
    // Positions are in centimetres from the left and top edges. The padding blanks of the boxes do
    // not show, because the words are joined again with single blanks.
    const std::tuple<double, double, std::string> placed[] = {
        {1.1, 4.2, "STUDIO ROSSI E ASSOCIATI"},
        {1.1, 5.9, "Certificazione Unica 2024 - Anno d'imposta 2023"},
        {1.1, 6.7, "Predisposta dal sogg. trasmittente"},
        {1.1, 5.0, "NTRMDR80A01H501X"},
        {1.1, 9.2, "ROSSI MARIO"},
        {1.1, 10.0, "RSSMRA80A01H501U"},
        {1.1, 14.7, "15/03/2024"},
        {1.37, 15.95, "X"},
        {1.37, 16.8, "X"},
        {1.37, 19.8, "X"}};
    for (const auto& [x, y, text] : placed) EXPECT_EQ(lineAt(words, x, y), text) << y;
    // The template is the page's background; no temporary file is left.
    EXPECT_TRUE(std::any_of(words.begin(), words.end(), [](const auto& w) { return w.text == "IMPEGNO"; }));
    // The template lies in the same folder as the output, so both names are allowed; any other
    // file would be a leftover of the print.
    for (const auto& e : fs::directory_iterator(opened[0].parent_path()))
        EXPECT_TRUE(e.path().filename() == "impt.pdf" || e.path().filename() == "impegno.pdf" || e.is_directory())
            << e.path();
}

TEST_F(CommitmentWindow, OpeningSetsTheYearAndTheFileExtension) {
    // Values that another year's work could have left behind. Opening the window must replace them
    // before any set is chosen.
    store::shared().yearText = "1999";
    store::shared().fileExtension = ".999";
    std::unique_ptr<QDialog> w = kit::makeWindow("ImpeCU", &owner);
    EXPECT_EQ(store::shared().yearText, "2024");
    EXPECT_EQ(store::shared().fileExtension, ".024");
    // The set chosen there is found with them.
    kit::setPickerHook([]() { choose(1); });
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("Command10")), Qt::LeftButton);
    EXPECT_EQ(static_cast<kit::Page&>(*w).text(4), "RSSMRA80A01H501U");
}

TEST_F(CommitmentWindow, WithoutTemplateOneMessageNamesIt) {
    std::unique_ptr<QDialog> keep;
    kit::Page& w = openChosen(keep);
    print(w);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_NE(msgs.shown[0].text.find("impegno.pdf"), std::string::npos) << msgs.shown[0].text;
    // A missing template does not stop the print: the PDF is still made and opened, with the texts
    // in their places.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(lineAt(seen[0], 1.1, 10.0), "RSSMRA80A01H501U");
}

TEST_F(CommitmentWindow, AFailedWriteOpensNoViewerAndKeepsTheWindow) {
    std::unique_ptr<QDialog> keep;
    kit::Page& w = openChosen(keep);
    // A directory with the output's own name makes the write fail, since a file cannot replace it.
    fs::create_directories(root.native(commitmentOutputPath()));  // the output cannot be put in place
    // Leaves only the messages of the print, so the last one checked below belongs to the failed
    // write.
    msgs.clear();
    print(w);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(w.isVisible());
    ASSERT_FALSE(msgs.shown.empty());
    EXPECT_EQ(msgs.shown.back().kind, testing_support::Shown::Critical);
}

}  // namespace
