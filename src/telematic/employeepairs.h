#pragma once
// The pairs of the employee supply: record C from the frontespizio, record D
// and the sections of record G of each employee, and the extra modules 2 and
// 3 of record G. Each section appends to the record the kit is building;
// continuation records G are the kit's.
#include <functional>
#include <span>
#include <string_view>

#include "store/layout.h"
#include "telematic/pairtable.h"
#include "telematic/recordkit.h"
#include "telematic/report.h"

namespace telematic {

// Record C pairs: CT001001-CT001003, then section A or section B.
void appendQuadroCtPairs(RecordKit& kit, const Frontespizio& f);

// Record D pairs. `confirm`, when given, is asked after DA002004; false when
// it was refused (nothing more is appended).
bool appendCertificatePairs(RecordKit& kit, const Frontespizio& f, const store::RecordView& employee,
                            const std::function<bool()>& confirm);

// The rules that rewrite entries before record G is appended, in the view
// only: the day cap of entry 27 and the bonus-code defaults of second entries
// 121 and 126 (when the income block is sent), the performance-bonus code of
// entry 211 cut to its first character, and the severance cap of second
// entry 18 (when second entry 17 is above 0). Each rule stands apart, so
// that a run attempts each whatever one before it refused: the code cut or
// not, the rows after it read it alike.
using RecordGRule = void (*)(store::RecordView& employee);
std::span<const RecordGRule> recordGRules();
// Every rule in turn.
void applyRecordGRules(store::RecordView& employee);
// Record G, module 1, in the order the run calls them, over the entries the
// rules above have rewritten.
void appendTaxDataPairs(RecordKit& kit, const store::RecordView& employee, QuadratureTotals& totals);
void appendFamilyPairs(RecordKit& kit, const store::RecordView& employee);
void appendSocialSecurityPairs(RecordKit& kit, const store::RecordView& employee, QuadratureTotals& totals);
void appendSeverancePairs(RecordKit& kit, const store::RecordView& employee, QuadratureTotals& totals);
void appendAnnotationPairs(RecordKit& kit, const store::RecordView& employee);

// Modules 2 and 3 of record G: whether module `module` is sent, and its
// seven pairs (they feed no total).
bool extraModuleSent(const store::RecordView& employee, int module);
void appendExtraModulePairs(RecordKit& kit, const store::RecordView& employee, int module);

// The performance-bonus amounts, which the bonus group writes and no amount
// row of the tables reads: each entry, the code it goes out as, and the
// entry whose amount goes out with it in that code (0: none), which an
// amount row of its own reads too.
struct BonusAmount {
    int entry;
    std::string_view code;
    int with = 0;
};
// The fringe benefits of entry 213 go with the benefits in kind of 231.
inline constexpr BonusAmount kPerformanceBonusAmounts[] = {
    {212, "DB001572"}, {213, "DB001573", 231}, {214, "DB001576"}};

// Whether an amount row of record G (of the tables employeePairTables lists,
// and the performance-bonus amounts beside them) reads above 0, or holds a text the
// run refuses as an amount: an employee who has one is certified, birth date
// or not.
bool employeeHasAmounts(const store::RecordView& employee);

// The named rules of record G, for the tests.
// Income block skip: no employment income and exclusion case "2".
bool incomeBlockSkipped(const store::RecordView& employee);
// Relation letter of an other-child row from its three marks; "F" when none.
char relationLetter(std::string_view relation, std::string_view over21, std::string_view disabled);

// Every pair table of the employee supply but the frontespizio's: whose
// amount rows keep an employee without a birth date in the file
// (employeeHasAmounts), and whose rows the tests walk.
std::span<const NamedTable> employeePairTables();

}  // namespace telematic
