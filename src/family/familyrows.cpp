/*
 * Translates a box number of the family page into the record entry it shows, its column and its
 * page row. familyBox does this by arithmetic on ranges of box numbers, with two offset tables
 * because the boxes of a child stand in another order than its entries. familyHelp then works from
 * the column alone, and blankSeventhChild reuses the entry arithmetic for the child without boxes.
 */
#include "family/familyrows.h"

#include <stdexcept>

#include "archive/employee.h"
#include "family/blocks.h"
#include "store/text.h"

namespace family {
namespace {

constexpr int kSpouseEntry = kFamilyBlock.first;
constexpr int kFirstChildEntry = 298;
constexpr int kOtherChildEntry = 305;  // entries of other child j from 305 + 8 (j - 1)
constexpr int kOtherChildEntries = 8;
constexpr int kOtherChildBox = 11;  // boxes of other child j from 11 + 7 (j - 1)
constexpr int kOtherChildBoxes = 7;
constexpr int kSeventhChild = 7;

// A child's boxes from its first (relation mark) box in the page's order,
// with the entry offsets from its relation mark.
struct Offsets {
    Column column;
    int entry;
};
// clang-format off
constexpr Offsets kFirstChild[] = {
    {Column::Relation, 0},   {Column::FiscalCode, 2},   {Column::MonthsDependent, 3}, {Column::MonthsOver21, 4},
    {Column::Percentage, 5}, {Column::Custody, 6},      {Column::Disabled, 1},
};
// Offset 1, the other-member mark, is left out because its boxes are numbered apart, from 54. It
// also makes the later offsets one higher than the first child's.
constexpr Offsets kOtherChild[] = {
    {Column::Relation, 0},   {Column::FiscalCode, 3},   {Column::MonthsDependent, 4}, {Column::MonthsOver21, 5},
    {Column::Percentage, 6}, {Column::Custody, 7},      {Column::Disabled, 2},
};
// clang-format on

}  // namespace

FamilyBox familyBox(int box) {
    if (box < 1 || box > kFamilyBoxes) throw std::out_of_range("family box " + std::to_string(box));
    if (box <= 3) {
        constexpr Column spouse[] = {Column::Relation, Column::FiscalCode, Column::MonthsDependent};
        return {box, kSpouseEntry + box - 1, spouse[box - 1], 1};
    }
    if (box <= 10) {
        // Boxes 4 to 10 index the table from 0 to 6; box 10 is the disabled mark, entry 298 + 1 =
        // 299.
        const Offsets& o = kFirstChild[box - 4];
        return {box, kFirstChildEntry + o.entry, o.column, 2};
    }
    if (box < kLargeFamilyBox) {
        // For box 20, (20 - 11) / 7 gives 1, so j is 2, and the remainder 2 picks MonthsDependent:
        // entry 305 + 8 + 4 = 317, row 4.
        const int j = (box - kOtherChildBox) / kOtherChildBoxes + 1;
        const Offsets& o = kOtherChild[(box - kOtherChildBox) % kOtherChildBoxes];
        return {box, kOtherChildEntry + kOtherChildEntries * (j - 1) + o.entry, o.column, j + 2};
    }
    if (box == kLargeFamilyBox) return {box, kFamilyBlock.last, Column::LargeFamily, kFamilyPageRows + 1};
    // Boxes 54 to 59 give children 1 to 6; box 55 is entry 305 + 8 + 1 = 314, row 4.
    const int j = box - kLargeFamilyBox;
    return {box, kOtherChildEntry + kOtherChildEntries * (j - 1) + 1, Column::OtherMember, j + 2};
}

const char* familyHelp(Column column) {
    switch (column) {
        case Column::Relation: return " Relazione parentela - Barrare se a carico";
        case Column::OtherMember: return " Maggiore di anni 21 - Barrare";
        case Column::FiscalCode: return " Codice fiscale ";
        case Column::MonthsDependent: return " Mesi a carico";
        case Column::MonthsOver21: return " Mesi detrazione fiscale figli maggiori minori di 21 anni";
        case Column::Percentage: return " Indicare la percentuale della detrazione riconosciuta";
        case Column::Custody: return " Affidamento - Barrare";
        case Column::Disabled: return " Disabile - Barrare";
        case Column::LargeFamily: return " Detrazione per Famiglie numerose";
    }
    return "";
}

void blankSeventhChild(store::Slots table) {
    const int first = kOtherChildEntry + kOtherChildEntries * (kSeventhChild - 1);
    // Fiscal code, months dependent, months over/under 21, percentage.
    for (int e = first + 3; e <= first + 6; ++e)
        table[static_cast<size_t>(e)] = store::blanks(archive::employeeField(e).width);
}

}  // namespace family
