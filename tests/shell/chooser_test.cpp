/*
 * Checks how the archive sets on disk become the rows of a pick list, and how a row picked there
 * becomes the current code. Each test writes its sets under a temporary root, lists them with
 * listArchiveSets, then reads the result from store::shared() or passes a scripted pick to the
 * chooser. A choice for the menu must reach both the shared state and the current code file, while
 * a cancel must leave both alone.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "fixtures.h"
#include "shell/archives.h"
#include "shell/chooser.h"
#include "shell/menus.h"
#include "store/channels.h"
#include "store/recordstore.h"

using namespace shell;
using namespace shell_tests;
using testing_support::RecordingMessages;
using testing_support::TempRoot;

namespace {

// GoogleTest builds a new fixture for each test, so files and recorded messages never carry over
// from one to the next.
class Chooser : public ::testing::Test {
protected:
    TempRoot root;
    RecordingMessages msgs;
};

const std::string kRossi = "ROSSI" + std::string(19, ' ') + " " + "MARIO" + std::string(19, ' ');

// Six codes are written and three listed: 5, 500 and the empty file of 7 stay out, with no message
// shown. The order is by number, 3, 12, 123; as text, 3 would come last.
TEST_F(Chooser, ListsActiveSetsUpTo499InCodeOrder) {
    writeSet(root, "12", frontespizio("ROSSI", "MARIO"));
    writeSet(root, "3", frontespizio("BIANCHI", "ANNA"));
    writeSet(root, "5", frontespizio("VERDI", "LUCA", ' ', ' '));
    writeSet(root, "500", frontespizio("NERI", "PAOLO"));
    root.write(archive::companyFile("7"), "");
    writeSet(root, "123", frontespizio(std::string(24, 'S'), std::string(24, 'N')));

    ASSERT_EQ(listArchiveSets(), 3);
    const auto& rows = store::shared().pickList;
    // Rows count from 1. Each is the code padded to 4, a name padded to 24, a blank and another
    // 24: 4 + 24 + 1 + 24 = 53.
    EXPECT_EQ(rows[1], "3   BIANCHI" + std::string(17, ' ') + " ANNA" + std::string(20, ' '));
    EXPECT_EQ(rows[2], "12  " + kRossi);
    EXPECT_EQ(rows[3], "123 " + std::string(24, 'S') + " " + std::string(24, 'N'));
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(rows[static_cast<size_t>(i)].size(), 53u);
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_FALSE(store::isOpen(store::channel::kCompanyFile));
}

TEST_F(Chooser, ACompanyNameThatIsNoFileIsPassedOverAtOnce) {
    writeSet(root, "3", frontespizio("BIANCHI", "ANNA"));
    // Opening a pipe to read waits until something writes to it, so a listing that did so would
    // hang here.
    ASSERT_EQ(mkfifo(root.native(archive::companyFile("4")).c_str(), 0600), 0);
    std::filesystem::create_directory(root.native(archive::companyFile("5")));
    std::filesystem::create_symlink(root.path() / "nowhere", root.native(archive::companyFile("6")));
    ASSERT_EQ(listArchiveSets(), 1);
    EXPECT_EQ(store::shared().pickList[1].substr(0, 4), "3   ");
    EXPECT_TRUE(msgs.shown.empty());
    // Opening the dangling link in a mode that creates files would have made its target.
    EXPECT_FALSE(std::filesystem::exists(root.path() / "nowhere"));
}

TEST_F(Chooser, NoSetGivesAnEmptyList) {
    // A count left from an earlier list must not outlive an empty one.
    store::shared().pickCount = 4;
    EXPECT_EQ(listArchiveSets(), 0);
    EXPECT_EQ(store::shared().pickCount, 0);
    EXPECT_FALSE(chooseCuCode(picked(cancelPicker())));
}

TEST_F(Chooser, MenuChoiceSetsTheCodeTheHeaderAndTheCurrentCodeFile) {
    writeSet(root, "3", frontespizio("BIANCHI", "ANNA"));
    writeSet(root, "12", frontespizio("ROSSI", "MARIO"));
    root.write(archive::kCurrentCodeFile, "$123");  // a longer code before: emptied first

    listArchiveSets();
    const auto boxes = chooseForMenu(picked(pickRow(2)));
    ASSERT_TRUE(boxes);
    EXPECT_EQ(boxes->code, "12");
    EXPECT_EQ(boxes->name, kRossi);
    EXPECT_EQ(store::shared().currentCuCode, "12");
    // The row keeps its padding; this name is trimmed and joined by one blank.
    EXPECT_EQ(store::shared().substituteName, "ROSSI MARIO");
    EXPECT_EQ(store::shared().fieldTable[5], "ROSSI" + std::string(19, ' '));
    EXPECT_EQ(root.read(archive::kCurrentCodeFile), "$12");

    // A cancel afterwards changes nothing.
    store::shared().fieldTable[47] = "kept";
    listArchiveSets();
    EXPECT_FALSE(chooseForMenu(picked(cancelPicker())));
    EXPECT_EQ(store::shared().currentCuCode, "12");
    EXPECT_EQ(root.read(archive::kCurrentCodeFile), "$12");
    EXPECT_EQ(store::shared().fieldTable[47], "kept");
    EXPECT_TRUE(msgs.shown.empty());

    archive::readCurrentCodeFile();
    EXPECT_EQ(store::shared().currentCuCode, "12");
}

TEST_F(Chooser, CodeOf123IsWrittenAsFourCharacters) {
    writeSet(root, "123", frontespizio("ROSSI", "MARIO"));
    listArchiveSets();
    ASSERT_TRUE(chooseForMenu(picked(pickRow(1))));
    EXPECT_EQ(root.read(archive::kCurrentCodeFile), "$123");
}

TEST_F(Chooser, CreationListChangesNothing) {
    writeSet(root, "12", frontespizio("ROSSI", "MARIO"));
    store::shared().currentCuCode = "4";
    EXPECT_EQ(listArchiveSets(), 1);
    pickRow(1)();  // the creation window shows the list and takes no choice
    EXPECT_EQ(store::shared().currentCuCode, "4");
    EXPECT_FALSE(root.exists(archive::kCurrentCodeFile));
}

}  // namespace
