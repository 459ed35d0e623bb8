// The cleaning of the temporary files a crash or a kill left, rule by rule,
// over a folder of the test's own and through the seam of what it asks of
// the system.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/leftovers.h"
#include "support/heldbyanother.h"
#include "support/processes.h"

namespace fs = std::filesystem;
using platform::Lock;
using platform::Temporary;

namespace {

// The seam's time; the files' times are set from it.
constexpr std::time_t kNow = 1700000000;
constexpr unsigned long kExt4 = 0xEF53, kNfs = 0x6969;
constexpr std::time_t kMinute = 60, kHour = 60 * 60, kDay = 24 * 60 * 60;

// A folder of the test's own, open, removed with everything in it at the end.
class Folder {
public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "tresko-leftovers-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
        fd_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        EXPECT_GE(fd_, 0) << path_;
    }
    ~Folder() {
        ::close(fd_);
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    int fd() const { return fd_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }
    // A file of `name` holding `text`, last changed `age` seconds before the
    // seam's time.
    void file(const std::string& name, std::time_t age, const std::string& text = "left") const {
        std::ofstream(path_ / name) << text;
        changed(name, age);
    }
    void changed(const std::string& name, std::time_t age) const {
        const timespec times[2] = {{kNow - age, 0}, {kNow - age, 0}};
        EXPECT_EQ(::utimensat(fd_, name.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << name;
    }
    bool has(const std::string& name) const { return fs::exists(fs::symlink_status(path_ / name)); }
    std::string read(const std::string& name) const {
        std::ifstream in(path_ / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    fs::path path_;
    int fd_ = -1;
};

// The system's own, but for the folder's file system and the time.
platform::CleaningSystem seam(unsigned long type = kExt4) {
    platform::CleaningSystem system = platform::theSystem();
    system.fileSystemType = [type](int) { return type; };
    system.now = [] { return kNow; };
    return system;
}

TEST(Leftovers, TheNamesOfTheTemporaryFiles) {
    const struct {
        const char* name;
        Temporary kind;
    } names[] = {
        {".tresko-Ab12Cd", Temporary::Plain},  {".tresko-z9Y8x7", Temporary::Plain},
        {".tresko-L-Ij56Kl", Temporary::Held}, {".tresko-L-000000", Temporary::Held},
        {".tresko-ABCDE", Temporary::None},    {".tresko-ABCDEFG", Temporary::None},
        {".tresko-L-ABCDE", Temporary::None},  {".tresko-L-ABCDEFG", Temporary::None},
        {".tresko-L_Ab12Cd", Temporary::None}, {".tresko-l-Ab12Cd", Temporary::None},
        {".tresko-Ab_2Cd", Temporary::None},   {".tresko-Ab 2Cd", Temporary::None},
        {"tresko-Ab12Cd", Temporary::None},    {".TRESKO-Ab12Cd", Temporary::None},
        {".tresko-", Temporary::None},         {".tresko-L-", Temporary::None},
    };
    for (const auto& n : names) EXPECT_EQ(platform::temporaryKind(n.name), n.kind) << n.name;
    for (const bool held : {false, true}) {
        const std::string made = platform::temporaryName(held);
        EXPECT_EQ(platform::temporaryKind(made), held ? Temporary::Held : Temporary::Plain) << made;
        EXPECT_EQ(made.rfind(platform::temporaryStem(held), 0), 0u) << made;
    }
}

// A name no output may take: any that begins as the temporary files' do, in
// any case, whether or not the cleaning would take it.
TEST(Leftovers, ANameBeginningAsTheTemporaryFilesIsTold) {
    const struct {
        const char* name;
        bool temporary;
    } names[] = {
        {".tresko-L-abc123", true},
        {".tresko-abc123", true},
        {".TRESKO-abc123", true},
        {".Tresko-", true},
        {".tresko-x.txt", true},
        {".tresko", false},
        {".treskoL-abc123", false},
        {"tresko-abc123", false},
        {" .tresko-abc123", false},
        {"x.tresko-abc123", false},
        {"", false},
    };
    for (const auto& n : names) EXPECT_EQ(platform::namedAsTemporary(n.name), n.temporary) << n.name;
}

// Only on a file system of this machine's is a held file that no one holds a
// killed output's: on a network one another machine's output may be held
// unseen, and a user-space one may have no locks; there it waits for the day.
TEST(Leftovers, AnUnheldFileIsAKilledOutputsOnlyOnALocalFileSystem) {
    const struct {
        const char* what;
        unsigned long type;
        bool removed;
    } types[] = {
        {"ext4", 0xEF53, true},      {"xfs", 0x58465342, true},   {"btrfs", 0x9123683E, true},
        {"f2fs", 0xF2F52010, true},  {"tmpfs", 0x01021994, true}, {"overlay", 0x794C7630, true},
        {"nfs", 0x6969, false},      {"smb2", 0xFE534D42, false}, {"cifs", 0xFF534D42, false},
        {"fuse", 0x65735546, false}, {"9p", 0x01021997, false},   {"ceph", 0x00C36400, false},
        {"proc", 0x9FA0, false},     {"unknown", 0, false},
    };
    for (const auto& t : types) {
        SCOPED_TRACE(t.what);
        EXPECT_EQ(platform::localFileSystem(t.type), t.removed);
        Folder folder;
        folder.file(".tresko-L-Ki11ed", 2 * kMinute);
        platform::removeLeftovers(folder.fd(), seam(t.type));
        EXPECT_EQ(folder.has(".tresko-L-Ki11ed"), !t.removed);
    }
}

// Which temporary file goes, and when: a held one that no one holds once a
// minute old, on a local file system; any once unchanged for more than a day,
// unless its lock is seen held (a live output whose file reads old: a share
// whose clock is off, a clock step), also where the file system has no
// locks.
TEST(Leftovers, WhichFileGoesAndWhen) {
    enum Holder { NoOne, Another, NoLocks };
    const struct {
        const char* what;
        const char* name;
        std::time_t age;
        Holder holder;
        unsigned long type;
        bool removed;
    } cases[] = {
        {"held, unheld, a second short of a minute", ".tresko-L-Ki11ed", kMinute - 1, NoOne, kExt4, false},
        {"held, unheld, a minute", ".tresko-L-Ki11ed", kMinute, NoOne, kExt4, true},
        {"held, unheld, an hour", ".tresko-L-Ki11ed", kHour, NoOne, kExt4, true},
        {"held, another instance's, an hour", ".tresko-L-Ki11ed", kHour, Another, kExt4, false},
        {"held, no locks, an hour", ".tresko-L-Ki11ed", kHour, NoLocks, kExt4, false},
        {"plain, an hour", ".tresko-Pl41nn", kHour, NoOne, kExt4, false},
        {"plain, a day", ".tresko-Pl41nn", kDay, NoOne, kExt4, false},
        {"plain, a day and a second", ".tresko-Pl41nn", kDay + 1, NoOne, kExt4, true},
        {"held, a day and a second, on a share", ".tresko-L-Ki11ed", kDay + 1, NoOne, kNfs, true},
        {"held, a day, on a share", ".tresko-L-Ki11ed", kDay, NoOne, kNfs, false},
        {"held, another instance's, two days", ".tresko-L-Ki11ed", 2 * kDay, Another, kExt4, false},
        {"plain, another instance's, two days", ".tresko-Pl41nn", 2 * kDay, Another, kExt4, false},
        {"held, another instance's, two days, on a share", ".tresko-L-Ki11ed", 2 * kDay, Another, kNfs, false},
        {"held, no locks, two days", ".tresko-L-Ki11ed", 2 * kDay, NoLocks, kExt4, true},
        {"plain, no locks, two days, on a share", ".tresko-Pl41nn", 2 * kDay, NoLocks, kNfs, true},
        {"not a temporary name, two days", ".tresko-Pl41n", 2 * kDay, NoOne, kExt4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Folder folder;
        folder.file(c.name, c.age);
        std::optional<HeldByAnother> held;
        if (c.holder == Another) held.emplace(folder / c.name);
        platform::CleaningSystem system = seam(c.type);
        if (c.holder == NoLocks) system.tryLock = [](int) { return Lock::Unsupported; };
        platform::removeLeftovers(folder.fd(), system);
        held.reset();
        EXPECT_EQ(folder.has(c.name), !c.removed);
    }
}

// Only the user's own regular files go: a link of such a name stays, and so
// does what it leads to; a folder, a pipe and another user's file stay.
TEST(Leftovers, OnlyTheUsersOwnRegularFilesGo) {
    Folder folder;
    folder.file("elsewhere", 2 * kDay);
    fs::create_symlink(folder / "elsewhere", folder / ".tresko-Li12nk");
    folder.changed(".tresko-Li12nk", 2 * kDay);
    fs::create_directory(folder / ".tresko-Fo12ld");
    folder.changed(".tresko-Fo12ld", 2 * kDay);
    ASSERT_EQ(::mkfifo((folder / ".tresko-Pi12pe").c_str(), 0600), 0);
    folder.changed(".tresko-Pi12pe", 2 * kDay);
    folder.file(".tresko-Ow12nn", 2 * kDay);
    folder.file(".tresko-L-Ow12nn", 2 * kMinute);
    for (const bool own : {false, true}) {
        SCOPED_TRACE(own ? "the user's" : "another user's");
        platform::CleaningSystem system = seam();
        if (!own) system.user = [] { return ::geteuid() + 1; };
        platform::removeLeftovers(folder.fd(), system);
        for (const char* name : {"elsewhere", ".tresko-Li12nk", ".tresko-Fo12ld", ".tresko-Pi12pe"})
            EXPECT_TRUE(folder.has(name)) << name;
        EXPECT_EQ(folder.has(".tresko-Ow12nn"), !own);
        EXPECT_EQ(folder.has(".tresko-L-Ow12nn"), !own);
    }
}

// A leftover its owner may not read (mode 0200) cannot be opened to try its
// lock: the day alone lets it go, the minute never. Without the privilege to
// read what one may not (as a plain user).
TEST(Leftovers, AWriteOnlyLeftoverGoesByTheDayAlone) {
    for (const std::time_t age : {kHour, 2 * kDay}) {
        SCOPED_TRACE(age);
        Folder folder;
        folder.file(".tresko-L-Wr17on", age);
        ASSERT_EQ(::chmod((folder / ".tresko-L-Wr17on").c_str(), 0200), 0);
        const int result = testing_support::asPlainUser([&] {
            if (::open((folder / ".tresko-L-Wr17on").c_str(), O_RDONLY | O_CLOEXEC) >= 0) return 2;
            platform::removeLeftovers(folder.fd(), seam());
            return 0;
        });
        if (result == 98) GTEST_SKIP() << "the privilege to read any file cannot be given up here";
        ASSERT_EQ(result, 0) << "the file could be read";
        EXPECT_EQ(folder.has(".tresko-L-Wr17on"), age < kDay);
    }
}

// What is asked of a candidate is asked of the file opened, by both rules:
// what changes between the listing and the opening, and between the opening
// and the question, is seen. A name that names another file by then leaves
// that file; a file that is no longer the user's, or that has changed since,
// stays.
TEST(Leftovers, WhatChangesAfterTheListingIsSeen) {
    enum Hook { Chosen, Opened };
    enum Change { Nothing, RenamedOver, AnotherUser, GivenAway, ChangedNow };
    const struct {
        const char* what;
        Hook hook;
        Change change;
    } changes[] = {
        {"nothing", Opened, Nothing},
        {"another file renamed over it, once opened", Opened, RenamedOver},
        {"another user, once opened", Opened, AnotherUser},
        {"another user, before its opening", Chosen, AnotherUser},
        {"given to another user, before its opening", Chosen, GivenAway},  // as root
        {"changed now, once opened", Opened, ChangedNow},
    };
    const struct {
        const char* rule;
        const char* name;
        std::time_t age;
    } rules[] = {{"the minute", ".tresko-L-Ki11ed", 2 * kMinute}, {"the day", ".tresko-Ol12dd", 2 * kDay}};
    for (const auto& r : rules)
        for (const auto& c : changes) {
            SCOPED_TRACE(testing::Message() << r.rule << ", " << c.what);
            if (c.change == GivenAway && ::geteuid() != 0) continue;  // only root gives a file away
            Folder folder;
            folder.file(r.name, r.age);
            folder.file("incoming", 0, "another's");
            platform::CleaningSystem system = seam();
            bool another = false;
            const uid_t user = ::geteuid();
            system.user = [&] { return another ? user + 1 : user; };
            auto change = [&] {
                switch (c.change) {
                    case Nothing: break;
                    case RenamedOver:
                        EXPECT_EQ(::rename((folder / "incoming").c_str(), (folder / r.name).c_str()), 0);
                        break;
                    case AnotherUser: another = true; break;
                    case GivenAway: EXPECT_EQ(::lchown((folder / r.name).c_str(), user + 4242, ::getegid()), 0); break;
                    case ChangedNow: folder.changed(r.name, 0); break;
                }
            };
            int chosen = 0, opened = 0;
            system.chosen = [&](std::string_view name) {
                EXPECT_EQ(opened, 0) << "chosen after its opening";
                ++chosen;
                EXPECT_EQ(name, r.name);
                if (c.hook == Chosen) change();
            };
            system.opened = [&](std::string_view name) {
                ++opened;
                EXPECT_EQ(name, r.name);
                if (c.hook == Opened) change();
            };
            platform::removeLeftovers(folder.fd(), system);
            EXPECT_EQ(chosen, 1);
            EXPECT_EQ(opened, 1);
            switch (c.change) {
                case Nothing: EXPECT_FALSE(folder.has(r.name)); break;
                case RenamedOver: EXPECT_EQ(folder.read(r.name), "another's"); break;
                default: EXPECT_EQ(folder.read(r.name), "left"); break;
            }
        }
}

// A candidate that cannot be opened for want of a descriptor (or of memory)
// tells nothing of its file: it stays, whatever its age. Only a refused
// permission leaves the day alone to judge. The cleaning runs in a process
// of its own, started afresh with no thread, whose last free descriptor is
// the listing's.
TEST(Leftovers, ACandidateThatCannotBeOpenedButForItsModeStays) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            int result = 0;
            {
                Folder folder;
                folder.file(".tresko-L-Ki11ed", 2 * kDay);
                platform::CleaningSystem system = seam();
                std::vector<std::string> chosen;
                chosen.reserve(4);
                system.chosen = [&](std::string_view name) { chosen.emplace_back(name); };
                const int lowest = ::fcntl(folder.fd(), F_DUPFD, 0);
                ::close(lowest);
                struct rlimit saved {};
                ::getrlimit(RLIMIT_NOFILE, &saved);
                struct rlimit one = saved;
                one.rlim_cur = static_cast<rlim_t>(lowest) + 1;
                if (lowest < 0 || ::setrlimit(RLIMIT_NOFILE, &one) != 0) ::_exit(9);
                platform::removeLeftovers(folder.fd(), system);
                ::setrlimit(RLIMIT_NOFILE, &saved);
                if (!folder.has(".tresko-L-Ki11ed")) result |= 1;
                if (chosen != std::vector<std::string>{".tresko-L-Ki11ed"}) result |= 2;
            }
            ::_exit(result);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
