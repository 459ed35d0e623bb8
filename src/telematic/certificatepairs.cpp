#include "telematic/certificatepairs.h"

#include "store/checks.h"
#include "telematic/pairtable.h"

namespace telematic {
namespace {

using F_ = Format;
using W = When;

constexpr PairRow kSubstitute[] = {
    text("DA001001", F(3)),
    row("DA001002", F(5), F_::LongText),
    row("DA001003", F(6), F_::LongText),
    row("DA001004", F(28), F_::LongText),
    row("DA001005", F(29), F_::Province),
    coded("DA001006", F(30), F_::DigitText, 5, W::Positive),
    row("DA001007", F(31), F_::LongText),
    row("DA001008", F(7), F_::Phone),
    row("DA001009", F(8), F_::LongText),
    coded("DA001010", F(27), F_::DigitText, 6, W::Positive),
    text("DA001011", F(32), W::Positive),
};
constexpr PairRow kReleaseAndSignature[] = {
    date("DA003001", F(26)),
    checkbox("DA003002", kConstant),
};

}  // namespace

void appendFrontespizioRows(RecordKit& kit, std::span<const PairRow> rows, const Frontespizio& f) {
    try {
        appendRows(kit, rows, Sources{nullptr, &f}, nullptr);
    } catch (RefusedValue& refused) {
        refused.owner = kFrontespizioOwner;
        throw;
    }
}

// The frontespizio stays as it is for the whole run: its pairs are made for
// the first certificate and copied into the others.
void appendSubstitutePairs(RecordKit& kit, const Frontespizio& f) {
    kit.appendOnce(kSubstitute, [&f](RecordKit& k) { appendFrontespizioRows(k, kSubstitute, f); });
}

void appendReleaseAndSignaturePairs(RecordKit& kit, const Frontespizio& f) {
    kit.appendOnce(kReleaseAndSignature, [&f](RecordKit& k) {
        // Every certificate is dated; said once, as what appendOnce keeps
        // is copied into the others.
        k.attempt([&] {
            if (store::isBlankDate(f[26])) {
                RefusedValue missing("DA003001", "manca: ogni certificazione porta la data in cui e' consegnata",
                                     F(26));
                missing.owner = kFrontespizioOwner;
                throw missing;
            }
            appendFrontespizioRows(k, kReleaseAndSignature, f);
        });
    });
}

std::span<const NamedTable> frontespizioPairTables() {
    static constexpr NamedTable tables[] = {
        {"kSubstitute", kSubstitute},
        {"kReleaseAndSignature", kReleaseAndSignature},
    };
    return tables;
}

}  // namespace telematic
