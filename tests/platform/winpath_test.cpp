#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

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
}

}  // namespace
