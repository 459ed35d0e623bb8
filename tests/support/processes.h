#pragma once
// Test helpers that run code in child processes: a file-size limit that must
// not reach the test runner, and two instances of the program at once. Every
// child stops by itself (an alarm) and the parent waits a bounded time.
#include <linux/capability.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "platform/sizelimit.h"

namespace testing_support {

// Runs each function in a child process of its own, all starting at the same
// moment; gives each child's exit code (its function's result), or -1 when it
// did not end normally within `seconds`.
inline std::vector<int> runInChildren(const std::vector<std::function<int()>>& bodies, int seconds = 30) {
    std::vector<pid_t> pids;
    const auto start = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
    for (const auto& body : bodies) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::alarm(static_cast<unsigned>(seconds));
            while (std::chrono::steady_clock::now() < start) {
            }
            ::_exit(body());
        }
        pids.push_back(pid);
    }
    std::vector<int> codes(pids.size(), -1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds + 5);
    for (size_t i = 0; i < pids.size(); ++i) {
        if (pids[i] < 0) continue;
        int status = 0;
        pid_t done = 0;
        while ((done = ::waitpid(pids[i], &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (done == 0) {
            ::kill(pids[i], SIGKILL);
            ::waitpid(pids[i], &status, 0);
            continue;
        }
        if (done > 0 && WIFEXITED(status)) codes[i] = WEXITSTATUS(status);
    }
    return codes;
}

// Runs `body` in a child process whose files may grow to `bytes` at most (a
// full disk without privileges), with SIGXFSZ handled as the program's
// start-up handles it, so a write past the limit fails with EFBIG. Gives the
// body's result, -1 when it crashed (or the signal ended it).
inline int underFileSizeLimit(rlim_t bytes, const std::function<int()>& body) {
    return runInChildren({[&] {
        platform::failWritesPastSizeLimit();
        const struct rlimit limit { bytes, bytes };
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 99;
        return body();
    }})[0];
}

// Runs `body` in a child process that the file modes bind as they bind a
// user: a test run as root gives up the capabilities that override them.
// Gives the body's result, -1 when it crashed, 98 when the capabilities could
// not be given up.
inline int asPlainUser(const std::function<int()>& body) {
    return runInChildren({[&] {
        if (::geteuid() == 0) {
            __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
            __user_cap_data_struct data[2]{};
            if (::syscall(SYS_capget, &header, data) != 0) return 98;
            for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
                data[cap / 32].effective &= ~(1u << (cap % 32));
            if (::syscall(SYS_capset, &header, data) != 0) return 98;
        }
        return body();
    }})[0];
}

}  // namespace testing_support
