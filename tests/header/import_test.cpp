/*
 * Tests the import that fills the substitute page from a company file of the payroll, maritime
 * payroll or accounting archives. The fixture tests write source files under a temporary root, let
 * buildImportPick list the companies in the shared pick list, and hand a chosen row to
 * applyImportChoice, which changes the page in memory. The scan has to come before the choice,
 * because a choice names a row of that list. The checks read the page's boxes, the recorded
 * messages and, in one test, the bytes on disk. The last test calls splitPersonName alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "header/fixtures.h"
#include "header/frontpages.h"
#include "header/import.h"
#include "store/text.h"
#include "support/fakes.h"

using namespace header;
using namespace header_fixtures;
using testing_support::RecordingMessages;
using testing_support::TempRoot;

namespace {

store::SharedState& S() { return store::shared(); }

// Maps the path of each regular file under dir to its bytes, so comparing two results shows a file
// added, removed or changed. An empty directory leaves no entry and goes unnoticed.
std::map<std::string, std::string> snapshot(const std::filesystem::path& dir) {
    std::map<std::string, std::string> all;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file()) {
            // Binary mode keeps the bytes as they are; text mode could translate line ends on
            // Windows.
            std::ifstream in(e.path(), std::ios::binary);
            all[e.path().string()] = std::string(std::istreambuf_iterator<char>(in), {});
        }
    return all;
}

class Import : public ::testing::Test {
protected:
    TempRoot root;
    RecordingMessages msgs;
    SubstitutePage page;

    // Record 1 with a representative, a certification type and counts stored.
    void storedSet() {
        std::string rec = blankRecord();
        auto put = [&](int field, const std::string& t) {
            // Field positions count from 1 and string offsets from 0, hence the minus 1. Replacing
            // exactly t.size() characters keeps the record's length, and a text shorter than its
            // field leaves the rest blank: "3" in field 14 reads back as "3   ".
            rec.replace(static_cast<size_t>(archive::cuHeaderField(field).pos - 1), t.size(), t);
        };
        put(4, "1");
        put(9, "VRDGPP60A01H501Z");
        put(10, "07");
        put(12, "VERDI");
        put(13, "GIUSEPPE");
        put(14, "3");
        put(25, "900");
        put(44, "800");
        makeSet(root, rec);
        loadSubstitutePage(page, substituteRows());
    }
    void put(ImportSource src, int code, const std::string& file) { root.write(importCompanyPath(src, code), file); }
    // The scan, then a choice of the row starting with `code`.
    ImportOutcome importCode(ImportSource src, int code) {
        // A new scan on each call replaces the rows an earlier source left in the shared state, so
        // the row numbers belong to src.
        buildImportPick(src);
        for (int i = 1; i <= S().pickCount; ++i)
            if (store::intVal(S().pickList[static_cast<size_t>(i)].substr(0, 3)) == code) {
                return applyImportChoice(src, page, choose(i));
            }
        // An unlisted code fails the test without stopping it here; the caller gets an empty
        // outcome.
        ADD_FAILURE() << "code not listed: " << code;
        return {};
    }
    std::string box(int i) const { return page.tx[static_cast<size_t>(i)]; }
};

TEST_F(Import, SourcesAndTheirScan) {
    // clang-format off
    struct Case {
        // In these cases only "2" and "3" name another source; blank, "0" and "5" fall back to
        // payroll, like "1".
        const char* box24;
        ImportSource src;
    } cases[] = {{"", ImportSource::Payroll},          {"0", ImportSource::Payroll},
                 {"5", ImportSource::Payroll},         {"1", ImportSource::Payroll},
                 {"2", ImportSource::MaritimePayroll}, {"3", ImportSource::Accounting}};
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(importSourceOf(c.box24), c.src) << c.box24;
    EXPECT_EQ(lastImportCode(ImportSource::Payroll), 999);
    EXPECT_EQ(lastImportCode(ImportSource::Accounting), 499);
    EXPECT_EQ(importCompanyPath(ImportSource::Payroll, 12), "c:\\vonk\\paghe\\12\\dittp12.023");
    EXPECT_EQ(importCompanyPath(ImportSource::MaritimePayroll, 12), "c:\\vonk\\pagmar\\12\\dittp12.023");
    EXPECT_EQ(importCompanyPath(ImportSource::Accounting, 12), "c:\\vonk\\coge\\12\\dittg12.023");

    // The rows come in numeric order, 7, 123, 999, where text order would put 123 first. 999 is
    // also the last payroll code, so it shows that the scan includes its upper end.
    put(ImportSource::Payroll, 7, sourceFile(kPerson, ImportSource::Payroll));
    put(ImportSource::Payroll, 123, sourceFile(kCompany, ImportSource::Payroll));
    put(ImportSource::Payroll, 8, std::string(600, ' '));  // not active: not listed
    put(ImportSource::Payroll, 999, sourceFile(kCompany, ImportSource::Payroll));
    put(ImportSource::Accounting, 5, sourceFile(kCompany, ImportSource::Accounting));
    root.write("c:\\vonk\\paghe\\9\\dittp9.024", sourceFile(kPerson, ImportSource::Payroll));  // another year
    buildImportPick(ImportSource::Payroll);
    ASSERT_EQ(S().pickCount, 3);
    EXPECT_EQ(S().pickList[1], "7   " + store::pad("DE ROSSI MARIO", 34));
    EXPECT_EQ(S().pickList[2], "123 " + store::pad("ALFA BETA SRL", 34));
    EXPECT_EQ(S().pickList[3].substr(0, 4), "999 ");
    // No maritime file exists, so the count has to drop to 0 although the scan before left three
    // rows.
    buildImportPick(ImportSource::MaritimePayroll);
    EXPECT_EQ(S().pickCount, 0);
    buildImportPick(ImportSource::Accounting);
    ASSERT_EQ(S().pickCount, 1);
    EXPECT_EQ(S().pickList[1].substr(0, 4), "5   ");
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(Import, PayrollNaturalPerson) {
    storedSet();
    put(ImportSource::Payroll, 7, sourceFile(kPerson, ImportSource::Payroll));
    page.tx[14] = "99";  // typed and not saved
    page.tx[24] = "1";
    // Taken after the set and the source file are written, so the comparison covers just the scan
    // and the import.
    const auto before = snapshot(root.path());
    const ImportOutcome out = importCode(ImportSource::Payroll, 7);
    EXPECT_TRUE(out.applied);
    EXPECT_FALSE(out.focusFiscalCode);
    EXPECT_EQ(snapshot(root.path()), before);  // nothing written, nothing created

    EXPECT_EQ(box(0), "7");
    EXPECT_EQ(box(1), "0");
    EXPECT_EQ(box(2), "D");
    EXPECT_EQ(box(3), "DRSMRA80A01H501S");
    EXPECT_EQ(box(4), "1");  // the certification type stays as stored
    EXPECT_EQ(box(5), store::pad("DE ROSSI", 24));
    EXPECT_EQ(box(6), store::pad("MARIO", 24));
    EXPECT_EQ(box(7), store::pad("06222", 12));
    EXPECT_EQ(box(8), store::pad("info@firm.it", 35));
    EXPECT_EQ(box(9), "VRDGPP60A01H501Z");  // a person has no representative
    EXPECT_EQ(box(10), "07");
    EXPECT_EQ(box(12), store::pad("VERDI", 24));
    EXPECT_EQ(box(14), store::pad("3", 4));  // the stored count again
    EXPECT_EQ(box(24), "1");
    // The payroll code 7 replaces the stored 900 here, while the accounting code in box 44 keeps
    // its 800.
    EXPECT_EQ(box(25), "7");
    EXPECT_EQ(box(27), "620100");
    EXPECT_EQ(box(28), store::pad("ROMA", 24));
    EXPECT_EQ(box(29), "RM");
    EXPECT_EQ(box(30), "00100");
    EXPECT_EQ(box(31), store::pad("VIA ROMA 1", 24));
    EXPECT_EQ(box(44), "800");
    EXPECT_EQ(box(49), "50");
    EXPECT_EQ(page.nameLine, box(5) + box(6));
    EXPECT_EQ(S().fieldTable[4], "1");
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(Import, CompanyFiscalCodeAndRepresentativeBySource) {
    struct Case {
        ImportSource src;
        const char* fiscal;
    } cases[] = {{ImportSource::Payroll, "12345678903     "},
                 {ImportSource::MaritimePayroll, "11111111115     "},
                 {ImportSource::Accounting, "11111111115     "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.src));
        // Done again for each source, or the values of the import before would carry over into
        // this case.
        storedSet();
        page.tx[24] = "";
        put(c.src, 4, sourceFile(kCompany, c.src, 15));
        ASSERT_TRUE(importCode(c.src, 4).applied);
        EXPECT_EQ(box(2), "S");
        EXPECT_EQ(box(3), c.fiscal);
        EXPECT_EQ(box(5), store::pad("ALFA BETA SRL", 24));
        EXPECT_EQ(box(6), std::string(24, ' '));
        EXPECT_EQ(box(9), "BNCLRA70A41H501X");
        EXPECT_EQ(box(10), "15");
        EXPECT_EQ(box(12), store::pad("BIANCHI", 24));
        EXPECT_EQ(box(13), store::pad("LAURA", 24));
        EXPECT_EQ(box(4), "1");
        const bool accounting = c.src == ImportSource::Accounting;
        // Box 24 was emptied above: it comes back as one blank after both payroll imports and as
        // "3" after accounting. Code 4 goes to box 44 for accounting and to box 25 for payroll;
        // the other box keeps its stored 900 or 800.
        EXPECT_EQ(box(24), accounting ? "3" : " ");
        EXPECT_EQ(box(25), accounting ? store::pad("900", 3) : "4");
        EXPECT_EQ(box(44), accounting ? "4" : "800");
        EXPECT_EQ(box(7), store::pad(accounting ? "06111" : "06222", 12));
        EXPECT_EQ(box(27), accounting ? "691000" : "620100");
    }
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(Import, AccountingPersonTakesTheRepresentativeAndCaricaCodes) {
    // The carica arrives as a raw byte, not as a digit character: 9 becomes "09", 10 becomes "10",
    // and 0 empties the box in place of the stored "07".
    for (const auto& [byte, code] : {std::pair<char, const char*>{0, ""}, {1, "01"}, {9, "09"}, {10, "10"}}) {
        storedSet();
        put(ImportSource::Accounting, 5, sourceFile(kPerson, ImportSource::Accounting, byte));
        ASSERT_TRUE(importCode(ImportSource::Accounting, 5).applied);
        EXPECT_EQ(box(10), code);
        EXPECT_EQ(box(9), "BNCLRA70A41H501X");
        EXPECT_EQ(box(5), store::pad("DE ROSSI", 24));
    }
}

TEST_F(Import, CancelChangesNothingAndAWrongCodeIsToldButImported) {
    storedSet();
    put(ImportSource::Payroll, 7, sourceFile({false, "ROSSI MARIO", "RSSMRA80A01H501A", ""}, ImportSource::Payroll));
    buildImportPick(ImportSource::Payroll);
    // A copy, since applyImportChoice changes the page it is given.
    const SubstitutePage kept = page;
    EXPECT_FALSE(applyImportChoice(ImportSource::Payroll, page, cancel()).applied);
    EXPECT_EQ(page.tx, kept.tx);

    const ImportOutcome out = importCode(ImportSource::Payroll, 7);
    EXPECT_TRUE(out.applied);
    // The code ends in A where the check character is U. Box 3 still takes it, and the outcome
    // asks for the focus to go there.
    EXPECT_TRUE(out.focusFiscalCode);
    EXPECT_EQ(box(3), "RSSMRA80A01H501A");
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{"Codice errato: il cin e'   U"});
}

// Names are fitted to 34 characters and split into two parts of 24. In "DE ROSSI MARIO" the blank
// at offset 2 lies before the fourth character and is passed over, so the split falls at offset 8.
// A leading dash does split and leaves the surname empty. The last name has no separator and is
// cut after 24 characters, at X.
TEST(SplitPersonName, SplitsAtDashOrBlankFromTheFourthCharacter) {
    struct Case {
        const char* name;
        const char* surname;
        const char* given;
    } cases[] = {
        {"DE ROSSI MARIO", "DE ROSSI", "MARIO"},
        {"ROSSI-BIANCHI ANNA", "ROSSI", "BIANCHI ANNA"},
        {"ROSSI MARIO", "ROSSI", "MARIO"},
        {"-ANNA", "", "ANNA"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234567", "ABCDEFGHIJKLMNOPQRSTUVWX", "YZ01234567"},
    };
    for (const Case& c : cases) {
        const auto [f5, f6] = splitPersonName(store::fit(c.name, 34));
        EXPECT_EQ(f5, store::pad(c.surname, 24)) << c.name;
        EXPECT_EQ(f6, store::pad(c.given, 24)) << c.name;
    }
}

}  // namespace
