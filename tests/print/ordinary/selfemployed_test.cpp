/*
 * Prints sets of self-employed payees into a temporary folder and checks the PDF that comes out. A
 * test first writes and chooses a set, which also fills the front table, then prints a range and
 * reads the pages back. The expected cells come from row tables resolved against the same front
 * table and a payee table cut from the raw record.
 */
#include <gtest/gtest.h>

#include "print/kit/printfiles.h"
#include "print/ordinary/selfemployedprint.h"
#include "print/pagecheck.h"
#include "print/printfixture.h"

using namespace page_check;
using namespace print_fixture;
using testing_support::RecordingMessages;
using testing_support::TempRoot;

namespace {

// Places are in centimetres from the top-left corner. Row order matters, because the page's texts
// are compared one by one in this order. Cells sharing a y also limit each other's room: A53 at
// 6.3 has 2.0 cm before A54 at 8.3 if A54 has no leading blanks.
std::vector<Row> amountRows() {
    std::vector<Row> r;
    line(r, 1.1, 11, {{5.1, "A1"}, {19.0, "=0 1"}});
    line(r, 3.9, 11, {{5.0, "A52"}});
    line(r, 5.1, 11, {{6.3, "A53"}, {8.3, "A54"}, {11.4, "A22"}, {16.4, "A23"}});
    line(r, 6.3, 11, {{5.0, "A55"}, {6.4, "A24"}, {11.4, "A25"}, {16.4, "A26"}});
    line(r, 7.5, 11, {{6.4, "A28"}, {11.4, "A29"}, {16.4, "A30"}});
    line(r, 8.7, 11, {{6.4, "A31"}, {11.4, "A32"}, {16.4, "A33"}});
    line(r, 9.8, 11, {{6.4, "A34"}, {11.4, "A35"}, {16.4, "A36"}});
    line(r, 10.9, 11, {{6.4, "A37"}, {11.4, "A38"}, {16.4, "A39"}});
    line(r, 12.1, 11, {{6.4, "A40"}, {11.4, "A41"}});
    line(r, 13.5, 11, {{6.4, "A42"}, {11.4, "A43"}});
    line(r, 14.7, 11, {{6.4, "A44"}, {11.4, "A45"}, {16.0, "A46"}});
    line(r, 15.9, 11, {{6.4, "A47"}, {11.4, "A48"}, {16.4, "A49"}});
    return r;
}

class SelfEmployedPrint : public ::testing::Test {
protected:
    TempRoot root;
    RecordingMessages msgs;
    FakeViewer viewer;
    printkit::FrontTable front{};

    void SetUp() override { writeTemplates(root, {"cus124.pdf", "cus824.pdf"}); }

    void set(const std::vector<std::string>& payees, const Values& record1 = {}) {
        // The count in the company record follows the payees given, so the two files of the set
        // agree.
        writeSet(root, "12", companyRecord1(record1), counters("2", 0, static_cast<int>(payees.size())), {}, payees);
        chooseSet("12");
        archive::cutFrontespizio(companyRecord1(record1), "", front);
    }
    std::vector<pdffixture::PrintedPage> print(const std::string& from = "1", const std::string& to = "100") {
        // A test may print twice, so earlier openings are dropped and the count below covers this
        // print alone.
        viewer.opened.clear();
        EXPECT_TRUE(ordinary::printSelfEmployedCU(front, from, to, ordinary::selfEmployedOutputPath()).written);
        EXPECT_EQ(viewer.opened.size(), 1u);
        return pdffixture::printedPages(root.native("c:\\vonk\\vk770\\2024\\tresko-12.pdf"));
    }
};

TEST_F(SelfEmployedPrint, TwoPagesPerActivePayeeWithEveryItem) {
    Values dense;
    // Each value starts with its entry number where the width allows, so a cell drawing the wrong
    // entry shows up.
    for (int n = 1; n <= 55; ++n) dense[n] = denseValue(n, archive::selfEmployedField(n).width);
    dense[1] = "bncgnn80a01h501z";
    dense[2] = "bianchi";
    dense[5] = "01021980";
    dense[41] = std::string(24, '\0');
    Values f;
    for (int n = 1; n <= 44; ++n) f[n] = denseValue(n, archive::cuHeaderField(n).width);
    f[26] = "15032024";
    // The range 1 to 4 stops before the fifth record, which is filled in like the fourth.
    const std::vector<std::string> payees = {
        selfEmployedRecord(dense), std::string(800, ' '), selfEmployedRecord({{1, "         X"}}),
        selfEmployedRecord({{1, "VRDLGU80A01H501X"}}), selfEmployedRecord({{1, "RSSMRA80A01H501U"}})};
    set(payees, f);
    const auto pages = print("1", "4");
    EXPECT_EQ(markers(pages), (std::vector<std::string>{"cus124.pdf", "cus824.pdf", "cus124.pdf", "cus824.pdf"}));

    // The payee as printed: upper case, the NUL-only field as blanks.
    store::FieldTable a{};
    store::cutFields(payees[0], archive::selfEmployedLayout(), a);
    for (int n = 1; n <= 55; ++n) a[static_cast<size_t>(n)] = store::upper(a[static_cast<size_t>(n)]);
    a[41] = store::blanks(24);
    const printkit::Tables t{&front, &a, nullptr};
    // Stops here on a wrong count, since the lines below index the pages.
    ASSERT_EQ(pages.size(), 4u);
    expectPage(pages[0], "cus124.pdf", summaryFirstPageRows(), t);
    expectPage(pages[1], "cus824.pdf", amountRows(), t);
    // Literal texts back up the computed ones: index 12 is A1, after the year and eleven front
    // cells, and index 16 is the split date A5.
    EXPECT_EQ(pages[0].texts[12].text, "BNCGNN80A01H501Z");
    EXPECT_EQ(pages[0].texts[13].text, store::pad("BIANCHI", 24));
    EXPECT_EQ(pages[0].texts[16].text, "01 02  1980");
    EXPECT_EQ(pages[0].texts.back().text, "15  03 2024");
}

TEST_F(SelfEmployedPrint, NoPayeeGivesABlankPageAndCreatesNoFile) {
    set({});
    // The payee file exists but is empty, and the range ends before it starts.
    EXPECT_EQ(print("1", "0").size(), 1u);
    // With the file gone, the default range must still give one page and leave the file absent.
    std::filesystem::remove(root.native(archive::selfEmployedFile("12")));
    EXPECT_EQ(print().size(), 1u);
    EXPECT_FALSE(root.exists(archive::selfEmployedFile("12")));
    EXPECT_TRUE(msgs.texts().empty());
}

}  // namespace
