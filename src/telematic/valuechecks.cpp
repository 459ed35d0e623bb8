#include "telematic/valuechecks.h"

#include <algorithm>
#include <utility>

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

// What a code is found to be against one form of code.
struct FormVerdict {
    enum class Kind {
        Right,      // a code of that form
        OtherForm,  // not of that form: another form may be asked
        Wrong,      // of that form, but wrong: `why`
    };
    Kind kind;
    std::string why;

    static FormVerdict right() { return {Kind::Right, {}}; }
    static FormVerdict otherForm() { return {Kind::OtherForm, {}}; }
    static FormVerdict wrong(std::string why) { return {Kind::Wrong, std::move(why)}; }
};

// How a refusal says which place of a person's code is wrong: "la posizione
// 9 (mese) e' Z", "le posizioni 10-11 (giorno) sono 32".
std::string placeText(const store::CodeShapeFault& f) {
    if (f.first == f.last) return "la posizione " + std::to_string(f.first) + " (" + f.part + ") e' " + f.found;
    return "le posizioni " + std::to_string(f.first) + "-" + std::to_string(f.last) + " (" + f.part + ") sono " +
           f.found;
}

FormVerdict personVerdict(const Code& c) {
    const std::string_view v = c.view();
    if (!c.fits || v.size() != 16 || !std::all_of(v.begin(), v.end(), [](char x) { return digit(x) || letter(x); }))
        return FormVerdict::otherForm();
    // Its shape before its check character, which any 15 characters have.
    if (const auto shape = store::personCodeShapeFault(v))
        return FormVerdict::wrong("non ha la forma del codice fiscale di una persona: " + quoted(v) + ", " +
                                  placeText(*shape));
    // The check character of the first 15, which a short text holds in place.
    const char expected = store::fiscalCheckChar(std::string(v.substr(0, 15)));
    if (v[15] == expected) return FormVerdict::right();
    return FormVerdict::wrong("ha il carattere di controllo errato: " + quoted(v) + " (il carattere di controllo e' " +
                              std::string(1, expected) + ")");
}

FormVerdict numberVerdict(const Code& c) {
    const std::string_view v = c.view();
    if (!c.fits || v.size() != 11 || !std::all_of(v.begin(), v.end(), digit)) return FormVerdict::otherForm();
    if (v == "00000000000") return FormVerdict::wrong("non e' un codice fiscale: " + quoted(v));
    const char expected = store::vatCheckDigit(v);
    if (v[10] == expected) return FormVerdict::right();
    return FormVerdict::wrong("ha la cifra di controllo errata: " + quoted(v) + " (la cifra di controllo e' " +
                              std::string(1, expected) + ")");
}

}  // namespace

std::optional<std::string> fiscalCodeFault(std::string_view code, CodeForm form) {
    const Code c(code);
    if (c.size == 0) return std::string("manca: il codice fiscale e' obbligatorio");
    // The fault of the form the code has, when it has one of those asked for.
    for (const CodeForm asked : {CodeForm::Person, CodeForm::Number}) {
        if (form != CodeForm::Either && form != asked) continue;
        FormVerdict verdict = asked == CodeForm::Person ? personVerdict(c) : numberVerdict(c);
        if (verdict.kind == FormVerdict::Kind::Right) return std::nullopt;
        if (verdict.kind == FormVerdict::Kind::Wrong) return std::move(verdict.why);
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

std::optional<std::string> monthFault(std::string_view text, std::optional<long long> month, std::string_view day) {
    if (!month) return "manca: va indicato il mese (da 1 a 12) del giorno " + quoted(shownValue(day));
    if (*month < 1 || *month > 12) return "non e' un mese (da 1 a 12): " + quoted(shownValue(text));
    return std::nullopt;
}

std::optional<std::string> dayOfAnyMonthFault(long long day, std::string_view text) {
    if (day >= 1 && day <= 31) return std::nullopt;
    return "non e' un giorno (da 1 a 31): " + quoted(shownValue(text));
}

std::optional<std::string> dayOfMonthFault(long long day, long long month) {
    // A date without its year: 29/02 is a day of the leap years.
    if (month >= 1 && month <= 12 && day >= 1 && day <= store::daysInMonth(static_cast<int>(month), true))
        return std::nullopt;
    const auto two = [](long long n) {
        const std::string d = std::to_string(n);
        return d.size() < 2 ? "0" + d : d;
    };
    return "non e' un giorno del calendario (gg/mm): " + quoted(two(day) + "/" + two(month));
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

std::string shownValue(std::string_view text) {
    std::string shown(text);
    std::replace_if(shown.begin(), shown.end(), store::isLineEndChar, ' ');
    return std::string(store::trimmed(shown));
}

std::string aboveLimit(std::string_view text, int limit) {
    return "non puo' superare " + std::to_string(limit) + ": " + quoted(shownValue(text));
}

std::string belowZero(std::string_view shown, bool amount) {
    return "e' sotto zero: " + quoted(store::trimmed(shown)) + " (la certificazione non porta " +
           (amount ? "importi" : "valori") + " negativi)";
}

}  // namespace telematic
