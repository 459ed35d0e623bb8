// Records D and G of one employee: the pair tables and their rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "archive/employee.h"
#include "telematic/employeepairs.h"
#include "telematic/fixtures.h"
#include "telematic/supply.h"

using namespace telematic;
using namespace telematic_fixtures;
using store::blanks;
using store::pad;

namespace {

using Codes = std::vector<std::string>;

// One case of record G: entries set, and the values expected ("absent": no pair).
struct Case {
    const char* name;
    std::vector<std::pair<int, std::string>> entries;  // above 1000: second entry n - 1000
    std::vector<std::pair<std::string, std::string>> values;
};

// A value as its pair holds it: padded to 16.
std::string expected(const std::string& value) { return value == "absent" ? value : pad(value, 16); }

void apply(Employee& e, const Case& c) {
    for (const auto& [n, text] : c.entries) n > 1000 ? e.second(n - 1000, text) : e.set(n, text);
}

class Pairs : public ::testing::Test {
protected:
    testing_support::TempRoot root;
    telematic::Frontespizio f = prepared(company().text());
    QuadratureTotals totals;

    static telematic::Frontespizio prepared(const std::string& record1) {
        telematic::Frontespizio t = frontespizioOf(record1);
        prepareFrontespizio(t, 44);
        return t;
    }
    // Record D of an employee; the confirmation answers `yes` when asked.
    std::vector<std::string> recordD(const Employee& e, std::function<bool()> confirm = {}) {
        const std::string text = e.text();
        store::RecordView v(archive::employeeLayout());
        v.show(text);
        StringSink sink;
        RecordKit kit(sink);
        kit.beginRecord(certificatePrefix(f[3], v[1], 1, "", "", ' '));
        if (appendCertificatePairs(kit, f, v, confirm)) kit.endRecord();
        return records(sink.text);
    }
    // Record G, module 1, with its continuation records, and up to module
    // `last` the modules sent.
    std::vector<std::string> recordG(const Employee& e, int last = 1) {
        const std::string text = e.text();
        store::RecordView v(archive::employeeLayout());
        v.show(text);
        StringSink sink;
        RecordKit kit(sink);
        totals = {};
        appendRecordsG(kit, f[3], v, totals, last);
        return records(sink.text);
    }
    // Each case on a minimal employee, over its records G (or D).
    void expectCases(std::span<const Case> cases, bool recordsD = false) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Employee e = minimalEmployee();
            apply(e, c);
            const auto recs = recordsD ? recordD(e) : recordG(e);
            for (const auto& [code, value] : c.values) EXPECT_EQ(valueOf(recs, code), expected(value)) << code;
        }
    }
};

std::string pair(const std::string& code, const std::string& value) { return pad(code + value, 24); }

TEST_F(Pairs, MinimalEmployeeGetsOnlyItsSignificantPairs) {
    f = prepared(
        telematic_fixtures::Frontespizio().set(3, "01234567897").set(5, "ALFA SRL").set(26, "15032024").text());
    Employee e;
    e.set(1, "RSSMRA80A01H501U").set(4, "F").set(5, "01011980");
    const auto d = recordD(e);
    ASSERT_EQ(d.size(), 1u);
    // The "always" pairs of blank entries carry nothing and are not written
    // (a person's sex is never blank).
    EXPECT_EQ(d[0],
              store::fit(certificatePrefix(f[3], "RSSMRA80A01H501U", 1, "", "", ' ') + pair("DA001001", "01234567897") +
                             pair("DA001002", "ALFA SRL") + pair("DA002001", "RSSMRA80A01H501U") +
                             pair("DA002004", "F") + pair("DA002005", blanks(8) + "01011980") +
                             pair("DA003001", blanks(8) + "15032024") + pair("DA003002", blanks(15) + "1"),
                         1897) +
                  "A\r\n");
    // Nothing of record G is sent for it: the prefix alone.
    const auto g = recordG(e);
    ASSERT_EQ(g.size(), 1u);
    EXPECT_TRUE(pairsOf(g[0]).empty());
}

TEST_F(Pairs, RecordDRules) {
    // A long comune of domicile with a foreign state code: DA002011 before
    // DA002020, whose two pairs stand together; the foreign group follows
    // the state code.
    auto e = minimalEmployee();
    e.set(11, "SAN GIOVANNI IN PERSICETO").set(12, "BO").set(21, "054").set(18, "WIEN").set(20, "X").set(10, "2");
    Codes codes = codesOf(recordD(e)[0]);
    const Codes expected = {"DA002010", "DA002011", "DA002020", "DA002020", "DA002021"};
    EXPECT_NE(std::search(codes.begin(), codes.end(), expected.begin(), expected.end()), codes.end());
    const auto d = recordD(e);
    EXPECT_EQ(valueOf(d, "DA002011"), blanks(13) + "054");
    EXPECT_EQ(valueOf(d, "DA002044"), blanks(13) + "054");
    EXPECT_EQ(valueOf(d, "DA002043"), blanks(15) + "1");
    EXPECT_EQ(valueOf(d, "DA002010"), blanks(15) + "2");
    EXPECT_EQ(valueOf(d, "DA002040"), "absent");  // no foreign fiscal code
    EXPECT_EQ(valueOf(d, "DA002041"), pad("WIEN", 16));
    EXPECT_EQ(valueOf(d, "DA002042"), "absent");  // blank: nothing to send

    e.set(21, "000").set(10, "3");
    codes = codesOf(recordD(e)[0]);
    for (const char* absent : {"DA002011", "DA002040", "DA002041", "DA002042", "DA002043", "DA002044", "DA002010"})
        EXPECT_EQ(std::count(codes.begin(), codes.end(), absent), 0) << absent;

    // A blank name of the substitute sends no DA001003; e-mails of 35 characters three pairs.
    f[6] = blanks(24);
    f[8] = "MARIO.ROSSI.LUNGO@DOMINIO-ESTESO.IT";
    codes = codesOf(recordD(minimalEmployee())[0]);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "DA001003"), 0);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "DA001009"), 3);
}

TEST_F(Pairs, RecordDSendsOnlyWhatWasTypedInUpperCaseAscii) {
    // clang-format off
    const Case cases[] = {
        {"no domicile at 1 January 2024", {{11, "ROMA"}, {12, "RM"}, {13, "H501"}},
         {{"DA002020", "ROMA"}, {"DA002022", "H501"}, {"DA002024", "absent"}, {"DA002025", "absent"},
          {"DA002026", "absent"}}},
        {"no first name", {{3, ""}}, {{"DA002002", "ROSSI"}, {"DA002003", "absent"}}},
        {"foreign payee", {{21, "040"}, {18, "PARIS"}},
         {{"DA002020", "absent"}, {"DA002021", "absent"}, {"DA002022", "absent"}, {"DA002041", "PARIS"}}},
        {"exceptional events typed left", {{9, "1"}}, {{"DA002009", blanks(15) + "1"}}},
        {"exceptional events of two digits", {{9, "12"}}, {{"DA002009", blanks(14) + "12"}}},
        {"accents, lower case", {{3, "Nicol\xF2"}, {6, "Cant\xF9"}, {7, "co"}, {2, "D'Amico"}},
         {{"DA002003", "NICOLO'"}, {"DA002006", "CANTU'"}, {"DA002007", "CO"}, {"DA002002", "D'AMICO"}}},
        {"a short value keeps its width", {{7, "M\xCC"}}, {{"DA002007", "MI"}}},
        {"a long text that grows continues", {{2, "ABCDEFGHIJKLMNO\xC8"}}, {{"DA002002", "ABCDEFGHIJKLMNOE"}}},
        {"NUL bytes of an imported record",
         {{6, std::string(24, '\0')}, {3, std::string("MARIO\0\0", 7)}, {7, std::string(2, '\0')}},
         {{"DA002006", "absent"}, {"DA002003", "MARIO"}, {"DA002007", "absent"}}},
    };
    // clang-format on
    expectCases(cases, true);
    const auto d = recordD(minimalEmployee().set(2, "ABCDEFGHIJKLMNO\xC8"));
    const auto p = pairsOf(d[0]);
    EXPECT_EQ(std::count(p.begin(), p.end(), std::make_pair(std::string("DA002002"), pad("+'", 16))), 1);
    // An imported name with a leading blank is one text: nothing of it is lost.
    const auto imported = pairsOf(recordD(minimalEmployee().set(2, " DELLA ROVERE MONTEFELT"))[0]);
    // clang-format off
    const telematic_fixtures::Pairs surname = {{"DA002002", pad("DELLA ROVERE MON", 16)}, {"DA002002", pad("+TEFELT", 16)}};
    // clang-format on
    EXPECT_NE(std::search(imported.begin(), imported.end(), surname.begin(), surname.end()), imported.end());
}

// Numeric codes go out as numbers: the trimmed digits left-padded with "0"
// to their width, right-aligned; anything else stops the run, naming the
// field.
TEST_F(Pairs, NumericCodesAreNumbersOrRefused) {
    enum Kind { EmployeeD, EmployeeG, PayeeD, PayeeH };
    const struct {
        const char* code;
        Kind kind;
        int entry;
        const char* text;
        const char* value;  // nullptr: refused
    } cases[] = {
        {"DA002011", EmployeeD, 21, "54 ", "             054"},
        {"DA002011", EmployeeD, 21, "7", "             007"},
        {"DA002011", EmployeeD, 21, "054", "             054"},
        {"DA002044", EmployeeD, 21, "7", "             007"},
        {"DA002011", EmployeeD, 21, "5A", nullptr},
        {"DA002044", PayeeD, 21, " 40", "             040"},
        {"DA002044", PayeeD, 21, "4-0", nullptr},
        {"DC001001", EmployeeG, 362, "12345     ", "      0000012345"},
        {"DC001001", EmployeeG, 362, "1234567890", "      1234567890"},
        {"DC001001", EmployeeG, 362, "12345678901", nullptr},
        {"DC001001", EmployeeG, 362, "1234567890AB", nullptr},
        {"DC001092", EmployeeG, 441, "12345", "     00000012345"},
        {"DC001092", EmployeeG, 441, "12345678901", "     12345678901"},
        {"DC001092", EmployeeG, 441, "1234567890A", nullptr},
        {"AU001002", PayeeH, 53, "23  ", nullptr},
        {"AU001002", PayeeH, 53, "2023", "            2023"},
        {"AU001002", PayeeH, 53, " 202", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " '" + c.text + "'");
        Employee e = minimalEmployee();
        Payee p = minimalPayee();
        if (c.kind == EmployeeD || c.kind == EmployeeG)
            e.set(c.entry, c.text);
        else
            p.set(c.entry, c.text);
        try {
            std::vector<std::string> recs;
            switch (c.kind) {
                case EmployeeD: recs = recordD(e); break;
                case EmployeeG: recs = recordG(e); break;
                case PayeeD: recs = selfEmployedRecord(f, p, 'D', totals); break;
                case PayeeH: recs = selfEmployedRecord(f, p, 'H', totals); break;
            }
            EXPECT_NE(c.value, nullptr) << "not refused";
            EXPECT_EQ(valueOf(recs, c.code), c.value ? c.value : "refused");
        } catch (const RefusedValue& refused) {
            EXPECT_EQ(c.value, nullptr) << refused.what();
            EXPECT_EQ(refused.code, c.code);
        }
    }
}

// A date is sent as its eight digits, or not at all when blank; any other
// text stops the run, naming the field and whose it is.
TEST_F(Pairs, DatesAreEightDigitsOrRefused) {
    enum Kind { EmployeeD, EmployeeG, Frontespizio };
    const struct {
        const char* code;
        Kind kind;
        int entry;  // of the employee record, or field of the frontespizio
        const char* text;
        const char* value;  // "absent", "refused" or the value
    } cases[] = {
        {"DA002005", EmployeeD, 5, "31121980", "        31121980"},
        {"DA002005", EmployeeD, 5, "01/01/19", "refused"},
        {"DB001008", EmployeeG, 29, "01012023", "        01012023"},
        {"DB001008", EmployeeG, 29, "", "absent"},
        {"DB001008", EmployeeG, 29, "1/1/2023", "refused"},
        {"DB001009", EmployeeG, 30, "3112023", "refused"},
        {"DF001815", EmployeeG, 462, "31.12.23", "refused"},
        {"DA003001", Frontespizio, 26, "15032024", "        15032024"},
        {"DA003001", Frontespizio, 26, "", "refused"},  // every certificate is dated
        {"DA003001", Frontespizio, 26, "15/03/24", "refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " '" + c.text + "'");
        Employee e = minimalEmployee();
        f = prepared(c.kind == Frontespizio ? company().set(c.entry, c.text).text() : company().text());
        if (c.kind != Frontespizio) e.set(c.entry, c.text);
        try {
            const auto recs = c.kind == EmployeeG ? recordG(e) : recordD(e);
            EXPECT_EQ(valueOf(recs, c.code), c.value);
        } catch (const RefusedValue& refused) {
            EXPECT_STREQ(c.value, "refused") << refused.what();
            EXPECT_EQ(refused.code, c.code);
            EXPECT_EQ(refused.owner, c.kind == Frontespizio ? kFrontespizioOwner : "");
        }
    }
}

TEST_F(Pairs, ConfirmationComesAfterTheSexAndItsRefusalStopsTheRecord) {
    Codes seen;
    const auto d = recordD(minimalEmployee(), [&]() {
        seen = {"asked"};
        return false;
    });
    EXPECT_EQ(seen, Codes{"asked"});
    EXPECT_TRUE(d.empty());  // the record in hand is not written
}

TEST_F(Pairs, TaxDataRules) {
    // clang-format off
    const Case cases[] = {
        {"income block skip", {{10, "2"}, {24, "500"}, {33, "100"}, {232, "10"}},
         {{"DB001003", "absent"}, {"DB001021", "absent"}, {"DB001481", "           10,00"}}},
        {"exclusion with income", {{10, "2"}, {22, "1000"}}, {{"DB001001", "         1000,00"}}},
        {"day cap", {{27, "400"}, {32, "1"}}, {{"DB001006", blanks(13) + "365"}, {"DB001011", "absent"}}},
        {"day cap past a year by one", {{27, "366"}, {32, "1"}}, {{"DB001006", blanks(13) + "365"}, {"DB001011", "absent"}}},
        {"a year of days", {{27, "365"}, {32, "1"}}, {{"DB001006", blanks(13) + "365"}, {"DB001011", "absent"}}},
        {"a day short of a year", {{27, "364"}, {32, "1"}}, {{"DB001006", blanks(13) + "364"}, {"DB001011", blanks(15) + "1"}}},
        {"days and period", {{27, "120"}, {32, "1"}}, {{"DB001006", blanks(13) + "120"}, {"DB001011", blanks(15) + "1"}}},
        {"days padded", {{27, "7"}}, {{"DB001006", blanks(13) + "007"}}},
        {"bonus-code default", {{22, "15000"}}, {{"DB001390", blanks(15) + "2"}, {"DB001391", "absent"}, {"DB001397", blanks(15) + "2"}}},
        {"no default without income", {}, {{"DB001390", "absent"}}},
        {"other payer without code", {{270, "5"}, {287, "5"}}, {{"DB001538", "absent"}, {"DB001561", "absent"}}},
        {"other payer", {{268, "01234567897"}, {270, "5"}},
         {{"DB001536", "01234567897     "}, {"DB001538", "            5,00"}}},
        {"performance bonus code", {{211, "12"}}, {{"DB001571", blanks(15) + "1"}, {"DB001572", "absent"}}},
        {"benefits in kind and fringe benefits", {{231, "50.5"}, {213, "100"}},
         {{"DB001474", "           50,50"}, {"DB001573", "          150,50"}, {"DB001571", "absent"}}},
        {"no performance bonus", {{231, "50.5"}}, {{"DB001573", "absent"}}},
        {"foreign state", {{164, "54"}}, {{"DB001377", blanks(13) + "054"}}},
        {"pension code", {{176, "1"}}, {{"DB001411", blanks(15) + "1"}}},
        {"pension code too long", {{176, "12"}}, {{"DB001411", "absent"}}},
        {"sent twice", {{152, "10.50"}}, {{"DB001363", "           10,50"}, {"DB001470", "           10,50"}}},
        {"special case letter", {{230, " A"}}, {{"DB001473", "A" + blanks(15)}}},
        {"special case other", {{230, "C"}}, {{"DB001473", "absent"}}},
        {"assistance codes", {{121, "12"}}, {{"DB001054", blanks(15) + "1"}, {"DB001055", blanks(15) + "2"}}},
        {"charge code", {{194, " 12"}}, {{"DB001432", blanks(14) + "12"}}},
        {"charge codes as integers", {{138, "7"}}, {{"DB001341", blanks(15) + "7"}}},
        {"year as amount", {{165, "2022"}}, {{"DB001378", "         2022,00"}}},
        {"participation", {{240, "3"}, {241, "4"}}, {{"DB001A89", blanks(14) + " 3"}, {"DB001B89", blanks(14) + "04"}}},
        {"a code of zeros stays", {{63, "0"}}, {{"DB001075", blanks(14) + "00"}}},
        {"an integer below 1", {{242, "0.7"}}, {{"DB001490", "absent"}}},
        {"an integer", {{269, "3"}, {268, "01234567897"}}, {{"DB001537", blanks(15) + "3"}}},
        {"bonus group opened by entry 212", {{212, "10"}}, {{"DB001571", "absent"}, {"DB001572", "           10,00"}}},
        {"no days", {{27, "0"}}, {{"DB001006", "absent"}}},
    };
    // clang-format on
    expectCases(cases);
}

TEST_F(Pairs, QuadratureTotalsTakeRoundedAmountsWrittenOrNot) {
    Employee e = minimalEmployee();
    // clang-format off
    e.set(22, "1234.567").set(23, "0.004").set(33, "50.006").set(38, "10").set(39, "5").set(55, "1").set(59, "2")
        .set(56, "3").set(365, "7").set(362, "123").set(381, "0").set(448, "100").set(451, "1").second(17, "5")
        .second(71, "8").second(122, "4").second(127, "6");
    // clang-format on
    const auto g = recordG(e);
    EXPECT_EQ(valueOf(g, "DB001002"), "absent");
    EXPECT_DOUBLE_EQ(totals[2], 1234.57);
    EXPECT_DOUBLE_EQ(totals[3], 50.01);
    EXPECT_DOUBLE_EQ(totals[7], 15);
    EXPECT_DOUBLE_EQ(totals[22], 10);
    EXPECT_DOUBLE_EQ(totals[9], 3);
    EXPECT_DOUBLE_EQ(totals[10], 3);
    EXPECT_DOUBLE_EQ(totals[12], 10);
    EXPECT_DOUBLE_EQ(totals[15], 7);
    EXPECT_DOUBLE_EQ(totals[16], 100);
    EXPECT_DOUBLE_EQ(totals[18], 1);
    EXPECT_DOUBLE_EQ(totals[20], 8);
    EXPECT_DOUBLE_EQ(totals[21], 0);
    EXPECT_DOUBLE_EQ(totals[1], 0);  // counted by the run
}

TEST_F(Pairs, FamilyRows) {
    // clang-format off
    const Case cases[] = {
        {"spouse without months", {{295, "X"}, {296, "BNCLRA70A41H501B"}},
         {{"DB601001", blanks(15) + "1"}, {"DB601004", "BNCLRA70A41H501B"}, {"DB601005", "absent"}}},
        {"spouse with months", {{295, "X"}, {297, "7"}}, {{"DB601005", blanks(14) + "07"}}},
        {"spouse lower-case mark", {{295, "x"}}, {{"DB601001", "absent"}}},
        {"first child without months", {{302, "6"}, {298, "X"}},
         {{"DB602001", "absent"}, {"DB602010", blanks(14) + "06"}}},
        {"first child without its mark", {{301, "12"}, {299, "X"}, {303, "50"}},
         {{"DB602001", "D"}, {"DB602005", blanks(14) + "12"}, {"DB602A07", "           50,00"}}},
        {"first child in custody", {{301, "12"}, {298, "X"}, {303, "C"}, {304, "X"}},
         {{"DB602001", "F"}, {"DB602B07", "C"}, {"DB602A07", "absent"}, {"DB602008", blanks(15) + "1"}}},
        {"row 3 disabled wins", {{309, "12"}, {305, "X"}, {307, "X"}}, {{"DB603001", "D"}}},
        {"row 3 over 21", {{309, "12"}, {305, "X"}, {306, "X"}}, {{"DB603001", "A"}}},
        {"row 3 without marks is a child", {{309, "12"}}, {{"DB603001", "F"}, {"DB603A07", "absent"}}},
        {"row 4 with every mark", {{317, "3"}, {313, "X"}, {314, "X"}, {315, "X"}}, {{"DB604001", "D"}}},
        {"row 6 over 21 and disabled", {{333, "2"}, {330, "X"}, {331, "X"}}, {{"DB606001", "D"}}},
        {"row 7 over 21 alone", {{341, "2"}, {338, "X"}}, {{"DB607001", "A"}}},
        {"other child whose percentage and months differ", {{325, "5"}, {326, "9"}, {327, "75"}},
         {{"DB605005", blanks(14) + "05"}, {"DB605010", blanks(14) + "09"}, {"DB605A07", "           75,00"}}},
        {"spouse's code of NUL bytes", {{295, "X"}, {296, std::string(16, '\0')}}, {{"DB601004", "absent"}}},
        {"row 8 without a code", {{349, "3"}, {350, "2"}},
         {{"DB608004", "absent"}, {"DB608005", blanks(14) + "03"}, {"DB608010", blanks(14) + "02"}}},
    };
    // clang-format on
    expectCases(cases);
    // A code that cannot be one is refused, as the entry of its box.
    try {
        recordG(minimalEmployee().set(349, "3").set(348, "RSSMRA80A01H50"));
        ADD_FAILURE() << "a code of 14 characters went out";
    } catch (const RefusedValue& refused) {
        EXPECT_EQ(refused.code, "DB608004");
        EXPECT_EQ(refused.source.from, From::Entry);
        EXPECT_EQ(refused.source.n, 348);
    }
}

TEST_F(Pairs, SocialSecurityGates) {
    // clang-format off
    const Case cases[] = {
        {"all periods", {{362, "1234567890"}, {368, "X"}, {369, "X"}},
         {{"DC001001", blanks(6) + "1234567890"}, {"DC001007", blanks(15) + "1"}, {"DC001008", "absent"}}},
        {"excluded months", {{362, "12"}, {370, "X"}, {380, "X"}},
         {{"DC001007", "absent"}, {"DC001008", "    010000000001"}}},
        {"no month marked", {{362, "12"}}, {{"DC001007", "absent"}, {"DC001008", "absent"}}},
        {"collaborator without a month", {{381, "10"}, {1101, "AB"}},
         {{"DC001049", "absent"}, {"DC001050", "absent"}, {"DC001051", "AB"}}},
        {"collaborator all months", {{381, "10"}, {385, "X"}},
         {{"DC001045", "           10,00"}, {"DC001049", blanks(15) + "1"}, {"DC001050", "absent"}}},
        {"collaborator months", {{381, "10"}, {386, "X"}, {1101, "AB"}, {1102, "01234567897"}},
         {{"DC001050", "    100000000000"}, {"DC001051", "AB"}, {"DC001052", "01234567897     "}}},
        {"INAIL", {{441, "12345678901"}, {440, "2"}, {442, "1"}, {443, "5"}, {446, "H501"}, {447, "X"}},
         {{"DC001091", "2"}, {"DC001092", blanks(5) + "12345678901"}, {"DC001093", blanks(12) + "0105"},
          {"DC001094", "absent"}, {"DC001095", "H501" + blanks(12)}, {"DC001096", blanks(15) + "1"}}},
        {"INAIL without a start day", {{441, "12345678901"}, {442, "0"}, {443, "5"}, {444, "30"}, {445, "6"}},
         {{"DC001093", "absent"}, {"DC001094", blanks(12) + "3006"}, {"DC001091", "absent"}}},
    };
    // clang-format on
    expectCases(cases);
}

// An amount below zero is never left out in silence, the gate of a group
// included: it stops the run as the entry of its box.
TEST_F(Pairs, AnAmountBelowZeroIsRefusedWhereverItIsRead) {
    // clang-format off
    const struct {
        int entry;  // above 1000: second entry n - 1000
        const char* code;
    } cases[] = {
        {23, "DB001002"}, {38, "DB001026"}, {381, "DC001045"}, {1017, "DF001861"},
        {303, "DB602A07"}, {213, "DB001573"}, {1122, "DB001391"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Case one{"", {{c.entry, "-30"}}, {}};
        Employee e = minimalEmployee().set(22, "1000").set(301, "12");
        apply(e, one);
        try {
            recordG(e);
            ADD_FAILURE() << "sent";
        } catch (const BelowZero& refused) {
            EXPECT_EQ(refused.code, c.code);
            EXPECT_EQ(refused.source.from, c.entry > 1000 ? From::Second : From::Entry);
            EXPECT_EQ(refused.source.n, c.entry > 1000 ? c.entry - 1000 : c.entry);
            EXPECT_NE(refused.why.find("\"-30\""), std::string::npos) << refused.why;
        }
    }
}

TEST_F(Pairs, SeveranceAndAnnotations) {
    // clang-format off
    const Case cases[] = {
        {"cap", {{1017, "1000"}, {1018, "800"}, {1022, "300"}}, {{"DF001862", "          700,00"}}},
        {"no cap", {{1017, "1100"}, {1018, "800"}, {1022, "300"}}, {{"DF001862", "          800,00"}}},
        {"cap below zero", {{1017, "100"}, {1018, "800"}, {1022, "300"}}, {{"DF001862", "absent"}}},
        {"group 2 closed", {{1059, "5"}, {1103, "5"}}, {{"DF001899", "absent"}, {"DF001920", "absent"}}},
        {"group 1 closed", {{486, "5"}, {1001, "5"}}, {{"DF001838", "absent"}, {"DF001848", "absent"}}},
        {"group 1", {{488, "5"}, {483, "7"}, {485, " 7"}, {490, "D"}, {1003, "A"}},
         {{"DF001B35", blanks(14) + "07"}, {"DF001B37", blanks(14) + "07"}, {"DF001841", "absent"},
          {"DF001850", "A"}}},
        {"dates", {{461, "00000000"}, {462, "01022023"}}, {{"DF001814", "absent"}, {"DF001815", blanks(8) + "01022023"}}},
        {"letters of group 2", {{1017, "1"}, {1055, "A "}, {1057, "C"}},
         {{"DF001B96", "A"}, {"DF001B97", "absent"}}},
        {"annotations", {{1075, "A "}, {1076, "AB"}, {1093, "ZZ"}},
         {{"DN001001", "absent"}, {"DN001002", "AB"}, {"DN001019", "ZZ"}}},
    };
    // clang-format on
    expectCases(cases);
}

// An employee without a birth date is left out only when no amount row
// holds an amount: each amount row of every table, its slot alone at 100,
// keeps one in the file, as do the performance-bonus amounts, which no
// amount row reads.
TEST_F(Pairs, EveryAmountRowKeepsAnEmployeeWithoutABirthDate) {
    const auto hasAmounts = [](const Employee& e) {
        store::RecordView v(archive::employeeLayout());
        v.show(e.text());
        return employeeHasAmounts(v);
    };
    const Employee none = minimalEmployee().set(5, "");
    EXPECT_FALSE(hasAmounts(none));
    int rows = 0;
    std::set<std::pair<From, int>> read;
    for (const NamedTable& table : employeePairTables()) {
        for (const PairRow& r : table.rows) {
            if (r.format != Format::Amount) continue;
            SCOPED_TRACE(std::string(table.name) + ", " + std::string(r.codeText()));
            ASSERT_NE(r.from, From::Field) << "an amount of the frontespizio";
            Employee e = none;
            r.from == From::Second ? e.second(r.entry, "100") : e.set(r.entry, "100");
            EXPECT_TRUE(hasAmounts(e));
            read.insert({r.from, r.entry});
            ++rows;
        }
    }
    EXPECT_GT(rows, 200);
    for (const BonusAmount& b : kPerformanceBonusAmounts) {
        SCOPED_TRACE(b.entry);
        EXPECT_FALSE(read.contains({From::Entry, b.entry}));
        EXPECT_TRUE(hasAmounts(Employee(none).set(b.entry, "100")));
    }
}

// The list the rule walks is the run's: every amount an employee's records G
// carry (each entry filled, every gate open) is written by an amount row of
// a table it lists, from the slot that row reads, or is one of the
// performance-bonus amounts; a table the run appends and the list left out
// would let its amounts be passed over. Each slot an amount row reads holds
// an amount of its own, so that modules 2 and 3, whose codes are the same,
// are told apart.
TEST_F(Pairs, EveryAmountOfRecordsGIsOfATableListed) {
    Employee e = fullEmployee();
    std::map<std::pair<From, int>, int> amountOf;  // the slot's amount, in whole units
    std::set<std::pair<std::string, int>> listed;  // (code, amount) of each amount row
    for (const NamedTable& table : employeePairTables()) {
        for (const PairRow& r : table.rows) {
            if (r.format != Format::Amount) continue;
            const auto [at, fresh] = amountOf.try_emplace({r.from, r.entry}, 100 + static_cast<int>(amountOf.size()));
            if (fresh)
                r.from == From::Second ? e.second(r.entry, std::to_string(at->second))
                                       : e.set(r.entry, std::to_string(at->second));
            listed.insert({std::string(r.codeText()), at->second});
        }
    }
    int amounts = 0;
    std::set<char> modules;
    for (const std::string& rec : recordG(e, 3)) {
        for (const auto& [code, value] : pairsOf(rec)) {
            // An amount's value: its whole part right-aligned in 13, a comma
            // and two decimals.
            if (value.size() != 16 || value[13] != ',') continue;
            // A family member's deduction percentage has the form of one.
            if (code.starts_with("DB60") && code.ends_with("A07")) continue;
            ++amounts;
            modules.insert(rec[24]);
            // The performance-bonus amounts, which the bonus group writes.
            if (std::any_of(std::begin(kPerformanceBonusAmounts), std::end(kPerformanceBonusAmounts),
                            [&](const BonusAmount& b) { return b.code == code; }))
                continue;
            const int units = std::stoi(value.substr(0, 13));
            EXPECT_TRUE(listed.contains({code, units})) << code << " " << value << " in record " << rec.substr(0, 25);
        }
    }
    EXPECT_GT(amounts, 200);
    EXPECT_EQ(modules, (std::set<char>{'1', '2', '3'}));
}

}  // namespace
