#include "platform/replacingfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/filelock.h"
#include "platform/leftovers.h"
#include "platform/regularfile.h"
#include "platform/winpath.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// The bytes an output gathers before they are handed to the file.
constexpr size_t kBlock = size_t{1} << 20;
// How many bytes of an output may wait in memory before their writing to
// the disk is started.
constexpr size_t kWriteBackEvery = size_t{8} << 20;

// Starts writing the file's dirty pages without waiting for them; the sync
// of the commit still waits for all of them and tells any failure.
void startWriteBack(int fd) {
#ifdef __linux__
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
    (void)fd;
#endif
}

// Writes all of `bytes` at the file's end, through short writes and
// interruptions; false when the system refuses any part (a full disk).
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// One block of a large output written; so that the sync of the commit waits
// only for its last part, the disk starts writing every few megabytes.
bool writeBlock(int fd, std::string_view block, size_t& unsynced) {
    if (!writeAll(fd, block)) return false;
    unsynced += block.size();
    if (unsynced >= kWriteBackEvery) {
        unsynced = 0;
        startWriteBack(fd);
    }
    return true;
}

// Holds the temporary output open on `fd` against the cleaning of the other
// instances for as long as its descriptors last: a lock of its open file
// description, which a kill lets go with them. False where the file system
// has no such locks; such a file is not marked held.
bool hold(int fd) { return tryLockWhole(fd, true) == Lock::Held; }

std::function<bool(int)>& syncHook() {
    static std::function<bool(int)> hook;
    return hook;
}

// fsync, through the tests' hook when one is set (it may refuse the sync).
bool syncFd(int fd) {
    if (syncHook() && !syncHook()(fd)) {
        errno = EIO;
        return false;
    }
    return ::fsync(fd) == 0;
}

bool& unnamedRefused() {
    static bool refused = false;
    return refused;
}

constexpr const char* kDescriptorLinks = "/proc/self/fd";

std::string& descriptorLinks() {
    static std::string folder = kDescriptorLinks;
    return folder;
}

// The error each way of naming an unnamed file answers for the tests (by
// its descriptor, by its link), 0 where it is not refused.
int& namingRefused(bool byDescriptor) {
    static int refused[2] = {0, 0};
    return refused[byDescriptor ? 0 : 1];
}

std::function<void()>& namedHook() {
    static std::function<void()> hook;
    return hook;
}

void atNamed() {
    if (namedHook()) namedHook()();
}

// The ways an unnamed file takes a name: by its descriptor alone, which a
// recent kernel allows any user and an older one only a privileged one; by
// its descriptor's link in /proc, which any user may follow where /proc is
// there and lets it; or not at all, when the output is named from the start.
enum class Naming { Unknown, ByDescriptor, ByLink, None };

Naming& found() {
    static Naming how = Naming::Unknown;
    return how;
}

// Gives the unnamed file `fd` the name `name` in `dir` the way `how` says;
// false with errno as the system left it.
bool linkAs(Naming how, int fd, int dir, const char* name) {
    if (const int refused = namingRefused(how == Naming::ByDescriptor)) {
        errno = refused;
        return false;
    }
    if (how == Naming::ByDescriptor) return ::linkat(fd, "", dir, name, AT_EMPTY_PATH) == 0;
    const std::string self = descriptorLinks() + "/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), dir, name, AT_SYMLINK_FOLLOW) == 0;
}

// Gives the unnamed file `fd` the name `name` in `dir` by the first of the
// ways from `from` on (by its descriptor, then by its link) that works; the
// way that did, None with errno when none did (EEXIST when the name is
// taken).
Naming nameFrom(Naming from, int fd, int dir, const char* name) {
    for (Naming way : {Naming::ByDescriptor, Naming::ByLink}) {
        if (way < from) continue;
        if (linkAs(way, fd, dir, name)) return way;
        if (errno == EEXIST) break;
    }
    return Naming::None;
}

// The same under a temporary name not yet taken, given in `name`, marked
// held where the file is.
Naming nameTemporary(Naming from, int fd, int dir, bool held, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string tried = temporaryName(held);
        const Naming way = nameFrom(from, fd, dir, tried.c_str());
        if (way != Naming::None) {
            name = std::move(tried);
            return way;
        }
        if (errno != EEXIST) break;
    }
    return Naming::None;
}

// How this process names its unnamed outputs, found once, on a scratch
// unnamed file in `dir` that is held, named and removed again (a kill
// between the name and the removal leaves an empty file, which the next
// output in the folder takes, as any other killed output's). Unknown while
// no scratch file could be made there (a file system without unnamed
// files); a folder that has no room for a name says nothing of the system
// and is asked again next time.
Naming naming(int dir) {
    if (found() != Naming::Unknown) return found();
    const int scratch = ::openat(dir, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (scratch < 0) return Naming::Unknown;
    std::string name;
    const Naming how = nameTemporary(Naming::ByDescriptor, scratch, dir, hold(scratch), name);
    const int error = errno;
    if (how != Naming::None) {
        atNamed();
        ::unlinkat(dir, name.c_str(), 0);
    }
    ::close(scratch);
    if (how == Naming::None && (error == ENOSPC || error == EDQUOT || error == EMLINK || error == EIO)) return how;
    return found() = how;
}

// The way a commit names an unnamed file: the one found for the process,
// or the one after it where that fails after all (a process that gave up
// its privileges since).
Naming commitWay() { return found() == Naming::ByLink ? Naming::ByLink : Naming::ByDescriptor; }

// A unique file of a short name of its own in `folder`, given in `temp`,
// held from its first moment on (whence the minute an unheld one is given):
// where the lock is refused, made again under a plain name, which only the
// day-old cleaning takes. Its descriptor, or -1.
int makeNamed(const fs::path& folder, std::string& temp, bool& held) {
    for (const bool mark : {true, false}) {
        std::string pattern = (folder / (temporaryStem(mark) + "XXXXXX")).string();
        const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        // The name is the output's only once its file is made: after a
        // failure it may be one the system tried that another file has.
        if (fd < 0) return -1;
        if (!mark || hold(fd)) {
            temp = fs::path(pattern).filename().string();
            held = mark;
            return fd;
        }
        ::unlink(pattern.c_str());
        ::close(fd);
    }
    return -1;
}

// Makes the temporary file of an output in `dir`, the folder `folder`: a
// file without a name (so the rename stays on one file system), which a
// crash takes with it, held before it is ever named; where the file system
// has none, or the system could not name one, a named one (above), so a
// target whose name is near the system's limit can still be written.
// Its descriptor, or -1; `held` tells whether the file is.
int makeTemporary(int dir, const fs::path& folder, std::string& temp, bool& held) {
    held = false;
    // An unnamed file is named at the commit by its descriptor or through
    // its descriptor's link in /proc: where the system allows neither (an
    // older kernel in a chroot or a sandbox without /proc) the output is a
    // named one from the start, which a kill leaves until the cleaning. The
    // way is asked only once the folder's file system has made an unnamed
    // file, so one without them is not probed again at each output.
    bool named = unnamedRefused() || found() == Naming::None;
    int fd = named ? -1 : ::openat(dir, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0 && naming(dir) == Naming::None) {
        ::close(fd);
        fd = -1;
        named = true;
    }
    if (fd >= 0) {
        held = hold(fd);
        return fd;
    }
    if (named || errno == EOPNOTSUPP || errno == EISDIR) return makeNamed(folder, temp, held);
    return -1;
}

// The mode of a temporary file while it is written, and of a new output:
// the owner's only, as the archives, which hold the same data. Readable by
// its owner, so another instance's cleaning can open it and see it held.
constexpr mode_t kOwnerOnly = 0600;

// The mode of an output named `name` in `dir`: that of the file it replaces
// when that is the user's own regular file, never a link, without set-id or
// execute bits; otherwise the owner's only.
mode_t outputMode(int dir, const char* name) {
    struct stat st {};
    if (::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
        return st.st_mode & 0666;
    return kOwnerOnly;
}

}  // namespace

void refuseUnnamedOutputs(bool refuse) { unnamedRefused() = refuse; }
void setDescriptorLinks(std::string folder) {
    descriptorLinks() = folder.empty() ? kDescriptorLinks : std::move(folder);
    found() = Naming::Unknown;
}
void refuseNaming(int byDescriptor, int byLink) {
    namingRefused(true) = byDescriptor;
    namingRefused(false) = byLink;
    if (byDescriptor != 0 || byLink != 0) found() = Naming::Unknown;
}
void setSyncHook(std::function<bool(int)> hook) { syncHook() = std::move(hook); }
void setNamedHook(std::function<void()> hook) { namedHook() = std::move(hook); }

// A thread that writes the blocks handed to it in order, one at a time,
// while the next one is filled: the copy into the system's cache and the
// start of the disk's writing no longer hold up the output's own work.
class ReplacingFile::Writer {
public:
    explicit Writer(int fd) : fd_(fd), thread_([this] { run(); }) {}
    ~Writer() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

    // Queues `block`, once the block queued before has been taken up; gives
    // back an empty block with the room of one already written.
    void hand(std::string& block) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !queued_; });
        queue_.swap(block);
        queued_ = true;
        lock.unlock();
        changed_.notify_all();
        block.clear();
    }
    // Waits until every block handed over is written; false when a write
    // failed.
    bool drain() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !queued_ && !busy_; });
        return !failed_;
    }
    bool failed() const { return failed_.load(std::memory_order_relaxed); }

private:
    void run() {
        std::string block;
        size_t unsynced = 0;
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return queued_ || stop_; });
            if (!queued_) return;
            block.swap(queue_);
            queued_ = false;
            busy_ = true;
            lock.unlock();
            changed_.notify_all();
            // After a failure the rest is not written: the output is lost
            // and its commit fails.
            const bool ok = !failed_ && writeBlock(fd_, block, unsynced);
            block.clear();
            lock.lock();
            busy_ = false;
            if (!ok) failed_ = true;
            changed_.notify_all();
        }
    }

    const int fd_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string queue_;
    bool queued_ = false;
    bool busy_ = false;
    bool stop_ = false;
    std::atomic<bool> failed_{false};
    std::thread thread_;  // last: it starts on the members above
};

ReplacingFile::ReplacingFile() = default;
ReplacingFile::~ReplacingFile() {
    discard();
    letGoReplaced();
}

bool ReplacingFile::open(std::string_view winPath) {
    discard();
    letGoReplaced();
    auto native = resolve(winPath);
    // A target named as a temporary file would be taken by a cleaning for a
    // crash's leftover: it cannot be made.
    if (!native || namedAsTemporary(native->filename().native())) return false;
    // The folder is held open: the output is made, named and synced in it.
    int dir = ::open(native->parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    removeLeftovers(dir);
    std::string temp;
    bool held = false;
    const int fd = makeTemporary(dir, native->parent_path(), temp, held);
    // Whatever the umask; the mode of the file it replaces comes at the
    // commit, as the last step before its rename.
    if (fd < 0 || ::fchmod(fd, kOwnerOnly) != 0) {
        if (fd >= 0) ::close(fd);
        if (!temp.empty()) ::unlinkat(dir, temp.c_str(), 0);
        ::close(dir);
        return false;
    }
    fd_ = fd;
    dir_ = dir;
    failed_ = false;
    buffer_.clear();
    buffer_.reserve(kBlock + (kBlock >> 4));
    writer_.reset();
    unsyncedInPlace_ = 0;
    temp_ = temp;
    held_ = held;
    target_ = *native;
    return true;
}

bool ReplacingFile::write(std::string_view bytes) {
    if (fd_ < 0 || failed_) return false;
    buffer_.append(bytes);
    if (buffer_.size() >= kBlock) handOver();
    return !failed_;
}

void ReplacingFile::handOver() {
    if (buffer_.empty() || failed_) return;
    if (!writer_ && buffer_.size() >= kBlock) {
        // Without a thread to spare the output is written in place.
        try {
            writer_ = std::make_unique<Writer>(fd_);
        } catch (const std::system_error&) {
        }
    }
    if (writer_) {
        writer_->hand(buffer_);
        if (writer_->failed()) failed_ = true;
        return;
    }
    if (!writeBlock(fd_, buffer_, unsyncedInPlace_)) failed_ = true;
    buffer_.clear();
}

bool ReplacingFile::drain() {
    handOver();
    if (writer_ && !writer_->drain()) failed_ = true;
    return !failed_;
}

bool ReplacingFile::closeFile() {
    writer_.reset();
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    std::string().swap(buffer_);
    return closed;
}

bool ReplacingFile::rewrite(std::uint64_t offset, std::string_view bytes) {
    if (fd_ < 0 || failed_) return false;
    if (!drain() ||
        ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset)) != static_cast<ssize_t>(bytes.size()))
        failed_ = true;
    return !failed_;
}

bool ReplacingFile::nameUnnamed() {
    // A temporary name, as the target may still be there.
    return nameTemporary(commitWay(), fd_, dir_, held_, temp_) != Naming::None;
}

bool ReplacingFile::commit() {
    if (fd_ < 0) return false;
    bool ok = drain();
    // The writer ends before the file has a name, so that between the name
    // and the rename a kill finds only the file's closing.
    writer_.reset();
    ok = ok && syncFd(fd_);
    if (ok && temp_.empty()) ok = nameUnnamed();
    // The file stays held through its closing, by a descriptor of the same
    // opening, until it has the target's name or is gone. Without one (no
    // descriptor to spare) another instance may take it after a minute
    // unchanged, and then the rename fails the commit.
    const int holder = held_ ? ::fcntl(fd_, F_DUPFD_CLOEXEC, 0) : -1;
    // The mode of the file it replaces: a write-only or unreadable one put
    // on earlier would have kept another instance's cleaning from seeing
    // the output held.
    ok = ok && ::fchmod(fd_, outputMode(dir_, target_.filename().c_str())) == 0;
    ok = closeFile() && ok;
    if (ok) {
        // The file replaced is held until the output is done with: the
        // system frees it (a large one takes a while) as the last hold
        // goes, which is then no longer inside the rename.
        replaced_ = ::openat(dir_, target_.filename().c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        atNamed();
        ok = ::renameat(dir_, temp_.c_str(), dir_, target_.filename().c_str()) == 0;
        if (!ok) letGoReplaced();
    }
    if (!ok && !temp_.empty()) ::unlinkat(dir_, temp_.c_str(), 0);
    if (holder >= 0) ::close(holder);
    if (ok) syncFd(dir_);  // the new name on the disk; the file is in place either way
    closeFolder();
    return ok;
}

void ReplacingFile::discard() {
    if (fd_ < 0) return;
    closeFile();
    if (!temp_.empty()) ::unlinkat(dir_, temp_.c_str(), 0);
    closeFolder();
}

void ReplacingFile::letGoReplaced() {
    if (replaced_ >= 0) ::close(replaced_);
    replaced_ = -1;
}

void ReplacingFile::closeFolder() {
    if (dir_ >= 0) ::close(dir_);
    dir_ = -1;
    temp_.clear();
}

NewFile::~NewFile() { discard(); }

int NewFile::create(const fs::path& native, int& error) {
    discard();
    // A name taken is told as an open that creates only would tell it: by a
    // file (or a link to one), or by anything else.
    struct stat st {};
    if (::lstat(native.c_str(), &st) == 0) {
        error = takenNameError(native);
        return -1;
    }
    dir_ = ::open(native.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_ >= 0) {
        removeLeftovers(dir_);
        // Held, where it is, by its descriptor until its publish.
        bool held = false;
        fd_ = makeTemporary(dir_, native.parent_path(), temp_, held);
    }
    if (fd_ < 0) {
        error = errno;
        discard();
        return -1;
    }
    name_ = native.filename().string();
    return fd_;
}

bool NewFile::publish() {
    if (fd_ < 0) {
        errno = EBADF;
        return false;
    }
    bool ok = false;
    if (temp_.empty()) {
        ok = nameFrom(commitWay(), fd_, dir_, name_.c_str()) != Naming::None;
    } else {
        // Never over an entry of that name; where the file system cannot
        // rename so, a second link that fails on a taken name.
        ok = ::renameat2(dir_, temp_.c_str(), dir_, name_.c_str(), RENAME_NOREPLACE) == 0;
        if (!ok && (errno == EINVAL || errno == ENOSYS)) {
            ok = ::linkat(dir_, temp_.c_str(), dir_, name_.c_str(), 0) == 0;
            if (ok) ::unlinkat(dir_, temp_.c_str(), 0);
        }
        if (ok) temp_.clear();
    }
    const int error = errno;
    discard();
    if (!ok) errno = error;
    return ok;
}

void NewFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    if (!temp_.empty()) ::unlinkat(dir_, temp_.c_str(), 0);
    if (dir_ >= 0) ::close(dir_);
    fd_ = dir_ = -1;
    temp_.clear();
}

}  // namespace platform
