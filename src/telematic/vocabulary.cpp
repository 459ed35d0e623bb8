/*
 * Turns the texts of a record into counts, codes and amounts for the telematic file, and refuses
 * by exception those it cannot take. readCount sorts a text into a kind without throwing; countIn,
 * holdsCode and refuseBelowZero each turn that kind into their own answer or refusal. Amounts go
 * through store::Amount::strict instead, and codeValue through store::val.
 */
#include "telematic/vocabulary.h"

#include "store/amount.h"
#include "store/text.h"
#include "telematic/valuechecks.h"

namespace telematic {

BelowZero::BelowZero(std::string fieldCode, std::string_view shown, Src from, bool amount)
    : RefusedValue(std::move(fieldCode), belowZero(shownValue(shown), amount), from) {}

ValueTooLong::ValueTooLong(std::string fieldCode, std::string_view value)
    : RefusedValue(std::move(fieldCode), "e' troppo lungo per il file telematico: \"" + shownValue(value) + "\"") {}

// The parentheses around the choice let both wordings end with the quoted text; with width 11 and
// `exact` the reason starts "deve essere di 11 cifre".
NotDigits::NotDigits(std::string fieldCode, std::string_view text, int width, bool exact)
    : RefusedValue(std::move(fieldCode), (exact ? "deve essere di " + std::to_string(width) + " cifre"
                                                : "deve contenere solo cifre, al massimo " + std::to_string(width)) +
                                             ": \"" + shownValue(text) + "\"") {}

double codeValue(std::string_view code, std::string_view text, Src source) {
    const double v = store::val(text);
    if (v < 0) throw BelowZero(std::string(code), text, source, false);
    return v;
}

NotANumber::NotANumber(std::string fieldCode, std::string_view text, Src from)
    : RefusedValue(std::move(fieldCode), "non e' un numero: \"" + shownValue(text) + "\"", from) {}

CountReading readCount(std::string_view text) {
    // After the digits, a line end goes as withoutLineEnd cuts it and the
    // blanks as blanks: without a carriage return among them, the
    // characters of a line end are all blanks, so one scan cuts both.
    size_t end = text.size();
    while (end > 0 && store::isLineEndChar(text[end - 1])) --end;
    size_t start = 0;
    while (start < end && store::isRunBlank(text[start])) ++start;
    if (start == end) return {};
    const bool minus = text[start] == '-';
    // `minus` adds 1 when true: "-12" gives substr(1, 2), that is "12". A plus sign is not
    // skipped, so "+5" is NotANumber.
    const std::string_view digits = text.substr(start + minus, end - start - minus);
    Count count{digits, 0};
    for (const char c : digits) {
        // Checked before the sign is weighed, so "-5a" is NotANumber, not BelowZero.
        if (c < '0' || c > '9') return {CountReading::Kind::NotANumber, {}};
        // Growth stops at 10^15, so the value stays below 10^16 and cannot overflow; later
        // characters are still checked and `digits` keeps them all.
        if (count.value < 1'000'000'000'000'000) count.value = count.value * 10 + (c - '0');
    }
    // Blank text has already returned, so only a lone "-" gets here.
    if (digits.empty()) return {CountReading::Kind::NotANumber, {}};
    // "-0" passes as a Number of value 0, its digits without the minus.
    if (minus && count.value > 0) return {CountReading::Kind::BelowZero, count};
    return {CountReading::Kind::Number, count};
}

// The digits returned are a view into `text`, which must outlive them.
std::optional<Count> countIn(std::string_view code, std::string_view text, Src source) {
    const CountReading r = readCount(text);
    switch (r.kind) {
        case CountReading::Kind::Blank: return std::nullopt;
        case CountReading::Kind::Number: return r.count;
        case CountReading::Kind::BelowZero: throw BelowZero(std::string(code), text, source, false);
        case CountReading::Kind::NotANumber: break;
    }
    throw NotANumber(std::string(code), text, source);
}

bool holdsCode(std::string_view code, std::string_view text, Src source) {
    const CountReading r = readCount(text);
    switch (r.kind) {
        case CountReading::Kind::Blank: return false;
        case CountReading::Kind::Number: return r.count.value > 0;
        case CountReading::Kind::BelowZero: throw BelowZero(std::string(code), text, source, false);
        case CountReading::Kind::NotANumber: break;
    }
    return true;
}

// Text that is no count, such as "-x", passes here without a refusal.
void refuseBelowZero(std::string_view code, std::string_view text, Src source) {
    if (readCount(text).kind == CountReading::Kind::BelowZero) throw BelowZero(std::string(code), text, source, false);
}

bool holdsAmount(std::string_view text) {
    const store::StrictAmount a = store::Amount::strict(text);
    return a.refusal != store::Refusal::None || store::roundAmount(a.amount.value()) > 0;
}

double amountIn(std::string_view code, std::string_view text, Src source) {
    const store::StrictAmount a = store::Amount::strict(text);
    if (a.refusal == store::Refusal::ReadInPart) {
        UnreadableAmount refused(std::string(code), shownValue(text));
        // The constructor takes no source, so it is set before the throw.
        refused.source = source;
        throw refused;
    }
    // `amount` is left at its default, true, unlike the refusals of codes and counts above.
    if (a.refusal == store::Refusal::BelowZero) throw BelowZero(std::string(code), text, source);
    return a.amount.value();
}

}  // namespace telematic
