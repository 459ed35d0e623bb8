#include "telematic/vocabulary.h"

#include "store/amount.h"
#include "store/text.h"
#include "telematic/valuechecks.h"

namespace telematic {

BelowZero::BelowZero(std::string fieldCode, std::string_view shown, Src from, bool amount)
    : RefusedValue(std::move(fieldCode), belowZero(shownValue(shown), amount), from) {}

ValueTooLong::ValueTooLong(std::string fieldCode, std::string_view value)
    : RefusedValue(std::move(fieldCode), "e' troppo lungo per il file telematico: \"" + shownValue(value) + "\"") {}

NotDigits::NotDigits(std::string fieldCode, std::string_view text, int width, bool exact)
    : RefusedValue(std::move(fieldCode), (exact ? "deve essere di " + std::to_string(width) + " cifre"
                                                : "deve contenere solo cifre, al massimo " + std::to_string(width)) +
                                             ": \"" + shownValue(text) + "\"") {}

double codeValue(std::string_view code, std::string_view text, Src source) {
    const double v = store::val(text);
    if (v < 0) throw BelowZero(std::string(code), text, source, false);
    return v;
}

bool holdsAmount(std::string_view text) {
    const store::StrictAmount a = store::Amount::strict(text);
    return a.refusal != store::Refusal::None || store::roundAmount(a.amount.value()) > 0;
}

double amountIn(std::string_view code, std::string_view text, Src source) {
    const store::StrictAmount a = store::Amount::strict(text);
    if (a.refusal == store::Refusal::ReadInPart) {
        UnreadableAmount refused(std::string(code), shownValue(text));
        refused.source = source;
        throw refused;
    }
    if (a.refusal == store::Refusal::BelowZero) throw BelowZero(std::string(code), text, source);
    return a.amount.value();
}

}  // namespace telematic
