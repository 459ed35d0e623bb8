#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/replacingfile.h"
#include "support/fakes.h"
#include "support/heldbyanother.h"
#include "support/processes.h"

namespace fs = std::filesystem;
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

// A commit syncs the whole file before it takes the target's name, and the
// folder once it has; a sync that fails fails the commit and keeps the
// previous file. Small and large outputs (the writer thread's), with and
// without unnamed files.
TEST(ReplacingFile, ACommitSyncsTheWholeFileThenItsFolder) {
    struct Sync {
        bool regular = false, folder = false;
        off_t size = 0;
        std::string target;  // what the target held at that moment
    };
    for (bool unnamed : {true, false})
        for (size_t size : {size_t{5}, size_t{3} << 20})
            for (bool fail : {false, true}) {
                SCOPED_TRACE(testing::Message() << "unnamed " << unnamed << ", " << size << " bytes, fail " << fail);
                TempRoot root;
                root.write(kTarget, "previous");
                platform::refuseUnnamedOutputs(!unnamed);
                std::vector<Sync> syncs;
                platform::setSyncHook([&](int fd) {
                    struct stat st {};
                    ::fstat(fd, &st);
                    syncs.push_back({S_ISREG(st.st_mode), S_ISDIR(st.st_mode), st.st_size, root.read(kTarget)});
                    return !fail;
                });
                const std::string bytes(size, 'x');
                ReplacingFile f;
                ASSERT_TRUE(f.open(kTarget));
                for (size_t at = 0; at < size; at += 4096) f.write(std::string_view(bytes).substr(at, 4096));
                const bool committed = f.commit();
                platform::setSyncHook({});
                platform::refuseUnnamedOutputs(false);

                ASSERT_FALSE(syncs.empty());
                EXPECT_TRUE(syncs[0].regular);
                EXPECT_EQ(syncs[0].size, static_cast<off_t>(size));
                EXPECT_EQ(syncs[0].target, "previous");
                EXPECT_EQ(filesIn(root), 1u);
                if (fail) {
                    EXPECT_FALSE(committed);
                    EXPECT_EQ(syncs.size(), 1u);
                    EXPECT_EQ(root.read(kTarget), "previous");
                } else {
                    EXPECT_TRUE(committed);
                    ASSERT_EQ(syncs.size(), 2u);
                    EXPECT_TRUE(syncs[1].folder);
                    EXPECT_EQ(syncs[1].target, bytes);
                    EXPECT_EQ(root.read(kTarget), bytes);
                }
            }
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

// The ways an output's temporary file is made: without a name; named, where
// the file system has no unnamed files; named from the start, where the
// system can name an unnamed one at the commit neither by its descriptor
// (an older kernel, to a plain user) nor through /proc (a chroot, a
// sandbox).
enum class Temporary { Unnamed, NoUnnamedFiles, NoProc };

class MadeAs {
public:
    MadeAs(Temporary how, const TempRoot& root) {
        platform::refuseUnnamedOutputs(how == Temporary::NoUnnamedFiles);
        if (how == Temporary::NoProc) {
            platform::refuseNaming(ENOENT);
            platform::setDescriptorLinks((root.path() / "no-proc").string());
        }
    }
    ~MadeAs() {
        platform::refuseUnnamedOutputs(false);
        platform::refuseNaming(0);
        platform::setDescriptorLinks({});
    }
    MadeAs(const MadeAs&) = delete;
    MadeAs& operator=(const MadeAs&) = delete;
};

// Whichever way its temporary file is made, an output takes the target's
// place on its commit, and one discarded or never committed leaves the
// previous file and nothing beside it.
TEST(ReplacingFile, EveryKindOfTemporaryFileCommitsOrGoes) {
    for (const Temporary how : {Temporary::Unnamed, Temporary::NoUnnamedFiles, Temporary::NoProc}) {
        SCOPED_TRACE(static_cast<int>(how));
        TempRoot root;
        root.write(kTarget, "previous");
        const MadeAs made(how, root);
        const size_t beside = how == Temporary::Unnamed ? 0 : 1;
        {
            ReplacingFile f;
            ASSERT_TRUE(f.open(kTarget));
            f.write("discarded");
            EXPECT_EQ(filesIn(root), 1 + beside);
            f.discard();
            EXPECT_EQ(filesIn(root), 1u);
            ASSERT_TRUE(f.open(kTarget));
            f.write("never committed");
        }
        EXPECT_EQ(root.read(kTarget), "previous");
        EXPECT_EQ(filesIn(root), 1u);
        ReplacingFile f;
        ASSERT_TRUE(f.open(kTarget));
        f.write("new");
        EXPECT_EQ(filesIn(root), 1 + beside);
        EXPECT_TRUE(f.commit());
        EXPECT_EQ(root.read(kTarget), "new");
        EXPECT_EQ(filesIn(root), 1u);
    }
}

// An unnamed output is named at its commit by its descriptor alone or,
// where the kernel refuses that, through its link in /proc: with either a
// large output arrives whole and a run killed part way leaves no entry
// beside the previous file; /proc refused may mean a folder that is not
// there or one whose links do not name (a sandbox). With neither way the
// output has a name from the start, and is written whole all the same.
TEST(ReplacingFile, AnUnnamedOutputIsNamedByItsDescriptorOrItsLinkOrIsNamedFromTheStart) {
    enum Links { System, Missing, Refusing };
    const struct {
        bool byDescriptor;
        Links links;
    } cases[] = {{true, System},  {true, Missing},   {true, Refusing},
                 {false, System}, {false, Refusing}, {false, Missing}};
    const std::string mb(1 << 20, 'x');
    const std::string whole = mb + mb + mb + "end";
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "by its descriptor " << c.byDescriptor << ", links " << c.links);
        TempRoot root;
        root.write(kTarget, "previous");
        fs::create_directory(root.path() / "links");
        platform::refuseNaming(c.byDescriptor ? 0 : ENOENT);
        if (c.links != System)
            platform::setDescriptorLinks((root.path() / (c.links == Missing ? "none" : "links")).string());
        const bool named = !c.byDescriptor && c.links != System;

        EXPECT_EQ(testing_support::runInChildren({[&] {
                      ReplacingFile f;
                      if (!f.open(kTarget)) return 2;
                      for (int i = 0; i < 3; ++i) f.write(mb);
                      if (filesIn(root) != (named ? 2 : 1)) return 3;
                      if (!named) ::raise(SIGKILL);
                      return 0;
                  }}),
                  std::vector<int>{named ? 0 : -1});
        EXPECT_EQ(root.read(kTarget), "previous");
        EXPECT_EQ(filesIn(root), 1u) << "a killed output left its file";

        ReplacingFile f;
        ASSERT_TRUE(f.open(kTarget));
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(f.write(mb));
        ASSERT_TRUE(f.write("end"));
        EXPECT_EQ(filesIn(root), named ? 2u : 1u);
        EXPECT_TRUE(f.commit());
        platform::refuseNaming(0);
        platform::setDescriptorLinks({});
        EXPECT_TRUE(root.read(kTarget) == whole);
        EXPECT_EQ(filesIn(root), 1u);
    }
}

// A new file takes its name whole, and never over an entry that took the
// name meanwhile (another instance's file): then it goes, and that entry
// stays as it was. Made without a name or, where the system has none, under
// a temporary one.
TEST(NewFile, TakesItsNameWholeAndNeverOverAnotherEntry) {
    for (const Temporary how : {Temporary::Unnamed, Temporary::NoUnnamedFiles, Temporary::NoProc}) {
        SCOPED_TRACE(static_cast<int>(how));
        TempRoot root;
        const MadeAs made(how, root);
        const fs::path target = root.native(kTarget);
        for (const bool taken : {false, true}) {
            platform::NewFile file;
            int error = 0;
            const int fd = file.create(target, error);
            ASSERT_GE(fd, 0) << error;
            ASSERT_EQ(::write(fd, "records", 7), 7);
            EXPECT_FALSE(fs::exists(target));
            if (taken) root.write(kTarget, "another's");
            errno = 0;
            const bool published = file.publish();
            EXPECT_EQ(published, !taken);
            if (taken) {
                EXPECT_EQ(errno, EEXIST);
            }
            EXPECT_EQ(root.read(kTarget), taken ? "another's" : "records");
            EXPECT_EQ(filesIn(root), 1u);
            fs::remove(target);
        }
        // A name already taken is told before anything is made.
        root.write(kTarget, "another's");
        platform::NewFile file;
        int error = 0;
        EXPECT_EQ(file.create(target, error), -1);
        EXPECT_EQ(error, EEXIST);
        EXPECT_EQ(filesIn(root), 1u);
    }
}

// A target named as the temporary files are, in any case, would be taken
// for a crash's leftover: it cannot be made, and nothing is written, over a
// file of that name either. A name that only looks like one is written.
TEST(ReplacingFile, ATargetNamedAsATemporaryFileIsNotMade) {
    const struct {
        const char* name;
        bool made;
    } names[] = {
        {".tresko-L-abc123", false}, {".tresko-abc123", false}, {".TRESKO-abc123", false},
        {".Tresko-out.txt", false},  {"tresko-abc123", true},   {".tresko", true},
    };
    const std::string folder = "c:\\vonk\\vk770\\2024\\dati\\";
    for (const auto& n : names)
        for (const bool there : {false, true}) {
            SCOPED_TRACE(testing::Message() << n.name << (there ? ", over a file" : ""));
            TempRoot root;
            const std::string target = folder + n.name;
            if (there) root.write(target, "previous");
            ReplacingFile f;
            EXPECT_EQ(f.open(target), n.made);
            EXPECT_EQ(filesIn(root), there ? 1u : 0u);
            EXPECT_EQ(f.write("new"), n.made);
            EXPECT_EQ(f.commit(), n.made);
            EXPECT_EQ(filesIn(root), there || n.made ? 1u : 0u);
            if (there || n.made) {
                EXPECT_EQ(root.read(target), n.made ? "new" : "previous");
            }
        }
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

// An output holds personal data: a new one is its owner's only, whatever the
// umask, and a replaced one keeps its read and write bits only when it was
// the user's own regular file; a link is replaced, never followed.
TEST(ReplacingFile, AReplacedFileKeepsItsModeAndANewOneGetsThePlainMode) {
    TempRoot root;
    const fs::path target = root.native(kTarget);
    const fs::path elsewhere = root.path() / "elsewhere";
    const mode_t saved = ::umask(022);
    auto file = [](const fs::path& p, mode_t mode) {
        std::ofstream(p) << "old";
        ::chmod(p.c_str(), mode);
    };
    struct Case {
        const char* what;
        mode_t umask;
        std::function<void()> before;
        mode_t expected;
    };
    const Case cases[] = {
        {"new, umask 022", 022, [] {}, 0600},
        {"new, umask 077", 077, [] {}, 0600},
        {"new, umask 002", 002, [] {}, 0600},
        {"own 0640", 022, [&] { file(target, 0640); }, 0640},
        {"own 0444", 077, [&] { file(target, 0444); }, 0444},
        {"own 0600", 022, [&] { file(target, 0600); }, 0600},
        {"own 04755, set-user and executable", 022, [&] { file(target, 04755); }, 0644},
        {"a link to the user's own file of 0666", 022,
         [&] {
             file(elsewhere, 0666);
             fs::create_symlink(elsewhere, target);
         },
         0600},
        {"another user's file of 0666", 022,
         [&] {
             file(target, 0666);
             ASSERT_EQ(::chown(target.c_str(), ::geteuid() + 4242, ::getegid()), 0);
         },
         0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (std::string(c.what).rfind("another user", 0) == 0 && ::geteuid() != 0) continue;  // needs root to make
        ::umask(c.umask);
        fs::remove(target);
        fs::remove(elsewhere);
        c.before();
        ReplacingFile f;
        ASSERT_TRUE(f.open(kTarget));
        f.write("new");
        ASSERT_TRUE(f.commit());
        EXPECT_EQ(root.read(kTarget), "new");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
        EXPECT_EQ(modeOf(target), c.expected) << std::oct << modeOf(target);
        if (fs::exists(elsewhere)) {
            EXPECT_EQ(modeOf(elsewhere), 0666u);
            std::ifstream in(elsewhere);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
        }
    }
    ::umask(saved);
}

// A run killed before its commit leaves the previous file and nothing beside
// it; an output has no name in the folder until it is complete, and takes
// the target's as a plain user, without privileges.
TEST(ReplacingFile, AKilledRunLeavesNoTemporaryFileAndAPlainUserCommits) {
    TempRoot root;
    root.write(kTarget, "previous");
    const std::string mb(1 << 20, 'x');
    testing_support::runInChildren({[&] {
        ReplacingFile f;
        if (!f.open(kTarget)) return 2;
        for (int i = 0; i < 3; ++i) f.write(mb);
        ::raise(SIGKILL);
        return 3;
    }});
    EXPECT_EQ(root.read(kTarget), "previous");
    EXPECT_EQ(filesIn(root), 1u);

    EXPECT_EQ(testing_support::asPlainUser([&] {
                  ReplacingFile f;
                  if (!f.open(kTarget)) return 2;
                  for (int i = 0; i < 3; ++i) f.write(mb);
                  f.write("end");
                  if (filesIn(root) != 1) return 3;  // a named temporary file
                  return f.commit() ? 0 : 4;
              }),
              0);
    EXPECT_TRUE(root.read(kTarget) == mb + mb + mb + "end");
    EXPECT_EQ(filesIn(root), 1u);
}

// Opening an output removes the temporary files a crash left in its folder a
// day ago or more, the user's own regular files, and nothing else. Where
// the file system has no unnamed files the output is such a file itself
// until its commit.
TEST(ReplacingFile, OpeningAnOutputRemovesOnlyTheLeftoversOfADayAgo) {
    TempRoot root;
    const fs::path dir = root.native("c:\\vonk\\vk770\\2024\\dati");
    const fs::path outside = root.path() / "outside";
    auto old = [](const fs::path& p) {
        const timespec times[2] = {{std::time(nullptr) - 2 * 86400, 0}, {std::time(nullptr) - 2 * 86400, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << p;
    };
    auto plain = [](const fs::path& p) { std::ofstream(p) << "left"; };
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        bool removed;
    } entries[] = {
        {".tresko-Ab12Cd", [&](const fs::path& p) { plain(p), old(p); }, true},
        {".tresko-z9Y8x7", [&](const fs::path& p) { plain(p), old(p); }, true},
        {".tresko-Ef34Gh", plain, false},                                          // another instance's, being written
        {".tresko-L-Ij56Kl", [&](const fs::path& p) { plain(p), old(p); }, true},  // a held one's name
        {".tresko-ABCDE", [&](const fs::path& p) { plain(p), old(p); }, false},
        {".tresko-L-ABCDE", [&](const fs::path& p) { plain(p), old(p); }, false},
        {".tresko-L_Ab12Cd", [&](const fs::path& p) { plain(p), old(p); }, false},
        {".tresko-ABCDEFG", [&](const fs::path& p) { plain(p), old(p); }, false},
        {".tresko-Ab_2Cd", [&](const fs::path& p) { plain(p), old(p); }, false},
        {"tresko-Ab12Cd", [&](const fs::path& p) { plain(p), old(p); }, false},
        {".tresko-Li12nk",
         [&](const fs::path& p) {
             plain(outside), old(outside);
             fs::create_symlink(outside, p);
             old(p);
         },
         false},
        {".tresko-Fo12ld", [&](const fs::path& p) { fs::create_directory(p), old(p); }, false},
        {".tresko-Ot12hr",
         [&](const fs::path& p) {
             plain(p), old(p);
             if (::geteuid() == 0) {
                 ASSERT_EQ(::lchown(p.c_str(), 4242, 4242), 0);
             }
         },
         ::geteuid() != 0},
    };
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed files" : "a file system without unnamed files");
        for (const auto& e : entries) fs::remove_all(dir / e.name);
        for (const auto& e : entries) e.make(dir / e.name);
        platform::refuseUnnamedOutputs(!unnamed);
        ReplacingFile f;
        ASSERT_TRUE(f.open(kTarget));
        f.write("new");
        for (const auto& e : entries) EXPECT_EQ(fs::exists(fs::symlink_status(dir / e.name)), !e.removed) << e.name;
        EXPECT_TRUE(fs::exists(outside));
        size_t kept = 0;
        for (const auto& e : entries) kept += !e.removed;
        EXPECT_EQ(filesIn(root), kept + (unnamed ? 0 : 1));
        ASSERT_TRUE(f.commit());
        platform::refuseUnnamedOutputs(false);
        EXPECT_EQ(root.read(kTarget), "new");
        EXPECT_EQ(filesIn(root), kept + 1);
        fs::remove(root.native(kTarget));
    }
}

// The temporary files in a folder, by name.
std::vector<std::string> temporariesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(".tresko-", 0) == 0) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The file last changed `seconds` ago.
void changedAgo(const fs::path& p, time_t seconds) {
    const timespec times[2] = {{std::time(nullptr) - seconds, 0}, {std::time(nullptr) - seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << p;
}

// A kill where a temporary file has its name leaves it beside the target
// (the whole output, when killed before its rename); the next output in the
// folder removes it once it is a minute old. What may still be written
// stays: another instance's output, which it holds; a file younger than a
// minute, which its maker may not hold yet; and one whose name lacks the
// mark of a held one (an older build's), which waits for the day.
TEST(ReplacingFile, TheNextOutputRemovesWhatAKilledOutputLeftAndKeepsWhatMayStillBeWritten) {
    const struct {
        const char* what;
        Temporary how;
        int killedAt;  // which time a temporary file has its name
        bool whole;
    } cases[] = {
        {"the naming probe, between its name and its removal", Temporary::Unnamed, 1, false},
        {"an unnamed output, between its name and its rename", Temporary::Unnamed, 2, true},
        {"an output without unnamed files, before its rename", Temporary::NoUnnamedFiles, 1, true},
        {"an output named from the start, before its rename", Temporary::NoProc, 1, true},
    };
    const std::string whole = std::string(size_t{3} << 20, 'x') + "end";  // through the writer thread
    const std::vector<std::string> others = {".tresko-L-Held12", ".tresko-L-Young1", ".tresko-Older1"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempRoot root;
        const fs::path dir = root.native("c:\\vonk\\vk770\\2024\\dati");
        root.write(kTarget, "previous");
        platform::setDescriptorLinks({});  // the way is found again, by the output killed
        const MadeAs made(c.how, root);
        EXPECT_EQ(testing_support::runInChildren({[&] {
                      int named = 0;
                      platform::setNamedHook([&] {
                          if (++named == c.killedAt) ::raise(SIGKILL);
                      });
                      ReplacingFile f;
                      if (!f.open(kTarget)) return 2;
                      f.write(whole);
                      f.commit();
                      return 3;
                  }}),
                  std::vector<int>{-1});
        EXPECT_EQ(root.read(kTarget), "previous");
        const std::vector<std::string> killed = temporariesIn(dir);
        ASSERT_EQ(killed.size(), 1u);
        EXPECT_EQ(fs::file_size(dir / killed[0]), c.whole ? whole.size() : 0u);

        for (const std::string& name : others) std::ofstream(dir / name) << "another's";
        const HeldByAnother held(dir / others[0]);
        changedAgo(dir / others[0], 120);
        changedAgo(dir / others[2], 120);
        auto output = [&](const std::string& text) {
            ReplacingFile f;
            ASSERT_TRUE(f.open(kTarget));
            f.write(text);
            ASSERT_TRUE(f.commit());
        };
        std::vector<std::string> all = others;
        all.push_back(killed[0]);
        std::sort(all.begin(), all.end());
        output("at once");
        EXPECT_EQ(temporariesIn(dir), all) << "the killed output's file was removed before its minute";
        changedAgo(dir / killed[0], 61);
        output("a minute later");
        EXPECT_EQ(temporariesIn(dir), others);
        EXPECT_EQ(root.read(kTarget), "a minute later");
    }
}

// An output is held against the other outputs' cleaning for as long as its
// file may have a name: while it is written and through its commit up to
// the rename, however long its file has been unchanged.
TEST(ReplacingFile, AnOutputStillBeingWrittenIsNeverTakenForAKilledOne) {
    for (const Temporary how : {Temporary::Unnamed, Temporary::NoUnnamedFiles, Temporary::NoProc}) {
        SCOPED_TRACE(static_cast<int>(how));
        TempRoot root;
        const fs::path dir = root.native("c:\\vonk\\vk770\\2024\\dati");
        const MadeAs made(how, root);
        // Another output into the folder, minutes after the first one's
        // file last changed.
        auto another = [&] {
            for (const std::string& name : temporariesIn(dir)) changedAgo(dir / name, 120);
            ReplacingFile f;
            EXPECT_TRUE(f.open("c:\\vonk\\vk770\\2024\\dati\\other.txt"));
            f.write("other");
            EXPECT_TRUE(f.commit());
        };
        ReplacingFile f;
        ASSERT_TRUE(f.open(kTarget));
        f.write("written");
        another();
        bool renaming = false;
        platform::setNamedHook([&] {
            if (renaming) return;  // the other output's own
            renaming = true;
            another();
        });
        const bool committed = f.commit();
        platform::setNamedHook({});
        EXPECT_TRUE(renaming);
        EXPECT_TRUE(committed);
        EXPECT_EQ(root.read(kTarget), "written");
        EXPECT_TRUE(temporariesIn(dir).empty());
    }
}

// An output over a target its owner may not read (write-only, or no bits at
// all) is written readable by its owner until its rename, so another
// instance's cleaning, without the privilege to read what one may not, sees
// it held however old it reads; committed, it has the target's mode.
TEST(ReplacingFile, AnOutputOverAnUnreadableTargetIsSeenHeldAndKeepsItsMode) {
    for (const mode_t mode : {0200, 0000})
        for (const Temporary how : {Temporary::NoUnnamedFiles, Temporary::NoProc}) {
            SCOPED_TRACE(testing::Message() << std::oct << mode << ", " << static_cast<int>(how));
            TempRoot root;
            const fs::path dir = root.native("c:\\vonk\\vk770\\2024\\dati");
            const fs::path target = root.native(kTarget);
            root.write(kTarget, "previous");
            ASSERT_EQ(::chmod(target.c_str(), mode), 0);
            const MadeAs made(how, root);
            ReplacingFile f;
            ASSERT_TRUE(f.open(kTarget));
            f.write("new");
            const std::vector<std::string> written = temporariesIn(dir);
            ASSERT_EQ(written.size(), 1u);
            changedAgo(dir / written[0], 2 * 86400);
            const int result = testing_support::asPlainUser([&] {
                ReplacingFile other;
                if (!other.open("c:\\vonk\\vk770\\2024\\dati\\other.txt")) return 2;
                other.write("other");
                return other.commit() ? 0 : 3;
            });
            if (result == 98) GTEST_SKIP() << "the privilege to read any file cannot be given up here";
            ASSERT_EQ(result, 0);
            EXPECT_EQ(temporariesIn(dir), written);
            ASSERT_TRUE(f.commit());
            EXPECT_EQ(modeOf(target), mode) << std::oct << modeOf(target);
            ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
            EXPECT_EQ(root.read(kTarget), "new");
            EXPECT_TRUE(temporariesIn(dir).empty());
        }
}

// A naming probe that its folder refuses (no room for a name, too many
// links, a fault of the disk) says nothing of how the system names an
// unnamed file: that output is written under a name, and the next one is
// unnamed again. A refusal of the system's own (an older kernel without
// /proc) holds for the process.
TEST(ReplacingFile, ANamingProbeRefusedByItsFolderLeavesTheNextOutputUnnamed) {
    const struct {
        int error;
        bool held;  // for the process
    } cases[] = {{ENOSPC, false}, {EDQUOT, false}, {EMLINK, false}, {EIO, false}, {ENOENT, true}, {EPERM, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::strerror(c.error));
        TempRoot root;
        root.write(kTarget, "previous");
        platform::refuseNaming(c.error, c.error);
        {
            ReplacingFile f;
            EXPECT_TRUE(f.open(kTarget));
            f.write("refused");
            EXPECT_EQ(filesIn(root), 2u) << "the output has no name";
            EXPECT_TRUE(f.commit());
        }
        platform::refuseNaming(0, 0);
        ReplacingFile f;
        EXPECT_TRUE(f.open(kTarget));
        f.write("next");
        EXPECT_EQ(filesIn(root), c.held ? 2u : 1u);
        EXPECT_TRUE(f.commit());
        EXPECT_EQ(root.read(kTarget), "next");
        EXPECT_EQ(filesIn(root), 1u);
        platform::setDescriptorLinks({});  // the way is found again
    }
}

}  // namespace
