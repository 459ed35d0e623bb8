#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "platform/replacingfile.h"
#include "support/fakes.h"
#include "support/processes.h"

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

TEST(ReplacingFile, ATargetNameNearTheSystemLimitIsWritten) {
    TempRoot root;
    const std::string name(250, 'T');
    const std::string target = std::string("c:\\vonk\\vk770\\2024\\dati\\") + name;
    ReplacingFile f;
    ASSERT_TRUE(f.open(target));
    f.write("payload");
    ASSERT_TRUE(f.commit());
    EXPECT_EQ(root.read(target), "payload");
    EXPECT_EQ(filesIn(root), 1u);
}

// A large output is written by a thread of its own while it is being made:
// its bytes still arrive whole and in order, a rewrite lands over what was
// written before it, and a failure there still fails the commit.
std::string numbered(int from, int count) {
    std::string s;
    for (int i = from; i < from + count; ++i) s += std::to_string(i) + '\n';
    return s;
}

TEST(ReplacingFile, ALargeOutputArrivesWholeAndInOrderAndItsRewriteLands) {
    TempRoot root;
    root.write(kTarget, "previous");
    ReplacingFile f;
    ASSERT_TRUE(f.open(kTarget));
    std::string expected;
    // Many small writes and a few larger than the buffer, about 9 MB.
    for (int chunk = 0; chunk < 40; ++chunk) {
        const std::string part = numbered(chunk * 20000, chunk % 10 == 9 ? 300000 : 20000);
        for (size_t at = 0; at < part.size(); at += 1900) ASSERT_TRUE(f.write(part.substr(at, 1900)));
        expected += part;
    }
    ASSERT_GT(expected.size(), size_t{8} << 20);
    ASSERT_TRUE(f.rewrite(3, "REWRITTEN"));
    expected.replace(3, 9, "REWRITTEN");
    ASSERT_TRUE(f.write("end"));
    expected += "end";
    EXPECT_EQ(root.read(kTarget), "previous");
    ASSERT_TRUE(f.commit());
    EXPECT_TRUE(root.read(kTarget) == expected) << "the file differs from what was written";
    EXPECT_EQ(filesIn(root), 1u);
}

TEST(ReplacingFile, AFailureOfALargeOutputFailsItsCommitAndKeepsThePreviousFile) {
    TempRoot root;
    root.write(kTarget, "previous");
    const std::string mb(1 << 20, 'x');
    // A disk that fills after 3 MB: the write that fails is the writer's.
    const int result = testing_support::underFileSizeLimit(3 << 20, [&] {
        ReplacingFile f;
        if (!f.open(kTarget)) return 2;
        for (int i = 0; i < 8; ++i) f.write(mb);
        if (f.write("more")) return 3;  // the failure is known by now
        return f.commit() ? 4 : 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(root.read(kTarget), "previous");
    EXPECT_EQ(filesIn(root), 1u);
}

mode_t modeOf(const std::filesystem::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0);
    return st.st_mode & 07777;
}

TEST(ReplacingFile, AReplacedFileKeepsItsModeAndANewOneGetsThePlainMode) {
    TempRoot root;
    const mode_t saved = ::umask(022);
    struct Case {
        mode_t umask;
        int existing;  // -1: no file before
        mode_t expected;
    };
    for (const Case& c : {Case{022, -1, 0644}, Case{077, -1, 0600}, Case{002, -1, 0664}, Case{022, 0640, 0640},
                          Case{077, 0444, 0444}, Case{022, 0600, 0600}}) {
        ::umask(c.umask);
        std::error_code ec;
        std::filesystem::remove(root.native(kTarget), ec);
        if (c.existing >= 0) {
            root.write(kTarget, "old");
            ::chmod(root.native(kTarget).c_str(), static_cast<mode_t>(c.existing));
        }
        ReplacingFile f;
        ASSERT_TRUE(f.open(kTarget));
        f.write("new");
        ASSERT_TRUE(f.commit());
        EXPECT_EQ(root.read(kTarget), "new");
        EXPECT_EQ(modeOf(root.native(kTarget)), c.expected) << std::oct << c.umask << " " << c.existing;
    }
    ::umask(saved);
}

}  // namespace
