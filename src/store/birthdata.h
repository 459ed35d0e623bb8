#pragma once
// Sex, birth date and birth comune of a person from the fiscal code and the
// comuni table.
#include <string>

namespace store {

// Decodes the code into the shared birth-data and comune outputs. The outputs
// are cleared first; true only when the code gave a date and the table a
// comune, and only then should a caller copy them. Omocodic codes (letters
// L M N P Q R S T U V in the digit places) decode as their digits.
// Uses the comuni channel, the current channel and the record number as its own.
bool birthDataFromFiscalCode(const std::string& fiscalCode);

// The digit for an omocodia letter, or the character itself.
char omocodiaDigit(char c);

}  // namespace store
