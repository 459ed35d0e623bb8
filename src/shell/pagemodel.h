#pragma once
// The boxes of a page whose logic keeps them as texts, by index (box array
// `Tx`, 0 to 49; a page uses the indices it has): the pages that edit a
// record of the company file work on them without windows, and their windows
// (kit::FormPage) mirror them before and after each step.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "store/layout.h"

namespace shell {

using Boxes = std::array<std::string, 50>;

// A page whose boxes show entries of a table of its own (the 770 pages over
// records 1 and 3 of the company file): the window shows the table in the
// boxes and puts them back by the kit's save rules.
struct TablePage {
    Boxes tx{};
    store::FieldTable table{};
    bool readOk = false;  // the page never saves over records it could not read
};

// What a box's entry holds, for what a user types into it by habit: an
// amount (or a percentage) with a decimal comma, a date with separators. The
// archive keeps the "." form of amounts, which the sibling programs read, and
// dates as their eight digits.
enum class BoxKind {
    Text,    // kept as typed
    Amount,  // a number with decimals
    Date,    // ddmmyyyy
};

// A date box takes this many characters while typing ("01/01/1980"); it is
// stored as eight.
inline constexpr int kDateTyping = 10;

// An amount typed the Italian way in its stored form: the comma is the
// decimal point and the points before it separate thousands ("1.234,56" gives
// "1234.56", "0,5" and ",5" give "0.5"); outer blanks are dropped. Nothing
// for a text without a comma, or one whose comma is not in that form (no
// decimals after it, a point after it, two commas, letters): such a text
// stays as typed.
std::optional<std::string> italianAmount(std::string_view typed);
// A date typed with "/", "-" or "." between day, month and a year of four
// digits, as its eight digits, day and month padded with "0" ("1/1/1980"
// gives "01011980"). Nothing for any other text, which stays as typed.
std::optional<std::string> separatedDate(std::string_view typed);
// What a box of `kind` keeps of `typed` when it is left or saved: the
// converted form when there is one, the text as typed otherwise.
std::string storedForm(BoxKind kind, std::string_view typed);

}  // namespace shell
