#pragma once
// The employee supply run behind "Elabora" of `createl`: its checks, the
// records A, B, C, D, G and Z of the employees of the current archive set,
// and the quadrature report. The archive set is only read.
#include <optional>
#include <string>

#include "telematic/recordkit.h"
#include "telematic/report.h"
#include "telematic/sink.h"
#include "telematic/supply.h"

namespace telematic {

// A run once its first checks passed.
struct EmployeeSupply {
    SupplyRequest request;
    Frontespizio fields;          // the frontespizio, prepared; 42 and 43 hold the protocols of the last employee
    int employeeLimit = 0;        // of the counters record
    DialogFields fromDialog = 0;  // the commitment fields taken from the window
    QuadratureTotals totals;
};

// Steps 1 to 8: the checks of the boxes, the company file and its counters
// and the commitment. Shows the message of a failed check and gives nothing.
std::optional<EmployeeSupply> prepareEmployeeSupply(const SupplyRequest& request);

// Every record of the file into `sink`, from record A to record Z, with the
// checks that come while writing. Completed once Z is in the sink; a check
// shows its message and stops the run; a refused confirmation stops it
// without one.
RunEnd writeEmployeeSupply(EmployeeSupply& supply, ByteSink& sink);

// The whole run: the checks, the file written beside its target and put in
// place once complete, the final message, the report.
RunEnd createTelematicEmployees(const SupplyRequest& request);
// The same into `out`, whatever file that is.
RunEnd createTelematicEmployeesInto(const SupplyRequest& request, OutputFile& out);

// The report of a completed run.
EmployeeReport employeeReport(const EmployeeSupply& supply);

}  // namespace telematic
