// One rule per format: every row of every pair table and every field of the
// frontespizio that records A and B carry has a format whose check it
// passes, and the check is there: a value its check must refuse, put in the
// row's slot, is refused, naming the slot. A new row gets its check from its
// format; a format without one fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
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

// The fields of records A and B: each is checked for what the Agency asks
// of it there, and a value its check refuses stops the record, naming the
// field.
TEST(Formats, EveryFieldOfRecordsAAndBHasItsCheck) {
    std::vector<int> fields;
    for (const PositionalField& p : positionalFields()) {
        SCOPED_TRACE(std::string(p.positions) + " F" + std::to_string(p.field));
        EXPECT_NE(p.check, ValueCheck::None);
        fields.push_back(p.field);
        std::string probe;
        switch (p.check) {
            case ValueCheck::Listed: probe = p.field == 10 ? "99" : "7"; break;
            case ValueCheck::FiscalCode:
            case ValueCheck::CompanyCode: probe = "BNCLCU80Z01H501M"; break;
            case ValueCheck::Code: probe = "-1"; break;
            case ValueCheck::Date: probe = "32132023"; break;
            default: continue;  // made by the run, or its file form
        }
        // A company with an intermediary names every field; the agent's own
        // code in record A is its code in record B.
        telematic_fixtures::Frontespizio rec = company();
        rec.set(p.field, probe);
        telematic::Frontespizio f = frontespizioOf(rec.text());
        prepareFrontespizio(f, 44);
        try {
            if (p.record == 'A') recordA(f);
            recordB(Supply::Employee, f, ' ', "1", false);
            ADD_FAILURE() << "\"" << probe << "\" sent";
        } catch (const RefusedValue& refusal) {
            EXPECT_EQ(refusal.source.from, From::Field);
            EXPECT_EQ(refusal.source.n, p.field);
        }
    }
    // Every field the records take from the archive is listed.
    for (const int field : {2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 19, 20, 21, 22, 46})
        EXPECT_NE(std::find(fields.begin(), fields.end(), field), fields.end()) << field;
}

}  // namespace
