#include "store/recordstore.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>

#include "platform/messages.h"
#include "platform/winpath.h"
#include "store/channels.h"
#include "store/state.h"
#include "store/text.h"

namespace store {
namespace {

struct Channel {
    int fd = -1;
    bool readOnly = false;
    // The scan channel reads its file ahead: a block of records in one read,
    // the records then taken from it. Any write of the program drops it.
    std::string ahead;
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

int errorOf(int e) {
    switch (e) {
        case ENOENT: case ENOTDIR: return kPathNotFound;
        case EACCES: case EPERM: case EROFS: return kPermissionDenied;
        case ENOSPC: case EDQUOT: return kDiskFull;
        case EISDIR: return kAccess;
        default: return kDeviceIo;
    }
}

void closeFd(int c) {
    if (!validChannel(c)) return;
    Channel& ch = channels()[static_cast<size_t>(c)];
    if (ch.fd >= 0) ::close(ch.fd);
    ch = Channel{};
}

void dropReadAhead() {
    for (Channel& ch : channels()) ch.ahead.clear();
}

// Record bytes [at, at + len) of a read-only scan channel into `buf`
// (already blanks), from the block read ahead, reading the next block when
// the record is not in it. False when the file could not be read: the
// caller reads the record itself and says why.
bool readAhead(Channel& ch, off_t at, std::string& buf) {
    const size_t len = buf.size();
    const off_t end = ch.aheadAt + static_cast<off_t>(ch.ahead.size());
    // A record the block holds only in part (the end of the file, which may
    // have grown since) is read again from its start.
    if (ch.ahead.empty() || at < ch.aheadAt || at + static_cast<off_t>(len) > end) {
        ch.ahead.resize(std::max(kReadAhead, len));
        size_t got = 0;
        while (got < ch.ahead.size()) {
            ssize_t n = ::pread(ch.fd, ch.ahead.data() + got, ch.ahead.size() - got, at + static_cast<off_t>(got));
            if (n < 0) {
                if (errno == EINTR) continue;
                ch.ahead.clear();
                return false;
            }
            if (n == 0) break;  // the end of the file
            got += static_cast<size_t>(n);
        }
        ch.ahead.resize(got);
        ch.aheadAt = at;
    }
    const size_t from = static_cast<size_t>(at - ch.aheadAt);
    if (from < ch.ahead.size()) buf.replace(0, std::min(len, ch.ahead.size() - from), ch.ahead, from, len);
    return true;
}

std::string pathOf(int c) { return validChannel(c) ? shared().pathTable[static_cast<size_t>(c)] : std::string(); }

void openFailed(int code, int c) {
    failedFlag() = true;
    platform::notice("Errore tipo " + str(code) + " nell'apertura del  file binario" + pathOf(c));
}

void rwFailed(int code, int c) {
    failedFlag() = true;
    platform::notice("Errore di lettura tipo " + str(code) + " nel file binario " + pathOf(c) + " al record " +
                     str(shared().recordNumber));
}

// Opens a regular file (or a link to one) for `access`, creating it when
// asked and no entry of any kind has the name. Gives the descriptor, or -1
// with the error number to show. The open never waits: a pipe or a device in
// place of a file is refused like a folder, before anything reads it.
int openRegular(const std::filesystem::path& native, int access, bool create, int& code) {
    const int flags = access | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    int fd = ::open(native.c_str(), flags);
    if (fd < 0 && errno == ENOENT) {
        struct stat st {};
        // A dangling link is a name that exists but no file: its target is
        // never created.
        if (::lstat(native.c_str(), &st) == 0) {
            code = kAccess;
            return -1;
        }
        if (create) {
            fd = ::open(native.c_str(), flags | O_CREAT | O_EXCL, 0600);
            if (fd < 0 && errno == EEXIST) fd = ::open(native.c_str(), flags);
        }
    }
    if (fd < 0) {
        // ENXIO: a pipe that nobody reads, opened for writing.
        code = errno == ENXIO ? kAccess : errorOf(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        code = kAccess;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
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
    const int fd = openRegular(*native, readOnly ? O_RDONLY : O_RDWR, !readOnly, code);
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

void createEmptyFile() {
    const int c = shared().currentChannel;
    failedFlag() = false;
    auto fail = [&](int code) {
        failedFlag() = true;
        platform::notice("Errore tipo " + str(code) + " nella creazione del file ");
    };
    if (c < 0 || c >= kLengthSlots) return fail(kSubscript);
    closeFd(c);
    auto native = platform::resolve(shared().pathTable[static_cast<size_t>(c)]);
    if (!native) return fail(kPathNotFound);
    int code = 0;
    const int fd = openRegular(*native, O_WRONLY, true, code);
    if (fd < 0) return fail(code);
    dropReadAhead();
    const bool emptied = ::ftruncate(fd, 0) == 0;
    if (!emptied) code = errorOf(errno);
    ::close(fd);
    if (!emptied) fail(code);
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

void writeRecord() {
    SharedState& s = shared();
    const int c = s.currentChannel;
    failedFlag() = false;
    if (!validChannel(c) || c >= kLengthSlots) return rwFailed(kSubscript, c);
    const int len = lengthOf(c);
    if (len < 1) return rwFailed(kBadRecordLength, c);
    const Channel& ch = channels()[static_cast<size_t>(c)];
    if (ch.fd < 0) return rwFailed(kBadFileNumber, c);
    if (ch.readOnly) return rwFailed(kPermissionDenied, c);
    if (s.recordNumber < 1) return rwFailed(kBadRecordNumber, c);
    dropReadAhead();
    const std::string& text = s.writeBuffer[static_cast<size_t>(c)];
    const size_t count = std::min(text.size(), static_cast<size_t>(len));
    const off_t at = static_cast<off_t>(s.recordNumber - 1) * len;
    size_t put = 0;
    while (put < count) {
        ssize_t n = ::pwrite(ch.fd, text.data() + put, count - put, at + static_cast<off_t>(put));
        if (n < 0) {
            if (errno == EINTR) continue;
            return rwFailed(errorOf(errno), c);
        }
        put += static_cast<size_t>(n);
    }
}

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
