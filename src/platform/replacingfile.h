#pragma once
// An output that replaces a file only once it is complete: the bytes go to a
// temporary file beside the target, which takes the target's name when
// `commit` succeeds. A run that fails, or never commits, leaves the previous
// file as it was and no temporary behind. Every output of the program (the
// PDF prints, the telematic file, the reports) is written through it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class ReplacingFile {
public:
    ReplacingFile();
    ~ReplacingFile();  // without a commit the temporary file goes
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Starts an output for the Windows path `winPath`, whose folder must
    // exist. False when the temporary file cannot be made.
    bool open(std::string_view winPath);
    bool isOpen() const { return fd_ >= 0; }
    // Appends bytes; a failure is remembered and fails the commit. False once
    // a write is known to have failed: a large output is written to the disk
    // by a thread of its own while the caller goes on, so a failure may only
    // show at a later write or at the commit.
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
    class Writer;
    // Hands the bytes gathered so far to the file (through the writer once
    // there is one) and empties the buffer.
    void handOver();
    // Waits until every byte handed over is in the file; false when any
    // write failed.
    bool drain();
    // Ends the writer and closes the file; true when closing succeeded.
    bool closeFile();

    int fd_ = -1;
    bool failed_ = false;
    // Bytes not yet handed to the file: outputs of tens of megabytes go in
    // few large writes.
    std::string buffer_;
    // Bytes written in place since the disk last began to write the file.
    size_t unsyncedInPlace_ = 0;
    // Writes the full buffers of a large output while the caller fills the
    // next one; made at the first full buffer, so a small output never has
    // one.
    std::unique_ptr<Writer> writer_;
    std::filesystem::path temp_;
    std::filesystem::path target_;
};

}  // namespace platform
