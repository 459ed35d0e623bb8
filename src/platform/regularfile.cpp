#include "platform/regularfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

// Whether a name that an open did not find is a link that leads nowhere; a
// name that has appeared meanwhile (another process created the file) is none.
bool danglingLink(const std::filesystem::path& native) {
    struct stat st {};
    return ::lstat(native.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ::stat(native.c_str(), &st) != 0;
}

// The descriptor when it holds a regular file; otherwise it is closed.
int regularOrClosed(int fd, Create create, int& error) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = create == Create::Only ? EEXIST : kNotAFile;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace

int takenNameError(const std::filesystem::path& native) {
    // By a file (someone else's), or by anything else.
    struct stat st {};
    return ::stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? EEXIST : kNotAFile;
}

int openRegularFile(const std::filesystem::path& native, int access, Create create, int& error) {
    const int flags = access | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    if (create == Create::Only) {
        // One step, so that of two processes creating one name only one can.
        const int fd = ::open(native.c_str(), flags | O_CREAT | O_EXCL, 0600);
        if (fd >= 0) return regularOrClosed(fd, create, error);
        if (errno != EEXIST) {
            error = errno == EISDIR ? kNotAFile : errno;
            return -1;
        }
        error = takenNameError(native);
        return -1;
    }
    int fd = -1;
    // A file that another process creates between the steps is opened at the
    // next try.
    for (int attempt = 0; attempt < 3; ++attempt) {
        fd = ::open(native.c_str(), flags);
        if (fd >= 0 || errno != ENOENT) break;
        // A dangling link is a name that exists but no file: its target is
        // never created.
        if (danglingLink(native)) {
            error = kNotAFile;
            return -1;
        }
        if (create == Create::No) break;
        fd = ::open(native.c_str(), flags | O_CREAT | O_EXCL, 0600);
        if (fd >= 0 || errno != EEXIST) break;
    }
    if (fd < 0) {
        // ENXIO: a pipe that nobody reads, opened for writing; EISDIR: a folder.
        error = errno == ENXIO || errno == EISDIR ? kNotAFile : errno;
        return -1;
    }
    return regularOrClosed(fd, create, error);
}

}  // namespace platform
