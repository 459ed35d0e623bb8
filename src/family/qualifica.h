#pragma once
// The INAIL qualifica list of the social-security page: thirteen built-in
// rows "code description" (Windows-1252), offered through the list picker.
#include <optional>
#include <string>
#include <string_view>

#include "store/picklist.h"

namespace family {

inline constexpr int kQualificaRows = 13;
inline constexpr int kQualificaCodeBox = 20;
inline constexpr int kQualificaTextBox = 21;

struct Qualifica {
    std::string code;         // into box 20: the row's first character
    std::string description;  // into box 21: characters 3 to 38 of the row
};
Qualifica qualificaOf(std::string_view row);

// The description of a stored code: the row whose code is exactly `code`
// ("c" and "C" differ); blank when no row has it.
std::string qualificaDescription(std::string_view code);

// Pick-list rows 1 to 13 := the rows; pick count := 13.
void fillQualificaPickList();
// The row chosen in that list, or nothing after a cancel (the boxes then stay
// as they are).
std::optional<Qualifica> chosenQualifica(const store::Picked& choice);

}  // namespace family
