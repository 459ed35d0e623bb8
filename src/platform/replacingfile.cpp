#include "platform/replacingfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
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

}  // namespace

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
ReplacingFile::~ReplacingFile() { discard(); }

bool ReplacingFile::open(std::string_view winPath) {
    discard();
    auto native = resolve(winPath);
    if (!native) return false;
    // A unique file beside the target, so the rename stays on one file
    // system; its name is short of its own, so a target whose name is near
    // the system's limit can still be written.
    std::string temp = (native->parent_path() / ".tresko-XXXXXX").string();
    const int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    // The output takes the mode of the file it replaces, or that of a file
    // created plainly (mkstemp's is the owner's only).
    struct stat st {};
    mode_t mode = 0;
    if (::stat(native->c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0) {
        close(fd);
        std::error_code ec;
        fs::remove(temp, ec);
        return false;
    }
    fd_ = fd;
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

bool ReplacingFile::commit() {
    if (fd_ < 0) return false;
    bool ok = drain() && ::fsync(fd_) == 0;
    ok = closeFile() && ok;
    std::error_code ec;
    if (ok) {
        fs::rename(temp_, target_, ec);
        ok = !ec;
    }
    if (!ok) fs::remove(temp_, ec);
    temp_.clear();
    return ok;
}

void ReplacingFile::discard() {
    if (fd_ < 0) return;
    closeFile();
    std::error_code ec;
    fs::remove(temp_, ec);
    temp_.clear();
}

}  // namespace platform
