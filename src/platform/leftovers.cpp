#include "platform/leftovers.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <random>

namespace platform {
namespace {

// The names of the temporary files: the prefix and six letters or digits,
// with the mark between them when the file is held.
constexpr std::string_view kPrefix = ".tresko-";
constexpr std::string_view kHeldMark = "L-";
constexpr size_t kTail = 6;
// A temporary file unchanged for longer than this is a crash's leftover.
constexpr std::time_t kLeftoverAge = 24 * 60 * 60;
// A held temporary file that nothing holds is a killed output's once this
// old: before, it may be one that another instance has just made under its
// name and not yet locked.
constexpr std::time_t kUnheldAge = 60;

bool letterOrDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Which rule may let a temporary file go, by its kind, the folder's file
// system and how long ago the file last changed.
enum class Rule { None, Day, Minute };

Rule ruleFor(Temporary kind, bool local, std::time_t age) {
    if (kind == Temporary::None) return Rule::None;
    if (age > kLeftoverAge) return Rule::Day;
    if (kind == Temporary::Held && local && age >= kUnheldAge) return Rule::Minute;
    return Rule::None;
}

// Whether the rule lets the file go with its lock tried so: by the day
// unless another holds it, also where the file system has no locks; by the
// minute only once the lock is taken here, no one holding it.
bool letGo(Rule rule, Lock lock) {
    switch (rule) {
        case Rule::Day: return lock != Lock::Busy;
        case Rule::Minute: return lock == Lock::Held;
        case Rule::None: return false;
    }
    return false;
}

// Whether `name` in `dir` still names the file `file` is.
bool stillNames(int dir, const char* name, const struct stat& file) {
    struct stat named {};
    return ::fstatat(dir, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == file.st_dev &&
           named.st_ino == file.st_ino;
}

// Removes the temporary file `name` of `dir`, listed as `listed`, where its
// rule lets it go. It is opened without following a link, what is asked of
// it is asked of that opening, its lock is tried there, and the name goes
// only while it still names that file.
void removeIfLetGo(int dir, const char* name, Temporary kind, bool local, std::time_t now, const struct stat& listed,
                   const CleaningSystem& system) {
    if (system.chosen) system.chosen(name);
    const int fd = ::openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // A file its owner may not read has no lock to try: the day alone
        // lets it go. An output is written readable by its owner, so such a
        // file is only ever a leftover. Any other failure (no descriptor or
        // memory to spare) says nothing of the file, which stays.
        if (errno == EACCES && ruleFor(kind, local, now - listed.st_mtime) == Rule::Day &&
            stillNames(dir, name, listed))
            ::unlinkat(dir, name, 0);
        return;
    }
    if (system.opened) system.opened(name);
    struct stat opened {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == system.user() &&
        letGo(ruleFor(kind, local, now - opened.st_mtime), system.tryLock(fd)) && stillNames(dir, name, opened))
        ::unlinkat(dir, name, 0);
    ::close(fd);  // the lock goes with it
}

}  // namespace

Temporary temporaryKind(std::string_view name) {
    if (name.substr(0, kPrefix.size()) != kPrefix) return Temporary::None;
    name.remove_prefix(kPrefix.size());
    const bool held = name.substr(0, kHeldMark.size()) == kHeldMark;
    if (held) name.remove_prefix(kHeldMark.size());
    if (name.size() != kTail) return Temporary::None;
    for (char c : name)
        if (!letterOrDigit(c)) return Temporary::None;
    return held ? Temporary::Held : Temporary::Plain;
}

std::string temporaryStem(bool held) { return std::string(kPrefix) + std::string(held ? kHeldMark : ""); }

std::string temporaryName(bool held) {
    static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937_64 rng{std::random_device{}()};
    std::string name = temporaryStem(held);
    for (size_t i = 0; i < kTail; ++i) name += kChars[rng() % (sizeof kChars - 1)];
    return name;
}

bool namedAsTemporary(std::string_view name) {
    if (name.size() < kPrefix.size()) return false;
    for (size_t i = 0; i < kPrefix.size(); ++i)
        if (lower(name[i]) != kPrefix[i]) return false;
    return true;
}

bool localFileSystem(unsigned long type) {
    switch (type) {
        case EXT4_SUPER_MAGIC:  // ext2 and ext3 as well
        case XFS_SUPER_MAGIC:
        case BTRFS_SUPER_MAGIC:
        case F2FS_SUPER_MAGIC:
        case TMPFS_MAGIC:
        case OVERLAYFS_SUPER_MAGIC: return true;
        default: return false;
    }
}

const CleaningSystem& theSystem() {
    static const CleaningSystem system{
        [](int folder) -> unsigned long {
            struct statfs st {};
            return ::fstatfs(folder, &st) == 0 ? static_cast<std::uint32_t>(st.f_type) : 0;
        },
        [] { return std::time(nullptr); },
        [](int fd) { return tryLockWhole(fd, false); },
        [] { return ::geteuid(); },
        {},
        {},
    };
    return system;
}

void removeLeftovers(int folder, const CleaningSystem& system) {
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) return;
    DIR* d = ::fdopendir(listed);
    if (!d) {
        ::close(listed);
        return;
    }
    const std::time_t now = system.now();
    const bool local = localFileSystem(system.fileSystemType(folder));
    while (const dirent* e = ::readdir(d)) {
        const Temporary kind = temporaryKind(e->d_name);
        if (kind == Temporary::None) continue;
        struct stat st {};
        if (::fstatat(folder, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode) || st.st_uid != system.user()) continue;
        if (ruleFor(kind, local, now - st.st_mtime) != Rule::None)
            removeIfLetGo(folder, e->d_name, kind, local, now, st, system);
    }
    ::closedir(d);
}

}  // namespace platform
