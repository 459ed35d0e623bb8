#include "telematic/selfemployedpairs.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

#include "store/amount.h"
#include "store/text.h"
#include "telematic/certificatepairs.h"
#include "telematic/gates.h"
#include "telematic/pairtable.h"
#include "telematic/values.h"

namespace telematic {
namespace {

using F_ = Format;
using W = When;

// ---- Record D ----------------------------------------------------------------

constexpr PairRow kPayee[] = {
    text("DA002001", E(1)),
    row("DA002002", E(2), F_::LongText),
    row("DA002003", E(3), F_::LongText),
};
// Sent for a natural person with a birth date.
constexpr PairRow kBirth[] = {
    row("DA002004", E(4), F_::Sex),
    date("DA002005", E(5)),
    row("DA002006", E(6), F_::LongText),
    row("DA002007", E(7), F_::Province),
};
// clang-format off
constexpr PairRow kDomicile[] = {
    row("DA002020", E(11), F_::LongText), row("DA002021", E(12), F_::Province), text("DA002022", E(13)),
    row("DA002024", E(14), F_::LongText), row("DA002025", E(15), F_::Province), text("DA002026", E(16)),
};
// clang-format on
// Sent only with a foreign state code (entry 21).
constexpr PairRow kForeignResidence[] = {
    text("DA002040", E(17), W::NotBlank),
    row("DA002041", E(18), F_::LongText),
    row("DA002042", E(19), F_::LongText),
    coded("DA002044", E(21), F_::Digits, 3),
};

// ---- Record H ----------------------------------------------------------------

constexpr PairRow kCausalAndExempt[] = {
    row("AU001001", E(52), F_::Trimmed, W::NotBlank),
    row("AU001002", E(53), F_::Year, W::Positive),
    checkbox("AU001003", E(54), W::IsX),
    amount("AU001004", E(22), total(1)),
    amount("AU001005", E(23), total(2)),
};
// AU001006 stands between these two tables: it is sent only with AU001007.
// clang-format off
constexpr PairRow kAmountsAndContributions[] = {
    amount("AU001007", E(24), total(3)),
    amount("AU001008", E(25), total(4)),
    amount("AU001009", E(26), total(5)),
    amount("AU001010", E(28), total(6)),
    amount("AU001011", E(29)), amount("AU001012", E(30)), amount("AU001013", E(31)),
    amount("AU001014", E(32)), amount("AU001015", E(33)), amount("AU001016", E(34)),
    amount("AU001017", E(35)), amount("AU001018", E(36)), amount("AU001019", E(37)),
    amount("AU001020", E(38), total(9)),
    amount("AU001021", E(39), total(10)),
    row("AU001029", E(40), F_::CompanyCode, W::NotBlank),
    length(row("AU001030", E(41), F_::LongText, W::TrimmedAtLeast), 2),
    length(row("AU001032", E(42), F_::Trimmed, W::TrimmedAtLeast), 2),
    length(row("AU001033", E(43), F_::Trimmed, W::TrimmedAtLeast), 2),
    amount("AU001034", E(44), total(7)),
    amount("AU001035", E(45), total(8)),
    checkbox("AU001036", E(46), W::IsX),
    amount("AU001037", E(47)), amount("AU001038", E(48)), amount("AU001039", E(49)),
};
// clang-format on

}  // namespace

void appendSelfEmployedDPairs(RecordKit& kit, const Frontespizio& f, const store::RecordView& e) {
    const Sources src{&e, &f};
    appendSubstitutePairs(kit, f);
    appendTable<kPayee>(kit, src, nullptr);
    // The birth date is refused below zero whoever the payee is.
    const bool born = opens(kit, kPayeeBirthDate, src);
    if (store::val(e[20]) == 0 && born) appendTable<kBirth>(kit, src, nullptr);
    appendTable<kDomicile>(kit, src, nullptr);
    if (opens(kit, kPayeeForeignState, src)) appendTable<kForeignResidence>(kit, src, nullptr);
    appendReleaseAndSignaturePairs(kit, f);
}

namespace {

// Whether record H carries an amount: one of the amount rows of its tables
// holds one (above 0, or one its row then refuses). Record D's tables hold
// no amount row.
bool hasAmounts(const store::RecordView& e) { return holdsAnyAmount(selfEmployedPairTables(), Sources{&e, nullptr}); }

// An amount of record H as the file sends it, in cents: rounded, and 0 where
// no pair is sent; none where the file cannot carry it at all (infinite, or
// beyond what cents hold), which its own row refuses.
std::optional<long long> sentCents(const store::RecordView& e, const char* code, int entry) {
    const long long cents = store::Amount::ofValue(amountIn(code, e[entry], E(entry))).cents();
    if (cents == store::Amount::kNoCents) return std::nullopt;
    return cents;
}

// Cents as a refusal shows them: "1000,00".
std::string shownCents(long long cents) {
    const long long a = std::llabs(cents);
    return (cents < 0 ? "-" : "") + std::to_string(a / 100) + "," + leftPadded(std::to_string(a % 100), 2, '0');
}

// The taxable amount is the fee less what is not taxed, within 2.00; the
// withholdings, on account and final, do not pass it by more than 1.00. The
// Agency discards a certificate whose amounts do not add up.
void checkSums(const store::RecordView& e) {
    const std::optional<long long> sent[] = {sentCents(e, "AU001004", 22), sentCents(e, "AU001005", 23),
                                             sentCents(e, "AU001007", 24), sentCents(e, "AU001008", 25),
                                             sentCents(e, "AU001009", 26), sentCents(e, "AU001010", 28)};
    for (const std::optional<long long>& c : sent)
        if (!c) return;
    const long long paid = *sent[0], untaxed = *sent[1], other = *sent[2], taxable = *sent[3], withheld = *sent[4],
                    further = *sent[5];
    const long long expected = paid - untaxed - other;
    if (std::llabs(taxable - expected) > 200)
        throw RefusedValue("AU001008",
                           "non e' AU001004 meno AU001005 e AU001007 (" + shownCents(paid) + " - " +
                               shownCents(untaxed) + " - " + shownCents(other) + " = " + shownCents(expected) +
                               "): e' " + shownCents(taxable) + ", oltre 2,00 di differenza",
                           E(25));
    if (withheld + further > taxable + 100)
        throw RefusedValue("AU001009",
                           "con AU001010 supera AU001008 di oltre 1,00 (" + shownCents(withheld) + " + " +
                               shownCents(further) + " contro " + shownCents(taxable) + ")",
                           E(26));
}

}  // namespace

void appendSelfEmployedHPairs(RecordKit& kit, const store::RecordView& e, QuadratureTotals& totals) {
    // Amounts go with their causale.
    kit.attempt([&] {
        if (store::isBlank(e[52]) && hasAmounts(e))
            throw RefusedValue("AU001001", "manca: una certificazione con importi porta la causale dei compensi",
                               E(52));
    });
    const Sources src{&e, nullptr};
    appendTable<kCausalAndExempt>(kit, src, &totals);
    // The other sums go with their code, a count (two characters hold it),
    // sent as its number.
    kit.attempt([&] {
        const double other = amountIn("AU001007", e[24], E(24));
        const std::optional<Count> code = countSent(rowOf(kOtherSumsCode), src);
        if (store::roundAmount(other) > 0 && !code)
            throw RefusedValue("AU001007",
                               "non ha il suo codice (AU001006): le altre somme non soggette a ritenuta si inviano "
                               "con il codice che le qualifica",
                               kOtherSumsCode.source);
        ValueBuffer text;
        if (code && other > 0) kit.appendPair(kOtherSumsCode.field, rightAligned(std::to_string(code->value), text));
    });
    appendTable<kAmountsAndContributions>(kit, src, &totals);
    kit.attempt([&] { checkSums(e); });
}

// A birth date below zero is no blank one: record D refuses it, and the
// payee's amounts are read all the same.
bool emptyPayee(const store::RecordView& e) { return store::val(e[5]) == 0 && !hasAmounts(e); }

std::span<const NamedTable> selfEmployedPairTables() {
    static constexpr NamedTable tables[] = {
        {"kPayee", kPayee},
        {"kBirth", kBirth},
        {"kDomicile", kDomicile},
        {"kForeignResidence", kForeignResidence},
        {"kCausalAndExempt", kCausalAndExempt},
        {"kAmountsAndContributions", kAmountsAndContributions},
    };
    return tables;
}

}  // namespace telematic
