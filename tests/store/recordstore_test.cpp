#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <limits>
#include <thread>

#include "platform/winpath.h"
#include "store/channels.h"
#include "store/config.h"
#include "store/recordstore.h"
#include "store/state.h"
#include "store/text.h"
#include "support/fakes.h"
#include "support/processes.h"

using namespace store;
using testing_support::RecordingMessages;
using testing_support::TempRoot;

namespace {

const std::string kFile = "c:\\vonk\\vk770\\2024\\dati\\T1.024";

class RecordStore : public ::testing::Test {
protected:
    TempRoot root;
    RecordingMessages msgs;
};

// The byte that stands for a file's end in the locks of the writes that may
// change its length.
constexpr off_t kEndOfFile = std::numeric_limits<off_t>::max();

// Locks bytes [start, start + length) of the open file `fd` (F_WRLCK), or
// lets them go (F_UNLCK), without waiting; true when done.
bool setLock(int fd, short type, off_t start, off_t length) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = length;
    return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

// Whether the open file `fd` (another instance's, as far as the store's
// locks go) takes those bytes at once, as a save would.
bool takes(int fd, off_t start, off_t length) { return setLock(fd, F_WRLCK, start, length); }

TEST_F(RecordStore, ReadOfEmptyFileGivesBlanksAndCreatesTheFile) {
    ASSERT_TRUE(openChannel(1, kFile, 1200));
    EXPECT_TRUE(root.exists(kFile));
    const std::string rec = readAt(1);
    EXPECT_EQ(rec, std::string(1200, ' '));
    EXPECT_FALSE(lastFailed());
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(RecordStore, ShortRecordReadsWithTrailingBlanks) {
    root.write(kFile, std::string(1200, 'a') + "$350  50  100 ");
    openChannel(1, kFile, 1200);
    EXPECT_EQ(readAt(2), "$350  50  100 " + std::string(1186, ' '));
}

TEST_F(RecordStore, ShortWriteChangesOnlyItsCharacters) {
    root.write(kFile, std::string(2400, 'x'));
    openChannel(1, kFile, 1200);
    ASSERT_TRUE(writeAt(2, "$350  50  100 "));
    const std::string after = root.read(kFile);
    EXPECT_EQ(after, std::string(1200, 'x') + "$350  50  100 " + std::string(1186, 'x'));
}

TEST_F(RecordStore, WriteBeyondTheEndLeavesZeroRecords) {
    root.write(kFile, std::string(10, 'a'));
    openChannel(1, kFile, 10);
    writeAt(5, "$bbbbbbbbb");
    const std::string after = root.read(kFile);
    ASSERT_EQ(after.size(), 50u);
    EXPECT_EQ(after.substr(10, 30), std::string(30, '\0'));
    const std::string rec3 = readAt(3);
    EXPECT_EQ(rec3, std::string(10, '\0'));
    EXPECT_NE(rec3[0], '$');
}

TEST_F(RecordStore, WriteNeverRunsIntoTheNextRecord) {
    root.write(kFile, std::string(20, 'a'));
    openChannel(1, kFile, 10);
    writeAt(1, std::string(15, 'z'));
    EXPECT_EQ(root.read(kFile), std::string(10, 'z') + std::string(10, 'a'));
}

TEST_F(RecordStore, OpenInMissingFolderGivesError76) {
    EXPECT_FALSE(openChannel(1, "c:\\nowhere\\x.dat", 10));
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text,
              "Errore tipo  76 nell'apertura del  file binarioc:\\nowhere\\x.dat" + root.onDisk("c:\\nowhere\\x.dat"));
    EXPECT_EQ(msgs.shown[0].title, "tresko");
    EXPECT_FALSE(isOpen(1));
    msgs.clear();
    readAt(1);
    EXPECT_TRUE(lastFailed());
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "Errore di lettura tipo  52 nel file binario c:\\nowhere\\x.dat al record  1" +
                                      root.onDisk("c:\\nowhere\\x.dat"));
}

// The scan channel reads its file a block at a time; what it gives must be
// what the file holds: records in any order, the short last record with its
// blanks, what another channel wrote meanwhile, what the file gained since.
// Both reads of the scan channel: into the read buffer and in place.
TEST_F(RecordStore, TheScanChannelReadsWhatTheFileHoldsNow) {
    const std::function<std::string(int)> reads[] = {[](int n) { return readAt(n); },
                                                     [](int n) { return std::string(scanAt(n)); }};
    for (const auto& read : reads) {
        constexpr int kLength = 6000;  // the block holds a few hundred records
        const int records = 400;
        std::string file;
        for (int n = 1; n <= records; ++n) file += store::fit("$" + std::to_string(n), kLength);
        file += "$tail";  // a last record cut short
        root.write(kFile, file);
        constexpr int scan = store::channel::kScan;
        ASSERT_TRUE(openChannel(scan, kFile, kLength, true));
        for (int n : {1, 2, 200, 3, 399, 400}) {
            shared().currentChannel = scan;
            EXPECT_EQ(read(n), store::fit("$" + std::to_string(n), kLength)) << n;
        }
        shared().currentChannel = scan;
        EXPECT_EQ(read(records + 1), store::fit("$tail", kLength));
        shared().currentChannel = scan;
        EXPECT_EQ(read(records + 2), std::string(kLength, ' '));

        // Written through channel 1 after the scan read its block.
        shared().currentChannel = scan;
        read(5);
        ASSERT_TRUE(openChannel(1, kFile, kLength));
        ASSERT_TRUE(writeAt(6, "$changed"));
        shared().currentChannel = scan;
        EXPECT_EQ(read(6).substr(0, 8), "$changed");
        // The short record completed, and one more, by another program.
        root.write(kFile, root.read(kFile).substr(0, static_cast<size_t>(records) * kLength) +
                              store::fit("$whole", kLength) + "$next");
        shared().currentChannel = scan;
        EXPECT_EQ(read(records + 1), store::fit("$whole", kLength));
        shared().currentChannel = scan;
        EXPECT_EQ(read(records + 2), store::fit("$next", kLength));
        EXPECT_FALSE(lastFailed());
        closeChannel(1);
        closeChannel(scan);
    }
}

TEST_F(RecordStore, FailedReadLeavesBlanksNotThePreviousRecord) {
    root.write(kFile, "$first    ");
    openChannel(1, kFile, 10);
    EXPECT_EQ(readAt(1), "$first    ");
    closeChannel(1);
    EXPECT_EQ(readAt(1), std::string(10, ' '));
    EXPECT_TRUE(lastFailed());
}

TEST_F(RecordStore, CreateEmptyFileTruncatesAndLeavesChannelClosed) {
    root.write(kFile, "something");
    setChannel(1, kFile, 10);
    openBinary();
    createEmptyFile();
    EXPECT_FALSE(isOpen(1));
    EXPECT_EQ(root.read(kFile), "");
    setChannel(1, "c:\\nowhere\\x.dat", 10);
    createEmptyFile();
    EXPECT_EQ(msgs.texts().back(), "Errore tipo  76 nella creazione del file " + root.onDisk("c:\\nowhere\\x.dat"));
}

TEST_F(RecordStore, OpeningAChannelAgainClosesItsFileFirst) {
    root.write(kFile, "$aaaaaaaaa");
    const std::string other = "c:\\vonk\\vk770\\2024\\dati\\T2.024";
    root.write(other, "$bbbbbbbbb");
    openChannel(1, kFile, 10);
    openChannel(1, other, 10);
    EXPECT_EQ(readAt(1), "$bbbbbbbbb");
}

TEST_F(RecordStore, ReadOnlyTablesAreNeverCreatedNorWritten) {
    const std::string table = "c:\\vonk\\tabcom\\comici.dat";
    EXPECT_FALSE(openChannel(10, table, 164, true));
    EXPECT_FALSE(root.exists(table));
    EXPECT_EQ(msgs.texts().back(), "Errore tipo  53 nell'apertura del  file binario" + table + root.onDisk(table));
    root.write(table, "$H501");
    ASSERT_TRUE(openChannel(10, table, 164, true));
    EXPECT_FALSE(writeAt(1, "x"));
    EXPECT_EQ(root.read(table), "$H501");
}

TEST_F(RecordStore, BadChannelsLengthsAndRecordNumbersFailWithoutCrashing) {
    root.write(kFile, "$aaaaaaaaa");
    struct Case {
        int channel, length, record;
    } cases[] = {{11, 10, 1}, {12, 10, 1}, {-1, 10, 1}, {1, 0, 1}, {1, -5, 1}, {1, 10, 0}, {1, 10, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channel << " " << c.length << " " << c.record);
        msgs.clear();
        setChannel(c.channel, kFile, c.length);
        openBinary();
        readAt(c.record);
        EXPECT_TRUE(lastFailed());
        writeAt(c.record, "$zzzzzzzzz");
        EXPECT_TRUE(lastFailed());
        EXPECT_FALSE(msgs.shown.empty());
    }
    EXPECT_EQ(root.read(kFile), "$aaaaaaaaa");
    closeAllChannels();
}

TEST_F(RecordStore, RecordNumberBelowOneIsToldWithItsNumber) {
    openChannel(1, kFile, 10);
    readAt(0);
    EXPECT_EQ(msgs.texts().back(),
              "Errore di lettura tipo  63 nel file binario " + kFile + " al record  0" + root.onDisk(kFile));
}

TEST_F(RecordStore, OnlyARegularFileIsOpenedOrCreated) {
    namespace fs = std::filesystem;
    const fs::path native = root.native(kFile);
    const fs::path target = root.path() / "target";
    const struct {
        const char* kind;
        std::function<void()> make;
    } kinds[] = {
        {"folder", [&] { fs::create_directory(native); }},
        {"pipe", [&] { ASSERT_EQ(mkfifo(native.c_str(), 0600), 0); }},
        {"device", [&] { fs::create_symlink("/dev/null", native); }},
        {"dangling link", [&] { fs::create_symlink(target, native); }},
    };
    const std::string openText = "Errore tipo  75 nell'apertura del  file binario" + kFile + root.onDisk(kFile);
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        fs::remove(native);
        k.make();
        const auto type = fs::symlink_status(native).type();
        msgs.clear();
        // None of these waits for a writer or a reader, nor creates anything.
        EXPECT_FALSE(openChannel(1, kFile, 10));
        EXPECT_FALSE(isOpen(1));
        EXPECT_FALSE(openChannel(2, kFile, 10, true));
        setChannel(3, kFile, 10);
        createEmptyFile();
        EXPECT_TRUE(lastFailed());
        EXPECT_EQ(msgs.texts(),
                  (std::vector<std::string>{openText, openText,
                                            "Errore tipo  75 nella creazione del file " + root.onDisk(kFile)}));
        EXPECT_EQ(fs::symlink_status(native).type(), type);
        EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
    }
    fs::remove(native);

    // The drive file too: start-up goes on with drive c:.
    const fs::path drive = root.native(kDriveFile);
    fs::remove(drive);
    ASSERT_EQ(mkfifo(drive.c_str(), 0600), 0);
    shared().dataDrive = "D:";
    msgs.clear();
    readDataDrive();
    EXPECT_EQ(shared().dataDrive, "c:");
    EXPECT_EQ(msgs.texts(),
              (std::vector<std::string>{
                  "Errore tipo  75 nell'apertura del  file binarioc:\\disco.ute" + root.onDisk(kDriveFile),
                  "Errore di lettura tipo  52 nel file binario c:\\disco.ute al record  1" + root.onDisk(kDriveFile)}));
}

TEST_F(RecordStore, AFileMadeByTheStoreIsFoundInAnySpellingAtOnce) {
    // The folder's listing is taken first, then the file is made.
    EXPECT_FALSE(platform::fileExists("c:\\vonk\\vk770\\2024\\DATI\\new.024"));
    ASSERT_TRUE(openChannel(1, "c:\\vonk\\vk770\\2024\\DATI\\New.024", 4));
    writeAt(1, "$abc");
    closeChannel(1);
    ASSERT_TRUE(openChannel(1, "C:\\VONK\\VK770\\2024\\dati\\NEW.024", 4));
    EXPECT_EQ(readAt(1), "$abc");
    EXPECT_EQ(channelLength(1), 4);
}

TEST_F(RecordStore, PathsAreFoundWhateverTheirCase) {
    root.write("c:\\vonk\\vk770\\2024\\dati\\FCU12.024", "$abc");
    openChannel(1, "C:\\VONK\\VK770\\2024\\DATI\\fcu12.024", 4);
    EXPECT_EQ(readAt(1), "$abc");
}

// A write that does not fit (a full disk, here a file-size limit) leaves the
// file byte for byte as it was: no torn record marked in use.
TEST_F(RecordStore, AWriteThatDoesNotFitLeavesTheFileAsItWas) {
    const std::string before = std::string(6000, 'a') + "$" + std::string(1999, 'b');
    struct Case {
        const char* name;
        int record;
        rlim_t limit;
    } cases[] = {
        {"a new record past the end", 3, 8000 + 4096},
        {"a record the file holds in part", 2, 8000 + 1000},
        {"a record far past the end", 9, 20000},
    };
    // No record is begun that cannot be finished: the file is not touched,
    // its time and the room it takes on the disk included.
    struct Touched {
        off_t blocks;
        timespec changed;
    };
    auto touched = [&]() {
        struct stat st {};
        EXPECT_EQ(::stat(root.native(kFile).c_str(), &st), 0);
        return Touched{st.st_blocks, st.st_mtim};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root.write(kFile, before);
        const timespec longAgo[2] = {{1000000000, 123}, {1000000000, 123}};
        ASSERT_EQ(::utimensat(AT_FDCWD, root.native(kFile).c_str(), longAgo, 0), 0);
        const Touched was = touched();
        const int result = testing_support::underFileSizeLimit(c.limit, [&] {
            msgs.clear();
            if (!openChannel(1, kFile, 6000)) return 2;
            if (writeAt(c.record, "$" + std::string(5999, 'n'))) return 3;
            if (msgs.texts() !=
                std::vector<std::string>{"Errore di lettura tipo  61 nel file binario " + kFile + " al record  " +
                                         std::to_string(c.record) + root.onDisk(kFile)})
                return 4;
            // The record in use beside it still reads as it was.
            if (readAt(2).substr(0, 2000) != before.substr(6000)) return 5;
            return 0;
        });
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(root.read(kFile) == before) << "the file changed";
        const Touched is = touched();
        EXPECT_EQ(is.blocks, was.blocks);
        EXPECT_EQ(is.changed.tv_sec, was.changed.tv_sec);
        EXPECT_EQ(is.changed.tv_nsec, was.changed.tv_nsec);
    }
    // Within the limit the same write is whole.
    root.write(kFile, before);
    EXPECT_EQ(
        testing_support::underFileSizeLimit(
            12000, [&] { return openChannel(1, kFile, 6000) && writeAt(2, "$" + std::string(5999, 'n')) ? 0 : 1; }),
        0);
    EXPECT_TRUE(root.read(kFile) == std::string(6000, 'a') + "$" + std::string(5999, 'n'));
}

// Two instances adding records at once, one on a full disk (a file-size
// limit of its own) and slow to reserve: the one that fails takes nothing
// of the other's with it, whether the file system reserves without growing
// the file or not, and a file system that cannot reserve so still saves.
TEST_F(RecordStore, AFailedWriteLeavesTheRecordAnotherInstanceAddedMeanwhile) {
    const std::string first = "$" + std::string(99, '1');
    const std::string second = "$" + std::string(99, '2');
    for (const bool keepsSize : {true, false}) {
        SCOPED_TRACE(keepsSize ? "reserving without growing the file" : "a file system that cannot reserve so");
        root.write(kFile, first);
        auto reserve = [keepsSize](std::chrono::milliseconds slow) {
            return [keepsSize, slow](int fd, int mode, off_t at, off_t length) {
                std::this_thread::sleep_for(slow);
                if (!keepsSize && (mode & FALLOC_FL_KEEP_SIZE)) return EOPNOTSUPP;
                return ::fallocate(fd, mode, at, length) == 0 ? 0 : errno;
            };
        };
        auto full = [&]() -> int {
            ::signal(SIGXFSZ, SIG_IGN);
            const struct rlimit limit { 150, 150 };
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 99;
            setReservation(reserve(std::chrono::milliseconds(500)));
            msgs.clear();
            if (!openChannel(1, kFile, 100)) return 2;
            if (writeAt(3, "$" + std::string(99, '3'))) return 3;
            return msgs.texts() == std::vector<std::string>{"Errore di lettura tipo  61 nel file binario " + kFile +
                                                            " al record  3" + root.onDisk(kFile)}
                       ? 0
                       : 4;
        };
        auto other = [&]() -> int {
            setReservation(reserve(std::chrono::milliseconds(0)));
            if (!openChannel(1, kFile, 100)) return 2;
            std::this_thread::sleep_for(std::chrono::milliseconds(150));  // within the other's reservation
            return writeAt(2, second) && msgs.shown.empty() ? 0 : 3;
        };
        EXPECT_EQ(testing_support::runInChildren({full, other}), (std::vector<int>{0, 0}));
        EXPECT_TRUE(root.read(kFile) == first + second) << root.read(kFile).size();
    }
}

// A failed write lets go of the file's end and of its record before it says
// so: while the user reads the message, another open of the file (another
// instance) can hold either at once.
TEST_F(RecordStore, AFailedWriteHoldsNothingWhileItIsTold) {
    root.write(kFile, "$" + std::string(99, '1'));
    ASSERT_TRUE(openChannel(1, kFile, 100));
    setReservation([](int, int, off_t, off_t) { return ENOSPC; });
    struct Free {
        bool end = false, record = false;
    };
    std::vector<Free> whileTold;
    msgs.onShown = [&](const testing_support::Shown&) {
        const int other = ::open(root.native(kFile).c_str(), O_RDWR | O_CLOEXEC);
        whileTold.push_back({takes(other, kEndOfFile, 1), takes(other, 100, 100)});
        ::close(other);
    };
    shared().recordNumber = 2;
    shared().writeBuffer[1] = "$" + std::string(99, '2');
    {
        const RecordLock held;
        writeRecord();
    }
    msgs.onShown = nullptr;
    setReservation({});
    EXPECT_TRUE(lastFailed());
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{"Errore di lettura tipo  61 nel file binario " + kFile +
                                                     " al record  2" + root.onDisk(kFile)});
    ASSERT_EQ(whileTold.size(), 1u);
    EXPECT_TRUE(whileTold[0].end);
    EXPECT_TRUE(whileTold[0].record);
    EXPECT_EQ(root.read(kFile), "$" + std::string(99, '1'));
}

// Two processes saving one record, each between a re-read and a write of its
// own entry, keep both saves when each holds the record meanwhile.
TEST_F(RecordStore, AHeldRecordKeepsTheSavesOfTwoProcesses) {
    root.write(kFile, "$" + std::string(19, '0') + "$" + std::string(19, '0'));
    constexpr int kSaves = 300;
    auto saver = [&](size_t at) {
        return [&, at]() -> int {
            if (!openChannel(1, kFile, 20)) return 2;
            // A second channel on the same file, opened and closed meanwhile,
            // must not end the hold.
            for (int k = 1; k <= kSaves; ++k) {
                shared().currentChannel = 1;
                shared().recordNumber = 2;
                RecordLock held;
                std::string rec = readAt(2);
                openChannel(2, kFile, 20, true);
                closeChannel(2);
                shared().currentChannel = 1;
                const std::string number = std::to_string(k);
                rec.replace(at, 4, std::string(4 - number.size(), '0') + number);
                if (!writeAt(2, rec)) return 3;
            }
            return 0;
        };
    };
    EXPECT_EQ(testing_support::runInChildren({saver(1), saver(10)}), (std::vector<int>{0, 0}));
    EXPECT_EQ(root.read(kFile).substr(20), "$0300" + std::string(5, '0') + "0300" + std::string(6, '0'));
}

// A record hold belongs to the open file that took it, not to the process:
// closing another descriptor of the same file (another channel on it) leaves
// the record held against every other open of the file.
TEST_F(RecordStore, AHoldOutlivesTheClosingOfAnotherDescriptorOfItsFile) {
    root.write(kFile, "$" + std::string(19, '1') + "$" + std::string(19, '2'));
    ASSERT_TRUE(openChannel(1, kFile, 20));
    shared().recordNumber = 2;
    const RecordLock held;
    ASSERT_FALSE(held.busy());
    ASSERT_TRUE(openChannel(2, kFile, 20, true));
    closeChannel(2);
    ASSERT_TRUE(openChannel(3, kFile, 20));
    closeChannel(3);
    const int other = ::open(root.native(kFile).c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    EXPECT_FALSE(takes(other, 20, 20)) << "the hold went with another descriptor";
    EXPECT_TRUE(takes(other, 0, 20));  // the record beside it is free
    ::close(other);
}

// A write that may change the file's length waits while another open of the
// file (another instance adding a record) holds its end, and is made once
// that one lets go; one that is held up for good gives up with the store's
// message. It never writes beside the holder.
TEST_F(RecordStore, AWriteWaitsForTheEndOfFileAnotherHolds) {
    const std::string first = "$" + std::string(19, '1');
    const std::string second = "$" + std::string(19, '2');
    root.write(kFile, first);
    ASSERT_TRUE(openChannel(1, kFile, 20));
    const int other = ::open(root.native(kFile).c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);

    ASSERT_TRUE(takes(other, kEndOfFile, 1));
    std::string whileHeld;
    std::thread holder([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        whileHeld = root.read(kFile);
        setLock(other, F_UNLCK, kEndOfFile, 1);
    });
    const bool written = writeAt(2, second);
    holder.join();
    EXPECT_TRUE(written);
    EXPECT_EQ(whileHeld, first);
    EXPECT_EQ(root.read(kFile), first + second);
    EXPECT_TRUE(msgs.shown.empty());

    ASSERT_TRUE(takes(other, kEndOfFile, 1));
    EXPECT_FALSE(writeAt(3, "$" + std::string(19, '3')));
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{kRecordBusy});
    EXPECT_EQ(root.read(kFile), first + second);
    ::close(other);
}

// A new file is made only where no entry has the name; a file that is there
// is neither opened nor emptied, and nothing is said of it.
TEST_F(RecordStore, ANewFileIsCreatedOnlyWhereNoneIs) {
    setChannel(1, kFile, 10);
    EXPECT_TRUE(createNewFile());
    EXPECT_EQ(root.read(kFile), "");
    root.write(kFile, "$kept     ");
    EXPECT_FALSE(createNewFile());
    EXPECT_FALSE(lastFailed());
    EXPECT_EQ(root.read(kFile), "$kept     ");
    EXPECT_TRUE(msgs.shown.empty());
    setChannel(1, "c:\\nowhere\\x.dat", 10);
    EXPECT_FALSE(createNewFile());
    EXPECT_TRUE(lastFailed());
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{"Errore tipo  76 nella creazione del file " +
                                                     root.onDisk("c:\\nowhere\\x.dat")});
}

}  // namespace
