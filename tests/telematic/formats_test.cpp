// One rule per format: every row of every pair table and every field of the
// frontespizio that records A and B carry has a format whose check it
// passes, and the check is there: a value its check must refuse, put in the
// row's slot, is refused, naming the slot. A new row gets its check from its
// format; a format without one fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "archive/cuheader.h"
#include "archive/employee.h"
#include "archive/selfemployed.h"
#include "store/text.h"
#include "telematic/certificatepairs.h"
#include "telematic/employeepairs.h"
#include "telematic/fixtures.h"
#include "telematic/pairtable.h"
#include "telematic/records.h"
#include "telematic/selfemployedpairs.h"
#include "telematic/supply.h"

using namespace telematic;
using namespace telematic_fixtures;

namespace {

// A value each check refuses, for a slot of `width` that `row` reads (its
// conditions asked); nothing where the check refuses no text (a made value,
// a phone made of its digits, a value from a list that a condition takes
// alone).
std::string refusedBy(ValueCheck check, const PairRow& row, int width) {
    switch (check) {
        case ValueCheck::Amount: return width >= 4 ? "12a4" : "a";
        case ValueCheck::FiscalCode:
        case ValueCheck::CompanyCode: return "BNCLCU80Z01H501M";
        case ValueCheck::Text:
            // A text sent above 0 is read as a number first.
            if (row.when == When::Positive) return "+1";
            return "+" + std::string(row.n > 1 ? static_cast<size_t>(row.n - 1) : 0, 'X');
        case ValueCheck::Date: return "32132023";
        case ValueCheck::Digits: return "1A";
        case ValueCheck::Code: return "-1";
        // A count or a day that is no number, never read as its leading digit.
        case ValueCheck::Count:
        case ValueCheck::DayMonth: return width >= 2 ? "1a" : "a";
        case ValueCheck::Province: return "R1";
        case ValueCheck::Sex: return "X";
        case ValueCheck::None:
        case ValueCheck::Phone:
        case ValueCheck::Listed:
        case ValueCheck::Made: break;
    }
    return "";
}

enum class Layout { Employee, Payee };

const store::Field& fieldOf(Layout layout, const PairRow& r) {
    if (layout == Layout::Payee) return archive::selfEmployedField(r.entry);
    return r.from == From::Second ? archive::employeeSecondField(r.entry) : archive::employeeField(r.entry);
}

struct Walked {
    const char* supply;
    Layout layout;
    std::span<const NamedTable> tables;
};

TEST(Formats, EveryRowOfEveryPairTableHasTheCheckOfItsFormat) {
    const Walked walks[] = {
        {"employees", Layout::Employee, employeePairTables()},
        {"self-employed", Layout::Payee, selfEmployedPairTables()},
        {"frontespizio", Layout::Employee, frontespizioPairTables()},
    };
    int rows = 0, refused = 0;
    for (const Walked& w : walks) {
        for (const NamedTable& table : w.tables) {
            for (const PairRow& r : table.rows) {
                SCOPED_TRACE(std::string(w.supply) + ", " + table.name + ", " + std::string(r.codeText()));
                ++rows;
                const ValueCheck check = valueCheck(r);
                EXPECT_NE(check, ValueCheck::None) << "a format without a check";
                if (r.from == From::None) continue;
                const int width =
                    r.from == From::Field ? archive::cuHeaderField(r.entry).width : fieldOf(w.layout, r).width;
                const std::string probe = refusedBy(check, r, width);
                if (probe.empty()) continue;
                // A code below zero needs room for its sign and a digit.
                if (check == ValueCheck::Code && store::val(store::fit(probe, width)) >= 0) continue;
                RecordBuilder record(w.layout == Layout::Payee ? archive::kSelfEmployedLength
                                                               : archive::kEmployeeLength);
                telematic::Frontespizio f;
                if (r.from == From::Field)
                    f[static_cast<size_t>(r.entry)] = store::fit(probe, width);
                else
                    record.put(fieldOf(w.layout, r), probe);
                store::RecordView payee(w.layout == Layout::Payee ? archive::selfEmployedLayout()
                                                                  : archive::employeeLayout());
                payee.show(record.text());
                StringSink sink;
                RecordKit kit(sink);
                kit.beginRecord(dataPrefix('G', "01234567897", 1, "RSSMRA80A01H501U", 1), true);
                QuadratureTotals totals;
                try {
                    appendRows(kit, std::span<const PairRow>(&r, 1), Sources{&payee, &f}, &totals);
                    ADD_FAILURE() << "\"" << probe << "\" sent";
                } catch (const RefusedValue& refusal) {
                    ++refused;
                    EXPECT_EQ(refusal.code, r.codeText());
                    EXPECT_EQ(refusal.source.from, r.from);
                    EXPECT_EQ(refusal.source.n, r.entry);
                }
            }
        }
    }
    EXPECT_GT(rows, 400);
    EXPECT_GT(refused, 400);
}

// What each check takes and what it refuses, as probes: a text of its kind
// and, where one kind of value is checked as another would not be, the text
// that tells them apart ("A" is a code as stored, but no count).
struct CheckProbes {
    std::vector<std::string> taken, refused;
};
CheckProbes probesOf(ValueCheck check) {
    switch (check) {
        case ValueCheck::Amount: return {{"12.50", "7"}, {"12a4", "1,5"}};
        case ValueCheck::FiscalCode: return {{"RSSMRA80A01H501U", "01234567897"}, {"BNCLCU80Z01H501M"}};
        case ValueCheck::CompanyCode: return {{"01234567897"}, {"01234567890", "RSSMRA80A01H501U"}};
        case ValueCheck::Text: return {{"ROMA", "A1"}, {"+1"}};
        case ValueCheck::Date: return {{"01012023"}, {"32132023", "1a"}};
        case ValueCheck::Digits: return {{"1234"}, {"1A", "A"}};
        case ValueCheck::Code: return {{"7", "A"}, {"-1"}};
        case ValueCheck::Count: return {{"7", " 7"}, {"1a", "A", "-1"}};
        case ValueCheck::DayMonth: return {{"7"}, {"1a", "32"}};
        case ValueCheck::Province: return {{"RM"}, {"R1"}};
        case ValueCheck::Sex: return {{"M"}, {"X"}};
        case ValueCheck::Phone: return {{"06 1234"}, {}};
        case ValueCheck::Made: return {{"X"}, {}};
        case ValueCheck::Listed:
        case ValueCheck::None: break;
    }
    return {};
}

// A format's check is the one its function makes: each value the check
// takes goes out in a pair, each it refuses is refused, under a condition
// that holds for any slot. One row of facts holds both, so that a check
// that said Code where its function reads a count would be caught here.
TEST(Formats, EachFormatTakesAndRefusesWhatItsCheckSays) {
    for (const FormatFacts& facts : kFormatFacts) {
        const CheckProbes probes = probesOf(facts.check);
        SCOPED_TRACE("format " + std::to_string(static_cast<int>(facts.format)));
        EXPECT_FALSE(probes.taken.empty()) << "a check without a value it takes";
        const PairRow r = coded("DA001001", F(1), facts.format, 4);
        const auto append = [&](const std::string& text) {
            telematic::Frontespizio f;
            f[1] = text;
            f[2] = "12";  // the month of a day, a mark of no month
            StringSink sink;
            RecordKit kit(sink);
            kit.beginRecord(dataPrefix('G', "01234567897", 1, "RSSMRA80A01H501U", 1));
            appendRows(kit, std::span<const PairRow>(&r, 1), Sources{nullptr, &f}, nullptr);
            kit.endRecord();
            return pairsOf(sink.text);
        };
        for (const std::string& t : probes.taken) {
            try {
                EXPECT_EQ(append(t).size(), 1u) << "\"" << t << "\" not sent";
            } catch (const RefusedValue& refused) {
                ADD_FAILURE() << "\"" << t << "\" refused: " << refused.what();
            }
        }
        for (const std::string& t : probes.refused) EXPECT_THROW(append(t), RefusedValue) << "\"" << t << "\"";
    }
}

// The ranges of positions a refusal names ("B 93-116, 137-160": of a
// person, of a company), 1-based and inclusive.
std::vector<std::pair<int, int>> rangesOf(std::string_view positions) {
    std::vector<std::pair<int, int>> ranges;
    positions.remove_prefix(std::min<size_t>(2, positions.size()));  // "A " or "B "
    while (!positions.empty()) {
        const std::string_view one = positions.substr(0, positions.find(','));
        const size_t dash = one.find('-');
        const int from = std::stoi(std::string(one.substr(0, dash)));
        ranges.emplace_back(from, dash == std::string_view::npos ? from : std::stoi(std::string(one.substr(dash + 1))));
        positions.remove_prefix(std::min(positions.size(), one.size() + 2));
    }
    return ranges;
}

// A company with an intermediary, which has records A and B carry every
// field of a company; as a natural person for the fields only one has, and
// as the agent sending its own file for its code in record A.
telematic_fixtures::Frontespizio carrying(const PositionalField& p) {
    auto rec = company();
    if (p.carried == Carried::Person) rec.set(2, "D").set(3, "RSSMRA80A01H501U").set(6, "MARIO");
    if (p.carried == Carried::InRecordB && p.field == 3) rec.set(19, "01").set(20, "");
    return rec;
}
// The same where `p` is not carried, when it has a condition.
std::optional<telematic_fixtures::Frontespizio> notCarrying(const PositionalField& p) {
    auto rec = company();
    switch (p.carried) {
        case Carried::Company: return rec.set(2, "D").set(3, "RSSMRA80A01H501U").set(6, "MARIO");
        case Carried::Commitment: return rec.set(19, "01").set(20, "");
        case Carried::Person:  // a company's code of the same field is checked for another form
        case Carried::InRecordB:
        case Carried::Always: break;
    }
    return std::nullopt;
}

telematic::Frontespizio prepared(telematic_fixtures::Frontespizio rec, int field, const std::string& value) {
    rec.set(field, value);
    telematic::Frontespizio f = frontespizioOf(rec.text());
    prepareFrontespizio(f, 44);
    return f;
}

// Records A and B of `f`, as a run writes them (one employee certified).
std::string recordsAAndB(const telematic::Frontespizio& f) {
    return recordA(f) + recordB(Supply::Employee, f, ' ', "1", false);
}

// A value that a check refuses, for field `field`; nothing for a check that
// refuses no text.
std::optional<std::string> refusedBy(ValueCheck check, int field) {
    switch (check) {
        case ValueCheck::Listed: return field == 10 ? "99" : "7";
        case ValueCheck::FiscalCode:
        case ValueCheck::CompanyCode: return "BNCLCU80Z01H501M";
        case ValueCheck::Count: return "1a";
        case ValueCheck::Date: return "32132023";
        default: return std::nullopt;
    }
}

// The fields of records A and B, walked as the list declares them: each is
// checked for what the Agency asks of it there, and a value its check
// refuses stops the record, naming the field, only where the record carries
// it; a required text is refused blank; any other text, and a telephone,
// go in their file form at their positions; what the run makes is not taken
// as typed.
TEST(Formats, EveryFieldOfRecordsAAndBHasItsCheck) {
    std::vector<int> listed;
    int refused = 0;
    for (const PositionalField& p : positionalFields()) {
        SCOPED_TRACE(std::string(1, p.record) + " [" + p.positions + "] F" + std::to_string(p.field));
        EXPECT_NE(p.check, ValueCheck::None);
        listed.push_back(p.field);
        const auto expectRefused = [&](const std::string& probe, const std::string& why = "") {
            const telematic::Frontespizio f = prepared(carrying(p), p.field, probe);
            EXPECT_TRUE(checked(p, f) || p.carried == Carried::InRecordB);
            try {
                recordsAAndB(f);
                ADD_FAILURE() << "\"" << probe << "\" sent";
            } catch (const RefusedValue& refusal) {
                ++refused;
                EXPECT_EQ(refusal.source.from, From::Field);
                EXPECT_EQ(refusal.source.n, p.field);
                // Record A's codes are refused where record B carries them.
                if (p.carried == Carried::InRecordB) {
                    EXPECT_EQ(refusal.code.substr(0, 2), "B ");
                } else {
                    EXPECT_EQ(refusal.code, p.positions);
                }
                if (!why.empty()) {
                    EXPECT_EQ(refusal.why, why);
                }
            }
        };
        if (const auto probe = refusedBy(p.check, p.field)) {
            expectRefused(*probe);
            // Where it is not carried it is not refused, unless another
            // entry of the field is checked there, or the field is one its
            // condition reads (the intermediary's code opens its block).
            const auto otherChecked = [&](const telematic::Frontespizio& f) {
                for (const PositionalField& q : positionalFields())
                    if (&q != &p && q.record == p.record && q.field == p.field && checked(q, f)) return true;
                return false;
            };
            const bool opensItself =
                p.carried == Carried::Commitment ? p.field == 3 || p.field == 19 || p.field == 20 : p.field == 2;
            if (const auto other = notCarrying(p);
                other && !opensItself && !otherChecked(prepared(*other, p.field, *probe))) {
                const telematic::Frontespizio f = prepared(*other, p.field, *probe);
                try {
                    recordsAAndB(f);
                } catch (const RefusedValue& refusal) {
                    EXPECT_NE(refusal.source.n, p.field) << "refused where it is not carried: " << refusal.what();
                }
            }
            continue;
        }
        const auto carries = [&](const std::string& record, const std::string& value) {
            for (const auto& [from, to] : rangesOf(p.positions)) {
                const size_t width = static_cast<size_t>(to - from + 1);
                if (record.substr(static_cast<size_t>(from - 1), width) == store::fit(value, static_cast<int>(width)))
                    return true;
            }
            return false;
        };
        switch (p.check) {
            case ValueCheck::Text:
                if (p.missing) {
                    expectRefused("", p.missing);
                } else {
                    const std::string b =
                        recordB(Supply::Employee, prepared(carrying(p), p.field, "caff\xE8 & c."), ' ', "1", false);
                    EXPECT_TRUE(carries(b, "CAFFE' & C.")) << b;
                }
                break;
            case ValueCheck::Phone: {
                const std::string b =
                    recordB(Supply::Employee, prepared(carrying(p), p.field, "+39 06/1234"), ' ', "1", false);
                EXPECT_TRUE(carries(b, "39061234")) << b;
                break;
            }
            case ValueCheck::Made:
                EXPECT_EQ(recordB(Supply::Employee, prepared(carrying(p), p.field, "ZZ"), ' ', "1", false),
                          recordB(Supply::Employee, prepared(carrying(p), p.field, ""), ' ', "1", false));
                break;
            default: ADD_FAILURE() << "a check that refuses nothing here";
        }
    }
    EXPECT_GE(refused, 13);
    // Every field the records read is listed: a field whose value changes
    // them (or has them refuse it), for a company or a natural person.
    for (size_t n = 1; n < store::kFieldSlots; ++n) {
        for (auto base : {company(), company().set(2, "D").set(3, "RSSMRA80A01H501U").set(6, "MARIO"),
                          company().set(19, "01").set(20, "")}) {
            telematic::Frontespizio f = frontespizioOf(base.text());
            prepareFrontespizio(f, 44);
            const std::string before = recordsAAndB(f);
            f[n] = store::trim(f[n]) == "7" ? "8" : "7";
            bool read = true;
            try {
                read = recordsAAndB(f) != before;
            } catch (const RefusedValue&) {
            }
            if (read) {
                EXPECT_NE(std::find(listed.begin(), listed.end(), static_cast<int>(n)), listed.end()) << n;
            }
        }
    }
}

}  // namespace
