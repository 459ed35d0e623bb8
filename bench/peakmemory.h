#pragma once
// The memory a benchmark's run takes, as the kernel counts it: the peak of
// the resident set since the last reset (VmHWM), and the resident set now.
#include <malloc.h>

#include <charconv>
#include <fstream>
#include <string>

namespace bench_memory {

// Kilobytes of one line of /proc/self/status ("VmHWM:", "VmRSS:").
inline double statusKb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0) {
            size_t at = line.find_first_not_of(" \t", key.size());
            double kb = 0;
            if (at != std::string::npos) std::from_chars(line.data() + at, line.data() + line.size(), kb);
            return kb;
        }
    return 0;
}

// Starts a new peak from the resident set now, after handing back to the
// system what the allocator still holds of earlier runs.
inline void resetPeak() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

inline double peakMb() { return statusKb("VmHWM:") / 1024; }
inline double residentMb() { return statusKb("VmRSS:") / 1024; }

}  // namespace bench_memory
