// Records D and H of one self-employed payee: the pair tables and their rules.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "archive/selfemployed.h"
#include "telematic/fixtures.h"
#include "telematic/selfemployedpairs.h"
#include "telematic/supply.h"

using namespace telematic;
using namespace telematic_fixtures;
using store::blanks;
using store::pad;

namespace {

class SelfEmployedPairs : public ::testing::Test {
protected:
    testing_support::TempRoot root;
    telematic::Frontespizio f = frontespizioOf(company().set(15, "1").text());
    QuadratureTotals totals;

    void SetUp() override { prepareFrontespizio(f, 46); }

    // One record, D or H, of the payee as the run cuts it.
    std::string record(const Payee& p, char type) {
        totals = {};
        const auto recs = selfEmployedRecord(f, p, type, totals);
        EXPECT_EQ(recs.size(), 1u);
        return recs.empty() ? std::string() : recs[0];
    }
};

TEST_F(SelfEmployedPairs, NaturalPersonSendsTheBirthBlock) {
    // clang-format off
    const Pairs head = {
        {"DA001001", "01234567897"}, {"DA001002", "ALFA SRL"},     {"DA001004", "MILANO"},
        {"DA001005", "MI"},          {"DA001006", "20100"},        {"DA001007", "VIA ROMA 1"},
        {"DA001008", "0612345678"},  {"DA001009", "INFO@ALFA.IT"}, {"DA001010", "620100"},
        {"DA002001", "BNCGPP70A01F205F"}, {"DA002002", "BIANCHI"}, {"DA002003", "GIUSEPPE"},
    };
    const Pairs birth = {{"DA002004", "M"}, {"DA002005", blanks(8) + "01011970"}, {"DA002006", "MILANO"},
                         {"DA002007", "MI"}};
    const Pairs tail = {
        {"DA002020", "MILANO"}, {"DA002021", "MI"}, {"DA002022", "F205"},
        {"DA002024", "MILANO"}, {"DA002025", "MI"}, {"DA002026", "F205"},
        {"DA003001", blanks(8) + "15032024"}, {"DA003002", blanks(15) + "1"},
    };
    // clang-format on
    Pairs all = head;
    all.insert(all.end(), birth.begin(), birth.end());
    all.insert(all.end(), tail.begin(), tail.end());
    const std::string d = record(minimalPayee(), 'D');
    EXPECT_EQ(d.substr(0, 89), certificatePrefix(f[3], "BNCGPP70A01F205F", 1, "", "", ' '));
    EXPECT_EQ(pairsOf(d), padded(all));

    // A legal person, even with a birth date, and a person without one: no
    // birth block; a blank name sends no DA002003.
    Pairs noBirth = head;
    noBirth.pop_back();
    noBirth.insert(noBirth.end(), tail.begin(), tail.end());
    EXPECT_EQ(pairsOf(record(minimalPayee().set(20, "1").set(3, ""), 'D')), padded(noBirth));
    EXPECT_EQ(pairsOf(record(minimalPayee().set(5, "00000000").set(3, ""), 'D')), padded(noBirth));
    // A blank payee type is a natural person.
    EXPECT_EQ(valueOf({record(minimalPayee().set(20, " "), 'D')}, "DA002004"), pad("M", 16));
}

TEST_F(SelfEmployedPairs, ForeignResidentAndLongNames) {
    const std::string d = record(minimalPayee()
                                     .set(2, "ABCDEFGHIJKLMNOPQRST")
                                     .set(17, "X1234567")
                                     .set(18, "PARIS")
                                     .set(19, "RUE DE RIVOLI 10")
                                     .set(21, "040"),
                                 'D');
    const auto p = pairsOf(d);
    const auto at = [&](const std::string& code) {
        return std::find_if(p.begin(), p.end(), [&](const auto& x) { return x.first == code; }) - p.begin();
    };
    ASSERT_LT(at("DA002002") + 1, static_cast<long>(p.size()));
    EXPECT_EQ(p[static_cast<size_t>(at("DA002002"))].second, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(p[static_cast<size_t>(at("DA002002") + 1)], std::make_pair(std::string("DA002002"), pad("+QRST", 16)));
    // clang-format off
    const Pairs foreign = {{"DA002040", "X1234567"}, {"DA002041", "PARIS"}, {"DA002042", "RUE DE RIVOLI 10"},
                           {"DA002044", blanks(13) + "040"}};
    // clang-format on
    const size_t first = static_cast<size_t>(at("DA002026") + 1);
    ASSERT_LE(first + 5, p.size());
    EXPECT_EQ(Pairs(p.begin() + static_cast<long>(first), p.begin() + static_cast<long>(first + 4)), padded(foreign));
    EXPECT_EQ(p[first + 4].first, "DA003001");

    // Without a foreign state code nothing of it goes, the foreign code neither.
    const auto home = codesOf(record(minimalPayee().set(17, "X1234567").set(21, "000"), 'D'));
    EXPECT_EQ(std::count_if(home.begin(), home.end(), [](const std::string& c) { return c.starts_with("DA00204"); }),
              0);
    // A surname of 16 characters is one pair.
    const auto sixteen = codesOf(record(minimalPayee().set(2, "ABCDEFGHIJKLMNOP"), 'D'));
    EXPECT_EQ(std::count(sixteen.begin(), sixteen.end(), "DA002002"), 1);
}

TEST_F(SelfEmployedPairs, RecordHValuesAndConditions) {
    // clang-format off
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::string>> entries;
        std::vector<std::pair<std::string, std::string>> values;  // "absent": no pair
    } cases[] = {
        {"fee", {}, {{"AU001004", "         1000,00"}, {"AU001001", "A"}, {"AU001006", "absent"}}},
        {"code of other sums", {{55, "03"}, {24, "50"}, {25, "950"}},
         {{"AU001006", blanks(15) + "3"}, {"AU001007", "           50,00"}}},
        {"code without other sums", {{55, "03"}}, {{"AU001006", "absent"}}},
        {"name of one character", {{41, "A"}, {42, "1"}, {43, "2"}},
         {{"AU001030", "absent"}, {"AU001032", "absent"}, {"AU001033", "absent"}}},
        {"name and codes", {{41, "AB"}, {42, " 12"}, {43, "A1"}},
         {{"AU001030", "AB"}, {"AU001032", "12"}, {"AU001033", "A1"}}},
        {"causal, year and marks", {{52, "A"}, {53, "2022"}, {54, "x"}, {46, "X"}, {40, "01234567897"}},
         {{"AU001001", "A"}, {"AU001002", blanks(12) + "2022"}, {"AU001003", blanks(15) + "1"},
          {"AU001036", blanks(15) + "1"}, {"AU001029", "01234567897"}}},
        {"no code, no mark", {{53, "0"}, {54, "Y"}, {40, "0"}},
         {{"AU001002", "absent"}, {"AU001003", "absent"}, {"AU001029", "absent"}}},
        {"rounded to 0", {{26, "-0.004"}, {22, "0.004"}, {25, "0.004"}, {44, "1234.567"}},
         {{"AU001009", "absent"}, {"AU001008", "absent"}, {"AU001034", "         1234,57"}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Payee p = minimalPayee();
        for (const auto& [n, text] : c.entries) p.set(n, text);
        const std::string h = record(p, 'H');
        EXPECT_EQ(h.substr(0, 89), dataPrefix('H', f[3], 1, "BNCGPP70A01F205F", 1));
        for (const auto& [code, value] : c.values)
            EXPECT_EQ(valueOf({h}, code), value == "absent" ? value : pad(value, 16)) << code;
    }
    // A name longer than 16 continues with character 17 on, a blank too.
    const auto name = pairsOf(record(minimalPayee().set(41, "STUDIO ASSOCIATO ROSSI"), 'H'));
    EXPECT_EQ(name.back(), std::make_pair(std::string("AU001030"), pad("+ ROSSI", 16)));
}

// What record H cannot send without: amounts without their causale, other
// sums without their code, an amount below zero, a code of point 29 that is
// not one. Each refusal names the entry of the value.
TEST_F(SelfEmployedPairs, RecordHRefusesWhatTheAgencyDiscards) {
    // clang-format off
    const struct {
        const char* name;
        std::vector<std::pair<int, std::string>> entries;
        const char* code;  // nullptr: sent
        int entry;
    } cases[] = {
        {"amounts without causale", {{52, ""}}, "AU001001", 52},
        {"withholdings alone without causale", {{52, ""}, {22, ""}, {26, "10"}}, "AU001001", 52},
        {"no amounts, no causale", {{52, ""}, {22, ""}, {25, ""}, {54, "X"}}, nullptr, 0},
        {"other sums without their code", {{24, "50"}}, "AU001007", 55},
        {"other sums with a code of zeros", {{24, "50"}, {55, "00"}}, "AU001007", 55},
        {"other sums with a code that is no number", {{24, "50"}, {55, "AB"}}, "AU001006", 55},
        {"other sums that round to 0", {{24, "0.004"}}, nullptr, 0},
        {"withholdings below zero", {{26, "-50"}}, "AU001009", 26},
        {"a fee below zero", {{22, "-1000"}}, "AU001004", 22},
        {"a code of point 29 with a wrong digit", {{40, "12345678904"}}, "AU001029", 40},
        {"a code of point 29 of letters", {{40, "RSSMRA80A01"}}, "AU001029", 40},
        {"a code of point 29 of zeros", {{40, "00000000000"}}, nullptr, 0},
        // The taxable amount is the fee less what is not taxed, within 2.00;
        // the withholdings pass it by 1.00 at most.
        {"taxable 2.00 below", {{25, "998"}}, nullptr, 0},
        {"taxable 2.01 below", {{25, "997.99"}}, "AU001008", 25},
        {"taxable 2.00 above", {{25, "1002"}}, nullptr, 0},
        {"taxable 2.01 above", {{25, "1002.01"}}, "AU001008", 25},
        {"taxable less both sums, 2.00 above", {{23, "100"}, {24, "50"}, {55, "1"}, {25, "852"}}, nullptr, 0},
        {"taxable less both sums, 2.01 above", {{23, "100"}, {24, "50"}, {55, "1"}, {25, "852.01"}}, "AU001008", 25},
        {"no taxable amount with a fee", {{25, ""}}, "AU001008", 25},
        {"a taxable amount without a fee", {{22, ""}, {25, "10"}}, "AU001008", 25},
        {"withholdings 1.00 above", {{26, "800"}, {28, "201"}}, nullptr, 0},
        {"withholdings 1.01 above", {{26, "800"}, {28, "201.01"}}, "AU001009", 26},
        {"withholdings alone 1.01 above", {{26, "1001.01"}}, "AU001009", 26},
        {"withholdings that round to 1.00 above", {{26, "1001.004"}}, nullptr, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Payee p = minimalPayee();
        for (const auto& [n, text] : c.entries) p.set(n, text);
        try {
            record(p, 'H');
            EXPECT_EQ(c.code, nullptr) << "sent";
        } catch (const RefusedValue& refused) {
            ASSERT_NE(c.code, nullptr) << refused.what();
            EXPECT_EQ(refused.code, c.code);
            EXPECT_EQ(refused.source.from, From::Entry);
            EXPECT_EQ(refused.source.n, c.entry);
        }
    }
}

TEST_F(SelfEmployedPairs, EveryEntryFilledInOrderAndTheTenTotals) {
    Payee p = minimalPayee();
    for (int n = 22; n <= 49; ++n) p.set(n, std::to_string(n) + ".5");
    p.set(27, "1")
        .set(40, "01234567897")
        .set(41, "STUDIO ASSOCIATO ROSSI")
        .set(42, "AB12")
        .set(43, "CD")
        .set(46, "X")
        .set(52, "A")
        .set(53, "1234")
        .set(54, "X")
        .set(55, "7")
        .set(26, "0.004")
        .set(22, "76.5")   // the fee less what is not taxed gives the taxable amount,
        .set(25, "28.5");  // which the withholdings of point 10 do not pass
    const std::string h = record(p, 'H');
    // clang-format off
    std::vector<std::string> expected = {"AU001001", "AU001002", "AU001003", "AU001004", "AU001005", "AU001006",
                                         "AU001007", "AU001008"};  // AU001009 rounds to 0
    // clang-format on
    for (int point = 10; point <= 21; ++point) expected.push_back("AU0010" + std::to_string(point));
    for (const char* c : {"AU001029", "AU001030", "AU001030", "AU001032", "AU001033", "AU001034", "AU001035",
                          "AU001036", "AU001037", "AU001038", "AU001039"})
        expected.push_back(c);
    EXPECT_EQ(codesOf(h), expected);
    const double want[] = {0, 76.5, 23.5, 24.5, 28.5, 0, 28.5, 44.5, 45.5, 38.5, 39.5};
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(totals[k], want[k]) << k;
    for (int k = 11; k <= kTotals; ++k) EXPECT_EQ(totals[k], 0) << k;
}

TEST_F(SelfEmployedPairs, EmptyPayeeRule) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::string>> entries;
        bool empty;
    } cases[] = {
        // Any amount of record H is certified, birth date or not.
        {"only the taxable amount, no birth date", {{5, ""}, {22, ""}, {25, "800"}}, false},
        {"only a contribution, no birth date", {{5, ""}, {22, ""}, {25, ""}, {44, "12"}}, false},
        {"only a reimbursement, a birth date of zeros", {{5, "00000000"}, {22, ""}, {25, ""}, {39, "1"}}, false},
        {"nothing at all", {{5, ""}, {22, ""}, {25, ""}}, true},
        {"marks and codes alone", {{5, "00000000"}, {22, ""}, {25, ""}, {46, "X"}, {54, "X"}, {53, "2023"}}, true},
        {"a birth date only", {{22, ""}, {25, ""}}, false},
        {"withholdings only", {{5, ""}, {22, ""}, {25, ""}, {26, "10"}}, false},
        {"other sums only", {{5, ""}, {22, ""}, {25, ""}, {24, "10"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Payee p = minimalPayee();
        for (const auto& [n, text] : c.entries) p.set(n, text);
        std::string text = p.text();
        archive::prepareSelfEmployedRecord(text);
        store::RecordView e(archive::selfEmployedLayout());
        e.show(text);
        EXPECT_EQ(emptyPayee(e), c.empty);
    }
}

// A payee without a birth date is left out only when no amount row holds
// an amount: each amount row of every table, its slot alone at 100, keeps
// one in the file.
TEST_F(SelfEmployedPairs, EveryAmountRowKeepsAPayeeWithoutABirthDate) {
    const auto empty = [](const Payee& p) {
        std::string text = p.text();
        archive::prepareSelfEmployedRecord(text);
        store::RecordView e(archive::selfEmployedLayout());
        e.show(text);
        return emptyPayee(e);
    };
    Payee none = minimalPayee();
    none.set(5, "").set(22, "").set(25, "");
    EXPECT_TRUE(empty(none));
    int rows = 0;
    for (const NamedTable& table : selfEmployedPairTables()) {
        for (const PairRow& r : table.rows) {
            if (r.format != Format::Amount) continue;
            SCOPED_TRACE(std::string(table.name) + ", " + std::string(r.codeText()));
            ASSERT_EQ(r.from, From::Entry);
            Payee p = none;
            p.set(r.entry, "100");
            EXPECT_FALSE(empty(p));
            ++rows;
        }
    }
    EXPECT_GT(rows, 20);
}

// The list the rule walks is the run's: every amount record H carries, for a
// payee with every entry filled, is written by an amount row of a table it
// lists, from the slot that row reads, and every such row is written; a
// table the run appends and the list left out would let its amounts be
// passed over. Each amount slot of the record holds an amount of its own.
TEST_F(SelfEmployedPairs, EveryAmountOfRecordHIsOfATableListed) {
    Payee p = minimalPayee();
    p.set(27, "1").set(40, "01234567897").set(41, "STUDIO ASSOCIATO ROSSI").set(42, "AB12").set(43, "CD");
    p.set(46, "X").set(52, "A").set(53, "2023").set(54, "X").set(55, "7");
    std::map<int, int> amountOf;  // the amount of each slot of an amount's width, in whole units
    for (int n = 22; n <= archive::kSelfEmployedFields; ++n)
        if (archive::selfEmployedField(n).width == 12) amountOf[n] = 100 + n;
    // The taxable amount is the fee less what is not taxed, and passes the
    // withholdings.
    amountOf[25] = 1000;
    amountOf[22] = amountOf[23] + amountOf[24] + amountOf[25];
    for (const auto& [n, amount] : amountOf) p.set(n, std::to_string(amount));
    std::set<std::pair<std::string, int>> listed;  // (code, amount) of each amount row
    for (const NamedTable& table : selfEmployedPairTables()) {
        for (const PairRow& r : table.rows) {
            if (r.format != Format::Amount) continue;
            ASSERT_EQ(r.from, From::Entry);
            ASSERT_TRUE(amountOf.contains(r.entry)) << r.codeText();
            listed.insert({std::string(r.codeText()), amountOf.at(r.entry)});
        }
    }
    std::set<std::pair<std::string, int>> sent;
    for (const auto& [code, value] : pairsOf(record(p, 'H'))) {
        // An amount's value: its whole part right-aligned in 13, a comma
        // and two decimals.
        if (value.size() != 16 || value[13] != ',') continue;
        EXPECT_EQ(value.substr(13), ",00") << code;
        sent.insert({code, std::stoi(value.substr(0, 13))});
    }
    EXPECT_EQ(sent, listed);
}

}  // namespace
