#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QLineEdit>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "platform/codec.h"
#include "platform/winpath.h"
#include "support/fakes.h"

namespace fs = std::filesystem;
using testing_support::TempRoot;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(WinPath, DriveLetterBecomesAFolderOfTheRoot) {
    TempRoot root(false);
    EXPECT_EQ(*platform::resolve("c:\\vonk\\dcu.dat"), root.path() / "c" / "vonk" / "dcu.dat");
    EXPECT_EQ(*platform::resolve("D:/x/y"), root.path() / "d" / "x" / "y");
    for (const char* bad : {"vonk\\dcu.dat", "\\vonk", "", "c", "1:\\x", "::"})
        EXPECT_FALSE(platform::resolve(bad).has_value()) << bad;
}

TEST(WinPath, ComponentsMatchWhateverTheirCase) {
    TempRoot root(false);
    fs::create_directories(root.path() / "c" / "vonk" / "vk770" / "2024" / "dati");
    std::ofstream(root.path() / "c" / "vonk" / "vk770" / "2024" / "dati" / "cuo324.pdf") << "x";
    const fs::path want = root.path() / "c" / "vonk" / "vk770" / "2024" / "dati" / "cuo324.pdf";
    EXPECT_EQ(*platform::resolve("C:\\VONK\\vk770\\2024\\DATI\\CUO324.PDF"), want);
    EXPECT_TRUE(platform::fileExists("c:\\vonk\\VK770\\2024\\Dati\\cuO324.pdf"));
    // A new entry takes the spelling given, inside the folder that exists.
    EXPECT_EQ(*platform::resolve("c:\\VONK\\New.TXT"), root.path() / "c" / "vonk" / "New.TXT");
}

TEST(WinPath, TheExactSpellingWinsOverOthersThatDifferInCase) {
    TempRoot root(false);
    const fs::path year = root.path() / "c" / "vonk" / "vk770" / "2024";
    for (const char* folder : {"DATI", "dati"}) {
        fs::create_directories(year / folder);
        std::ofstream(year / folder / "FCU1.024") << folder;
        std::ofstream(year / folder / "fcu1.024") << folder;
    }
    const struct {
        const char* winPath;
        fs::path want;
    } cases[] = {
        {"c:\\vonk\\vk770\\2024\\DATI\\FCU1.024", year / "DATI" / "FCU1.024"},
        {"c:\\vonk\\vk770\\2024\\dati\\FCU1.024", year / "dati" / "FCU1.024"},
        {"c:\\vonk\\vk770\\2024\\dati\\fcu1.024", year / "dati" / "fcu1.024"},
        {"c:\\vonk\\vk770\\2024\\DATI\\fcu1.024", year / "DATI" / "fcu1.024"},
        // No exact spelling: the first in name order.
        {"c:\\vonk\\vk770\\2024\\Dati\\Fcu1.024", year / "DATI" / "FCU1.024"},
        {"c:\\vonk\\vk770\\2024\\dATI\\fcu1.024", year / "DATI" / "fcu1.024"},
        // A name found nowhere keeps its spelling in the folder found.
        {"c:\\vonk\\vk770\\2024\\dati\\New.024", year / "dati" / "New.024"},
    };
    for (const auto& c : cases) EXPECT_EQ(*platform::resolve(c.winPath), c.want) << c.winPath;
}

TEST(WinPath, NamesAddedOrRemovedAfterAListingAreSeen) {
    TempRoot root(false);
    const fs::path data = root.path() / "c" / "dati";
    fs::create_directories(data);
    // Past the grain of its time stamps the folder's listing is kept; a
    // change made afterwards must show all the same.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(platform::fileExists("c:\\DATI\\A.DAT"));
    std::ofstream(data / "a.dat") << "x";
    EXPECT_TRUE(platform::fileExists("c:\\DATI\\A.DAT"));
    EXPECT_EQ(*platform::resolve("c:\\Dati\\a.DAT"), data / "a.dat");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    fs::remove(data / "a.dat");
    std::ofstream(data / "A.dat") << "x";
    EXPECT_EQ(*platform::resolve("c:\\DATI\\a.DAT"), data / "A.dat");
}

// A folder whose times stand still at `stamp` whatever changes in it, as on
// a file system whose stamps are coarser than the changes made within them;
// the clock reads `listedAfter` seconds past the stamp, the monotonic clock
// what the test makes it.
class StillFolderTimes {
public:
    StillFolderTimes(timespec stamp, double listedAfter) : stamp_(stamp), listedAfter_(listedAfter) {
        platform::setFolderTimes(platform::FolderTimes{[this](const char* path, struct stat* st) {
                                                           const int r = ::stat(path, st);
                                                           st->st_mtim = st->st_ctim = stamp_;
                                                           return r;
                                                       },
                                                       [this](clockid_t clock) {
                                                           return clock == CLOCK_REALTIME ? after(stamp_, listedAfter_)
                                                                                          : after({}, monotonic_);
                                                       }});
    }
    ~StillFolderTimes() { platform::setFolderTimes(std::nullopt); }
    void restamp() { stamp_ = after(stamp_, 1); }
    void pass(double seconds) { monotonic_ += seconds; }

private:
    static timespec after(timespec t, double seconds) {
        const long long ns = t.tv_nsec + static_cast<long long>(seconds * 1e9);
        return {t.tv_sec + static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    }
    timespec stamp_;
    double listedAfter_;
    double monotonic_ = 100;
};

constexpr timespec kStampOfNanoseconds{1700000000, 123456789};
constexpr timespec kStampOfSeconds{1700000000, 0};

// A listing made within the time stamp the folder has now may miss a change
// made within the same stamp: it is not trusted. One made past it is kept
// until the folder's times move or its life ends.
TEST(WinPath, AListingIsTrustedOnlyPastItsFoldersTimeStamp) {
    // clang-format off
    const struct {
        const char* name;
        timespec stamp;
        double listedAfter;
        bool restamped;      // the folder's times move after the change
        double passed;       // seconds the listing has lived at the second look
        bool seen;           // the name added after the listing is found
    } cases[] = {
        {"listed within a stamp of nanoseconds", kStampOfNanoseconds, 0.01, false, 0, true},
        {"listed within a stamp of whole seconds", kStampOfSeconds, 2.0, false, 0, true},
        {"listed past a stamp of nanoseconds", kStampOfNanoseconds, 0.2, false, 0, false},
        {"listed past a stamp of whole seconds", kStampOfSeconds, 5.0, false, 0, false},
        {"the folder's times moved", kStampOfNanoseconds, 0.2, true, 0, true},
        {"the listing outlived its life", kStampOfSeconds, 5.0, false, 2.5, true},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempRoot root(false);
        const fs::path data = root.path() / "c" / "dati";
        fs::create_directories(data);
        StillFolderTimes times(c.stamp, c.listedAfter);
        EXPECT_EQ(*platform::resolve("c:\\DATI\\B.DAT"), data / "B.DAT");
        std::ofstream(data / "b.dat") << "x";
        if (c.restamped) times.restamp();
        times.pass(c.passed);
        EXPECT_EQ(*platform::resolve("c:\\DATI\\B.DAT"), data / (c.seen ? "b.dat" : "B.DAT"));
    }
}

// What the file system holds, looked up without a listing kept: the exact
// spelling, else the first in name order that differs only in case, else
// the spelling given.
fs::path plainLookup(const fs::path& dir, const std::string& name) {
    const auto lower = [](std::string t) {
        std::transform(t.begin(), t.end(), t.begin(), [](unsigned char ch) { return std::tolower(ch); });
        return t;
    };
    std::error_code ec;
    if (fs::exists(fs::symlink_status(dir / name, ec))) return dir / name;
    std::optional<std::string> first;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string n = e.path().filename().string();
        if (lower(n) == lower(name) && (!first || n < *first)) first = n;
    }
    return dir / first.value_or(name);
}

// Names added, removed and respelt in a folder, each change made within one
// time stamp, or moving the folder's times past the grain of its stamps, or
// as the file system stamps it: every lookup finds what the file system
// holds at that moment.
TEST(WinPath, LookupsThroughTheListingsFindWhatTheFolderHolds) {
    // clang-format off
    const std::string names[] = {"a.dat", "A.dat", "A.DAT", "cuo324.pdf", "CUO324.pdf", "Cuo324.PDF", "fcu1.024",
                                 "FCU1.024"};
    // clang-format on
    enum Times { WithinOneStamp, StampedPastTheGrain, AsTheSystemHasThem };
    for (const Times kind : {WithinOneStamp, StampedPastTheGrain, AsTheSystemHasThem}) {
        SCOPED_TRACE(kind);
        TempRoot root(false);
        const fs::path data = root.path() / "c" / "dati";
        fs::create_directories(data);
        std::optional<StillFolderTimes> times;
        if (kind != AsTheSystemHasThem) times.emplace(kStampOfNanoseconds, kind == WithinOneStamp ? 0.01 : 0.2);
        std::mt19937 random(kind);
        int found = 0;
        for (int step = 0; step < 400; ++step) {
            const std::string& name = names[random() % std::size(names)];
            const auto change = random() % 3;
            if (change < 2) {
                change == 0 ? void(std::ofstream(data / name) << "x") : void(fs::remove(data / name));
                if (kind == StampedPastTheGrain) times->restamp();
                continue;
            }
            const fs::path got = *platform::resolve("c:\\dati\\" + name);
            ASSERT_EQ(got, plainLookup(data, name)) << "step " << step;
            found += got.filename() != name;
        }
        EXPECT_GT(found, 10);  // names found in another spelling, through a listing
    }
}

TEST(WinPath, ANameOfAnyKindExists) {
    TempRoot root(false);
    const fs::path c = root.path() / "c";
    fs::create_directories(c / "folder");
    fs::create_symlink(c / "nowhere", c / "dangling");
    ASSERT_EQ(mkfifo((c / "pipe").c_str(), 0600), 0);
    std::ofstream(c / "file") << "x";
    for (const char* name : {"c:\\folder", "c:\\DANGLING", "c:\\pipe", "c:\\file"})
        EXPECT_TRUE(platform::nameExists(name)) << name;
    EXPECT_FALSE(platform::nameExists("c:\\none"));
    // Only a regular file is a file.
    for (const char* name : {"c:\\folder", "c:\\dangling", "c:\\pipe", "c:\\none"})
        EXPECT_FALSE(platform::fileExists(name)) << name;
    EXPECT_TRUE(platform::fileExists("c:\\file"));
}

TEST(WinPath, DotsNeverClimbAboveTheDrive) {
    TempRoot root(false);
    EXPECT_EQ(*platform::resolve("c:\\..\\..\\etc\\passwd"), root.path() / "c" / "etc" / "passwd");
    EXPECT_EQ(*platform::resolve("c:\\a\\.\\b\\..\\c"), root.path() / "c" / "a" / "c");
    EXPECT_FALSE(platform::resolve(std::string("c:\\a\0b", 6)).has_value());
}

TEST(WinPath, FirstStartLaysOutTheInstallationOnce) {
    TempRoot root(false);
    const fs::path r = root.path() / "fresh";
    platform::setRoot(r);
    platform::layOutInstallation();
    EXPECT_EQ(slurp(r / "c" / "disco.ute"), "c:        ");
    EXPECT_TRUE(fs::is_directory(r / "c" / "vonk" / "vk770" / "2024" / "dati"));
    EXPECT_TRUE(fs::is_directory(r / "c" / "vonk" / "tabcom"));
    struct stat st {};
    ASSERT_EQ(stat(r.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A second start changes nothing, even a drive file the user edited.
    std::ofstream(r / "c" / "disco.ute", std::ios::trunc) << "D:";
    fs::remove(r / "c" / "vonk" / "tabcom");
    platform::layOutInstallation();
    EXPECT_EQ(slurp(r / "c" / "disco.ute"), "D:");
    EXPECT_FALSE(fs::exists(r / "c" / "vonk" / "tabcom"));

    // A dangling link in place of the drive file is the user's: its target is
    // not created and nothing is laid out.
    const fs::path other = root.path() / "other";
    fs::create_directories(other / "c");
    fs::create_symlink(root.path() / "target", other / "c" / "disco.ute");
    platform::setRoot(other);
    platform::layOutInstallation();
    EXPECT_FALSE(fs::exists(root.path() / "target"));
    EXPECT_TRUE(fs::is_symlink(other / "c" / "disco.ute"));
    EXPECT_FALSE(fs::exists(other / "c" / "vonk"));
}

TEST(WinPath, RootChoice) {
    const char* argv[] = {"tresko", "--root", "/tmp/x"};
    EXPECT_EQ(platform::chooseRoot(3, const_cast<char**>(argv)), fs::path("/tmp/x"));
    setenv("TRESKO_ROOT", "/tmp/envroot", 1);
    EXPECT_EQ(platform::chooseRoot(1, const_cast<char**>(argv)), fs::path("/tmp/envroot"));
    unsetenv("TRESKO_ROOT");
    setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(platform::chooseRoot(1, const_cast<char**>(argv)), fs::path("/tmp/xdg/tresko"));
}

TEST(Codec, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(platform::encode(platform::decode(all)), all);
    EXPECT_EQ(platform::decode("\x80"), QString(QChar(0x20AC)));
    EXPECT_EQ(platform::encode(QString::fromUtf8("caffè €")), "caff\xe8 \x80");
    // Outside Windows-1252 one character stays one byte.
    EXPECT_EQ(platform::encode(QString::fromUtf8("a\u4e2db\U0001F600c")), "a?b?c");
    EXPECT_EQ(platform::toDisplay(std::string("a\0b", 3)), QStringLiteral("a b"));
    // What the table holds: every character a byte decodes to, and no other.
    for (int b = 0; b < 256; ++b) EXPECT_TRUE(platform::isWindows1252(platform::decode(std::string(1, char(b)))[0]));
    for (const char16_t c : {u'\u0141', u'\u0218', u'\uFFFD', u'\u4e2d', char16_t(0xD83D)})
        EXPECT_FALSE(platform::isWindows1252(QChar(c))) << std::hex << int(c);
}

TEST(Codec, EveryByteFrom0x80To0x9FBothWays) {
    // Windows-1252 as published; the five bytes it leaves undefined keep the
    // C1 control of the same number.
    // clang-format off
    const char16_t want[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                               0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    // clang-format on
    QLineEdit box;
    for (int i = 0; i < 32; ++i) {
        const std::string byte(1, static_cast<char>(0x80 + i));
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << 0x80 + i);
        const QString text = platform::decode(byte);
        ASSERT_EQ(text.size(), 1);
        EXPECT_EQ(text.at(0).unicode(), want[i]);
        EXPECT_EQ(platform::encode(QString(QChar(want[i]))), byte);
        EXPECT_EQ(platform::toDisplay(byte), text);
        // Shown in a box and taken back, as a page loads and saves it.
        box.setText(platform::toDisplay("a" + byte + "z"));
        EXPECT_EQ(platform::encode(box.text()), "a" + byte + "z");
    }
}

}  // namespace
