#include "platform/replacingfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/winpath.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// How many bytes of an output may wait in memory before their writing to
// the disk is started.
constexpr size_t kWriteBackEvery = size_t{8} << 20;

// Starts writing the file's dirty pages without waiting for them; the sync
// of the commit still waits for all of them and tells any failure.
void startWriteBack(int fd) {
#ifdef __linux__
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
    (void)fd;
#endif
}

}  // namespace

ReplacingFile::~ReplacingFile() { discard(); }

bool ReplacingFile::open(std::string_view winPath) {
    discard();
    auto native = resolve(winPath);
    if (!native) return false;
    // A unique file beside the target, so the rename stays on one file
    // system; its name is short of its own, so a target whose name is near
    // the system's limit can still be written.
    std::string temp = (native->parent_path() / ".tresko-XXXXXX").string();
    const int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    // The output takes the mode of the file it replaces, or that of a file
    // created plainly (mkstemp's is the owner's only).
    struct stat st {};
    mode_t mode = 0;
    if (::stat(native->c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0) {
        close(fd);
        std::error_code ec;
        fs::remove(temp, ec);
        return false;
    }
    std::FILE* out = fdopen(fd, "wb");
    if (!out) {
        close(fd);
        std::error_code ec;
        fs::remove(temp, ec);
        return false;
    }
    constexpr size_t kBuffer = 1 << 20;
    buffer_ = std::make_unique<char[]>(kBuffer);
    std::setvbuf(out, buffer_.get(), _IOFBF, kBuffer);
    out_ = out;
    fd_ = fd;
    failed_ = false;
    unsynced_ = 0;
    temp_ = temp;
    target_ = *native;
    return true;
}

bool ReplacingFile::write(std::string_view bytes) {
    if (!out_) return false;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), out_) != bytes.size()) failed_ = true;
    // A large output starts going to the disk while it is being written, so
    // that the sync of the commit waits only for its last part.
    unsynced_ += bytes.size();
    if (unsynced_ >= kWriteBackEvery && !failed_) {
        unsynced_ = 0;
        if (std::fflush(out_) != 0)
            failed_ = true;
        else
            startWriteBack(fd_);
    }
    return !failed_;
}

bool ReplacingFile::rewrite(std::uint64_t offset, std::string_view bytes) {
    if (!out_ || failed_) return false;
    if (std::fflush(out_) != 0 ||
        pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset)) != static_cast<ssize_t>(bytes.size()))
        failed_ = true;
    return !failed_;
}

bool ReplacingFile::commit() {
    if (!out_) return false;
    // stdio may swallow a failed write into its error flag: ask it.
    bool ok = !failed_ && std::fflush(out_) == 0 && !std::ferror(out_) && fsync(fd_) == 0;
    ok = std::fclose(out_) == 0 && ok;
    out_ = nullptr;
    fd_ = -1;
    buffer_.reset();
    std::error_code ec;
    if (ok) {
        fs::rename(temp_, target_, ec);
        ok = !ec;
    }
    if (!ok) fs::remove(temp_, ec);
    temp_.clear();
    return ok;
}

void ReplacingFile::discard() {
    if (!out_) return;
    std::fclose(out_);
    out_ = nullptr;
    fd_ = -1;
    buffer_.reset();
    std::error_code ec;
    fs::remove(temp_, ec);
    temp_.clear();
}

}  // namespace platform
