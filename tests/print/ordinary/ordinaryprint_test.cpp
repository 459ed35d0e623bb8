#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>

#include "print/kit/printfiles.h"
#include "print/ordinary/ordinarypages.h"
#include "print/ordinary/ordinaryprint.h"
#include "print/printfixture.h"
#include "store/amount.h"
#include "store/channels.h"
#include "store/config.h"
#include "store/recordstore.h"
#include "store/text.h"
#include "support/processes.h"

using namespace print_fixture;
using testing_support::RecordingMessages;
using testing_support::TempRoot;

namespace {

const std::string kFiscal = "RSSMRA80A01H501U";

class OrdinaryPrint : public ::testing::Test {
protected:
    TempRoot root;
    RecordingMessages msgs;
    FakeViewer viewer;
    printkit::FrontTable front{};

    void SetUp() override { writeTemplates(root, ordinaryTemplates()); }

    // The set with these employees and frontespizio fields; the table loaded.
    void set(const std::vector<std::string>& employees, const Values& record1 = {}) {
        writeSet(root, "1", companyRecord1(record1), counters("1", static_cast<int>(employees.size()), 0), employees);
        chooseSet("1");
        archive::cutFrontespizio(companyRecord1(record1), "", front);
    }
    std::vector<pdffixture::PrintedPage> print(const std::string& from = "1", const std::string& to = "100") {
        viewer.opened.clear();
        const auto run = ordinary::printOrdinaryCU(front, from, to, ordinary::ordinaryOutputPath());
        EXPECT_TRUE(run.written);
        EXPECT_EQ(viewer.opened.size(), 1u);
        return pdffixture::printedPages(root.native(ordinary::ordinaryOutputPath()));
    }
    // The text drawn at (x, y) on a page, or "(none)".
    static std::string at(const pdffixture::PrintedPage& p, double x, double y) {
        for (const auto& t : p.texts)
            if (std::abs(t.x - xPoints(x)) < 0.1 && std::abs(t.y - yPoints(y)) < 0.1) return t.text;
        return "(none)";
    }
};

// clang-format off
const std::vector<std::string> kEmployeePages = {"cuO324.pdf", "cuo424.pdf",  "cuo524.pdf",  "cuo624.pdf",
                                                 "cuo724.pdf", "cuo824.pdf",  "cuo924.pdf",  "cuo1024.pdf",
                                                 "cuo1124.pdf", "cuo1224.pdf", "cuo1324.pdf"};
// clang-format on

std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST_F(OrdinaryPrint, PageSequenceFrontespizioOnceQuadroCtPerEmployee) {
    const std::vector<std::string> employees = {employeeRecord({{1, kFiscal}}), std::string(6000, ' '),
                                                employeeRecord({{1, "VRDLGU80A01H501X"}})};
    set(employees);
    EXPECT_EQ(markers(print()), concat({{"cuo124.pdf"}, kEmployeePages, kEmployeePages}));
    for (const char* mark : {"X", "x"}) {
        set(employees, {{16, mark}});
        EXPECT_EQ(markers(print()),
                  concat({{"cuo124.pdf", "cuo224.pdf"}, kEmployeePages, {"cuo224.pdf"}, kEmployeePages}))
            << mark;
    }
    // From the second employee on: no frontespizio page before it.
    set(employees);
    EXPECT_EQ(markers(print("2", "3")), concat({{"cuo124.pdf"}, kEmployeePages}));
}

TEST_F(OrdinaryPrint, ModuleCopiesOfPageSixAboveZero) {
    struct Case {
        const char* b110;
        const char* b117;
        std::vector<std::string> labels;  // module labels of the page-6 copies
    };
    // clang-format off
    const Case cases[] = {
        {"1", "", {"0 1", "0 2"}},   {"", "3", {"0 1", "0 3"}},        {"2", "3", {"0 1", "0 2", "0 3"}},
        {"0002", "", {"0 1", "0 2"}}, {" 3", "1.5", {"0 1", "0 2", "0 3"}}, {"0", "-1", {"0 1"}},
        {"AB", "", {"0 1"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        set({employeeRecord({{1, kFiscal}}, {{105, "111"}, {106, "0.00"}, {110, c.b110}, {117, c.b117}})});
        std::vector<std::string> labels;
        for (const auto& p : print())
            if (p.marker == "cuo624.pdf") labels.push_back(at(p, 19.0, 1.1));
        EXPECT_EQ(labels, c.labels) << c.b110 << "|" << c.b117;
    }
    // A copy draws its own module's values, zero or not, and none of module 1.
    set({employeeRecord({{1, kFiscal}, {256, "999"}}, {{105, "111"}, {106, "0.00"}, {110, "1"}})});
    const auto pages = print();
    EXPECT_EQ(pages[5].texts.size(), 9u);
    EXPECT_EQ(at(pages[5], 16.8, 24.6), store::pad("111", 12));
    EXPECT_EQ(at(pages[5], 5.5, 25.8), store::pad("0.00", 12));
    EXPECT_EQ(at(pages[4], 16.8, 24.6), store::pad("999", 12));
}

TEST_F(OrdinaryPrint, ZeroBlankingBlanksOnlyTextsThatReadZero) {
    struct Case {
        const char* value;
        bool blanked;
        bool markBlanked;  // in A81, one character wide, which keeps only the first
    };
    // A comma is the decimal point of a sibling program's amount: "0,50" is
    // half a euro, printed where it is held whole.
    // clang-format off
    const Case cases[] = {{"0", true, true},     {"0.00", true, true}, {"0,00", true, true},
                          {"-0", true, true},    {"", true, true},     {"X", false, false},
                          {"A1", false, false},  {"RSSMRA80A01H501U", false, false},
                          {"12", false, false},  {"0,50", false, true}};
    // clang-format on
    for (const Case& c : cases) {
        // A33 (withholdings), A81 (a mark amid the tax assistance), A205 (a
        // fiscal code), A461 (severance date), and A22 and B122, never blanked.
        set({employeeRecord(
            {{1, kFiscal}, {22, c.value}, {33, c.value}, {81, c.value}, {205, c.value}, {461, c.value}, {29, c.value}},
            {{122, c.value}})});
        const auto pages = print();
        const std::string v = c.value;
        auto drawn = [&](int width) { return c.blanked ? std::string(" ") : store::fit(v, width); };
        EXPECT_EQ(at(pages[2], 5.3, 7.5), drawn(12)) << v;
        EXPECT_EQ(at(pages[2], 10.2, 19.0), c.markBlanked ? std::string(" ") : store::fit(v, 1)) << v;
        EXPECT_EQ(at(pages[4], 8.5, 10.7), drawn(16)) << v;
        EXPECT_EQ(at(pages[2], 5.3, 3.5), store::fit(v, 12)) << v;
        EXPECT_EQ(at(pages[3], 6.2, 20.65), store::fit(v, 12)) << v;
        const std::string date = c.blanked ? std::string(8, ' ') : store::fit(v, 8);
        EXPECT_EQ(at(pages[2], 12.0, 5.1), date.substr(0, 2) + "  " + date.substr(2, 2) + " " + date.substr(4)) << v;
    }
    // The four short codes keep what they hold, and so does A121, drawn by
    // character.
    set({employeeRecord({{1, kFiscal}, {63, "00"}, {68, "0000"}, {111, "0"}, {116, "0000"}, {56, "0"}, {121, "00"}})});
    const auto pages = print();
    EXPECT_EQ(at(pages[2], 9.2, 11.9) + at(pages[2], 11.2, 11.9), "00");
    EXPECT_EQ(at(pages[2], 17.9, 14.3), "00");
    EXPECT_EQ(at(pages[2], 17.9, 15.5), "0000");
    EXPECT_EQ(at(pages[3], 18.2, 3.9), "0 ");
    EXPECT_EQ(at(pages[3], 18.2, 5.1), "0000");
    EXPECT_EQ(at(pages[2], 8.2, 13.14), " ");
}

// The zero test settles most texts at a glance; it says what the numeric
// value of the whole text says (store::Amount::of), over random texts of
// digits, signs, points, commas and blanks.
TEST(ZeroTest, AsReadingTheWholeText) {
    auto plain = [](const std::string& entry) {
        std::string t = store::trim(entry);
        if (t.find_first_not_of("0123456789+-.,") != std::string::npos) return false;
        if (t.find('.') == std::string::npos)
            for (char& c : t)
                if (c == ',') c = '.';
        return store::Amount::of(t).value() == 0;
    };
    std::mt19937 rng(7);
    const std::string alphabet = "0000123456789+-.,  x";
    for (int i = 0; i < 200000; ++i) {
        std::string t(rng() % 9, ' ');
        for (char& c : t) c = alphabet[rng() % alphabet.size()];
        ASSERT_EQ(ordinary::readsZero(t), plain(t)) << '"' << t << '"';
    }
}

TEST_F(OrdinaryPrint, CommunicationMarkAndCertificationCount) {
    struct Case {
        const char* f1;
        double x;  // 0: no mark
    };
    const Case cases[] = {{"0", 0}, {"", 0}, {"1", 6.7}, {"2", 12.5}, {"3", 16.8}, {"4", 0}};
    for (const Case& c : cases) {
        set({employeeRecord({{1, kFiscal}})}, {{1, c.f1}, {14, "12"}});
        const auto page = print()[0];
        int marks = 0;
        for (const auto& t : page.texts)
            if (std::abs(t.y - yPoints(5.1)) < 0.1) {
                ++marks;
                EXPECT_NEAR(t.x, xPoints(c.x), 0.1) << c.f1;
                EXPECT_EQ(t.text, "X");
            }
        EXPECT_EQ(marks, c.x > 0 ? 1 : 0) << c.f1;
        EXPECT_EQ(at(page, 5.4, 12.2), " 12");
    }
    set({employeeRecord({{1, kFiscal}})});
    EXPECT_EQ(at(print()[0], 5.4, 12.2), " 0");
}

// A negative amount prints as stored; one that reads 0, sign and all, is
// blanked with the zeros.
TEST_F(OrdinaryPrint, ANegativeAmountPrintsAndANegativeZeroIsBlanked) {
    set({employeeRecord({{1, kFiscal}, {33, "-5"}, {34, "-0"}, {35, "-0.00"}, {36, "7"}})});
    const auto pages = print();
    ASSERT_GT(pages.size(), 2u);
    ASSERT_EQ(pages[2].marker, "cuo424.pdf");
    EXPECT_EQ(store::trim(at(pages[2], 5.3, 7.5)), "-5");
    EXPECT_EQ(at(pages[2], 8.2, 7.5), " ");  // the one blank of zero blanking
    EXPECT_EQ(at(pages[2], 11.2, 7.5), " ");
    EXPECT_EQ(store::trim(at(pages[2], 14.2, 7.5)), "7");
}

TEST_F(OrdinaryPrint, RangesMissingFilesAndAnOutputThatCannotBeWritten) {
    set({employeeRecord({{1, kFiscal}}), employeeRecord({{1, "VRDLGU80A01H501X"}})});
    // "Dal record" at least 1 and rounded; "Al record" held to 32767.
    EXPECT_EQ(print("0", "1").size(), 12u);
    EXPECT_EQ(print("-5", "99999").size(), 23u);
    // The record before the first, rounded a half to the even one, plus 1.
    EXPECT_EQ(print("1.5", "2").size(), 23u);  // from record 1
    EXPECT_EQ(print("1.6", "2").size(), 12u);  // from record 2
    // Nothing in the range: one blank page, opened like any print.
    for (auto [from, to] : {std::pair{"3", "1"}, {"1", ""}, {"5", "9"}}) {
        const auto pages = print(from, to);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].marker, "");
        EXPECT_TRUE(pages[0].texts.empty());
    }
    // No employee file: nobody printed, no file made.
    root.write(archive::employeeFile("1"), "");
    std::filesystem::remove(root.native(archive::employeeFile("1")));
    EXPECT_EQ(print().size(), 1u);
    EXPECT_FALSE(root.exists(archive::employeeFile("1")));

    // The output cannot take the file's place: said, and the viewer not asked.
    set({employeeRecord({{1, kFiscal}})});
    std::filesystem::remove(root.native(ordinary::ordinaryOutputPath()));
    std::filesystem::create_directories(root.native(ordinary::ordinaryOutputPath()) / "busy");
    viewer.opened.clear();
    msgs.clear();
    EXPECT_FALSE(ordinary::printOrdinaryCU(front, "1", "1", ordinary::ordinaryOutputPath()).written);
    EXPECT_TRUE(viewer.opened.empty());
    ASSERT_FALSE(msgs.shown.empty());
    EXPECT_EQ(msgs.shown.back().kind, testing_support::Shown::Critical);
    EXPECT_EQ(msgs.shown.back().text, "Impossibile scrivere il file: c:\\vonk\\vk770\\2024\\cuo2024-1.pdf" +
                                          root.onDisk("c:\\vonk\\vk770\\2024\\cuo2024-1.pdf"));
}

TEST_F(OrdinaryPrint, NothingIsWrittenBack) {
    const std::string rec = employeeRecord({{1, kFiscal}, {33, "0.00"}, {29, "00000000"}, {176, "FP01"}});
    set({rec});
    store::shared().fieldTable[33] = "shared";
    const auto pages = print();
    EXPECT_EQ(root.read(archive::employeeFile("1")), rec);
    // The blanking is the run's own, in memory: printed, and the shared
    // field tables left as they were.
    EXPECT_EQ(at(pages[2], 5.3, 7.5), " ");
    EXPECT_EQ(store::shared().fieldTable[33], "shared");
    EXPECT_FALSE(store::isOpen(store::channel::kPrintFile));
}

// The output is written beside its place and put there only when whole: a
// print that cannot be written leaves the previous one byte for byte.
TEST_F(OrdinaryPrint, APrintThatCannotBeWrittenLeavesThePreviousOneAsItWas) {
    set({employeeRecord({{1, kFiscal}})});
    print();
    const std::string out = ordinary::ordinaryOutputPath();
    const std::string before = root.read(out);
    ASSERT_FALSE(before.empty());
    const auto folder = root.native(out).parent_path();
    const auto entries = [&folder]() {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder)) names.insert(e.path().filename().string());
        return names;
    };
    const auto files = entries();
    set({employeeRecord({{1, "VRDLGU80A01H501X"}}), employeeRecord({{1, kFiscal}})});
    // Files may grow to 4 KB only, as on a full disk: the document cannot be
    // written whole, the print says so and the program goes on.
    const int result = testing_support::underFileSizeLimit(4096, [&] {
        viewer.opened.clear();
        msgs.clear();
        if (ordinary::printOrdinaryCU(front, "1", "2", out).written) return 2;
        if (!viewer.opened.empty()) return 3;
        if (msgs.shown.empty() || msgs.shown.back().text != "Impossibile scrivere il file: " + out + root.onDisk(out))
            return 4;
        return 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(root.read(out) == before);
    EXPECT_EQ(entries(), files);  // no temporary left beside it
}

// With the data on d: the templates are read there and the PDF goes there.
TEST_F(OrdinaryPrint, ADataDriveOtherThanCHoldsTheTemplatesAndTheOutput) {
    struct BackToC {
        TempRoot& root;
        ~BackToC() {
            root.write(store::kDriveFile, "c:        ");
            store::readDataDrive();
        }
    } back{root};
    root.write(store::kDriveFile, "d:        ");
    store::readDataDrive();
    std::filesystem::create_directories(root.native("d:\\vonk\\vk770\\2024\\dati"));
    for (const std::string& n : ordinaryTemplates())
        pdffixture::writeMarkedTemplate(root.native("d:\\vonk\\vk770\\2024\\" + n), n, 0);
    set({employeeRecord({{1, kFiscal}})});
    const std::string out = ordinary::ordinaryOutputPath();
    EXPECT_EQ(out, "d:\\vonk\\vk770\\2024\\cuo2024-1.pdf");
    const auto pages = print();
    ASSERT_EQ(viewer.opened.size(), 1u);
    EXPECT_EQ(viewer.opened[0], root.native(out));
    EXPECT_EQ(markers(pages), concat({{"cuo124.pdf"}, kEmployeePages}));
    EXPECT_TRUE(msgs.texts().empty());  // no template missing
    EXPECT_FALSE(root.exists("c:\\vonk\\vk770\\2024\\cuo2024-1.pdf"));
}

}  // namespace
