/*
 * Checks how platform::setting looks up a "section/key" name in the ini file at platform::root(),
 * and that it gives an empty string when the file or key can't be used. Each test creates a
 * TempRoot first, then puts something at kSettingsFile under that root and reads it back. Two
 * tests compare returned values in-process. The last one reads in a forked child, because a
 * blocked read could not be timed out from the same thread.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/settings.h"
#include "platform/winpath.h"
#include "support/fakes.h"

namespace {

TEST(Settings, KeysOfTheIniFileAtTheRoot) {
    testing_support::TempRoot root;
    EXPECT_EQ(platform::setting("telematico/CodiceFiscaleProduttore"), "");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // next read. The lookup above ran with no file, so this also shows that a missing file's empty
    // result is not kept.
    std::ofstream(platform::root() / platform::kSettingsFile) << "[telematico]\nCodiceFiscaleProduttore=01234567890\n";
    EXPECT_EQ(platform::setting("telematico/CodiceFiscaleProduttore"), "01234567890");
    EXPECT_EQ(platform::setting("telematico/Altro"), "");
}

// The settings file as its user may write it, up to the size of any
// settings file; a larger one counts as no file, however it begins.
TEST(Settings, TheIniFileIsReadAsWrittenUpToItsLimit) {
    testing_support::TempRoot root;
    const std::string key = "telematico/CodiceFiscaleProduttore";
    // Pads text to exactly size bytes with a comment line, leaving the value unchanged. For the
    // 49-byte plain text and a size of 100, that is ";", 49 x's and a newline. The size must
    // exceed the text's length by at least 2, or the unsigned subtraction wraps.
    auto withSize = [](std::string text, size_t size) {
        text += ";";
        text += std::string(size - text.size() - 1, 'x');
        return text + "\n";
    };
    const std::string plain = "[telematico]\nCodiceFiscaleProduttore=01234567890\n";
    const struct {
        const char* what;
        std::string text;
        std::string value;
    } cases[] = {
        {"blanks around", "[telematico]\n  CodiceFiscaleProduttore = 01234567890  \n", "01234567890"},
        {"line ends of Windows and a mark of UTF-8",
         "\xEF\xBB\xBF[General]\r\nAltro=1\r\n[telematico]\r\nCodiceFiscaleProduttore=01234567890\r\n", "01234567890"},
        {"a comment after the value", "[telematico]\nCodiceFiscaleProduttore=01234567890 ; mio\n", "01234567890"},
        {"quoted", "[telematico]\nCodiceFiscaleProduttore=\"0123 4567\"\n", "0123 4567"},
        {"in UTF-8", "[telematico]\nCodiceFiscaleProduttore=NICOL\xC3\x92\n", "NICOL\xD2"},
        {"another section's key", "[altro]\nCodiceFiscaleProduttore=1\n[telematico]\n;CodiceFiscaleProduttore=2\n", ""},
        {"the last one written", plain + "CodiceFiscaleProduttore=98765432109\n", "98765432109"},
        {"at the limit", withSize(plain, platform::kSettingsLimit), "01234567890"},
        {"past the limit", withSize(plain, platform::kSettingsLimit + 1), ""},
        {"far past it", withSize(plain, 8 * platform::kSettingsLimit), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Binary mode keeps the \r\n bytes as given, and truncation removes the previous case's
        // text.
        std::ofstream(platform::root() / platform::kSettingsFile, std::ios::binary | std::ios::trunc) << c.text;
        EXPECT_EQ(platform::setting(key), c.value);
    }
}

// A pipe or a folder at the settings file's name counts as no file, and
// reading it never waits. The read runs in a child process that a watchdog
// stops, so a hang fails the test instead of holding the suite.
TEST(Settings, APipeOrAFolderInPlaceOfTheFileCountsAsMissing) {
    testing_support::TempRoot root;
    const auto file = platform::root() / platform::kSettingsFile;
    for (const bool pipe : {true, false}) {
        std::error_code ec;
        // The second pass must clear the first pass's pipe before a folder can take its name.
        std::filesystem::remove_all(file, ec);
        if (pipe) {
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        } else {
            ASSERT_TRUE(std::filesystem::create_directory(file));
        }
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::alarm(10);
            // The result travels back as the exit status. A read stuck for 10 seconds dies by
            // SIGALRM instead, which WIFEXITED reports as false.
            const bool empty = platform::setting("telematico/CodiceFiscaleProduttore").empty();
            ::_exit(empty ? 0 : 1);
        }
        int status = 0;
        pid_t done = 0;
        // WNOHANG returns 0 while the child runs, so this polls for about 10 seconds (200 waits of
        // 50 ms).
        for (int waited = 0; waited < 200 && done == 0; ++waited) {
            done = ::waitpid(child, &status, WNOHANG);
            if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (done == 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            ADD_FAILURE() << (pipe ? "a pipe" : "a folder") << " held the settings reader";
            continue;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << (pipe ? "pipe" : "folder");
    }
}

}  // namespace
