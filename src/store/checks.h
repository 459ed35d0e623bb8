#pragma once
// Check character of a codice fiscale and check digit of a partita IVA. A wrong
// code is told in a message box and through the shared result flag (1); the
// code itself is never changed.
#include <string>
#include <string_view>

namespace store {

inline constexpr const char* kFormallyWrong = "Codice FORMALMENTE errato";
inline constexpr const char* kWrongCin = "Codice errato: il cin e'   ";

// True when the code passed (result flag 0).
bool checkFiscalCode(const std::string& code);
bool checkVatNumber(const std::string& code);

// The expected check character of the first 15 characters.
char fiscalCheckChar(const std::string& code);
// The expected check digit of the first 10 characters of an 11-digit code
// (a partita IVA, or a person's provisional code), shown to nobody.
char vatCheckDigit(std::string_view code);

// Whether eight characters, day, month and year (DDMMYYYY), are a day of the
// calendar: digits only, month 1 to 12, the day within its month (29
// February only in a leap year), a year of four digits not beginning with 0.
bool isRealDay(std::string_view date);
// Whether a date slot says no date: blank, or (blanks aside) the eight zeros
// written where a date is unknown.
bool isBlankDate(std::string_view date);

}  // namespace store
