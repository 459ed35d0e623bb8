#pragma once
// A counting seam on the reads of one file: every pread of the test program
// passes through here on its way to the C library, and those that start a
// record of the file watched are counted by record number. The seam stands
// below the record store, so it counts every read of a record, whichever
// part of the program makes it. Include it in one source file of a test
// program only.
#include <dlfcn.h>
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>

namespace payee_reads {

// The reads of `file`, record by record, while it lives (one at a time).
class RecordReads {
public:
    RecordReads(const std::filesystem::path& file, long long recordLength)
        : file_(std::filesystem::canonical(file)), length_(recordLength) {
        current() = this;
    }
    ~RecordReads() { current() = nullptr; }
    RecordReads(const RecordReads&) = delete;
    RecordReads& operator=(const RecordReads&) = delete;

    // Reads of each record read at least once, by record number.
    const std::map<long long, int>& byRecord() const { return reads_; }

    static void seen(int fd, long long offset) {
        RecordReads* w = current();
        if (!w || offset % w->length_ != 0) return;  // the rest of a record read in parts
        std::error_code ec;
        const auto target = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
        if (!ec && target == w->file_) ++w->reads_[offset / w->length_ + 1];
    }

private:
    static RecordReads*& current() {
        static RecordReads* watching = nullptr;
        return watching;
    }
    std::filesystem::path file_;
    long long length_;
    std::map<long long, int> reads_;
};

using Pread = ssize_t (*)(int, void*, size_t, off_t);

inline Pread next(const char* name) { return reinterpret_cast<Pread>(dlsym(RTLD_NEXT, name)); }

}  // namespace payee_reads

// Both names a build may call a positioned read by, whatever its offset
// width: each counts and hands on to the C library's own.
extern "C" ssize_t countedPread(int fd, void* buf, size_t n, off_t offset) __asm__("pread");
extern "C" ssize_t countedPread64(int fd, void* buf, size_t n, off_t offset) __asm__("pread64");

extern "C" ssize_t countedPread(int fd, void* buf, size_t n, off_t offset) {
    static const payee_reads::Pread real = payee_reads::next("pread");
    payee_reads::RecordReads::seen(fd, offset);
    return real(fd, buf, n, offset);
}

extern "C" ssize_t countedPread64(int fd, void* buf, size_t n, off_t offset) {
    static const payee_reads::Pread real = payee_reads::next("pread64");
    payee_reads::RecordReads::seen(fd, offset);
    return real(fd, buf, n, offset);
}
