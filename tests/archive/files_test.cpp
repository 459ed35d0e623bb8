#include <gtest/gtest.h>

#include "archive/files.h"
#include "store/config.h"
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
    root.write(store::kDriveFile, "D:        ");
    store::startUp();
    EXPECT_EQ(companyFile("12"), "D:\\vonk\\vk770\\2024\\dati\\FCU12.024");
    EXPECT_EQ(employeeFile("3"), "D:\\vonk\\vk770\\2024\\dati\\DCU3.024");
    EXPECT_EQ(selfEmployedFile("3"), "D:\\vonk\\vk770\\2024\\dati\\ACU3.024");
    EXPECT_EQ(withholdingFile("499"), "D:\\vonk\\vk770\\2024\\dati\\RCU499.024");
}

TEST_F(ArchiveFiles, CurrentCodeFileGivesOnlyACodeFrom1To499) {
    const struct {
        std::string content;
        std::string code;
    } cases[] = {
        {"$12", "12"},         {"$123", "123"},  {"$7", "7"},          {"$ 7  ", "7"},   {"x12", "12"},
        {"$012", "12"},        {"", ""},         {"$", ""},            {"$0", ""},       {"$500", ""},
        {"$1234", ""},         {"$12a", ""},     {"$abc", ""},         {"$-1", ""},      {"$1 2", ""},
        {std::string("$12\0\0", 5), ""},
    };
    for (const auto& c : cases) {
        root.write(kCurrentCodeFile, c.content);
        store::shared().currentCuCode = "99";
        readCurrentCodeFile();
        EXPECT_EQ(store::shared().currentCuCode, c.code) << '"' << c.content << '"';
    }
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(ArchiveFiles, MissingCurrentCodeFileGivesNoCodeAndStaysMissing) {
    store::shared().currentCuCode = "12";
    readCurrentCodeFile();
    EXPECT_EQ(store::shared().currentCuCode, "");
    EXPECT_FALSE(root.exists(kCurrentCodeFile));
    EXPECT_TRUE(msgs.shown.empty());
}

}  // namespace
