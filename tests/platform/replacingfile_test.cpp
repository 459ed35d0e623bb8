#include <gtest/gtest.h>

#include <filesystem>

#include "platform/replacingfile.h"
#include "support/fakes.h"

using platform::ReplacingFile;
using testing_support::TempRoot;

namespace {

constexpr const char* kTarget = "c:\\vonk\\vk770\\2024\\dati\\out.txt";

// No temporary file is left beside the target, whatever happened.
size_t filesIn(const TempRoot& root) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e :
         std::filesystem::directory_iterator(root.native("c:\\vonk\\vk770\\2024\\dati")))
        ++n;
    return n;
}

TEST(ReplacingFile, TheTargetChangesOnlyOnACommit) {
    TempRoot root;
    root.write(kTarget, "previous");
    {
        ReplacingFile f;
        ASSERT_TRUE(f.open(kTarget));
        EXPECT_TRUE(f.write("half"));
        EXPECT_EQ(root.read(kTarget), "previous");
    }  // never committed
    EXPECT_EQ(root.read(kTarget), "previous");
    EXPECT_EQ(filesIn(root), 1u);

    ReplacingFile f;
    ASSERT_TRUE(f.open(kTarget));
    f.write("new ");
    f.write("text");
    ASSERT_TRUE(f.commit());
    EXPECT_EQ(root.read(kTarget), "new text");
    EXPECT_EQ(f.target(), root.native(kTarget));
    EXPECT_EQ(filesIn(root), 1u);
    EXPECT_FALSE(f.commit());  // once only
}

TEST(ReplacingFile, DiscardAndMissingFolderLeaveNothing) {
    TempRoot root;
    ReplacingFile f;
    ASSERT_TRUE(f.open(kTarget));
    f.write("x");
    f.discard();
    EXPECT_FALSE(root.exists(kTarget));
    EXPECT_EQ(filesIn(root), 0u);
    EXPECT_FALSE(f.open("c:\\no\\such\\folder\\out.txt"));
    EXPECT_FALSE(f.open("not a windows path"));
    EXPECT_FALSE(f.write("x"));
    EXPECT_FALSE(f.commit());
}

}  // namespace
