#pragma once
// The pairs that open and close record D in both supplies: the substitute
// from the frontespizio (DA001001-DA001011), and the release date and the
// signature (DA003001-DA003002). They read the frontespizio only, which a
// run never changes: a kit makes them once and copies them.
#include <span>

#include "telematic/pairtable.h"
#include "telematic/recordkit.h"

namespace telematic {

// Rows of the frontespizio alone; a value they cannot send is refused as
// the frontespizio's, in whichever payee's record it stands.
void appendFrontespizioRows(RecordKit& kit, std::span<const PairRow> rows, const Frontespizio& f);

void appendSubstitutePairs(RecordKit& kit, const Frontespizio& f);
void appendReleaseAndSignaturePairs(RecordKit& kit, const Frontespizio& f);

// The pair tables of the frontespizio that both supplies send, for the
// tests that walk their rows.
std::span<const NamedTable> frontespizioPairTables();

}  // namespace telematic
