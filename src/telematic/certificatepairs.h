#pragma once
// The pairs that open and close record D in both supplies: the substitute
// from the frontespizio (DA001001-DA001011), and the release date and the
// signature (DA003001-DA003002). They read the frontespizio only, which a
// run never changes: a kit makes them once and copies them.
#include "telematic/recordkit.h"

namespace telematic {

void appendSubstitutePairs(RecordKit& kit, const Frontespizio& f);
void appendReleaseAndSignaturePairs(RecordKit& kit, const Frontespizio& f);

}  // namespace telematic
