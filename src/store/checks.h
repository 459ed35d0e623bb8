#pragma once
// Check character of a codice fiscale and check digit of a partita IVA. A wrong
// code is told in a message box and through the shared result flag (1); the
// code itself is never changed.
#include <string>

namespace store {

inline constexpr const char* kFormallyWrong = "Codice FORMALMENTE errato";
inline constexpr const char* kWrongCin = "Codice errato: il cin e'   ";

// True when the code passed (result flag 0).
bool checkFiscalCode(const std::string& code);
bool checkVatNumber(const std::string& code);

// The expected check character of the first 15 characters.
char fiscalCheckChar(const std::string& code);

}  // namespace store
