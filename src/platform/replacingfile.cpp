#include "platform/replacingfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <mutex>
#include <random>
#include <system_error>
#include <thread>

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

// The names of the temporary outputs: the prefix and six letters or digits.
constexpr std::string_view kTempPrefix = ".tresko-";
constexpr size_t kTempTail = 6;
// A temporary output older than this is a crash's leftover.
constexpr time_t kLeftoverAge = 24 * 60 * 60;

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

bool isTemporaryName(std::string_view name) {
    if (name.size() != kTempPrefix.size() + kTempTail || name.substr(0, kTempPrefix.size()) != kTempPrefix)
        return false;
    for (char c : name.substr(kTempPrefix.size()))
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

// A temporary output's name not yet taken, as far as chance goes.
std::string temporaryName() {
    static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937_64 rng{std::random_device{}()};
    std::string name(kTempPrefix);
    for (size_t i = 0; i < kTempTail; ++i) name += kChars[rng() % (sizeof kChars - 1)];
    return name;
}

// The mode of an output: that of the file it replaces when that is the
// user's own regular file, never a link, without set-id or execute bits;
// otherwise the owner's only, as the archives, which hold the same data.
mode_t outputMode(const fs::path& target) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) return st.st_mode & 0666;
    return 0600;
}

// Removes from the folder the temporary outputs a crash left there: regular
// files of the user's own under a temporary output's name, unchanged for a
// day. A link of that name is left alone, and so is whatever it leads to.
void removeLeftovers(int dir) {
    const int listed = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) return;
    DIR* d = ::fdopendir(listed);
    if (!d) {
        ::close(listed);
        return;
    }
    const time_t now = std::time(nullptr);
    while (const dirent* e = ::readdir(d)) {
        if (!isTemporaryName(e->d_name)) continue;
        struct stat st {};
        if (::fstatat(dir, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && now - st.st_mtime > kLeftoverAge)
            ::unlinkat(dir, e->d_name, 0);
    }
    ::closedir(d);
}

}  // namespace

void refuseUnnamedOutputs(bool refuse) { unnamedRefused() = refuse; }
void setDescriptorLinks(std::string folder) {
    descriptorLinks() = folder.empty() ? kDescriptorLinks : std::move(folder);
}
void setSyncHook(std::function<bool(int)> hook) { syncHook() = std::move(hook); }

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
    if (!native) return false;
    // The folder is held open: the output is made, named and synced in it.
    int dir = ::open(native->parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    removeLeftovers(dir);
    // A file without a name in the target's folder (so the rename stays on
    // one file system), which a crash takes with it; where the file system
    // has none, a unique file of a short name of its own beside the target,
    // so a target whose name is near the system's limit can still be written.
    // An unnamed file is named at the commit through its descriptor's link
    // in /proc: where /proc is not mounted (a chroot, some sandboxes) the
    // output is a named one from the start.
    const bool named = unnamedRefused() || ::access(descriptorLinks().c_str(), F_OK) != 0;
    std::string temp;
    int fd = named ? -1 : ::openat(dir, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0 && (named || errno == EOPNOTSUPP || errno == EISDIR)) {
        std::string pattern = (native->parent_path() / (std::string(kTempPrefix) + "XXXXXX")).string();
        fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        // The name is the output's only once its file is made: after a
        // failure it may be one the system tried that another file has.
        if (fd >= 0) temp = fs::path(pattern).filename().string();
    }
    if (fd < 0 || ::fchmod(fd, outputMode(*native)) != 0) {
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
    // Through the descriptor's link in /proc, which any user may follow; the
    // name is the temporary one, as the target may still be there.
    const std::string self = descriptorLinks() + "/" + std::to_string(fd_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = temporaryName();
        if (::linkat(AT_FDCWD, self.c_str(), dir_, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temp_ = std::move(name);
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

bool ReplacingFile::commit() {
    if (fd_ < 0) return false;
    bool ok = drain() && syncFd(fd_);
    if (ok && temp_.empty()) ok = nameUnnamed();
    ok = closeFile() && ok;
    if (ok) {
        // The file replaced is held until the output is done with: the
        // system frees it (a large one takes a while) as the last hold
        // goes, which is then no longer inside the rename.
        replaced_ = ::openat(dir_, target_.filename().c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        ok = ::renameat(dir_, temp_.c_str(), dir_, target_.filename().c_str()) == 0;
        if (!ok) letGoReplaced();
    }
    if (ok) {
        syncFd(dir_);  // the new name on the disk; the file is in place either way
    } else if (!temp_.empty()) {
        ::unlinkat(dir_, temp_.c_str(), 0);
    }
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

}  // namespace platform
