#include "platform/regularfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

int openRegularFile(const std::filesystem::path& native, int access, Create create, int& error) {
    const int flags = access | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    int fd = ::open(native.c_str(), flags);
    if (fd < 0 && errno == ENOENT) {
        struct stat st {};
        // A dangling link is a name that exists but no file: its target is
        // never created.
        if (::lstat(native.c_str(), &st) == 0) {
            error = kNotAFile;
            return -1;
        }
        if (create != Create::No) {
            fd = ::open(native.c_str(), flags | O_CREAT | O_EXCL, 0600);
            if (fd < 0 && errno == EEXIST && create == Create::IfMissing) fd = ::open(native.c_str(), flags);
        }
    } else if (fd >= 0 && create == Create::Only) {
        // The name is taken: the file is someone else's.
        ::close(fd);
        error = EEXIST;
        return -1;
    }
    if (fd < 0) {
        // ENXIO: a pipe that nobody reads, opened for writing; EISDIR: a folder.
        error = errno == ENXIO || errno == EISDIR ? kNotAFile : errno;
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = create == Create::Only ? EEXIST : kNotAFile;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace platform
