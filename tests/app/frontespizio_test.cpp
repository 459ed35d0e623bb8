// Every output that shows the frontespizio (the CU print dialogs, the 770
// print, the telematic runs) takes company records 1 and 3 from one reader:
// each slot a reader uses holds the characters of its record at the slot's
// place, and record 3 counts only with its active mark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/frontespizio770.h"
#include "m770/print770.h"
#include "print/kit/printfiles.h"
#include "print/printfixture.h"
#include "telematic/employeerun.h"
#include "telematic/selfemployedrun.h"

using namespace print_fixture;

namespace {

// Slot n as its record holds it.
std::string slotText(const std::string& record1, const std::string& record3, int n) {
    const store::Field& f = archive::front770Field(n);
    return (n < archive::kFront770FirstSlot ? record1 : record3)
        .substr(static_cast<size_t>(f.pos - 1), static_cast<size_t>(f.width));
}

struct Span {
    int first, last;
};

TEST(FrontespizioReaders, EachSlotAReaderUsesIsItsRecordsText) {
    testing_support::TempRoot root;
    testing_support::RecordingMessages msgs;
    // Every slot a text of its own that reads above 0 (so no reader's rule
    // for a blank or zero slot applies), but for a substitute's fiscal code
    // of neither 11 nor 16 characters, which leaves slots 55 to 57 as held.
    Values fields1, fields3;
    for (int n = 1; n < archive::kFront770FirstSlot; ++n) fields1[n] = denseValue(n, archive::front770Field(n).width);
    for (int n = archive::kFront770FirstSlot; n <= archive::kFront770Slots; ++n)
        fields3[n] = denseValue(n, archive::front770Field(n).width);
    fields1[3] = "RSSMRA80";
    const std::string record1 = companyRecord1(fields1);
    const std::string inUse = companyRecord3(fields3);
    const std::string notInUse = "#" + inUse.substr(1);
    root.write(archive::kCurrentCodeFile, "$1");

    for (const bool active : {true, false}) {
        const std::string& record3 = active ? inUse : notInUse;
        writeSet(root, "1", record1, counters("3", 1, 1), {}, {}, record3);
        chooseSet("1");
        const printkit::DialogStart dialog = printkit::startPrintDialog(printkit::Payees::Employees);
        const auto print770 = m770::open770Print();
        ASSERT_TRUE(print770);
        telematic::SupplyRequest request;
        request.cuCode = "1";
        request.supplyType = "N";
        const auto employees = telematic::prepareEmployeeSupply(request);
        const auto selfEmployed = telematic::prepareSelfEmployedSupply(request);
        ASSERT_TRUE(employees);
        ASSERT_TRUE(selfEmployed);

        struct Reader {
            const char* name;
            const store::FieldTable& table;
            std::vector<Span> used;  // the slots it reads
        };
        const Reader readers[] = {
            {"CU print dialog", dialog.front, {{1, 44}, {50, 102}}},
            {"770 print", print770->front, {{1, 109}}},
            {"employee telematic run", employees->fields, {{1, 46}}},
            {"self-employed telematic run", selfEmployed->fields, {{1, 46}}},
        };
        for (const Reader& r : readers)
            for (const Span& s : r.used)
                for (int n = s.first; n <= s.last; ++n) {
                    const std::string want = n >= archive::kFront770FirstSlot && !active
                                                 ? store::blanks(archive::front770Field(n).width)
                                                 : slotText(record1, record3, n);
                    EXPECT_EQ(r.table[static_cast<size_t>(n)], want) << r.name << " slot " << n << " " << active;
                }
    }
    EXPECT_TRUE(msgs.texts().empty());
}

}  // namespace
