/*
 * Recomputes the last character of a codice fiscale or partita IVA from those before it and
 * compares it with the one given. Both public checks clear the shared result flag first; a refusal
 * sets it to 1, shows a notice and returns false through one helper. A codice fiscale also goes
 * through a shape test, which hands its first fault to the caller without a message. The date
 * functions stand apart and touch no shared state.
 */
#include "store/checks.h"

#include <algorithm>

#include "platform/messages.h"
#include "store/state.h"
#include "store/text.h"

namespace store {
namespace {

constexpr int kOddDigit[10] = {1, 0, 5, 7, 9, 13, 15, 17, 19, 21};
// A letter's value in an odd place is its index here, so the order is the data: B is 0, A is 1, K
// is 2.
constexpr std::string_view kOddLetters = "BAKPLCQDREVOSFTGUHMINJWZYX";

int oddValue(unsigned char c) {
    if (c >= '0' && c <= '9') return kOddDigit[c - '0'];
    size_t p = kOddLetters.find(static_cast<char>(c));
    if (p != std::string_view::npos) return static_cast<int>(p);
    return kOddDigit[0];  // anything else counts like the digit 0
}

// A to Z give 0 to 25; a character below A gives a negative value, a blank 32 - 65 = -33, which
// the caller's remainder must allow for.
int evenValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    return static_cast<int>(c) - 65;
}

char upperOf(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The digit a place of digits holds, itself or as its omocodic letter; -1
// for anything else.
int omocodicDigit(char c) {
    constexpr std::string_view kOmocodic = "LMNPQRSTUV";
    if (c >= '0' && c <= '9') return c - '0';
    const size_t at = kOmocodic.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

bool wrong(const std::string& text) {
    shared().resultFlag = 1;
    platform::notice(text);
    return false;
}

}  // namespace

char fiscalCheckChar(const std::string& code) {
    int sum = 0;
    for (size_t i = 0; i < 15 && i < code.size(); ++i) {
        const auto c = static_cast<unsigned char>(code[i]);
        sum += (i % 2 == 0) ? oddValue(c) : evenValue(c);  // position i + 1
    }
    // The remainder keeps the sign of a negative sum, so -33 gives -7 and then 19, which keeps the
    // result within A to Z.
    int r = sum % 26;
    if (r < 0) r += 26;
    return static_cast<char>('A' + r);
}

std::optional<CodeShapeFault> personCodeShapeFault(std::string_view code) {
    // What each place holds: L a letter, M the month letter, D a digit or
    // its omocodic letter.
    constexpr std::string_view kShape = "LLLLLLDDMDDLDDDL";
    constexpr std::string_view kMonths = "ABCDEHLMPRST";
    constexpr const char* kParts[16] = {
        "cognome", "cognome", "cognome", "nome",   "nome",   "nome",   "anno",   "anno",
        "mese",    "giorno",  "giorno",  "comune", "comune", "comune", "comune", "carattere di controllo"};
    char c[16];
    // Missing places read as blanks, so a short code fails at its first missing place at the
    // latest; characters past the sixteenth are ignored.
    for (size_t i = 0; i < 16; ++i) c[i] = i < code.size() ? upperOf(code[i]) : ' ';
    for (size_t i = 0; i < 16; ++i) {
        const bool right = kShape[i] == 'D'   ? omocodicDigit(c[i]) >= 0
                           : kShape[i] == 'M' ? kMonths.find(c[i]) != std::string_view::npos
                                              : c[i] >= 'A' && c[i] <= 'Z';
        const int place = static_cast<int>(i) + 1;
        if (!right) return CodeShapeFault{place, place, kParts[i], std::string(1, c[i])};
        // The day once both its places are read, before any place after it;
        // a woman's day is her day and 40.
        if (place == 11) {
            // Both places have passed the digit test by now, so neither value can be -1; QM reads
            // as 41, day 1 of a woman.
            const int day = omocodicDigit(c[9]) * 10 + omocodicDigit(c[10]);
            if (!((day >= 1 && day <= 31) || (day >= 41 && day <= 71)))
                return CodeShapeFault{10, 11, kParts[9], std::string(c + 9, 2)};
        }
    }
    return std::nullopt;
}

char vatCheckDigit(std::string_view code) {
    auto v = [&](size_t i) { return (i < code.size() && code[i] >= '0' && code[i] <= '9') ? code[i] - '0' : 0; };
    int sum = 0;
    for (size_t i = 0; i < 10; i += 2) sum += v(i);
    for (size_t i = 1; i < 10; i += 2) {
        const int d = 2 * v(i);
        // A doubled digit above 9 counts as the sum of its digits, 16 as 7; 1234567890 sums 25 +
        // 22 = 47 and gives 3.
        sum += d > 9 ? d - 9 : d;
    }
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

bool isRealDay(std::string_view date) {
    if (date.size() != 8) return false;
    for (const char c : date)
        if (c < '0' || c > '9') return false;
    auto number = [&](size_t at, size_t n) {
        int x = 0;
        for (size_t i = at; i < at + n; ++i) x = x * 10 + (date[i] - '0');
        return x;
    };
    const int day = number(0, 2), month = number(2, 2), year = number(4, 4);
    if (year < 1000 || month < 1 || month > 12 || day < 1) return false;
    // The month range is tested before this because daysInMonth indexes its table unchecked;
    // 29021900 fails and 29022000 passes.
    return day <= daysInMonth(month, (year % 4 == 0 && year % 100 != 0) || year % 400 == 0);
}

int daysInMonth(int month, bool leapYear) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return kDays[month - 1] + (month == 2 && leapYear ? 1 : 0);
}

bool isBlankDate(std::string_view date) {
    const size_t first = date.find_first_not_of(' ');
    if (first == std::string_view::npos) return true;
    const size_t last = date.find_last_not_of(' ');
    return date.substr(first, last - first + 1) == "00000000";
}

bool checkFiscalCode(const std::string& code) {
    SharedState& s = shared();
    s.resultFlag = 0;
    // An empty code, a lone 0 followed by blanks and any length other than 16 pass untested; the
    // lone 0 must be caught before the blank count, which would refuse it.
    if (code.empty() || code == "0" + blanks(15) || code.size() != 16) return true;
    const size_t nBlank = static_cast<size_t>(std::count(code.begin(), code.end(), ' '));
    if (nBlank == 16) return true;
    if (nBlank > 0) return wrong(kFormallyWrong);
    const char expected = fiscalCheckChar(code);
    if (code[15] != expected) return wrong(std::string(kWrongCin) + expected);
    // A right check character does not make a code of a wrong shape one.
    if (personCodeShapeFault(code)) return wrong(kFormallyWrong);
    return true;
}

bool checkVatNumber(const std::string& code) {
    SharedState& s = shared();
    s.resultFlag = 0;
    if (code.empty() || code == "0" + blanks(10)) return true;
    int present = 0;
    for (size_t i = 0; i < 11 && i < code.size(); ++i)
        if (code[i] != ' ') ++present;
    // A code shorter than 11 characters stops here too, so reading its eleventh character below
    // stays in range.
    if (present < 11) return wrong(kFormallyWrong);
    const char expected = vatCheckDigit(code);
    // A character that is no digit counts as 0 here, as in the sum.
    const char last = code[10] >= '0' && code[10] <= '9' ? code[10] : '0';
    if (last == expected) return true;
    return wrong(std::string(kWrongCin) + str(expected - '0'));
}

}  // namespace store
