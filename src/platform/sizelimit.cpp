/*
 * Turns the signal for oversized files into a plain write error, and compares lengths with the
 * soft limit.
 */
#include "platform/sizelimit.h"

#include <signal.h>
#include <sys/resource.h>

namespace platform {
namespace {

void ignoreSizeSignal(int) {}

}  // namespace

void failWritesPastSizeLimit() {
    struct sigaction action {};
    action.sa_handler = ignoreSizeSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGXFSZ, &action, nullptr);
}

bool fitsSizeLimit(off_t length) {
    struct rlimit limit {};
    // A limit that cannot be read counts as none.
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return true;
    // A length equal to the limit fits; a negative one does not.
    return length >= 0 && static_cast<rlim_t>(length) <= limit.rlim_cur;
}

}  // namespace platform
