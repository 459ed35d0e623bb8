#include "platform/filelock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

namespace platform {
namespace {

// What a try of a lock answered (0, or the error number) says of it: an
// error other than another holder's lock is a file system without such
// locks.
Lock answerOf(int e) {
    if (e == 0) return Lock::Held;
    if (e == EAGAIN || e == EACCES || e == EWOULDBLOCK) return Lock::Busy;
    return Lock::Unsupported;
}

// Tries `attempt` (0, or the error number) once, again only where a signal
// interrupted it.
template <class Attempt>
Lock tryOnce(Attempt attempt) {
    for (;;) {
        const int e = attempt();
        if (e != EINTR) return answerOf(e);
    }
}

// Tries `attempt` until it holds or the wait is over. The holders keep these
// locks for a moment, so the tries come close together.
template <class Attempt>
Lock waitFor(Attempt attempt) {
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + std::chrono::milliseconds(kLockWaitMs);
    auto pause = std::chrono::microseconds(200);
    for (;;) {
        const Lock answer = tryOnce(attempt);
        if (answer != Lock::Busy || clock::now() >= deadline) return answer;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(5000));
    }
}

int setLock(int fd, short type, off_t start, off_t length) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = length;
    return ::fcntl(fd, F_OFD_SETLK, &fl) == 0 ? 0 : errno;
}

}  // namespace

Lock lockBytes(int fd, off_t start, off_t length) {
    return waitFor([&] { return setLock(fd, F_WRLCK, start, length); });
}

void unlockBytes(int fd, off_t start, off_t length) { setLock(fd, F_UNLCK, start, length); }

Lock tryLockWhole(int fd, bool exclusive) {
    return tryOnce([&] { return setLock(fd, exclusive ? F_WRLCK : F_RDLCK, 0, 0); });
}

FolderLock::FolderLock(const std::filesystem::path& folder) {
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    state_ = waitFor([&] { return ::flock(fd_, LOCK_EX | LOCK_NB) == 0 ? 0 : errno; });
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the folder ends the lock
}

}  // namespace platform
