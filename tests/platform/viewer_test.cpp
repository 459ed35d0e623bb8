#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "platform/viewer.h"
#include "support/fakes.h"

namespace fs = std::filesystem;
using testing_support::RecordingMessages;
using testing_support::Shown;
using testing_support::TempRoot;

namespace {

// The desktop's viewer over a PATH that holds only a stand-in `xdg-open`,
// which writes down its arguments and ends as told (the real one fails with 3
// when the desktop has no program for PDF files).
class DesktopViewerTest : public ::testing::Test {
protected:
    TempRoot root;
    RecordingMessages msgs;
    fs::path bin = root.path() / "bin";
    fs::path asked = root.path() / "asked";
    std::optional<std::string> oldPath;

    DesktopViewerTest() {
        fs::create_directories(bin);
        if (const char* p = std::getenv("PATH")) oldPath = p;
        setenv("PATH", bin.c_str(), 1);
    }
    ~DesktopViewerTest() override {
        if (oldPath)
            setenv("PATH", oldPath->c_str(), 1);
        else
            unsetenv("PATH");
    }

    void opener(const std::string& end) {
        const fs::path script = bin / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << asked.string()
                              << "'\n"
                              << end << "\n";
        fs::permissions(script, fs::perms::owner_all);
    }

    std::string askedFor() const {
        std::ifstream in(asked);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The requests end in the event loop, as they do under the windows.
    void waitForTheOpener() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (platform::openingsUnderWay() > 0 && std::chrono::steady_clock::now() < deadline) QTest::qWait(10);
        QTest::qWait(10);
        ASSERT_EQ(platform::openingsUnderWay(), 0);
    }
};

const std::string kNotOpened =
    "\nIl file e' stato scritto, ma nessun programma per i PDF lo ha aperto: installare un lettore di PDF, "
    "oppure aprire il file da un altro programma.";

TEST_F(DesktopViewerTest, TheOpenerGetsTheFileAsOneArgumentAndItsFailureIsSaidWhenItEnds) {
    // A name a shell would split or run: it must reach the opener as it is.
    const fs::path file = root.path() / "c" / "cuo 2024 $(touch x); 'è'.pdf";
    std::ofstream(file) << "%PDF-1.3\n";
    struct Case {
        const char* end;
        bool said;
    };
    // clang-format off
    const Case cases[] = {
        {"exit 0",     false},  // a program took the file
        {"exit 3",     true},   // no program for PDF files
        {"exit 4",     true},   // the program found could not open it
        {"kill -9 $$", true},   // the opener itself was stopped
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        msgs.clear();
        fs::remove(asked);
        opener(c.end);
        EXPECT_TRUE(platform::openInViewer(file));
        EXPECT_TRUE(msgs.shown.empty());  // not before the opener has ended
        waitForTheOpener();
        EXPECT_EQ(askedFor(), file.string() + "\n");
        if (c.said) {
            ASSERT_EQ(msgs.shown.size(), 1u);
            EXPECT_EQ(msgs.shown[0].kind, Shown::Notice);
            // The path as the native name gives it, in the messages' Windows-1252.
            EXPECT_EQ(msgs.shown[0].text, "Impossibile aprire il file: " + root.path().string() +
                                              "/c/cuo 2024 $(touch x); '\xe8'.pdf" + kNotOpened);
        } else {
            EXPECT_TRUE(msgs.shown.empty());
        }
    }
    EXPECT_FALSE(fs::exists(root.path() / "x"));
}

TEST_F(DesktopViewerTest, WithoutAnyOpenerTheFileIsNamedAtOnce) {
    const fs::path file = root.path() / "c" / "impt.pdf";
    std::ofstream(file) << "%PDF-1.3\n";
    // No xdg-open, no browser on PATH: the desktop has nothing to open it with.
    EXPECT_FALSE(platform::openInViewer(file));
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "Impossibile aprire il file: " + file.string() + kNotOpened);
    EXPECT_EQ(platform::openingsUnderWay(), 0);
}

TEST_F(DesktopViewerTest, AnOpenerThatCannotRunIsSaidAtOnce) {
    const fs::path file = root.path() / "c" / "impt.pdf";
    std::ofstream(file) << "%PDF-1.3\n";
    // An executable that the system cannot start (no interpreter).
    std::ofstream(bin / "xdg-open") << "#!/nessun/interprete\n";
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    EXPECT_FALSE(platform::openInViewer(file));
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "Impossibile aprire il file: " + file.string() + kNotOpened);
    EXPECT_EQ(platform::openingsUnderWay(), 0);
}

}  // namespace
