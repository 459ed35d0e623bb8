#pragma once
// The pairs of the self-employed supply: record D (the substitute, the
// payee's registry data, the release date and the signature) and record H
// (the payee's amounts and social-security data). Neither continues: they
// hold far fewer than 75 pairs, and a pair that would pass 75 is refused.
#include <span>

#include "store/layout.h"
#include "telematic/pairtable.h"
#include "telematic/recordkit.h"
#include "telematic/report.h"

namespace telematic {

// Record D pairs from the frontespizio and entries 1 to 21.
void appendSelfEmployedDPairs(RecordKit& kit, const Frontespizio& f, const store::RecordView& payee);
// Record H pairs from entries 22 to 55; the amounts feed totals 1 to 10.
void appendSelfEmployedHPairs(RecordKit& kit, const store::RecordView& payee, QuadratureTotals& totals);

// A payee with no birth date and no amount of record H above 0 is not sent:
// one with an amount is, its birth block left out.
bool emptyPayee(const store::RecordView& payee);

// Every pair table of the self-employed supply but the frontespizio's: whose
// amount rows keep a payee without a birth date in the file (emptyPayee),
// and whose rows the tests walk.
std::span<const NamedTable> selfEmployedPairTables();

}  // namespace telematic
