#pragma once
// Archive sets, records and readers of telematic files for the telematic
// tests and the benchmark.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "archive/counters.h"
#include "archive/cuheader.h"
#include "archive/employee.h"
#include "archive/files.h"
#include "archive/frontespizio770.h"
#include "archive/selfemployed.h"
#include "store/state.h"
#include "store/text.h"
#include "support/fakes.h"
#include "telematic/employeepairs.h"
#include "telematic/gates.h"
#include "telematic/pairtable.h"
#include "telematic/recordkit.h"
#include "telematic/report.h"
#include "telematic/selfemployedpairs.h"
#include "telematic/values.h"

namespace telematic_fixtures {

inline const std::string kCode = "7";

// A record built field by field over a layout, blanks elsewhere.
class RecordBuilder {
public:
    explicit RecordBuilder(int length) : rec_("$" + std::string(static_cast<size_t>(length - 1), ' ')) {}
    RecordBuilder& put(const store::Field& f, const std::string& text) {
        rec_.replace(static_cast<size_t>(f.pos - 1), static_cast<size_t>(f.width), store::fit(text, f.width));
        return *this;
    }
    const std::string& text() const { return rec_; }

private:
    std::string rec_;
};

class Employee : public RecordBuilder {
public:
    Employee() : RecordBuilder(archive::kEmployeeLength) {}
    Employee& set(int entry, const std::string& t) {
        put(archive::employeeField(entry), t);
        return *this;
    }
    Employee& second(int entry, const std::string& t) {
        put(archive::employeeSecondField(entry), t);
        return *this;
    }
};

// A record slot never used.
inline std::string unusedRecord() { return std::string(archive::kEmployeeLength, ' '); }

// An active employee with fiscal code, names and birth date.
inline Employee minimalEmployee(const std::string& fiscalCode = "RSSMRA80A01H501U") {
    Employee e;
    e.set(1, fiscalCode).set(2, "ROSSI").set(3, "MARIO").set(4, "M").set(5, "01011980").set(6, "ROMA").set(7, "RM");
    return e;
}

// Whether a pair row of the employee supply reads `field` as an amount.
inline bool readAsAmount(const store::Field& field) {
    const telematic::From from = field.table == store::Table::First ? telematic::From::Entry : telematic::From::Second;
    for (const telematic::NamedTable& table : telematic::employeePairTables())
        for (const telematic::PairRow& r : table.rows)
            if (r.from == from && r.entry == field.slot && valueCheck(r) == telematic::ValueCheck::Amount) return true;
    return false;
}

// Whether the employee supply reads `field` as a count above 0, by a row of
// its tables or of the gate list.
inline bool readAsCount(const store::Field& field) {
    const telematic::From from = field.table == store::Table::First ? telematic::From::Entry : telematic::From::Second;
    const auto counts = [&](const telematic::PairRow& r) {
        return r.from == from && r.entry == field.slot && r.when == telematic::When::Positive &&
               telematic::factsOf(r.format).reading == telematic::Reading::Count;
    };
    for (const telematic::NamedTable& table : telematic::employeePairTables())
        for (const telematic::PairRow& r : table.rows)
            if (counts(r)) return true;
    for (const telematic::GateValue* g : telematic::gateValues())
        if (g->holder == telematic::Holder::Employee && counts(telematic::rowOf(*g))) return true;
    return false;
}

// An employee with every entry from 22 on filled: amounts 1, marks "X",
// fiscal codes, dates; modules 2 and 3 of record G included. An amount or a
// count of one character, which a mark would not fill, is left blank.
inline Employee fullEmployee() {
    Employee e = minimalEmployee();
    for (const store::Field& f : archive::employeeLayout()) {
        if (f.table == store::Table::First && f.slot < 22) continue;
        if (f.width == 1 && (readAsAmount(f) || readAsCount(f))) continue;
        const std::string text = f.width == 1 ? "X" : f.width == 16 ? "01234567897" : f.width == 8 ? "01012023" : "1";
        e.put(f, text);
    }
    return e;
}

// An employee as a payroll gives most: incomes, days, withholdings and
// surcharges, deductions, a spouse and two children, INPS and INAIL data.
inline Employee typicalEmployee(int n) {
    const std::string amount = std::to_string(20000 + n % 1000) + ".50";
    Employee e = minimalEmployee();
    // clang-format off
    e.set(11, "ROMA").set(12, "RM").set(13, "H501").set(14, "ROMA").set(15, "RM").set(16, "H501")
        .set(22, amount).set(27, "365").set(29, "01012023").set(31, "X").set(33, "4200.12").set(34, "310.40")
        .set(38, "80.10").set(39, "120.33").set(41, "45.60").set(150, "5100.00").set(151, "800.00")
        .set(152, "4200.12").set(156, "1200.00").set(162, "2000.00").set(122, "3100.00")
        .set(232, amount).set(233, "4200.12")
        .set(295, "X").set(296, "BNCLRA70A41H501B").set(297, "12")
        .set(301, "12").set(298, "X").set(300, "RSSLCU10A01H501R").set(303, "50")
        .set(305, "X").set(308, "RSSGNN12A01H501W").set(309, "12").set(311, "50")
        .set(362, "1234567890").set(363, "X").set(365, amount).set(366, amount).set(367, "2100.00").set(368, "X")
        .set(440, "2").set(441, "12345678901").set(442, "1").set(443, "1").set(444, "31").set(445, "12")
        .set(446, "H501");
    // clang-format on
    return e;
}

class Payee : public RecordBuilder {
public:
    Payee() : RecordBuilder(archive::kSelfEmployedLength) {}
    Payee& set(int entry, const std::string& t) {
        put(archive::selfEmployedField(entry), t);
        return *this;
    }
};

// An active self-employed natural person with registry data and a fee with
// its causale.
inline Payee minimalPayee(const std::string& fiscalCode = "BNCGPP70A01F205F") {
    Payee p;
    // clang-format off
    p.set(1, fiscalCode).set(2, "BIANCHI").set(3, "GIUSEPPE").set(4, "M").set(5, "01011970").set(6, "MILANO")
        .set(7, "MI").set(11, "MILANO").set(12, "MI").set(13, "F205").set(14, "MILANO").set(15, "MI")
        .set(16, "F205").set(22, "1000").set(25, "1000").set(52, "A");
    // clang-format on
    return p;
}

class Frontespizio : public RecordBuilder {
public:
    Frontespizio() : RecordBuilder(archive::kCompanyLength) {}
    Frontespizio& set(int field, const std::string& t) {
        put(archive::cuHeaderField(field), t);
        return *this;
    }
};

// A company: the substitute a run needs, with commitment and one employee
// certification counted.
inline Frontespizio company() {
    Frontespizio f;
    // clang-format off
    f.set(1, "0").set(2, "S").set(3, "01234567897").set(5, "ALFA SRL").set(7, "0612345678")
        .set(8, "info@alfa.it").set(10, "1").set(9, "BNCLRA70A41H501B").set(11, "01234567897")
        .set(12, "BIANCHI").set(13, "LAURA").set(14, "1").set(19, "10").set(20, "CNTMRC60B02F205T")
        .set(21, "1").set(22, "01032024").set(26, "15032024").set(27, "620100").set(28, "MILANO")
        .set(29, "MI").set(30, "20100").set(31, "VIA ROMA 1");
    // clang-format on
    return f;
}

// The frontespizio of a company file whose record 3 was never saved, as the
// runs read it.
inline telematic::Frontespizio frontespizioOf(const std::string& record1) {
    telematic::Frontespizio f{};
    archive::cutFrontespizio(record1, {}, f);
    return f;
}

// An archive set on the root: company file (record 1 and counters), the
// employee file of the records given, and the current-code file naming it.
inline void makeSet(const testing_support::TempRoot& root, const std::string& record1,
                    const std::vector<std::string>& employees, const std::string& counters = "$1  50  50  100 ") {
    root.write(archive::companyFile(kCode), record1 + store::fit(counters, archive::kCompanyLength));
    std::string file;
    for (const std::string& e : employees) file += e;
    root.write(archive::employeeFile(kCode), file);
    root.write(archive::kCurrentCodeFile, "$" + kCode);
    store::shared().currentCuCode = kCode;
}

// The same with the self-employed file of the payees given; the company has
// one self-employed certification counted.
inline void makeSelfEmployedSet(const testing_support::TempRoot& root, const std::string& record1,
                                const std::vector<std::string>& payees,
                                const std::string& counters = "$3  50  50  100 ") {
    makeSet(root, record1, {}, counters);
    std::string file;
    for (const std::string& p : payees) file += p;
    root.write(archive::selfEmployedFile(kCode), file);
}

// The records of a telematic file.
inline std::vector<std::string> records(const std::string& file) {
    std::vector<std::string> r;
    for (size_t at = 0; at < file.size(); at += 1900) r.push_back(file.substr(at, 1900));
    return r;
}

// Record D or H of a self-employed payee, cut as the run cuts it, its
// pairs appended over the prepared frontespizio `f`; H adds to `totals`.
inline std::vector<std::string> selfEmployedRecord(const telematic::Frontespizio& f, const Payee& p, char type,
                                                   telematic::QuadratureTotals& totals) {
    std::string text = p.text();
    archive::prepareSelfEmployedRecord(text);
    store::RecordView e(archive::selfEmployedLayout());
    e.show(text);
    telematic::StringSink sink;
    telematic::RecordKit kit(sink);
    if (type == 'D') {
        kit.beginRecord(telematic::certificatePrefix(f[3], e[1], 1, "", "", ' '));
        telematic::appendSelfEmployedDPairs(kit, f, e);
    } else {
        kit.beginRecord(telematic::dataPrefix('H', f[3], 1, e[1], 1));
        telematic::appendSelfEmployedHPairs(kit, e, totals);
    }
    kit.endRecord();
    return records(sink.text);
}

// Records G of an employee, cut as the run cuts it, as the run writes them
// over the entries its rules rewrite: module 1, then up to module `last`
// those sent.
inline void appendRecordsG(telematic::RecordKit& kit, std::string_view substituteCode, store::RecordView& e,
                           telematic::QuadratureTotals& totals, int last = 3) {
    kit.beginRecord(telematic::dataPrefix('G', substituteCode, 1, e[1], 1), true);
    telematic::applyRecordGRules(e);
    telematic::appendTaxDataPairs(kit, e, totals);
    telematic::appendFamilyPairs(kit, e);
    telematic::appendSocialSecurityPairs(kit, e, totals);
    telematic::appendSeverancePairs(kit, e, totals);
    telematic::appendAnnotationPairs(kit, e);
    kit.endRecord();
    for (int module = 2; module <= last; ++module) {
        if (!telematic::extraModuleSent(e, module)) continue;
        kit.beginRecord(telematic::dataPrefix('G', substituteCode, module, e[1], 1), true, true);
        telematic::appendExtraModulePairs(kit, e, module);
        kit.endRecord();
    }
}

// The pairs of a record C, D, G or H, in order.
inline std::vector<std::pair<std::string, std::string>> pairsOf(const std::string& rec) {
    std::vector<std::pair<std::string, std::string>> p;
    for (size_t at = 89; at + 24 <= 1889 && rec[at] != ' '; at += 24)
        p.emplace_back(rec.substr(at, 8), rec.substr(at + 8, 16));
    return p;
}
inline std::vector<std::string> codesOf(const std::string& rec) {
    std::vector<std::string> c;
    for (const auto& [code, value] : pairsOf(rec)) c.push_back(code);
    return c;
}
using Pairs = std::vector<std::pair<std::string, std::string>>;
// Pairs as a record holds them: values padded to 16.
inline Pairs padded(const Pairs& p) {
    Pairs r;
    for (const auto& [code, value] : p) r.emplace_back(code, store::pad(value, 16));
    return r;
}
// The elements a long text appends, each as long as it is: every element
// but the last fills its 16 characters, the last ends where the text does.
inline std::vector<std::string> longTextElements(std::string_view slot) {
    telematic::StringSink sink;
    telematic::RecordKit kit(sink);
    kit.beginRecord(telematic::dataPrefix('G', "01234567897", 1, "RSSMRA80A01H501U", 1), true);
    kit.appendLongText("CT003004", slot);
    kit.endRecord();
    std::vector<std::string> elements;
    for (const auto& [code, value] : pairsOf(sink.text.substr(0, 1900))) elements.push_back(value);
    if (!elements.empty()) elements.back() = store::trimRight(elements.back());
    return elements;
}

// The value of the first pair of `code` across records, or "absent".
inline std::string valueOf(const std::vector<std::string>& recs, const std::string& code) {
    for (const std::string& r : recs)
        for (const auto& [c, v] : pairsOf(r))
            if (c == code) return v;
    return "absent";
}

// What a checking program asks of every file: printable ASCII in upper case
// before each record's end, no pair whose value is blank or reads 0, no
// record of pairs without one, zeros where records G and H have numbers
// (47-69, and "0" at 89), no text that begins with a blank (a value that
// does is a number or a code ending at character 16), each "+" element
// right after an element of its code, and record B counting the records D.
inline void expectAcceptedFile(const std::vector<std::string>& recs) {
    long long d = 0;
    std::string previousCode;
    for (const std::string& r : recs) {
        const std::string content = r.substr(0, 1897);
        const auto outside = [](unsigned char c) { return c < 0x20 || c > 0x7E; };
        EXPECT_EQ(std::count_if(content.begin(), content.end(), outside), 0)
            << r[0] << " record holds a byte outside printable ASCII";
        EXPECT_EQ(content, store::upper(content)) << r[0] << " record holds lower case";
        d += r[0] == 'D';
        if (std::string("CDGH").find(r[0]) == std::string::npos) continue;
        if (r[0] == 'G' || r[0] == 'H') {
            EXPECT_EQ(r.substr(46, 43), std::string(23, '0') + std::string(19, ' ') + "0") << r[0] << " record";
        }
        EXPECT_FALSE(pairsOf(r).empty()) << r[0] << " record without pairs";
        for (const auto& [code, value] : pairsOf(r)) {
            EXPECT_NE(value.find_first_not_of(' '), std::string::npos) << code << " is blank";
            EXPECT_NE(value.find_first_not_of(" 0,"), std::string::npos) << code << " reads 0: '" << value << "'";
            EXPECT_TRUE(value[0] != ' ' || value[15] != ' ')
                << code << " is a text beginning with a blank: '" << value << "'";
            if (value[0] == '+') {
                EXPECT_EQ(previousCode, code) << code << ": '" << value << "' stands apart from its first element";
            }
            previousCode = code;
        }
    }
    ASSERT_GE(recs.size(), 2u);
    EXPECT_EQ(recs[1].substr(401, 8), telematic::leftPadded(std::to_string(d), 8, '0'));
}

}  // namespace telematic_fixtures
