#pragma once
// The self-employed supply run behind "Elabora" of `createl2`: its checks,
// the records A, B, D, H and Z of the self-employed payees of the current
// archive set, and the quadrature report. The archive set is only read.
#include <optional>
#include <string>

#include "telematic/recordkit.h"
#include "telematic/report.h"
#include "telematic/sink.h"
#include "telematic/supply.h"

namespace telematic {

// A run once its first checks passed.
struct SelfEmployedSupply {
    SupplyRequest request;
    Frontespizio fields;  // the frontespizio, prepared; F15 is "1" in single mode once B is written
    std::string substituteName;
    int payeeLimit = 0;           // of the counters record
    DialogFields fromDialog = 0;  // the commitment fields taken from the window
    long long certificates = 0;   // records D written
    QuadratureTotals totals;
    Refusals refusals;  // of the checks, then of the records
};

// The checks of the boxes, the company file and its counters and the
// commitment. Those that stop the run show their message and give nothing;
// the others are kept in the supply's refusals.
std::optional<SelfEmployedSupply> prepareSelfEmployedSupply(const SupplyRequest& request);

// Every record of the file into `sink`, from record A to record Z, with the
// checks that come while writing, whose refusals go into the supply's (and
// then nothing more goes into the sink). Completed once Z is in the sink,
// with or without refusals; Stopped at a refusal that stops the run. The
// caller says the refusals.
RunEnd writeSelfEmployedSupply(SelfEmployedSupply& supply, ByteSink& sink);

// The whole run: the checks, the file written beside its target and put in
// place once complete, the final message, the report.
RunEnd createTelematicSelfEmployed(const SupplyRequest& request);
// The same into `out`, whatever file that is.
RunEnd createTelematicSelfEmployedInto(const SupplyRequest& request, OutputFile& out);

// The report of a completed run.
SelfEmployedReport selfEmployedReport(const SelfEmployedSupply& supply);

}  // namespace telematic
