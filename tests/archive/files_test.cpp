/*
 * Covers the names of the archive's files, the message for a failed open, and the reading of the
 * current code file into the shared currentCuCode. A name joins drive, folder, prefix and company
 * code; the drive comes from kDriveFile through store::startUp. Two spellings of the folder name
 * one place on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "archive/employee.h"
#include "archive/files.h"
#include "platform/winpath.h"
#include "store/channels.h"
#include "store/config.h"
#include "store/recordstore.h"
#include "store/state.h"
#include "support/fakes.h"

using namespace archive;
using testing_support::RecordingMessages;
using testing_support::TempRoot;

namespace {

class ArchiveFiles : public ::testing::Test {
protected:
    TempRoot root;
    RecordingMessages msgs;
};

TEST_F(ArchiveFiles, NamesFollowTheDataDrive) {
    // The drive file has to be there before startUp reads it. The blanks after "D:" do not get
    // into the names.
    root.write(store::kDriveFile, "D:        ");
    store::startUp();
    EXPECT_EQ(companyFile("12"), "D:\\vonk\\vk770\\2024\\DATI\\FCU12.024");
    EXPECT_EQ(employeeFile("3"), "D:\\vonk\\vk770\\2024\\DATI\\DCU3.024");
    EXPECT_EQ(selfEmployedFile("3"), "D:\\vonk\\vk770\\2024\\DATI\\ACU3.024");
    EXPECT_EQ(withholdingFile("499"), "D:\\vonk\\vk770\\2024\\DATI\\RCU499.024");
    // The data pages spell the folder as their work path does.
    EXPECT_EQ(companyFile("12", Spelling::Pages), "D:\\vonk\\vk770\\2024\\dati\\FCU12.024");
    EXPECT_EQ(employeeFile("3", Spelling::Pages), "D:\\vonk\\vk770\\2024\\dati\\DCU3.024");
}

TEST_F(ArchiveFiles, MessagesSpellTheFolderAsTheirWindowDoes) {
    // One folder on disk, two spellings in the messages.
    root.write(companyFile("3"), "");
    // A directory in the file's place makes both opens fail, which brings out the message with
    // each spelling.
    std::filesystem::create_directory(root.native(employeeFile("3")));
    EXPECT_FALSE(openEmployeeFile(1, "3"));
    EXPECT_FALSE(store::openChannel(store::channel::kPageFile, employeeFile("3"), kEmployeeLength));
    const std::string refused = "Errore tipo  75 nell'apertura del  file binarioc:\\vonk\\vk770\\2024\\";
    const std::string onDisk = root.onDisk(employeeFile("3"));  // one file, as the user's file manager shows it
    EXPECT_EQ(msgs.texts(),
              (std::vector<std::string>{refused + "dati\\DCU3.024" + onDisk, refused + "DATI\\DCU3.024" + onDisk}));
    // The file was written under DATI and is found under dati, so the lookup ignores case.
    EXPECT_TRUE(platform::fileExists(companyFile("3", Spelling::Pages)));
}

TEST_F(ArchiveFiles, CurrentCodeFileGivesOnlyACodeFrom1To499) {
    // clang-format off
    const struct {
        // A std::string can carry NUL characters: the five-character case has one in position 4,
        // which refuses the code.
        std::string content;
        std::string code;
    } cases[] = {
        {"$12", "12"},         {"$123", "123"},  {"$7", "7"},          {"$ 7  ", "7"},   {"x12", "12"},
        {"$012", "12"},        {"", ""},         {"$", ""},            {"$0", ""},       {"$500", ""},
        {"$12a", ""},          {"$abc", ""},     {"$-1", ""},          {"$1 2", ""},     {"$  7", "7"},
        {std::string("$12\0\0", 5), ""},
        // Only positions 2 to 4 hold the code: what follows them is not read.
        {"$1234", "123"},      {"$123xyz", "123"}, {"$12 x", "12"},    {"$7  9999", "7"}, {"$499abcd", "499"},
        {"$ 12a", "12"},       {"$000123", ""},
    };
    // clang-format on
    for (const auto& c : cases) {
        root.write(kCurrentCodeFile, c.content);
        // An old code is set before each read, so a refused content must clear it, not merely
        // leave it alone.
        store::shared().currentCuCode = "99";
        readCurrentCodeFile();
        // The first character is not checked, as "x12" shows. Blanks around the digits and leading
        // zeros go, but a blank between digits refuses the code; "$000123" reads as 000, which is
        // below 1.
        EXPECT_EQ(store::shared().currentCuCode, c.code) << '"' << c.content << '"';
    }
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(ArchiveFiles, MissingCurrentCodeFileGivesNoCodeAndStaysMissing) {
    store::shared().currentCuCode = "12";
    readCurrentCodeFile();
    EXPECT_EQ(store::shared().currentCuCode, "");
    // Reading must not create the file as a side effect.
    EXPECT_FALSE(root.exists(kCurrentCodeFile));
    EXPECT_TRUE(msgs.shown.empty());
}

}  // namespace
