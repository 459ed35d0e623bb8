#pragma once
// An output that replaces a file only once it is complete: the bytes go to a
// file without a name in the target's folder, which takes the target's name
// when `commit` succeeds. A run that fails, never commits or is killed leaves
// the previous file as it was and no temporary behind. Such a file is named
// by its descriptor alone, or where the kernel refuses that through its link
// in /proc, as a scratch file showed once for the process. Where the file
// system has no unnamed files, or the system names one in neither way, the
// temporary file is named as leftovers.h says, and opening an output removes
// from its folder such files that a crash or a kill left there. Every
// temporary file is held, for as long as it may have a name, by a lock of its
// open file description, which a kill lets go, and its name is marked held
// then. Every output of the program (the PDF prints, the telematic file, the
// reports) is written through it. A new output is its owner's only (0600);
// one that replaces the user's own regular file keeps that file's read and
// write bits, put on it just before its rename: until then its temporary
// file is its owner's to read and write, whatever the target's mode. The
// file a commit replaced is held open until the output is opened again or
// ends, so that the system frees it then, after the run has said it
// succeeded, and not within the rename.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class ReplacingFile {
public:
    ReplacingFile();
    ~ReplacingFile();  // without a commit the temporary file goes; the file replaced is let go
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Starts an output for the Windows path `winPath`, whose folder must
    // exist. False when the temporary file cannot be made, and for a target
    // named as the temporary files are, before anything is written.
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
    // Flushes and syncs the file, gives it a temporary name and its mode,
    // renames it onto the target and syncs the folder. True only when every write and the
    // steps up to the rename succeeded (the folder's sync comes after, with
    // the file in place either way); otherwise the temporary file goes and
    // the target is untouched.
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
    // Gives the unnamed file a temporary name in the folder; false when the
    // system refuses.
    bool nameUnnamed();
    void closeFolder();
    // Closes the hold on the file the last commit replaced.
    void letGoReplaced();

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
    bool held_ = false;  // the file is locked against the other instances' cleaning
    int dir_ = -1;       // the target's folder
    int replaced_ = -1;  // the file the last commit replaced, held (O_PATH)
    std::string temp_;   // the temporary file's name there; empty while it has none
    std::filesystem::path target_;
};

// A new file that takes its name only once it is whole, and only where no
// entry has that name: made as an output's temporary file is, in the folder
// of its name, so a creation stopped part way (a failure, a kill) leaves no
// file of that name. Its mode is 0600, as a created archive's.
class NewFile {
public:
    NewFile() = default;
    ~NewFile();  // without a publish the file goes
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // Starts the file for the native path `native`, whose folder must
    // exist, where no entry has that name; its descriptor, open for reading
    // and writing until `publish`, or -1 with the errno value in `error`
    // (EEXIST for a name a regular file has, kNotAFile for one that
    // anything else has, as openRegularFile tells them).
    int create(const std::filesystem::path& native, int& error);
    // Gives the file its name and closes it; false with errno (EEXIST where
    // an entry has the name), and then the file is gone.
    bool publish();
    void discard();

private:
    int fd_ = -1;
    int dir_ = -1;
    std::string temp_;  // its temporary name, where it has one
    std::string name_;
};

// Tests: outputs made as on a file system without unnamed files.
void refuseUnnamedOutputs(bool refuse);
// Tests: the folder of the process's descriptor links ("/proc/self/fd"), by
// which an unnamed output is named where its descriptor alone cannot name
// it; one that is not there, or whose links do not name, makes outputs as
// without /proc. An empty text puts the system's back.
void setDescriptorLinks(std::string folder);
// Tests: naming an unnamed file refused with the error given for each way,
// by its descriptor alone and by its link (0: not refused): ENOENT by its
// descriptor as an older kernel refuses a user without privileges, ENOSPC
// both ways as a folder without room for a name. A refusal has the way
// found again, on the next output; its end leaves what was found.
void refuseNaming(int byDescriptor, int byLink = 0);
// Tests: called with the descriptor before each sync of a commit (the file's,
// then its folder's); false makes that sync fail. An empty hook: none.
void setSyncHook(std::function<bool(int)> hook);
// Tests: called where a temporary file has its name, before the name goes:
// as the naming probe has named its scratch file, and as a commit is about
// to rename its output. An empty hook: none.
void setNamedHook(std::function<void()> hook);

}  // namespace platform
