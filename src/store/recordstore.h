#pragma once
// Fixed-length record files on numbered channels. The caller sets the current
// channel, the channel's path and record length and the record number in the
// shared state, then calls an operation; a read record lands in the channel's
// read buffer. Failures are told in a message box and the caller goes on.
#include <sys/types.h>

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace store {

// Error numbers shown in the messages.
enum ErrorCode : int {
    kSubscript = 9,       // channel without slot or record length
    kBadFileNumber = 52,  // channel not open
    kFileNotFound = 53,
    kDeviceIo = 57,
    kBadRecordLength = 59,
    kDiskFull = 61,
    kBadRecordNumber = 63,
    kPermissionDenied = 70,
    kAccess = 75,
    kPathNotFound = 76,
    kAlreadyExists = 58,
};

// Opens path table[c] for reading and writing, creating an empty file when
// there is none (its folder must exist).
void openBinary();
// Opens path table[c] for reading only and never creates it: the common
// tables, the drive file, import sources.
void openBinaryReadOnly();
// Creates (or empties) the file at path table[c] and leaves the channel closed.
void createEmptyFile();
// Creates the file at path table[c] only when no entry has its name, and
// leaves the channel closed. False when it was not created: for a name that
// is taken nothing is said (the caller tells it); any other failure is told
// by the store.
bool createNewFile();
// Creates the file at path table[c] holding `records`, one a record in
// turn, only when no entry has its name, and leaves the channel closed. The
// file takes its name only once every record is written, so a creation that
// fails or is stopped part way (a kill) leaves none. False when it was not
// created: for a name that is taken nothing is said, as by createNewFile; a
// record that cannot be written is told as writeRecord tells it.
bool createNewFileHolding(std::span<const std::string> records);
// Record n of the open file into read buffer[c]: always L characters, blanks
// where the file ends. A failed read leaves L blanks.
void readRecord();
// Write buffer[c] at record n; at most L characters, never into the next one.
// All or nothing: a write that fails (a full disk) leaves the file's length
// and bytes as they were, and what other instances wrote meanwhile.
void writeRecord();
// Said when another session holds a record (or the end of its file) for
// longer than a save takes: that session has stopped.
inline constexpr const char* kRecordBusy = "Il record e' in uso da un'altra sessione: i dati non vengono memorizzati";

enum class Hold {
    Held,
    NotHeld,  // a channel open read-only, a file system without locks: the save goes on
    Busy,     // another session kept it for a few seconds: kRecordBusy said, the store's operation failed
};
// Holds record n of the current channel (and the `records` - 1 after it)
// against the saves of other processes (each open file its own holder),
// waiting a few seconds at most while another holds it, until unlockRecord,
// the channel's closing or a failure the store tells. A save holds it from
// its re-read to its write, and saves nothing when it is Busy.
Hold lockRecord(int records = 1);
void unlockRecord();
// Holds the current record (and the `records` - 1 after it) for a scope.
class RecordLock {
public:
    explicit RecordLock(int records = 1) : hold_(lockRecord(records)) {}
    ~RecordLock() { unlockRecord(); }
    RecordLock(const RecordLock&) = delete;
    RecordLock& operator=(const RecordLock&) = delete;
    // Another session holds the record: the caller saves nothing.
    bool busy() const { return hold_ == Hold::Busy; }

private:
    Hold hold_;
};
void closeChannel(int channel);
void closeAllChannels();

bool isOpen(int channel);
// Length of the file open on a channel, -1 when none is open.
long long channelLength(int channel);
// Records a file open on a channel holds (a short last record counts), 0 when
// none is open or its record length is not set: scans stop there.
int recordsHeld(int channel);
// Whether the last operation of the store failed (a page must not save over a
// record it could not read).
bool lastFailed();

// Shorthands for the usual calling order.
void setChannel(int channel, const std::string& path, int recordLength);
// Sets channel, path and length, then opens (read-only when asked).
bool openChannel(int channel, const std::string& path, int recordLength, bool readOnly = false);
// Reads record n of the current channel; the text, or blanks when it failed.
const std::string& readAt(int n);
// Record n of the scan channel, the current one, as readAt gives it; when
// the channel is open read-only, the bytes in place where its file was read
// ahead, valid until the store's next operation (the read buffer is then
// left as it was).
std::string_view scanAt(int n);
// Writes `text` as record n of the current channel; false when it failed.
bool writeAt(int n, const std::string& text);
// Writes `bytes` over the current channel from the start of record `first`
// on, in one write and as safely as writeAt: records first, first + 1, … in
// turn, the last as far as the bytes go. False when it failed, and then the
// file is as it was.
bool writeRecordsAt(int first, std::string_view bytes);

// Tests: the call that reserves a write's room in its file without changing
// the file's length (the system's fallocate with FALLOC_FL_KEEP_SIZE, refused
// with EFBIG past the file-size limit), giving 0 or the error number; so a
// test makes a slow disk, or a file system that cannot reserve so. An empty
// function puts the system's call back.
using Reservation = std::function<int(int fd, int mode, off_t offset, off_t length)>;
void setReservation(Reservation reserve);

}  // namespace store
