#include "store/recordstore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <memory>
#include <new>
#include <optional>

#include "platform/filelock.h"
#include "platform/messages.h"
#include "platform/regularfile.h"
#include "platform/replacingfile.h"
#include "platform/sizelimit.h"
#include "platform/winpath.h"
#include "store/channels.h"
#include "store/state.h"
#include "store/text.h"

namespace store {
namespace {

// The file system's page, to which the blocks read ahead are aligned.
constexpr size_t kPage = 4096;

// A block of a file read ahead: it begins at a page of the file and in
// memory at a page of its own, so that the system copies page onto page,
// which it does fastest (some processors copy several times slower when the
// two stand a few bytes apart).
class AheadBlock {
public:
    std::string_view bytes() const { return {data_.get(), size_}; }
    bool empty() const { return size_ == 0; }
    size_t size() const { return size_; }
    void clear() { size_ = 0; }
    // Room for `n` bytes, which the caller fills and then gives `setSize`.
    char* room(size_t n) {
        if (n > capacity_) {
            capacity_ = (n + kPage - 1) / kPage * kPage;
            data_.reset(static_cast<char*>(::operator new (capacity_, std::align_val_t{kPage})));
        }
        return data_.get();
    }
    void setSize(size_t n) { size_ = n; }

private:
    struct Free {
        void operator()(char* p) const { ::operator delete (p, std::align_val_t{kPage}); }
    };
    std::unique_ptr<char, Free> data_;
    size_t capacity_ = 0;
    size_t size_ = 0;
};

struct Channel {
    int fd = -1;
    bool readOnly = false;
    // The scan channel reads its file ahead: a block of records in one read,
    // the records then taken from it. Any write of the program drops it.
    AheadBlock ahead;
    off_t aheadAt = 0;
};

// How much the scan channel reads at once.
constexpr size_t kReadAhead = 1 << 20;

std::array<Channel, kChannels>& channels() {
    static std::array<Channel, kChannels> c;
    return c;
}

bool& failedFlag() {
    static bool f = false;
    return f;
}

bool validChannel(int c) { return c >= 0 && c < kChannels; }

// The record range a save holds against other processes, at most one at a
// time.
struct HeldLock {
    int fd = -1;
    off_t at = 0;
    off_t length = 0;
};

HeldLock& heldLock() {
    static HeldLock h;
    return h;
}

int errorOf(int e) {
    switch (e) {
        case ENOENT:
        case ENOTDIR: return kPathNotFound;
        case EACCES:
        case EPERM:
        case EROFS: return kPermissionDenied;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return kDiskFull;
        case EISDIR: return kAccess;
        default: return kDeviceIo;
    }
}

void releaseLock();

void closeFd(int c) {
    if (!validChannel(c)) return;
    Channel& ch = channels()[static_cast<size_t>(c)];
    if (ch.fd >= 0 && heldLock().fd == ch.fd) releaseLock();
    if (ch.fd >= 0) ::close(ch.fd);
    ch = Channel{};
}

void dropReadAhead() {
    for (Channel& ch : channels()) ch.ahead.clear();
}

// Makes the block read ahead of a read-only scan channel hold record bytes
// [at, at + len) as far as the file has them, reading the next block when
// the record is not in it. False when the file could not be read.
bool loadAhead(Channel& ch, off_t at, size_t len) {
    const off_t end = ch.aheadAt + static_cast<off_t>(ch.ahead.size());
    // A record the block holds only in part (the end of the file, which may
    // have grown since) is read again from its start.
    if (ch.ahead.empty() || at < ch.aheadAt || at + static_cast<off_t>(len) > end) {
        // From the start of the page the record begins in.
        const off_t from = at - at % static_cast<off_t>(kPage);
        const size_t want = std::max(kReadAhead, len + static_cast<size_t>(at - from));
        char* block = ch.ahead.room(want);
        size_t got = 0;
        while (got < want) {
            ssize_t n = ::pread(ch.fd, block + got, want - got, from + static_cast<off_t>(got));
            if (n < 0) {
                if (errno == EINTR) continue;
                ch.ahead.clear();
                return false;
            }
            if (n == 0) break;  // the end of the file
            got += static_cast<size_t>(n);
        }
        ch.ahead.setSize(got);
        ch.aheadAt = from;
    }
    return true;
}

// Record bytes [at, at + len) of a read-only scan channel into `buf`
// (already blanks), from the block read ahead. False when the file could not
// be read: the caller reads the record itself and says why.
bool readAhead(Channel& ch, off_t at, std::string& buf) {
    const size_t len = buf.size();
    if (!loadAhead(ch, at, len)) return false;
    const size_t from = static_cast<size_t>(at - ch.aheadAt);
    if (from < ch.ahead.size())
        buf.replace(0, std::min(len, ch.ahead.size() - from), ch.ahead.bytes().substr(from, len));
    return true;
}

std::string pathOf(int c) { return validChannel(c) ? shared().pathTable[static_cast<size_t>(c)] : std::string(); }

void openFailed(int code, int c) {
    failedFlag() = true;
    platform::notice("Errore tipo " + str(code) + " nell'apertura del  file binario" + pathOf(c) +
                     platform::onDisk(pathOf(c)));
}

void releaseLock() {
    HeldLock& h = heldLock();
    if (h.fd < 0) return;
    platform::unlockBytes(h.fd, h.at, h.length);
    h = HeldLock{};
}

void rwFailed(int code, int c) {
    failedFlag() = true;
    // A message waits for the user: no other process waits for it as well.
    releaseLock();
    platform::notice("Errore di lettura tipo " + str(code) + " nel file binario " + pathOf(c) + " al record " +
                     str(shared().recordNumber) + platform::onDisk(pathOf(c)));
}

void busyFailed() {
    failedFlag() = true;
    releaseLock();
    platform::notice(kRecordBusy);
}

using platform::Create;

// A failure to open or create a regular file as the number to show.
int openFailureCode(int error) {
    return error == platform::kNotAFile ? kAccess : error == EEXIST ? kAlreadyExists : errorOf(error);
}

// The platform's regular-file open, its failure as the number to show.
int openRegular(const std::filesystem::path& native, int access, Create create, int& code) {
    int error = 0;
    const int fd = platform::openRegularFile(native, access, create, error);
    if (fd < 0) code = openFailureCode(error);
    return fd;
}

void open(bool readOnly) {
    const int c = shared().currentChannel;
    failedFlag() = false;
    if (!validChannel(c)) return openFailed(kSubscript, c);
    closeFd(c);
    auto native = platform::resolve(shared().pathTable[static_cast<size_t>(c)]);
    if (!native) return openFailed(kPathNotFound, c);
    int code = 0;
    const int fd = openRegular(*native, readOnly ? O_RDONLY : O_RDWR, readOnly ? Create::No : Create::IfMissing, code);
    if (fd < 0) {
        std::error_code ec;
        // A missing table is a missing file, not a missing folder.
        if (readOnly && code == kPathNotFound && std::filesystem::is_directory(native->parent_path(), ec))
            code = kFileNotFound;
        return openFailed(code, c);
    }
    channels()[static_cast<size_t>(c)] = Channel{fd, readOnly, {}, 0};
}

// Record length of channel c, or 0 when the channel has none.
int lengthOf(int c) {
    if (c < 0 || c >= kLengthSlots) return 0;
    return shared().recordLength[static_cast<size_t>(c)];
}

}  // namespace

void openBinary() { open(false); }
void openBinaryReadOnly() { open(true); }

namespace {

// The native path of the file to create at path table[c], the channel
// closed first; nothing, with the error number in `code`, when there is none.
std::optional<std::filesystem::path> creationTarget(int& code) {
    const int c = shared().currentChannel;
    code = 0;
    if (c < 0 || c >= kLengthSlots) {
        code = kSubscript;
        return std::nullopt;
    }
    closeFd(c);
    auto native = platform::resolve(shared().pathTable[static_cast<size_t>(c)]);
    if (!native) code = kPathNotFound;
    return native;
}

// The file at path table[c] made as `how` asks, the channel closed first;
// its descriptor, or -1 with the error number in `code` (0 when the store
// has nothing to say).
int createOnChannel(Create how, int& code) {
    const auto native = creationTarget(code);
    return native ? openRegular(*native, O_WRONLY, how, code) : -1;
}

void creationFailed(int code) {
    failedFlag() = true;
    platform::notice("Errore tipo " + str(code) + " nella creazione del file " +
                     platform::onDisk(pathOf(shared().currentChannel)));
}

}  // namespace

void createEmptyFile() {
    failedFlag() = false;
    int code = 0;
    const int fd = createOnChannel(Create::IfMissing, code);
    if (fd < 0) return creationFailed(code);
    dropReadAhead();
    const bool emptied = ::ftruncate(fd, 0) == 0;
    if (!emptied) code = errorOf(errno);
    ::close(fd);
    if (!emptied) creationFailed(code);
}

bool createNewFile() {
    failedFlag() = false;
    int code = 0;
    const int fd = createOnChannel(Create::Only, code);
    if (fd < 0) {
        // A name that is taken is the caller's to tell.
        if (code != kAlreadyExists) creationFailed(code);
        return false;
    }
    ::close(fd);
    return true;
}

void readRecord() {
    SharedState& s = shared();
    const int c = s.currentChannel;
    failedFlag() = false;
    if (!validChannel(c)) return rwFailed(kSubscript, c);
    const int len = lengthOf(c);
    std::string& buf = s.readBuffer[static_cast<size_t>(c)];
    if (c >= kLengthSlots) {
        buf.clear();
        return rwFailed(kSubscript, c);
    }
    if (len < 1) {
        buf.clear();
        return rwFailed(kBadRecordLength, c);
    }
    buf.assign(static_cast<size_t>(len), ' ');
    Channel& ch = channels()[static_cast<size_t>(c)];
    if (ch.fd < 0) return rwFailed(kBadFileNumber, c);
    if (s.recordNumber < 1) return rwFailed(kBadRecordNumber, c);
    const off_t at = static_cast<off_t>(s.recordNumber - 1) * len;
    if (c == channel::kScan && ch.readOnly && readAhead(ch, at, buf)) return;
    size_t got = 0;
    while (got < static_cast<size_t>(len)) {
        ssize_t n = ::pread(ch.fd, buf.data() + got, static_cast<size_t>(len) - got, at + static_cast<off_t>(got));
        if (n < 0) {
            if (errno == EINTR) continue;
            buf.assign(static_cast<size_t>(len), ' ');
            return rwFailed(errorOf(errno), c);
        }
        if (n == 0) break;  // the file ends inside the record: blanks follow
        got += static_cast<size_t>(n);
    }
}

namespace {

// Checks the current channel for a write of whole records from `first` on;
// the channel, or null when the write cannot be made (the failure said).
const Channel* writableChannel(int first) {
    const int c = shared().currentChannel;
    failedFlag() = false;
    if (!validChannel(c) || c >= kLengthSlots) return rwFailed(kSubscript, c), nullptr;
    if (lengthOf(c) < 1) return rwFailed(kBadRecordLength, c), nullptr;
    const Channel& ch = channels()[static_cast<size_t>(c)];
    if (ch.fd < 0) return rwFailed(kBadFileNumber, c), nullptr;
    if (ch.readOnly) return rwFailed(kPermissionDenied, c), nullptr;
    if (first < 1) return rwFailed(kBadRecordNumber, c), nullptr;
    return &ch;
}

// The byte that stands for a file's end in the lock a write holds while it
// may change the file's length: the last one a file can have, where no
// record lies, so the lock never meets a record's.
constexpr off_t kEndOfFile = std::numeric_limits<off_t>::max();

// Holds the end of a file for a scope.
class EndOfFileLock {
public:
    explicit EndOfFileLock(int fd) : fd_(fd), lock_(platform::lockBytes(fd, kEndOfFile, 1)) {}
    ~EndOfFileLock() {
        if (lock_ == platform::Lock::Held) platform::unlockBytes(fd_, kEndOfFile, 1);
    }
    EndOfFileLock(const EndOfFileLock&) = delete;
    EndOfFileLock& operator=(const EndOfFileLock&) = delete;
    bool busy() const { return lock_ == platform::Lock::Busy; }

private:
    int fd_;
    platform::Lock lock_;
};

int systemReservation(int fd, int mode, off_t offset, off_t length) {
    // A reservation that keeps the file's size is not held to the file-size
    // limit, so the write after it would stop part way: a record that
    // cannot be finished is not begun.
    if ((mode & FALLOC_FL_KEEP_SIZE) && !platform::fitsSizeLimit(offset + length)) return EFBIG;
    while (::fallocate(fd, mode, offset, length) != 0)
        if (errno != EINTR) return errno;
    return 0;
}

Reservation& reservation() {
    static Reservation r = systemReservation;
    return r;
}

// Writes `data` at `at` in the channel's file. A torn record must never
// stand: the bytes a write adds are reserved before any is written, and the
// bytes it overwrites are kept to put back. The file's end is held from
// reading its length to the last step that may change it, so that a shrink
// after a failure never cuts what another instance's write added. Called
// with the end held; 0, or the code of the failure.
int putBytesHoldingEnd(const Channel& ch, off_t at, std::string_view data) {
    const size_t count = data.size();
    const off_t end = at + static_cast<off_t>(count);
    struct stat st {};
    if (::fstat(ch.fd, &st) != 0) return errorOf(errno);
    const off_t oldLength = st.st_size;
    // The greatest length this write may have given the file so far.
    off_t grown = oldLength;
    // After a failure the file goes back to its length, but only while its
    // length is one this write made: a sibling program that holds no lock
    // may have written since.
    auto shrinkBack = [&] {
        struct stat now {};
        if (grown > oldLength && ::fstat(ch.fd, &now) == 0 && now.st_size > oldLength && now.st_size <= grown &&
            ::ftruncate(ch.fd, oldLength) != 0) {
        }
    };
    if (end > oldLength) {
        // The room of the bytes past the end, without changing the length;
        // a file system that cannot reserve so grows the file to reserve it.
        const off_t from = std::max(at, oldLength);
        int e = reservation()(ch.fd, FALLOC_FL_KEEP_SIZE, from, end - from);
        if (e == EOPNOTSUPP || e == ENOSYS) {
            grown = end;
            e = ::posix_fallocate(ch.fd, oldLength, end - oldLength);
        }
        if (e != 0) {
            shrinkBack();
            return errorOf(e);
        }
    }
    std::string before;
    if (at < oldLength) {
        before.resize(static_cast<size_t>(std::min(end, oldLength) - at));
        size_t got = 0;
        while (got < before.size()) {
            const ssize_t n = ::pread(ch.fd, before.data() + got, before.size() - got, at + static_cast<off_t>(got));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                const int code = n < 0 ? errorOf(errno) : kDeviceIo;
                shrinkBack();
                return code;
            }
            got += static_cast<size_t>(n);
        }
    }
    size_t put = 0;
    while (put < count) {
        const ssize_t n = ::pwrite(ch.fd, data.data() + put, count - put, at + static_cast<off_t>(put));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int code = n < 0 ? errorOf(errno) : kDiskFull;
            // Put the bytes back as they were: their old bytes, the old length.
            for (size_t back = 0; back < before.size();) {
                const ssize_t m =
                    ::pwrite(ch.fd, before.data() + back, before.size() - back, at + static_cast<off_t>(back));
                if (m < 0 && errno == EINTR) continue;
                if (m <= 0) break;
                back += static_cast<size_t>(m);
            }
            if (put > 0) grown = std::max(grown, at + static_cast<off_t>(put));
            shrinkBack();
            return code;
        }
        put += static_cast<size_t>(n);
    }
    return 0;
}

void putBytes(const Channel& ch, int c, off_t at, std::string_view data) {
    dropReadAhead();
    int code = 0;
    {
        const EndOfFileLock endHeld(ch.fd);
        if (endHeld.busy()) return busyFailed();
        code = putBytesHoldingEnd(ch, at, data);
    }
    // Said once the end is let go: the message waits for the user, and no
    // other instance's write waits for it as well.
    if (code != 0) rwFailed(code, c);
}

}  // namespace

void writeRecord() {
    SharedState& s = shared();
    const Channel* ch = writableChannel(s.recordNumber);
    if (!ch) return;
    const int c = s.currentChannel;
    const int len = lengthOf(c);
    const std::string& text = s.writeBuffer[static_cast<size_t>(c)];
    const size_t count = std::min(text.size(), static_cast<size_t>(len));
    putBytes(*ch, c, static_cast<off_t>(s.recordNumber - 1) * len, std::string_view(text).substr(0, count));
}

bool writeRecordsAt(int first, std::string_view bytes) {
    SharedState& s = shared();
    s.recordNumber = first;
    const Channel* ch = writableChannel(first);
    if (!ch) return false;
    const int c = s.currentChannel;
    putBytes(*ch, c, static_cast<off_t>(first - 1) * lengthOf(c), bytes);
    return !lastFailed();
}

bool createNewFileHolding(std::span<const std::string> records) {
    failedFlag() = false;
    SharedState& s = shared();
    int code = 0;
    const auto native = creationTarget(code);
    if (!native) return creationFailed(code), false;
    const int c = s.currentChannel;
    const int len = lengthOf(c);
    if (len < 1) return rwFailed(kBadRecordLength, c), false;
    platform::NewFile file;
    int error = 0;
    const int fd = file.create(*native, error);
    if (fd < 0) {
        // A name that is taken is the caller's to tell, as for createNewFile.
        code = openFailureCode(error);
        if (code != kAlreadyExists) creationFailed(code);
        return false;
    }
    // Each record as a write of it tells its failure; the file has no name
    // yet, so nothing of it stays.
    const Channel unnamed{fd, false, {}, 0};
    for (size_t i = 0; i < records.size(); ++i) {
        s.recordNumber = static_cast<int>(i) + 1;
        putBytes(unnamed, c, static_cast<off_t>(i) * len,
                 std::string_view(records[i]).substr(0, static_cast<size_t>(len)));
        if (failedFlag()) return false;
    }
    if (file.publish()) return true;
    // Taken meanwhile: another instance made that file, which is its own.
    if (errno != EEXIST) creationFailed(errorOf(errno));
    return false;
}

Hold lockRecord(int records) {
    releaseLock();
    const SharedState& s = shared();
    const int c = s.currentChannel;
    const int len = lengthOf(c);
    if (!validChannel(c) || len < 1 || s.recordNumber < 1 || records < 1) return Hold::NotHeld;
    const Channel& ch = channels()[static_cast<size_t>(c)];
    if (ch.fd < 0 || ch.readOnly) return Hold::NotHeld;
    const off_t at = static_cast<off_t>(s.recordNumber - 1) * len;
    const off_t length = static_cast<off_t>(len) * records;
    // Another holder keeps it only for one record's read and write.
    switch (platform::lockBytes(ch.fd, at, length)) {
        case platform::Lock::Held: heldLock() = HeldLock{ch.fd, at, length}; return Hold::Held;
        case platform::Lock::Busy: busyFailed(); return Hold::Busy;
        case platform::Lock::Unsupported: break;
    }
    return Hold::NotHeld;  // no locks on this file system: the save goes on
}

void setReservation(Reservation reserve) { reservation() = reserve ? std::move(reserve) : systemReservation; }

void unlockRecord() { releaseLock(); }

void closeChannel(int channel) { closeFd(channel); }

void closeAllChannels() {
    for (int c = 0; c < kChannels; ++c) closeFd(c);
}

bool isOpen(int channel) { return validChannel(channel) && channels()[static_cast<size_t>(channel)].fd >= 0; }

long long channelLength(int channel) {
    if (!isOpen(channel)) return -1;
    struct stat st {};
    if (::fstat(channels()[static_cast<size_t>(channel)].fd, &st) != 0) return -1;
    return static_cast<long long>(st.st_size);
}

int recordsHeld(int channel) {
    const long long length = channelLength(channel);
    if (length <= 0 || channel < 0 || channel >= kLengthSlots) return 0;
    const long long l = shared().recordLength[static_cast<size_t>(channel)];
    if (l <= 0) return 0;
    return static_cast<int>(std::min<long long>((length + l - 1) / l, 1LL << 30));
}

bool lastFailed() { return failedFlag(); }

void setChannel(int channel, const std::string& path, int recordLength) {
    SharedState& s = shared();
    s.currentChannel = channel;
    if (validChannel(channel)) s.pathTable[static_cast<size_t>(channel)] = path;
    if (channel >= 0 && channel < kLengthSlots)
        s.recordLength[static_cast<size_t>(channel)] = static_cast<std::int16_t>(recordLength);
}

bool openChannel(int channel, const std::string& path, int recordLength, bool readOnly) {
    setChannel(channel, path, recordLength);
    readOnly ? openBinaryReadOnly() : openBinary();
    return !lastFailed();
}

std::string_view scanAt(int n) {
    SharedState& s = shared();
    constexpr int c = channel::kScan;
    Channel& ch = channels()[static_cast<size_t>(c)];
    const int len = lengthOf(c);
    if (s.currentChannel == c && ch.fd >= 0 && ch.readOnly && len >= 1 && n >= 1) {
        const off_t at = static_cast<off_t>(n - 1) * len;
        // In place when the block holds the whole record; a record the file
        // ends inside is read into the buffer, padded with blanks.
        if (loadAhead(ch, at, static_cast<size_t>(len)) &&
            static_cast<size_t>(at - ch.aheadAt) + static_cast<size_t>(len) <= ch.ahead.size()) {
            s.recordNumber = n;
            failedFlag() = false;
            return ch.ahead.bytes().substr(static_cast<size_t>(at - ch.aheadAt), static_cast<size_t>(len));
        }
    }
    return readAt(n);
}

const std::string& readAt(int n) {
    SharedState& s = shared();
    s.recordNumber = n;
    readRecord();
    static const std::string none;
    const int c = s.currentChannel;
    return validChannel(c) ? s.readBuffer[static_cast<size_t>(c)] : none;
}

bool writeAt(int n, const std::string& text) {
    SharedState& s = shared();
    s.recordNumber = n;
    if (validChannel(s.currentChannel)) s.writeBuffer[static_cast<size_t>(s.currentChannel)] = text;
    writeRecord();
    return !lastFailed();
}

}  // namespace store
