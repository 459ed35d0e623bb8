// The values that open the sections of a payee's records and the codes the
// run writes by hand, as the gate list names them; and every row of the
// pair tables that reads a number, or is sent only above zero, walked with
// texts that are no number: each is refused naming its box, or sent as the
// number its format reads; none leaves its record in silence.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "archive/cuheader.h"
#include "archive/employee.h"
#include "archive/selfemployed.h"
#include "store/text.h"
#include "telematic/certificatepairs.h"
#include "telematic/employeepairs.h"
#include "telematic/fixtures.h"
#include "telematic/gates.h"
#include "telematic/records.h"
#include "telematic/selfemployedpairs.h"
#include "telematic/supply.h"

using namespace telematic;
using namespace telematic_fixtures;

namespace {

// The payees and the frontespizio the walk starts from: each value of the
// list holds the value that opens it, so that every section is sent and
// every code written. The payee's amounts add up, and still do with any one
// of them read as 1.
struct Opened {
    Employee employee = minimalEmployee();
    Payee payee = minimalPayee().set(22, "1").set(24, "1").set(25, "");
    telematic_fixtures::Frontespizio company = telematic_fixtures::company();

    Opened() {
        for (const GateValue* g : gateValues()) put(g->holder, g->source, g->opening);
    }
    // `text` in the entry or field `at` of `holder`, cut to its width.
    void put(Holder holder, Src at, const std::string& text) {
        switch (holder) {
            case Holder::Employee:
                at.from == From::Second ? employee.second(at.n, text) : employee.set(at.n, text);
                break;
            case Holder::SelfEmployed: payee.set(at.n, text); break;
            case Holder::Frontespizio: company.set(at.n, text); break;
            case Holder::EmployeeDialog:
            case Holder::SelfEmployedDialog: FAIL() << "no value of the list is typed in the window";
        }
    }
};

telematic::Frontespizio prepared(const telematic_fixtures::Frontespizio& company) {
    telematic::Frontespizio f = frontespizioOf(company.text());
    prepareFrontespizio(f, 44);
    return f;
}

// Every record a payee's values go into, as the run writes them, the first
// value refused thrown: for an employee records D and G (modules 2 and 3
// too), for a self-employed payee records D and H, for the frontespizio
// records A and B and an employee's record D.
std::string recordsOf(const Opened& o) {
    const telematic::Frontespizio f = prepared(o.company);
    StringSink sink;
    RecordKit kit(sink);
    kit.writeRecord(recordA(f));
    kit.writeRecord(recordB(Supply::Employee, f, ' ', "1", false));
    const std::string employee = o.employee.text();
    store::RecordView e(archive::employeeLayout());
    e.show(employee);
    kit.beginRecord(certificatePrefix(f[3], e[1], 1, "", "", ' '));
    appendCertificatePairs(kit, f, e, {});
    kit.endRecord();
    QuadratureTotals totals;
    appendRecordsG(kit, f[3], e, totals);
    for (const char type : {'D', 'H'})
        for (const std::string& r : selfEmployedRecord(f, o.payee, type, totals)) kit.writeRecord(r.substr(0, 1897));
    return sink.text;
}

// The values `code` is sent as, across the records (record B's positions
// for the exceptional events).
std::vector<std::string> valuesOf(const std::string& file, std::string_view code) {
    std::vector<std::string> values;
    for (const std::string& r : records(file)) {
        if (code == kExceptionalEvents.field && r[0] == 'B') values.push_back(r.substr(308, 2));
        for (const auto& [c, v] : pairsOf(r))
            if (c == code) values.push_back(v);
    }
    return values;
}

// What a value of the walk came to.
struct Outcome {
    std::optional<RefusedValue> refused;
    std::vector<std::string> sent;  // the values of its field code
};

Outcome outcomeOf(const Opened& o, std::string_view code) {
    Outcome out;
    try {
        out.sent = valuesOf(recordsOf(o), code);
    } catch (const RefusedValue& refused) {
        out.refused = refused;
    }
    return out;
}

// Texts that are no number, and the holders of the rows that read them.
const char* const kNoNumbers[] = {"a1", "1a", "ab", "1."};

// Whether a row of a table reads a number or is sent only above zero, so that
// the walk takes it; else the group it is left out with.
enum class Walked { Yes, ListedTexts, Phone, LeadingNumber, NoNumber };
Walked walked(const PairRow& r) {
    switch (r.when) {
        case When::OneOf:
        case When::TrimmedOneOf:
        case When::TrimmedLength:
        case When::IsX:
        case When::FirstIs:
        case When::FirstIsNot: return Walked::ListedTexts;  // its condition takes only given texts
        default: break;
    }
    if (r.format == Format::Phone) return Walked::Phone;  // the digits of any text
    // DB001075 and DB001275 keep the leading number, where the run reads it.
    if (factsOf(r.format).reading == Reading::Leading) return Walked::LeadingNumber;
    switch (r.format) {
        case Format::Amount:
        case Format::Integer:
        case Format::ZeroPadded:
        case Format::Digits:
        case Format::Year:
        case Format::DigitText:
        case Format::DayMonth:
        case Format::Date: return Walked::Yes;
        default: return r.when == When::Positive ? Walked::Yes : Walked::NoNumber;
    }
}

struct Probe {
    std::string what;  // where it was met
    Holder holder;
    std::string code;
    Src source;
};

// Each text that is no number, in the slot of `p`: refused naming that slot,
// or sent as the number its format reads in it (its 1, without a letter or a
// point: "1a" in DB001571 goes out as 1).
void expectNoNumberRefusedOrSentAsOne(const Probe& p, int& refused, int& sent) {
    for (const char* text : kNoNumbers) {
        SCOPED_TRACE(p.what + ", " + p.code + " holding \"" + text + "\"");
        Opened o;
        o.put(p.holder, p.source, text);
        const Outcome out = outcomeOf(o, p.code);
        if (out.refused) {
            ++refused;
            EXPECT_EQ(out.refused->source.from, p.source.from) << out.refused->what();
            EXPECT_EQ(out.refused->source.n, p.source.n) << out.refused->what();
            continue;
        }
        if (out.sent.empty()) {
            ADD_FAILURE() << "neither sent nor refused";
            continue;
        }
        ++sent;
        for (const std::string& v : out.sent) {
            EXPECT_EQ(v.find_first_of("AaBb."), std::string::npos) << "sent as '" << v << "'";
            EXPECT_NE(v.find('1'), std::string::npos) << "sent as '" << v << "'";
        }
    }
}

TEST(Gates, EveryValueOpensWithItsValueAndNotBlankAndIsTypedInItsBox) {
    const Opened o;
    const std::string file = recordsOf(o);  // nothing refused
    std::set<std::string> named;
    for (const GateValue* g : gateValues()) {
        SCOPED_TRACE(g->field);
        const std::string key = std::to_string(static_cast<int>(g->holder)) + " " + std::to_string(g->source.n);
        EXPECT_TRUE(named.insert(key + " " + g->field).second) << "listed twice";
        // The box it is typed in, or none where no page shows it.
        const BoxPlace* box = boxOf(g->holder, g->source);
        if (g->box) {
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(store::trim(box->caption), g->box);
        } else {
            EXPECT_EQ(box, nullptr);
        }
        if (g->kind == GateValue::Kind::Code) {
            // Written by hand: sent with its value.
            const std::vector<std::string> values = valuesOf(file, g->field);
            ASSERT_FALSE(values.empty());
            EXPECT_EQ(store::trim(values.front()), g->opening);
            continue;
        }
        // A section: its row says its value holds one, and a blank one none.
        const PairRow row = rowOf(*g);
        const std::string employee = o.employee.text();
        std::string payee = o.payee.text();
        archive::prepareSelfEmployedRecord(payee);
        store::RecordView e(g->holder == Holder::Employee ? archive::employeeLayout() : archive::selfEmployedLayout());
        e.show(g->holder == Holder::Employee ? employee : payee);
        EXPECT_TRUE(conditionHolds(row, Sources{&e, nullptr}));
        e.rewrite(g->source.from == From::Second ? store::Table::Second : store::Table::First, g->source.n, " ");
        EXPECT_FALSE(conditionHolds(row, Sources{&e, nullptr}));
        // The same reading as the row of the section that sends the value,
        // where a table has one.
        for (const auto& tables : {employeePairTables(), selfEmployedPairTables()})
            for (const NamedTable& t : tables)
                for (const PairRow& r : t.rows)
                    if (r.codeText() == row.codeText() && r.from == row.from && r.entry == row.entry) {
                        EXPECT_EQ(r.format, row.format) << t.name;
                        EXPECT_EQ(r.width, row.width) << t.name;
                    }
    }
}

TEST(Gates, NoTextThatIsNoNumberLeavesItsRecordInSilence) {
    struct Walk {
        const char* supply;
        Holder holder;  // of the entries; Field rows are the frontespizio's
        std::span<const NamedTable> tables;
    };
    const Walk walks[] = {
        {"employees", Holder::Employee, employeePairTables()},
        {"self-employed", Holder::SelfEmployed, selfEmployedPairTables()},
        {"frontespizio", Holder::Frontespizio, frontespizioPairTables()},
    };
    int refused = 0, sent = 0;
    std::set<Walked> leftOut;
    std::set<std::string> leading;
    for (const Walk& w : walks) {
        for (const NamedTable& table : w.tables) {
            for (const PairRow& r : table.rows) {
                const Walked how = walked(r);
                if (how == Walked::LeadingNumber) leading.insert(std::string(r.codeText()));
                if (how != Walked::Yes) {
                    leftOut.insert(how);
                    continue;
                }
                const Holder holder = r.from == From::Field ? Holder::Frontespizio : w.holder;
                expectNoNumberRefusedOrSentAsOne(
                    {std::string(w.supply) + ", " + table.name, holder, std::string(r.codeText()), {r.from, r.entry}},
                    refused, sent);
            }
        }
    }
    // The values of the list, the codes written by hand among them.
    for (const GateValue* g : gateValues())
        expectNoNumberRefusedOrSentAsOne({"the gate list", g->holder, g->field, g->source}, refused, sent);
    EXPECT_EQ(leftOut, (std::set<Walked>{Walked::ListedTexts, Walked::Phone, Walked::LeadingNumber, Walked::NoNumber}));
    // The leading number is kept for these two codes alone: a row of another
    // code in their format would read a letter as 0 and leave itself out.
    EXPECT_EQ(leading, (std::set<std::string>{"DB001075", "DB001275"}));
    EXPECT_GT(refused, 1000);
    EXPECT_GT(sent, 100);
}

}  // namespace
