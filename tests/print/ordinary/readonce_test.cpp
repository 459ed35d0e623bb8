// The ordinary and the self-employed CU read each record of their range once:
// the scan's read, which tests the record, is the one the pages are drawn
// from (a sibling program that writes meanwhile cannot make a payee print
// other than it was tested).
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "print/kit/printfiles.h"
#include "print/ordinary/ordinaryprint.h"
#include "print/ordinary/selfemployedprint.h"
#include "print/payeereads.h"
#include "print/printfixture.h"

using namespace print_fixture;

namespace {

TEST(PrintReads, EachRecordOfTheRangeIsReadOnce) {
    testing_support::TempRoot root;
    testing_support::RecordingMessages msgs;
    FakeViewer viewer;
    writeTemplates(root, ordinaryTemplates());
    writeTemplates(root, {"cus124.pdf", "cus824.pdf"});
    // Printed, deleted, printed, out of use, printed (the short last record).
    // clang-format off
    const std::vector<std::string> employees = {
        employeeRecord({{1, "RSSMRA80A01H501U"}, {33, "0"}}), std::string(6000, ' '),
        employeeRecord({{1, "VRDLGU80A01H501X"}}), "#" + employeeRecord({{1, "BNCGNN80A01H501Z"}}).substr(1),
        employeeRecord({{1, "NRELSN80A01H501K"}}).substr(0, 5545)};
    const std::vector<std::string> payees = {
        selfEmployedRecord({{1, "RSSMRA80A01H501U"}}), std::string(800, ' '),
        selfEmployedRecord({{1, "VRDLGU80A01H501X"}}), "#" + selfEmployedRecord({{1, "BNCGNN80A01H501Z"}}).substr(1),
        selfEmployedRecord({{1, "NRELSN80A01H501K"}})};
    // clang-format on
    writeSet(root, "1", companyRecord1({}), counters("3", 5, 5), employees, payees);
    chooseSet("1");
    printkit::FrontTable front{};
    printkit::loadFrontespizio(front);

    struct Case {
        const char* name;
        std::string file;
        int recordLength;
        std::function<printkit::PrintRun()> print;
    };
    const Case cases[] = {
        {"ordinary", archive::employeeFile("1"), archive::kEmployeeLength,
         [&] { return ordinary::printOrdinaryCU(front, "1", "9", ordinary::ordinaryOutputPath()); }},
        {"self-employed", archive::selfEmployedFile("1"), archive::kSelfEmployedLength,
         [&] { return ordinary::printSelfEmployedCU(front, "1", "9", ordinary::selfEmployedOutputPath()); }},
    };
    const std::map<long long, int> once = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}};
    for (const Case& c : cases) {
        payee_reads::RecordReads reads(root.native(c.file), c.recordLength);
        const printkit::PrintRun run = c.print();
        EXPECT_TRUE(run.written) << c.name;
        EXPECT_EQ(run.payees, 3) << c.name;
        EXPECT_EQ(reads.byRecord(), once) << c.name;
    }
    EXPECT_TRUE(msgs.texts().empty());
}

}  // namespace
