/*
 * Reads birth date, sex and comune out of a fiscal code into the shared state. The outputs are
 * cleared first and filled only after every check has passed, so a refused code leaves them empty
 * instead of showing the previous person's data.
 */
#include "store/birthdata.h"

#include <optional>
#include <string_view>
#include <utility>

#include "store/comuni.h"
#include "store/state.h"
#include "store/text.h"

namespace store {
namespace {

// The position gives the month: H is at index 5, so it stands for 06.
constexpr std::string_view kMonthLetters = "ABCDEHLMPRST";
constexpr std::string_view kOmocodia = "LMNPQRSTUV";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

void clearOutputs(SharedState& s) {
    s.birthDay.clear();
    s.birthMonth.clear();
    s.birthYear.clear();
    s.sex.clear();
    s.birthDate.clear();
    s.comuneName.clear();
    s.comuneProvince.clear();
    s.comunePostalCode.clear();
}

std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

// L gives 0 and V gives 9. Any other character comes back unchanged, so real digits pass and a
// wrong letter is left for the caller's digit check. Only capitals match, hence the upper() before
// it.
char omocodiaDigit(char c) {
    size_t p = kOmocodia.find(c);
    return p == std::string_view::npos ? c : static_cast<char>('0' + p);
}

bool birthDataFromFiscalCode(const std::string& fiscalCode) {
    SharedState& s = shared();
    clearOutputs(s);
    if (fiscalCode.size() != 16) return false;
    std::string code = upper(fiscalCode);
    // Places 7, 8, 10, 11, 13, 14 and 15 hold digits, or their letters.
    for (int i : {6, 7, 9, 10, 12, 13, 14}) code[static_cast<size_t>(i)] = omocodiaDigit(code[static_cast<size_t>(i)]);
    for (int i : {6, 7, 9, 10, 12, 13, 14})
        if (!isDigit(code[static_cast<size_t>(i)])) return false;
    const size_t month = kMonthLetters.find(code[8]);
    if (month == std::string_view::npos) return false;
    int day = (code[9] - '0') * 10 + (code[10] - '0');
    std::string sex = "M";
    // A woman's day is written with 40 added: 55 is day 15, F. Values from 32 to 40 fall to the
    // range check below.
    if (day > 40) {
        day -= 40;
        sex = "F";
    }
    if (day < 1 || day > 31) return false;
    const std::string yy = code.substr(6, 2);
    const std::string year = (val(yy) > 9 ? "19" : "20") + yy;
    // Taken after the letters became digits, so such a code still matches the table.
    const std::string cadastral = code.substr(11, 4);

    // Sex and date come from the code itself, with or without the table; the
    // comune only from the table.
    std::optional<Comune> comune;
    // Returning false ends the scan at the first match. A code not found leaves the comune fields
    // empty, and the reading still succeeds.
    scanComuni([&](int, const std::string& rec) {
        Comune c = parseComune(rec);
        if (c.code != cadastral) return true;
        comune = std::move(c);
        return false;
    });
    if (comune) {
        s.comuneName = comune->name;
        s.comuneProvince = comune->province;
        s.comunePostalCode = comune->postalCode;
    }
    s.birthDay = two(day);
    s.birthMonth = two(static_cast<int>(month) + 1);
    s.birthYear = year;
    s.sex = sex;
    // Day and month are padded to two digits, so 5 June 1980 gives "05061980".
    s.birthDate = s.birthDay + s.birthMonth + s.birthYear;
    return true;
}

}  // namespace store
