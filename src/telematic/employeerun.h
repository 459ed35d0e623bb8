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
    Refusals refusals;  // of the checks, then of the records
};

// Steps 1 to 8: the checks of the boxes, the company file and its counters
// and the commitment. Those that stop the run show their message and give
// nothing; the others are kept in the supply's refusals.
std::optional<EmployeeSupply> prepareEmployeeSupply(const SupplyRequest& request);

// Every record of the file into `sink`, from record A to record Z, with the
// checks that come while writing, whose refusals go into the supply's (and
// then nothing more goes into the sink). Completed once Z is in the sink,
// with or without refusals; Stopped at a refusal that stops the run;
// Refused at a confirmation answered No. The caller says the refusals.
RunEnd writeEmployeeSupply(EmployeeSupply& supply, ByteSink& sink);

// The whole run: the checks, the file written beside its target and put in
// place once complete, the final message, the report.
RunEnd createTelematicEmployees(const SupplyRequest& request);
// The same into `out`, whatever file that is.
RunEnd createTelematicEmployeesInto(const SupplyRequest& request, OutputFile& out);

// The report of a completed run.
EmployeeReport employeeReport(const EmployeeSupply& supply);

}  // namespace telematic
