/*
 * Tests how sibling programs are started: which paths platform::startProgram accepts, what it
 * tells the user when it refuses, and which paths shell::siblingProgramPath builds from the shared
 * drive and year. The fixture puts in a starter that only records, so the checks made before a
 * start run without a process. One test removes that starter and runs a real program.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

#include "platform/launcher.h"
#include "shell/siblings.h"
#include "store/state.h"
#include "support/fakes.h"

using testing_support::RecordingMessages;
using testing_support::TempRoot;
namespace fs = std::filesystem;

namespace {

// The starter is a global hook that captures this fixture, so the destructor must clear it or a
// later start would call into a destroyed object.
class Launcher : public ::testing::Test {
protected:
    TempRoot root;
    RecordingMessages msgs;
    std::vector<fs::path> started;
    // What the recording starter answers; false plays a start that fails after the file has passed
    // the checks.
    bool startWorks = true;

    Launcher() {
        platform::setProgramStarter([this](const fs::path& p) {
            started.push_back(p);
            return startWorks;
        });
    }
    ~Launcher() override { platform::setProgramStarter({}); }

    const std::string program = "c:\\vonk\\vk770\\2024\\tfr";
    void writeProgram(fs::perms perms) {
        root.write(program, "#!/bin/sh\n");
        fs::permissions(root.native(program), perms);
    }
};

TEST_F(Launcher, OnlyAnExecutableFileIsStarted) {
    const std::string refused = "Programma non disponibile: " + program + root.onDisk(program);
    EXPECT_FALSE(platform::startProgram(program));  // missing
    writeProgram(fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(platform::startProgram(program));            // not executable
    EXPECT_FALSE(platform::startProgram("c:\\vonk\\vk770"));  // a folder
    EXPECT_FALSE(platform::startProgram("tfr"));              // not a drive path
    EXPECT_TRUE(started.empty());
    // One message per refused call, in call order. A missing file and one that is not executable
    // get the same text; "tfr" has no drive and so no place on disk to add.
    EXPECT_EQ(msgs.texts(),
              (std::vector<std::string>{refused, refused,
                                        "Programma non disponibile: c:\\vonk\\vk770" + root.onDisk("c:\\vonk\\vk770"),
                                        "Programma non disponibile: tfr"}));

    msgs.clear();
    writeProgram(fs::perms::owner_all);
    // Letter case does not matter in a drive path: this finds the file written in lower case, and
    // the starter gets its native path.
    EXPECT_TRUE(platform::startProgram("C:\\VONK\\vk770\\2024\\TFR"));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], root.native(program));
    EXPECT_TRUE(started[0].is_absolute());
    EXPECT_TRUE(msgs.shown.empty());

    startWorks = false;
    EXPECT_FALSE(platform::startProgram(program));
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{refused});
}

TEST_F(Launcher, TheRealStarterStartsAProgram) {
    platform::setProgramStarter({});
    // copy_file creates no folders, so the file is written first and then overwritten.
    root.write(program, "");
    fs::copy_file("/bin/true", root.native(program), fs::copy_options::overwrite_existing);
    fs::permissions(root.native(program), fs::perms::owner_all);
    EXPECT_TRUE(platform::startProgram(program));
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(Launcher, SiblingProgramFolders) {
    store::shared().dataDrive = "d:";
    store::shared().yearText = "2025";
    EXPECT_EQ(shell::siblingProgramPath(shell::Role::TfrEntry), "d:\\vonk\\vk770\\2025\\tfr");
    // This program is looked for in the folder of the year before: 2025 gives 2024.
    EXPECT_EQ(shell::siblingProgramPath(shell::Role::SxEntry), "d:\\vonk\\vk770\\2024\\prospettosx");
    EXPECT_EQ(shell::siblingProgramPath(shell::Role::None), "");
    // Every role has a file name of its own.
    std::set<std::string> names;
    for (const auto& p : shell::siblingPrograms()) EXPECT_TRUE(names.insert(p.fileName).second) << p.fileName;
}

}  // namespace
