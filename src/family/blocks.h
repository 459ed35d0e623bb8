#pragma once
// The blocks of the employee record that the family and social-security
// pages keep, and the collaborator block they only carry: entries of the two
// field tables as the employee layout places them.
#include <string>

#include "store/layout.h"

namespace family {

struct EntryRange {
    int first;
    int last;
    store::Table table = store::Table::First;
};

// Spouse, first child, seven further children, large-family percentage.
inline constexpr EntryRange kFamilyBlock{295, 361};
inline constexpr EntryRange kInpsBlock{362, 380};
inline constexpr EntryRange kInailBlock{440, 447};
// Filled by the co.co.co sibling program; no page assigns these entries, so
// every save writes them back as it read them.
inline constexpr EntryRange kCollaboratorBlock{381, 397};
inline constexpr EntryRange kCollaboratorSecond{101, 102, store::Table::Second};

// "surname name-fiscal code" of the record in the field tables, as the family
// and social-security pages head it.
std::string employeeHeader();

}  // namespace family
