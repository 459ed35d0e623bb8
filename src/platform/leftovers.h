#pragma once
// The names of the outputs' temporary files, and the cleaning of those that a
// crash or a kill left in a folder: the program's only removal of files it
// did not make in the run. A temporary file is named `.tresko-` and six
// letters or digits, or `.tresko-L-` and six while a lock of its open file
// description holds it, which a kill lets go. Opening an output removes from
// its folder the user's own regular files of such a name that no one is seen
// to hold: one unchanged for more than a day, or, on a file system of this
// machine's, a held one unchanged for a minute. Each is opened without
// following a link, its lock is tried on that opening, and its name goes only
// while it still names that file.
#include <sys/types.h>

#include <ctime>
#include <functional>
#include <string>
#include <string_view>

#include "platform/filelock.h"

namespace platform {

// What a name in an output's folder says of its file: none of the program's;
// a temporary output's; one held while it was written.
enum class Temporary { None, Plain, Held };

Temporary temporaryKind(std::string_view name);
// A temporary file's name before its six letters or digits.
std::string temporaryStem(bool held);
// A temporary file's name not yet taken, as far as chance goes.
std::string temporaryName(bool held);
// Whether `name` begins as the temporary files' names do, in any case (the
// resolver finds a name in any case): a name no output may take, so that no
// cleaning ever takes the output for a leftover.
bool namedAsTemporary(std::string_view name);

// Whether the file system of the statfs type `type` is this machine's, where
// a lock of another instance's is seen: a network one may hold a file for
// another machine that shows no lock here, and a user-space one may have no
// locks at all.
bool localFileSystem(unsigned long type);

// What the cleaning asks of the system; a test hands one of its own.
struct CleaningSystem {
    // The type of file system (a statfs f_type) of the folder open on the
    // descriptor; 0 where it cannot be told.
    std::function<unsigned long(int folder)> fileSystemType;
    std::function<std::time_t()> now;
    // A read lock of the whole file open for reading on the descriptor,
    // tried once without waiting.
    std::function<Lock(int fd)> tryLock;
    // The user whose files the cleaning may remove.
    std::function<uid_t()> user;
    // Called with a candidate's name once the listing's own checks have
    // chosen it, before it is opened; may be empty.
    std::function<void(std::string_view name)> chosen;
    // Called with a candidate's name right after it is opened, before
    // anything is asked of the opening; may be empty.
    std::function<void(std::string_view name)> opened;
};

// The system's own: fstatfs, the time, tryLockWhole, the effective user, no
// hooks.
const CleaningSystem& theSystem();

// Removes from the folder open on `folder` the temporary files that a crash
// or a kill left there (above). A link of such a name is left alone, and so
// is whatever it leads to.
void removeLeftovers(int folder, const CleaningSystem& system = theSystem());

}  // namespace platform
