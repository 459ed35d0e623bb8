#pragma once
// Opening a file that must be a regular file (or a link to one). The open
// never waits: a pipe or a device in place of a file is refused like a
// folder, before anything reads it.
#include <filesystem>

namespace platform {

enum class Create {
    No,         // the file must be there
    IfMissing,  // created when no entry of any kind has the name
    Only,       // created, and only when no entry has the name (EEXIST otherwise)
};

// What `error` holds for a name taken by something that is not a regular
// file (a folder, a pipe, a device, a dangling link).
inline constexpr int kNotAFile = -1;

// What an open that creates only tells in `error` for the name `native`,
// which an entry has: EEXIST where it is a regular file (or a link to one),
// kNotAFile where it is anything else.
int takenNameError(const std::filesystem::path& native);

// The descriptor, opened with `access` (O_RDONLY, O_WRONLY or O_RDWR) and
// close-on-exec, in blocking mode; or -1 with the errno value, or kNotAFile,
// in `error`. A file created here has mode 0600.
int openRegularFile(const std::filesystem::path& native, int access, Create create, int& error);

}  // namespace platform
