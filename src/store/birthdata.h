#pragma once
// Sex, birth date and birth comune of a person from the fiscal code and the
// comuni table.
#include <string>

namespace store {

// Decodes the code into the shared birth-data and comune outputs. The outputs
// are cleared first; true when the code gave a sex and a date, and only then
// should a caller copy them. The comune outputs are set only when the comuni
// table has the code's comune (a missing table is said once a session): a
// caller copies them only when they are not empty. Omocodic codes (letters
// L M N P Q R S T U V in the digit places) decode as their digits.
// Uses the comuni channel, the current channel and the record number as its own.
bool birthDataFromFiscalCode(const std::string& fiscalCode);

// The digit for an omocodia letter, or the character itself.
char omocodiaDigit(char c);

}  // namespace store
