#pragma once
// A limit on the size of the files the process writes (RLIMIT_FSIZE, set by
// limits.conf, a shell or a sandbox) makes a write fail, as a full disk does;
// it never ends the program.
#include <sys/types.h>

namespace platform {

// Called once at start-up. A write past the limit then fails with EFBIG (one
// that crosses it first writes what fits, a short count) instead of ending
// the process by SIGXFSZ. The signal gets a handler that does nothing rather
// than being ignored: a handler goes back to the default in the programs the
// process starts (the siblings, the viewer), an ignored signal would not.
void failWritesPastSizeLimit();

// Whether a file may reach `length` bytes under the process's limit. The
// system does not check a reservation that keeps the file's size against it.
bool fitsSizeLimit(off_t length);

}  // namespace platform
