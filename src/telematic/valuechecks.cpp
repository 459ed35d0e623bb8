#include "telematic/valuechecks.h"

#include <algorithm>

#include "store/checks.h"
#include "store/text.h"
#include "telematic/values.h"

namespace telematic {
namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }
bool letter(char c) { return c >= 'A' && c <= 'Z'; }
char upperOf(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool blankOrNul(std::string_view slot) {
    return slot.find_first_not_of(std::string_view(" \0", 2)) == std::string_view::npos;
}

bool noCode(std::string_view slot) { return store::trimmed(slot).find_first_not_of('0') == std::string_view::npos; }

namespace {

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A code as it is checked: upper case, blanks after it left out (NUL bytes,
// where an imported record was never written, count as blanks); without a
// text on the heap, as every payee's code is asked.
struct Code {
    char text[16];
    size_t size = 0;
    bool fits = true;  // at most 16 characters
    explicit Code(std::string_view slot) {
        const size_t end = slot.find_last_not_of(std::string_view(" \0", 2));
        const size_t n = end == std::string_view::npos ? 0 : end + 1;
        fits = n <= sizeof text;
        size = std::min(n, sizeof text);
        for (size_t i = 0; i < size; ++i) text[i] = upperOf(slot[i]);
    }
    std::string_view view() const { return {text, size}; }
};

// Nothing when `c` is a person's code, a fault when it has that form with
// a wrong check character, and the empty fault when it has not that form.
std::optional<std::string> personFault(const Code& c) {
    const std::string_view v = c.view();
    if (!c.fits || v.size() != 16 || !std::all_of(v.begin(), v.end(), [](char x) { return digit(x) || letter(x); }))
        return std::string();
    // The check character of the first 15, which a short text holds in place.
    const char expected = store::fiscalCheckChar(std::string(v.substr(0, 15)));
    if (v[15] == expected) return std::nullopt;
    return "ha il carattere di controllo errato: " + quoted(v) + " (il carattere di controllo e' " +
           std::string(1, expected) + ")";
}

std::optional<std::string> numberFault(const Code& c) {
    const std::string_view v = c.view();
    if (!c.fits || v.size() != 11 || !std::all_of(v.begin(), v.end(), digit)) return std::string();
    if (v == "00000000000") return "non e' un codice fiscale: " + quoted(v);
    const char expected = store::vatCheckDigit(v);
    if (v[10] == expected) return std::nullopt;
    return "ha la cifra di controllo errata: " + quoted(v) + " (la cifra di controllo e' " + std::string(1, expected) +
           ")";
}

}  // namespace

std::optional<std::string> fiscalCodeFault(std::string_view code, CodeForm form) {
    const Code c(code);
    if (c.size == 0) return std::string("manca: il codice fiscale e' obbligatorio");
    // The fault of the form the code has, when it has one of those asked for.
    if (form != CodeForm::Number) {
        auto fault = personFault(c);
        if (!fault || !fault->empty()) return fault;
    }
    if (form != CodeForm::Person) {
        auto fault = numberFault(c);
        if (!fault || !fault->empty()) return fault;
    }
    const std::string shown = quoted(c.view());
    switch (form) {
        case CodeForm::Person: return "non e' un codice fiscale di 16 lettere e cifre: " + shown;
        case CodeForm::Number: return "non e' un codice fiscale di 11 cifre: " + shown;
        case CodeForm::Either: break;
    }
    return "non e' un codice fiscale di 16 lettere e cifre ne' di 11 cifre: " + shown;
}

std::optional<std::string> dateFault(std::string_view slot) {
    const std::string_view t = store::trimmed(slot);
    if (t.size() != 8 || !std::all_of(t.begin(), t.end(), digit))
        return "non e' una data di otto cifre (ggmmaaaa): " + quoted(t);
    if (!store::isRealDay(t)) return "non e' un giorno del calendario (ggmmaaaa): " + quoted(t);
    return std::nullopt;
}

std::optional<std::string> provinceFault(std::string_view slot) {
    // As the file carries it: upper case, an accented letter as its letter.
    const std::string_view t = store::trimmed(slot);
    char p[2];
    putFileField(p, t, 2);
    if (t.size() <= 2 && letter(p[0]) && letter(p[1])) return std::nullopt;
    return "non e' la sigla di una provincia (due lettere, EE per l'estero): " + quoted(store::trimmed(slot));
}

std::optional<std::string> sexFault(std::string_view slot) {
    const std::string_view s = blankOrNul(slot) ? std::string_view() : store::trimmed(slot);
    if (s.size() == 1 && (upperOf(s[0]) == 'M' || upperOf(s[0]) == 'F')) return std::nullopt;
    if (s.empty()) return std::string("manca: il sesso di una persona fisica e' M o F");
    return "non e' M o F: " + quoted(store::trimmed(slot));
}

std::optional<std::string> commitmentTypeFault(std::string_view slot) {
    const std::string_view t = store::trimmed(slot);
    if (t == "1" || t == "2") return std::nullopt;
    return "non e' 1 (dichiarazione predisposta dal sostituto) ne' 2 (da chi effettua l'invio): " + quoted(t);
}

std::string phoneDigits(std::string_view slot) {
    std::string d;
    for (const char c : slot)
        if (digit(c)) d += c;
    if (d.find_first_not_of('0') == std::string::npos) d.clear();
    return d;
}

std::optional<std::string> textFault(std::string_view value) {
    if (value.empty() || value[0] != '+') return std::nullopt;
    return "comincia con \"+\", che nel file telematico segna il seguito dell'elemento precedente: " +
           quoted(store::trimmed(value));
}

std::string belowZero(std::string_view shown) {
    return "e' sotto zero: " + quoted(store::trimmed(shown)) + " (la certificazione non porta importi negativi)";
}

}  // namespace telematic
