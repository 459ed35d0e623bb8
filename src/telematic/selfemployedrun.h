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
};

// The checks of the boxes, the company file and its counters and the
// commitment. Shows the message of a failed check and gives nothing.
std::optional<SelfEmployedSupply> prepareSelfEmployedSupply(const SupplyRequest& request);

// Every record of the file into `sink`, from record A to record Z, with the
// checks that come while writing. Completed once Z is in the sink; a check
// shows its message and stops the run.
RunEnd writeSelfEmployedSupply(SelfEmployedSupply& supply, ByteSink& sink);

// The whole run: the checks, the file written beside its target and put in
// place once complete, the final message, the report.
RunEnd createTelematicSelfEmployed(const SupplyRequest& request);
// The same into `out`, whatever file that is.
RunEnd createTelematicSelfEmployedInto(const SupplyRequest& request, OutputFile& out);

// The report of a completed run.
SelfEmployedReport selfEmployedReport(const SelfEmployedSupply& supply);

}  // namespace telematic
