#pragma once
// Check character of a codice fiscale and check digit of a partita IVA. A wrong
// code is told in a message box and through the shared result flag (1); the
// code itself is never changed.
#include <optional>
#include <string>
#include <string_view>

namespace store {

inline constexpr const char* kFormallyWrong = "Codice FORMALMENTE errato";
inline constexpr const char* kWrongCin = "Codice errato: il cin e'   ";

// True when the code passed (result flag 0).
bool checkFiscalCode(const std::string& code);
bool checkVatNumber(const std::string& code);

// Where a person's code of 16 characters has not the shape of one before
// its check character: letters at places 1-6, 9, 12 and 16; at 7-8, 10-11
// and 13-15 a digit or its omocodic letter (L M N P Q R S T U V for 0-9);
// at 9 a month letter (A B C D E H L M P R S T); the day of 10-11, read
// through omocodia, 01-31 or 41-71. Letters are read in upper case.
struct CodeShapeFault {
    int first;          // the first place at fault, 1 to 16
    int last;           // the last: 11 for the day, otherwise `first`
    const char* part;   // what the places hold: "cognome", "mese"...
    std::string found;  // what stands there, in upper case
};
std::optional<CodeShapeFault> personCodeShapeFault(std::string_view code);

// The expected check character of the first 15 characters.
char fiscalCheckChar(const std::string& code);
// The expected check digit of the first 10 characters of an 11-digit code
// (a partita IVA, or a person's provisional code), shown to nobody.
char vatCheckDigit(std::string_view code);

// Whether eight characters, day, month and year (DDMMYYYY), are a day of the
// calendar: digits only, month 1 to 12, the day within its month (29
// February only in a leap year), a year of four digits not beginning with 0.
bool isRealDay(std::string_view date);
// The days of a month from 1 to 12, February's of a leap year or another.
int daysInMonth(int month, bool leapYear);
// Whether a date slot says no date: blank, or (blanks aside) the eight zeros
// written where a date is unknown.
bool isBlankDate(std::string_view date);

}  // namespace store
