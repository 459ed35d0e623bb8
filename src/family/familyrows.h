#pragma once
// The family page's boxes 1 to 59 over the family block: which entry each
// box shows, its column and its help text. Page rows: 1 the spouse, 2 the
// first child, 3 to 8 the other children 1 to 6; the seventh other child has
// no boxes. Box 53 is the large-family percentage.
#include <string>

#include "store/layout.h"

namespace family {

inline constexpr int kFamilyBoxes = 59;
inline constexpr int kLargeFamilyBox = 53;
inline constexpr int kFamilyPageRows = 8;

enum class Column {
    Relation,
    OtherMember,
    FiscalCode,
    MonthsDependent,
    MonthsOver21,
    Percentage,
    Custody,
    Disabled,
    LargeFamily,
};

struct FamilyBox {
    int box;
    int entry;
    Column column;
    int row;  // page row 1 to 8; 9 for box 53
};

// Box 1 to 59; std::out_of_range for any other.
FamilyBox familyBox(int box);
const char* familyHelp(Column column);

// The seventh other child (entries 353 to 360) has no boxes: a save blanks
// its fiscal code, months and percentage (entries 356 to 359) in the field
// table given; its marks stay as the cut gave them.
void blankSeventhChild(store::Slots table);

}  // namespace family
