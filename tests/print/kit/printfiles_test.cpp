/*
 * Checks the way from the stored files to a print run: the record range typed by the user, the
 * front table cut from company records 1 and 3, the start values of the print dialog, the scan
 * over payee records and the cut of each record into tables. The file tests write a set under a
 * temporary root, most choose it as the current one, and then call the code. They also check what
 * must stay as it was: shared tables, closed channels and files that do not exist.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "print/kit/pagetable.h"
#include "print/kit/printfiles.h"
#include "print/printfixture.h"
#include "store/channels.h"
#include "store/recordstore.h"

using namespace printkit;
using namespace print_fixture;
using testing_support::RecordingMessages;
using testing_support::TempRoot;

namespace {

// Halves round to the even number. The last record is rounded directly, so "4.5" to "4.5" gives 5
// and 4, a last below the first. Both ends are held: "-4" starts at 1, "-2" ends at -1, and
// "40000" starts at 32768 because the limit of 32767 applies before the 1 is added. Blanks are
// skipped, so "1 2" is 12, and text without a number counts as 0.
TEST(PrintRange, RoundedAndHeldToRecordNumbers) {
    struct Case {
        const char* from;
        const char* to;
        int first, last;
    };
    // The first record is the one before it, rounded, plus 1: a half rounds
    // from there ("4.5" is 3.5 rounded to 4, so record 5).
    // clang-format off
    const Case cases[] = {
        {"1", "50", 1, 50},     {"0", "3", 1, 3},         {"-4", "3", 1, 3},         {"", "", 1, 0},
        {"2.5", "2.5", 3, 2},   {"3.5", "3.5", 3, 4},     {"4.5", "4.5", 5, 4},      {"abc", "7x", 1, 7},
        {"1", "99999", 1, 32767}, {"1", "-2", 1, -1},     {"1", "9e99", 1, 32767},   {"40000", "1", 32768, 1},
        {"1 2", "1,5", 12, 1},  {"4.4", "5.5", 4, 6},     {"1.5", "3", 1, 3},
    };
    // clang-format on
    for (const Case& c : cases) {
        const Range r = printRange(c.from, c.to);
        EXPECT_EQ(r.first, c.first) << c.from;
        EXPECT_EQ(r.last, c.last) << c.to;
    }
}

class PrintFiles : public ::testing::Test {
protected:
    TempRoot root;
    RecordingMessages msgs;
};

TEST_F(PrintFiles, FrontespizioFromRecordsOneAndThree) {
    // The dialog's table of set 1 with these two company records.
    const auto load = [this](const std::string& record1, const std::string& record3) {
        writeSet(root, "1", record1, counters("1", 0, 0), {}, {}, record3);
        chooseSet("1");
        FrontTable f{};
        loadFrontespizio(f);
        return f;
    };
    const std::string r1 =
        companyRecord1({{3, "01234567890"}, {5, "ROSSI"}, {6, "MARIO"}, {26, "15032024"}, {45, "Q"}});
    // A value other than 1, so that the check further down shows that loading sets it back.
    store::shared().currentEmployee = 7;
    FrontTable f =
        load(r1, companyRecord3({{51, "ROMA"}, {55, ""}, {56, "24"}, {57, "0"}, {102, "RESERVED"}, {103, "ULTIMO"}}));
    EXPECT_EQ(f[3], "01234567890     ");
    EXPECT_EQ(f[5], store::pad("ROSSI", 24));
    EXPECT_EQ(f[26], "15032024");
    EXPECT_EQ(f[44].size(), 3u);
    EXPECT_EQ(f[45], store::pad("Q", archive::cuHeaderField(45).width));  // every slot of record 1
    EXPECT_EQ(f[51], store::pad("ROMA", 24));
    // The code in entry 3 has 11 digits, which marks a company: an empty 55 becomes "1" and a "0"
    // in 57 becomes "6", while the "24" in 56 stays.
    EXPECT_EQ(f[55], "1");  // a company's missing stato and situazione
    EXPECT_EQ(f[56], "24");
    EXPECT_EQ(f[57], "6");
    EXPECT_EQ(f[102], store::pad("RESERVED", 12));
    EXPECT_EQ(f[103], store::pad("ULTIMO", archive::front770Field(103).width));  // and of record 3
    EXPECT_EQ(f[110], "");
    EXPECT_EQ(store::shared().currentEmployee, 1);

    // Set values stay; a person has none of the three.
    f = load(r1, companyRecord3({{55, "2"}, {56, "24"}, {57, "3"}}));
    EXPECT_EQ(f[55] + f[57], "23");
    // A 16-character code marks a person, and the stored values are replaced by blanks of the
    // fields' widths, 1 + 2 + 1 = 4.
    f = load(companyRecord1({{3, "RSSMRA80A01H501U"}}), companyRecord3({{55, "2"}, {56, "24"}, {57, "3"}}));
    EXPECT_EQ(f[55] + f[56] + f[57], "    ");
    // Another length, or a leading blank before 11 digits.
    f = load(companyRecord1({{3, "1234"}}), companyRecord3({{55, "0"}, {57, "0"}}));
    EXPECT_EQ(f[55] + f[57], "00");
    f = load(companyRecord1({{3, " 01234567890"}}), companyRecord3({{55, "0"}, {57, "0"}}));
    EXPECT_EQ(f[55] + f[57], "16");

    // Record 3 never saved: blanks of each width, no rule.
    for (const std::string& record3 : {std::string(1200, ' '), std::string()}) {
        // Entry 3 still holds a company's code here, yet 55 and 57 stay blank: the defaults depend
        // on record 3 having been saved.
        f = load(r1, record3);
        EXPECT_EQ(f[51], store::blanks(24));
        EXPECT_EQ(f[55], " ");
        EXPECT_EQ(f[57], " ");
        EXPECT_EQ(f[102], store::blanks(12));
    }
    EXPECT_TRUE(msgs.texts().empty());
}

TEST_F(PrintFiles, DialogStartReadsTheSetWithoutCreatingAnything) {
    writeSet(root, "12", companyRecord1({{5, "  ROSSI"}, {6, " MARIO"}, {26, "15032024"}}), counters("3", 50, 7), {});
    root.write("c:\\vonk\\dcu.dat", "$12");
    store::shared().currentEmployee = 7;
    DialogStart d = startPrintDialog(Payees::Employees);
    EXPECT_EQ(d.kind, "3");
    EXPECT_EQ(d.lastRecord, 50);
    // The dialog's name drops the leading blanks of each part but keeps the trailing ones: "
    // ROSSI" fills 24 characters and shows as 22. The shared substitute name keeps both parts at
    // their full 24.
    EXPECT_EQ(d.name, "ROSSI" + store::blanks(17) + "MARIO" + store::blanks(18));
    EXPECT_EQ(d.releaseDate, "15032024");
    EXPECT_EQ(store::shared().substituteName, "  ROSSI" + store::blanks(17) + " MARIO" + store::blanks(18));
    EXPECT_EQ(store::shared().currentEmployee, 1);
    // The counters were written as 50 and 7, one for each kind of payee, so the same set gives
    // another last record here.
    EXPECT_EQ(startPrintDialog(Payees::SelfEmployed).lastRecord, 7);
    // A channel left open would hold on to its file after the dialog has read its start values.
    for (int c : {store::channel::kPrintFile, store::channel::kCompanyFile, store::channel::kCurrentCode,
                  store::channel::kDriveFile})
        EXPECT_FALSE(store::isOpen(c)) << c;

    // A set whose company file has gone: blank boxes, no file made.
    root.write("c:\\vonk\\dcu.dat", "$13");
    d = startPrintDialog(Payees::Employees);
    EXPECT_EQ(d.lastRecord, 0);
    EXPECT_EQ(d.releaseDate, store::blanks(8));
    EXPECT_FALSE(root.exists(archive::companyFile("13")));
    EXPECT_TRUE(msgs.texts().empty());
}

TEST_F(PrintFiles, OnlyActiveRecordsWithAFiscalCodeAreVisited) {
    // clang-format off
    std::vector<std::string> emp = {
        employeeRecord({{1, "RSSMRA80A01H501U"}}),
        std::string(6000, ' '),                                  // deleted
        employeeRecord({{1, "         X"}, {2, "DATI"}}),         // nine blanks first
        employeeRecord({{1, "        XA"}}),                      // eight blanks
        "#" + employeeRecord({{1, "VRDLGU80A01H501X"}}).substr(1),  // not active
        employeeRecord({{1, "BNCGNN80A01H501Z"}}).substr(0, 5545),  // the short last record
    };
    // clang-format on
    writeSet(root, "1", companyRecord1({}), counters("1", 6, 0), emp);
    chooseSet("1");
    std::vector<int> seen;
    std::vector<std::string> records;
    const auto visit = [&](int n, const std::string& record) {
        seen.push_back(n);
        records.push_back(record);
    };
    // The range may go past the end of the file. Record 2 is blank, 3 has nine blanks before its
    // code, one more than record 4, which still passes, and 5 has another first character. The
    // result is the count of visits, not the last record number.
    EXPECT_EQ(forEachPrintable(archive::employeeFile("1"), 6000, {1, 100}, visit), 3);
    EXPECT_EQ(seen, (std::vector<int>{1, 4, 6}));
    // Each visit is handed the record as read: the short last one with blanks.
    EXPECT_EQ(records, (std::vector<std::string>{emp[0], emp[3], store::pad(emp[5], 6000)}));
    EXPECT_FALSE(store::isOpen(store::channel::kPrintFile));
    seen.clear();
    forEachPrintable(archive::employeeFile("1"), 6000, {2, 5}, visit);
    EXPECT_EQ(seen, (std::vector<int>{4}));

    // A read that fails is passed over, never taken for the record before it.
    seen.clear();
    // Closing the channel inside the first visit makes the later reads fail. If the scan reused
    // its buffer without checking, record 1 would be visited again under the numbers that follow.
    forEachPrintable(archive::employeeFile("1"), 6000, {1, 6}, [&](int n, const std::string&) {
        seen.push_back(n);
        store::closeChannel(store::channel::kPrintFile);
    });
    EXPECT_EQ(seen, (std::vector<int>{1}));
    ASSERT_FALSE(msgs.texts().empty());
    // Finding the text at position 0 tests that the message starts with it; what comes after is
    // left open.
    EXPECT_EQ(msgs.texts().back().rfind("Errore di lettura tipo ", 0), 0u);
    msgs.clear();

    // A missing file prints nobody and stays missing.
    EXPECT_EQ(forEachPrintable(archive::employeeFile("2"), 6000, {1, 10}, visit), 0);
    EXPECT_FALSE(root.exists(archive::employeeFile("2")));
    EXPECT_TRUE(msgs.texts().empty());
}

// Each payee printed is the record the scan read, cut into the run's own
// tables: nothing of the payee before it stays, and the shared field tables
// are not touched; the run counts the payees printed.
TEST_F(PrintFiles, EachPayeeIsCutIntoTheRunsOwnTables) {
    writeSet(root, "1", companyRecord1({}), counters("1", 3, 0),
             {employeeRecord({{1, "RSSMRA80A01H501U"}, {2, "ROSSI"}}), std::string(6000, ' '),
              employeeRecord({{1, "BNCGNN80A01H501Z"}})});
    chooseSet("1");
    FakeViewer viewer;
    store::SharedState& s = store::shared();
    // Marker texts in the shared tables: a run that cut its payees there would overwrite entry 1
    // with a fiscal code.
    s.fieldTable[1] = "shared";
    s.secondFieldTable[1] = "shared";
    std::vector<std::string> printed;
    FrontTable front{};
    front[3] = "F3";
    const PayeePrint payee{cutEmployee, [&](platform::PdfWriter&, const Tables& t) {
                               // The third record has no surname, so its middle part must come out
                               // empty; "ROSSI" there would mean that the first payee's table had
                               // not been replaced. F(3) shows that the front table given to the
                               // run reaches each payee.
                               printed.push_back(t.at(A(1)) + "|" + store::trim(t.at(A(2))) + "|" + t.at(F(3)));
                               EXPECT_NE(t.first, &s.fieldTable);
                               EXPECT_NE(t.second, &s.secondFieldTable);
                           }};
    const PrintRun run =
        printPayees(front, archive::employeeFile("1"), 6000, {1, 3}, "c:\\vonk\\vk770\\2024\\prova.pdf", payee);
    EXPECT_EQ(printed, (std::vector<std::string>{"RSSMRA80A01H501U|ROSSI|F3", "BNCGNN80A01H501Z||F3"}));
    // The blank second record is skipped, so three records make two payees.
    EXPECT_EQ(run.payees, 2);
    EXPECT_TRUE(run.written);
    EXPECT_EQ(s.fieldTable[1], "shared");
    EXPECT_EQ(s.secondFieldTable[1], "shared");
}

// Entry 176 keeps its code only when the amounts in 177 to 179 do not add up to zero; otherwise it
// is blanked to its four characters. The amounts count as a sum: "10" and "-10" cancel out and
// clear the code, while 0.01 alone is enough to keep it.
TEST_F(PrintFiles, EmployeeCutForPrintWithThePensionCodeRule) {
    struct Case {
        const char* a177;
        const char* a178;
        const char* a179;
        const char* code;
    };
    // clang-format off
    const Case cases[] = {
        {"", "", "", "    "},          {"0.00", "", "000", "    "}, {"10", "-10", "", "    "},
        {"0.01", "", "", "FP01"},      {"", "1500.00", "", "FP01"},
    };
    // clang-format on
    std::vector<std::string> emp;
    for (const Case& c : cases)
        emp.push_back(employeeRecord({{1, "RSSMRA80A01H501U"},
                                      {2, "ROSSI"},
                                      {176, "FP01"},
                                      {177, c.a177},
                                      {178, c.a178},
                                      {179, c.a179},
                                      {478, "Z"}},
                                     {{131, "BNCGNN80A01H501Z"}}));
    writeSet(root, "1", companyRecord1({}), counters("1", 5, 0), emp);
    chooseSet("1");
    PayeeTables t;
    // The cut writes only the entries it needs for print, and 49 is not among them, so this text
    // must survive all five cuts. A caller that reuses the tables cannot rely on the cut to empty
    // them.
    t.first[49] = "left by another cut";
    size_t i = 0;
    forEachPrintable(archive::employeeFile("1"), 6000, {1, 5}, [&](int, const std::string& record) {
        cutEmployee(record, t);
        EXPECT_EQ(t.first[176], cases[i].code) << i;
        ++i;
    });
    // Shows that each case was visited; a scan that found no record would otherwise pass the loop
    // without a single check.
    EXPECT_EQ(i, std::size(cases));
    EXPECT_EQ(t.first[2], store::pad("ROSSI", 24));
    EXPECT_EQ(t.first[478], "Z");
    EXPECT_EQ(t.second[131], "BNCGNN80A01H501Z");
    EXPECT_EQ(t.first[49], "left by another cut");
}

}  // namespace
