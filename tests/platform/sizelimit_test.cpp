#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/launcher.h"
#include "platform/sizelimit.h"
#include "support/fakes.h"
#include "support/processes.h"

namespace {

// Past the limit a write fails as on a full disk, the one that crosses it
// writes what fits, and the process goes on (a signal that ended it would
// give no exit code).
TEST(SizeLimit, AWritePastTheLimitFailsAndTheProcessGoesOn) {
    testing_support::TempRoot root;
    const auto file = root.path() / "big";
    const int result = testing_support::underFileSizeLimit(1000, [&] {
        if (!platform::fitsSizeLimit(1000) || platform::fitsSizeLimit(1001)) return 2;
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) return 3;
        const std::string bytes(1500, 'x');
        if (::write(fd, bytes.data(), bytes.size()) != 1000) return 4;
        if (::write(fd, bytes.data(), 10) != -1 || errno != EFBIG) return 5;
        ::close(fd);
        return 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(std::filesystem::file_size(file), 1000u);
}

// A program the process starts (a sibling, the viewer) meets the limit with
// the system's default: the signal ends it, as it would end it started from
// a shell.
TEST(SizeLimit, AProgramItStartsKeepsTheDefault) {
    testing_support::TempRoot root;
    testing_support::RecordingMessages msgs;
    const std::string program = "c:\\vonk\\vk770\\2024\\probe";
    // The exit status of a write past a limit of its own: 128 + the signal
    // that ended it, or the writer's own failure when the signal is ignored.
    // The shell's notice of that signal goes nowhere: the tests' own output
    // may be a file already past the limit, where the notice would end the
    // shell before it says the status.
    root.write(program,
               "#!/bin/sh\nexec 2>/dev/null\nulimit -f 1\nhead -c 65536 /dev/zero > \"$0.big\"\n"
               "echo $? > \"$0.tmp\"\nmv \"$0.tmp\" \"$0.rc\"\n");
    std::filesystem::permissions(root.native(program), std::filesystem::perms::owner_all);
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGXFSZ, nullptr, &before), 0);
    platform::failWritesPastSizeLimit();
    const bool started = platform::startProgram(program);
    ::sigaction(SIGXFSZ, &before, nullptr);
    ASSERT_TRUE(started);
    const std::string rc = program + ".rc";
    for (int waited = 0; waited < 500 && !root.exists(rc); ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(root.exists(rc)) << "the program did not end";
    EXPECT_EQ(root.read(rc), std::to_string(128 + SIGXFSZ) + "\n");
    EXPECT_TRUE(msgs.shown.empty());
}

}  // namespace
