#pragma once
// Locks that instances of the program hold on shared files for a moment: a
// save from its re-read to its write, a write while it may change a file's
// length, the creation of an archive set in a folder. None is waited for
// without end: a holder that keeps one for longer than a few seconds is an
// instance that has stopped, and the caller gives up and says so.
#include <sys/types.h>

#include <filesystem>

namespace platform {

// How long a lock that another holder keeps is waited for, in milliseconds.
inline constexpr int kLockWaitMs = 3000;

enum class Lock {
    Held,
    Busy,         // another holder keeps it (for the whole wait, where it is waited for)
    Unsupported,  // the file system has no such locks: the caller goes on without
};

// A write lock of the open file description on bytes [start, start + length)
// of the file open for writing on `fd`; each open of a file is a holder of
// its own, in one process or another.
Lock lockBytes(int fd, off_t start, off_t length);
void unlockBytes(int fd, off_t start, off_t length);
// The whole file open on `fd` locked for its open file description, tried
// once without waiting: a write lock where `exclusive` (the file open for
// writing), else a read lock (open for reading). Held when taken, Busy where
// another holder's lock stands in the way, Unsupported where the file system
// has no such locks.
Lock tryLockWhole(int fd, bool exclusive);

// The whole folder held against the other holders of this lock, for the
// object's life.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    Lock state() const { return state_; }

private:
    int fd_ = -1;
    Lock state_ = Lock::Unsupported;
};

}  // namespace platform
