// The summary and the provisional CU read each record of their range once:
// the scan's read, which tests the record, is the one the pages are drawn
// from.
#include <gtest/gtest.h>

#include <map>

#include "print/payeereads.h"
#include "print/printfixture.h"
#include "print/summary/summaryfixture.h"
#include "print/summary/summaryprint.h"

using namespace print_fixture;

namespace {

using PrintReads = summary_fixture::SummarySet;

TEST_F(PrintReads, EachRecordOfTheRangeIsReadOnce) {
    // Printed, deleted, printed, out of use, printed (the short last record).
    set({employeeRecord({{1, "RSSMRA80A01H501U"}, {29, "00000000"}}), std::string(6000, ' '),
         employeeRecord({{1, "VRDLGU80A01H501X"}}), "#" + employeeRecord({{1, "BNCGNN80A01H501Z"}}).substr(1),
         employeeRecord({{1, "NRELSN80A01H501K"}}).substr(0, 5545)});
    const std::map<long long, int> once = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}};
    for (const summary::Variant variant : {summary::Variant::Summary, summary::Variant::Provisional}) {
        payee_reads::RecordReads reads(root.native(archive::employeeFile("1")), archive::kEmployeeLength);
        const printkit::PrintRun run =
            summary::printSummaryCU(front, "1", "9", "S", summary::summaryOutputPath(), variant);
        EXPECT_TRUE(run.written);
        EXPECT_EQ(run.payees, 3);
        EXPECT_EQ(reads.byRecord(), once);
    }
    EXPECT_TRUE(msgs.texts().empty());
}

}  // namespace
