/*
 * Prints ranges of employees and checks which records become pages, how the typed range is
 * rounded, which answer adds the choice pages, and what happens when the file cannot be written.
 * The fixture writes a set, chooses it and cuts the front table before a print, since the print
 * works on both. Prints of a set go to the same output path, so a test reads the pages of one
 * before it starts the next. The last test prints nothing and looks at what the start of a dialog
 * puts into the front table and the shared state.
 */
#include <gtest/gtest.h>

#include "print/kit/printfiles.h"
#include "print/printfixture.h"
#include "print/summary/summaryfixture.h"
#include "print/summary/summaryprint.h"
#include "store/channels.h"
#include "store/recordstore.h"

using namespace print_fixture;
using testing_support::RecordingMessages;
using testing_support::TempRoot;

namespace {

const std::string kFiscal = "RSSMRA80A01H501U";
// The template each page is drawn over, in print order; the choice pages follow the seven of their
// own employee.
const std::vector<std::string> kSeven = {"cus124.pdf", "cus224.pdf", "cus324.pdf", "cus424.pdf",
                                         "cus524.pdf", "cus624.pdf", "cus724.pdf"};
const std::vector<std::string> kChoices = {"cus1024.pdf", "cus1124.pdf"};

std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

using SummaryPrint = summary_fixture::SummarySet;

TEST_F(SummaryPrint, SevenPagesPerPrintedEmployeeNineWithTheChoices) {
    set({employeeRecord({{1, kFiscal}}), std::string(6000, ' '), employeeRecord({{1, "         X"}}),
         employeeRecord({{1, " VRDLGU80A01H501"}}), "#" + employeeRecord({{1, kFiscal}}).substr(1)});
    // Records 1 and 4 are printed: 2 is blank, 3 has only an X after blanks in A1, and 5 begins
    // with #.
    const auto pages = print();
    EXPECT_EQ(markers(pages), concat({kSeven, kSeven}));
    EXPECT_EQ(pages[7].texts[12].text, " VRDLGU80A01H501");  // page 1's A1: record 4

    // Only a single S, large or small, asks for the choice pages; a blank before or after it
    // already counts as no.
    struct Case {
        const char* choices;
        bool printed;
    };
    // clang-format off
    const Case cases[] = {{"S", true}, {"s", true}, {"S ", false}, {" S", false},
                          {"SI", false}, {"", false}, {"N", false}};
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(markers(print("1", "100", c.choices)),
                  c.printed ? concat({kSeven, kChoices, kSeven, kChoices}) : concat({kSeven, kSeven}))
            << "'" << c.choices << "'";
}

TEST_F(SummaryPrint, RangesNothingToPrintAndAnOutputThatCannotBeWritten) {
    set({employeeRecord({{1, kFiscal}}), employeeRecord({{1, "VRDLGU80A01H501X"}}),
         employeeRecord({{1, "BNCGNN80A01H501Z"}}), employeeRecord({{1, "BNCLRA70A41H501B"}})});
    // "Al record" rounded, a half to the even one; "Dal record" at least 1.
    EXPECT_EQ(print("1", "2.5").size(), 14u);
    // 3.5 goes to 4, the whole set, as 2.5 went to 2: four employees at seven pages are 28.
    EXPECT_EQ(print("1", "3.5").size(), 28u);
    EXPECT_EQ(print("0", "1").size(), 7u);
    // "Dal record": the record before it rounded the same way, plus 1.
    EXPECT_EQ(print("2.5", "3").size(), 7u);   // from record 3
    // 3.5 less 1 is 2.5, rounded to 2, plus 1 is 3; 2.5 less 1 is 1.5, rounded to 2, and gives 3
    // as well.
    EXPECT_EQ(print("3.5", "4").size(), 14u);  // from record 3
    // An empty start counts as 1, and the print ends with the last record however high the end is.
    EXPECT_EQ(print("", "99999").size(), 28u);
    // Nothing in the range: one blank page, opened like any print.
    for (auto [from, to] : {std::pair{"3", "1"}, {"1", ""}, {"5", "9"}}) {
        const auto pages = print(from, to);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].marker, "");
        EXPECT_TRUE(pages[0].texts.empty());
    }

    // The file cannot take its place: said, the viewer not asked, what
    // stands there left as it was.
    const std::filesystem::path out = root.native(summary::summaryOutputPath());
    // The prints above left a file here, which has to go before a directory can be made in its
    // place.
    std::filesystem::remove(out);
    std::filesystem::create_directories(out / "busy");
    viewer.opened.clear();
    msgs.clear();
    // Called directly, because the fixture's print expects the file to be written.
    const auto run = summary::printSummaryCU(front, "1", "4", "S", summary::summaryOutputPath());
    EXPECT_FALSE(run.written);
    EXPECT_TRUE(std::filesystem::is_directory(out / "busy"));
    EXPECT_TRUE(viewer.opened.empty());
    ASSERT_FALSE(msgs.shown.empty());
    EXPECT_EQ(msgs.shown.back().kind, testing_support::Shown::Critical);
    EXPECT_EQ(msgs.shown.back().text, "Impossibile scrivere il file: c:\\vonk\\vk770\\2024\\cus2024-1.pdf" +
                                          root.onDisk("c:\\vonk\\vk770\\2024\\cus2024-1.pdf"));
}

TEST_F(SummaryPrint, BothPrintsWriteOneFileAndNothingIsWrittenBack) {
    // A30 and A176 are blanked for the page, so reading the same record back proves that only the
    // printed copy was changed.
    const std::string rec = employeeRecord({{1, kFiscal}, {30, "00000000"}, {176, "FP01"}});
    set({rec});
    EXPECT_EQ(print()[0].texts[0].text, "2023");
    viewer.opened.clear();
    ASSERT_TRUE(summary::printProvisionalCU(front, "1", "1", "N", summary::summaryOutputPath()).written);
    ASSERT_EQ(viewer.opened.size(), 1u);
    EXPECT_EQ(viewer.opened[0], root.native("c:\\vonk\\vk770\\2024\\cus2024-1.pdf"));
    const auto pages = pdffixture::printedPages(viewer.opened[0]);
    EXPECT_EQ(pages[0].texts[0].text, "2024");
    EXPECT_EQ(pages[0].texts[1].text, "Certificazione Provvisoria");
    EXPECT_EQ(root.read(archive::employeeFile("1")), rec);
    EXPECT_FALSE(store::isOpen(store::channel::kPrintFile));
}

TEST_F(SummaryPrint, TheDialogsFrontespizio) {
    // A company: a stato società of 0 reads 1, a situazione set stays; the
    // name keeps both fields' blanks.
    writeSet(root, "1", companyRecord1({{3, "01234567890"}, {5, "ROSSI COSTRUZIONI SRL 12"}, {28, "MILANO"}}),
             counters("1", 3, 0), {}, {}, companyRecord3({{55, "0"}, {56, "24"}, {57, "3"}}));
    root.write("c:\\vonk\\dcu.dat", "$1");
    // A number other than 1, so that the reset to 1 can be seen; it is set again before the second
    // start.
    store::shared().currentEmployee = 9;
    printkit::DialogStart d = printkit::startPrintDialog(printkit::Payees::Employees);
    EXPECT_EQ(d.front[55] + d.front[56] + d.front[57], "1243");
    EXPECT_EQ(store::shared().substituteName, "ROSSI COSTRUZIONI SRL 12" + store::blanks(24));
    EXPECT_EQ(d.front[28], "MILANO" + store::blanks(18));
    // Taken from the counters, as no employee is written.
    EXPECT_EQ(d.lastRecord, 3);
    EXPECT_EQ(store::shared().currentEmployee, 1);
    // Record 3 never saved: blanks, no rule, and still the first employee.
    writeSet(root, "1", companyRecord1({{3, "01234567890"}}), counters("1", 3, 0), {});
    store::shared().currentEmployee = 9;
    d = printkit::startPrintDialog(printkit::Payees::Employees);
    EXPECT_EQ(d.front[55] + d.front[57], "  ");
    EXPECT_EQ(d.front[101], " ");
    EXPECT_EQ(store::shared().currentEmployee, 1);
}

}  // namespace
