#pragma once
// An output that replaces a file only once it is complete: the bytes go to a
// temporary file beside the target, which takes the target's name when
// `commit` succeeds. A run that fails, or never commits, leaves the previous
// file as it was and no temporary behind. Every output of the program (the
// PDF prints, the telematic file, the reports) is written through it.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class ReplacingFile {
public:
    ReplacingFile() = default;
    ~ReplacingFile();  // without a commit the temporary file goes
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Starts an output for the Windows path `winPath`, whose folder must
    // exist. False when the temporary file cannot be made.
    bool open(std::string_view winPath);
    bool isOpen() const { return out_ != nullptr; }
    // The stream of the temporary file, for writers that need one.
    std::FILE* stream() const { return out_; }
    // Appends bytes; a failure is remembered and fails the commit.
    bool write(std::string_view bytes);
    // Writes `bytes` over what stands at `offset`, once written; the end of
    // the output stays where it was.
    bool rewrite(std::uint64_t offset, std::string_view bytes);
    // Flushes, syncs and renames the temporary file onto the target. True
    // only when every write and these steps succeeded; otherwise the
    // temporary file is removed and the target is untouched.
    bool commit();
    // Drops what was written; the target stays as it was.
    void discard();
    // The native path of the target once committed.
    const std::filesystem::path& target() const { return target_; }

private:
    std::FILE* out_ = nullptr;
    // stdio's own buffer is a few kilobytes: outputs of tens of megabytes go
    // through this one, in few large writes.
    std::unique_ptr<char[]> buffer_;
    int fd_ = -1;
    bool failed_ = false;
    // Bytes appended since the disk last began to write the file.
    size_t unsynced_ = 0;
    std::filesystem::path temp_;
    std::filesystem::path target_;
};

}  // namespace platform
