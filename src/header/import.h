#pragma once
// Taking the substitute's data from the company master of the maker's payroll,
// maritime payroll or accounting product. The source files are only read; the
// values go into the field table and page 1's boxes, and reach record 1 only
// when the user saves the page.
#include <string>
#include <utility>

#include "header/frontpages.h"
#include "store/picklist.h"

namespace header {

enum class ImportSource { Payroll, MaritimePayroll, Accounting };

inline constexpr int kSourceRecord = 600;

// Box 24's numeric value: 2 maritime payroll, 3 accounting, anything else payroll.
ImportSource importSourceOf(const std::string& box24);
// "." and the last three digits of the year before the year text (.023).
std::string previousYearExtension();
// Highest company code scanned: 999 for payroll, 499 for the others.
int lastImportCode(ImportSource source);
// The company file of code n in the source product.
std::string importCompanyPath(ImportSource source, int code);

// One pick row per company whose file exists and whose record 1 is active:
// the code padded to 3, a blank, the 34 characters of its name.
void buildImportPick(ImportSource source);

struct ImportOutcome {
    bool applied = false;          // false after a cancel or an unreadable file
    bool focusFiscalCode = false;  // the fiscal-code or VAT check found box 3 wrong
};
// The choice made in that list: the chosen company's firm record (and
// representative record where the source has one) into the field table and
// the page's boxes, box 0 and the name line. Field 4 (tipo certificazione)
// stays as stored. Nothing after a cancel.
ImportOutcome applyImportChoice(ImportSource source, SubstitutePage& page, const store::Picked& choice);

// Fields 5 and 6 (24 characters each) from a natural person's 34-character
// name: split at the first "-", or the first blank from the fourth character.
std::pair<std::string, std::string> splitPersonName(const std::string& name);
// A company's denomination: its first 24 characters, then the other 10.
std::pair<std::string, std::string> splitCompanyName(const std::string& name);

}  // namespace header
