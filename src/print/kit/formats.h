#pragma once
// The value formats of the printed certificates and returns: how the text of
// an entry becomes the text drawn in a box of an official page. Every print
// takes its formats from here; where two prints format alike they share one
// function, where they only share a name each has its own.
#include <string>
#include <string_view>

namespace printkit {

// Characters 1 to n of a text, each followed by one blank; a position past
// the end of the text gives the blank alone. The spaced fiscal code of the
// page headers is spacedCode(code, 16), a company's code spacedCode(code, 11).
std::string spacedCode(std::string_view text, int n);

// A ddmmyyyy date as day, `afterDay` blanks, month, `afterMonth` blanks,
// year, the characters taken as they stand (a blank date gives blanks).
std::string splitDate(std::string_view date, int afterDay, int afterMonth);

// A ddmmyyyy date as dd/mm/yyyy, the characters taken as they stand.
std::string slashDate(std::string_view date);

// The three pieces of a ddmmyyyy date, each drawn in its own box: characters
// 1-2, 3-4 and 5-8 as far as the text has them.
struct DateParts {
    std::string day, month, year;
};
DateParts dateParts(std::string_view date);

// Character k (from 1) of a text drawn alone into its box; "" past the end.
std::string codeCharacter(std::string_view text, int k);
// Character k of a code drawn alone into its box, a blank in its place when
// it reads 0 (a "0", a blank, a letter, or nothing past the end).
std::string codeDigit(std::string_view text, int k);

// Two entries drawn as one text with `between` blanks in between.
std::string joinedPair(std::string_view a, int between, std::string_view b);

// A value as the certificates' counts print it: one blank in place of the
// sign when it is not negative, the shortest decimal text after it (" 12",
// " 0", "-3", " .5").
std::string signedNumberText(double v);

// A computed sum as the annotations write it: the shortest decimal text with
// a leading zero and the decimal comma of the Italian texts ("12", "0,5",
// "1500,25", "-3").
std::string plainNumberText(double v);

// The module box of a page: "0 1", "0 2"...
std::string moduleLabel(int module);
// The module number of a quadro page: its decimal digits alone.
std::string moduleNumber(int module);

// The 12-character amount cell of a value already rounded to two decimals:
// the integer part, "." and two decimals, right-aligned; 12 blanks for 0. A
// negative value keeps its sign in front of the digits ("-12.50" after six
// blanks). A value too wide for 12 characters (a billion or more, a negative
// of nine integer digits) is written whole rather than cut.
std::string amountCell(double rounded);
// The cell of an amount field: its numeric value rounded as amounts are
// (store::Amount::rounded), then amountCell. A field whose cell would not
// fit 12 characters stays the text it is, so nothing of its value is lost
// where the cell is stored back.
std::string amountCellOf(std::string_view field);

}  // namespace printkit
