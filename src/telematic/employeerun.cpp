#include "telematic/employeerun.h"

#include "archive/counters.h"
#include "archive/employee.h"
#include "archive/files.h"
#include "platform/messages.h"
#include "store/state.h"
#include "store/text.h"
#include "telematic/employeepairs.h"
#include "telematic/records.h"

namespace telematic {
namespace {

constexpr int kPreparedFields = 44;
constexpr const char* kReportPrefix = "rept";

// A record number from 1 to the limit.
OnePayee oneEmployee(const SupplyRequest& r, int limit) {
    const std::string typed = store::trim(r.record);
    if (typed.empty())
        return {0, recordMissing(Supply::Employee, "Manca il numero di Record del dipendente da inviare")};
    if (readCount(typed).kind == CountReading::Kind::NotANumber)
        return {0, recordRefused(Supply::Employee,
                                 "Il record del dipendente non e' un numero: \"" + shownValue(typed) + "\"")};
    const std::optional<int> n = recordNumber(typed);
    if (!n || *n < 1 || *n > limit)
        return {0, recordRefused(Supply::Employee, "Il record del dipendente " + typed + " non e' compreso tra 1 e " +
                                                       std::to_string(limit) + " (limite dei dipendenti)")};
    return {*n, std::nullopt};
}

bool confirmEmployee(const store::RecordView& e) {
    return platform::ask("Confermi la funzione di Annul/Sostit. del dipendente " + std::string(e[2]) +
                         std::string(e[3]) + " ?");
}

}  // namespace

std::optional<EmployeeSupply> prepareEmployeeSupply(const SupplyRequest& r) {
    auto company = checkSupply(
        r, SupplyChecks{Supply::Employee, "Manca il numero di Record del dipendente da Annullare o Sostituire",
                        kPreparedFields, 2, "La CU deve essere per LD, quella selezionata e' per LA "});
    if (!company) return std::nullopt;
    EmployeeSupply s;
    s.request = r;
    s.fields = std::move(company->fields);
    s.employeeLimit = archive::limitOf(company->counters.employees);
    s.fromDialog = company->fromDialog;
    s.refusals = std::move(company->refusals);
    return s;
}

RunEnd writeEmployeeSupply(EmployeeSupply& s, ByteSink& sink) {
    const SupplyRequest& r = s.request;
    Frontespizio& f = s.fields;
    const char op = operationLetter(r);
    s.totals = {};
    RecordKit kit(sink, &s.refusals);

    // Records A and B refuse what they cannot carry; the run goes on to
    // find the rest.
    kit.attempt([&] { kit.writeRecord(recordA(f)); });
    const std::string count = store::trim(f[14]);
    if (count.empty()) {
        s.refusals.add(RefusalOf::Frontespizio, "Grave !! Numero dipendenti pari a zero ");
        return RunEnd::Stopped;
    }
    kit.attempt([&] { kit.writeRecord(recordB(Supply::Employee, f, op, count, f[16] == "X", &kit)); });
    if (f[16] == "X") {
        kit.beginRecord(quadroCtPrefix(f[3]));
        kit.attempt([&] { appendQuadroCtPairs(kit, f); });
        kit.endRecord();
    }
    const std::string protocol1 = protocolText(sentProtocol(Supply::Employee, r, r.protocol1), 17);
    const std::string protocol2 = protocolText(sentProtocol(Supply::Employee, r, r.protocol2), 6);

    const PayeeFile file{archive::employeeFile(archive::currentCode()),
                         archive::kEmployeeLength,
                         "Archivio Dipendenti inesistente ",
                         "dipendenti",
                         "dipendente",
                         "Nessun dipendente da inviare"};

    // Each record is read where its fields stand: the run reads a few hundred
    // of its 630 fields.
    store::RecordView e(archive::employeeLayout());
    int progressive = 0;
    Prefix prefix;
    const auto send = [&](int, std::string_view rec, std::string_view& skipped) {
        e.show(rec);
        if (store::val(e[5]) == 0) {
            // Left out only when it has nothing to certify; refused
            // otherwise, its records read all the same for what else they
            // refuse.
            if (!employeeHasAmounts(e)) {
                skipped = " non ha la data di nascita e non viene inviato";
                return Visit::Skipped;
            }
            kit.attempt([] {
                throw RefusedValue("DA002005",
                                   "manca: il dipendente ha importi da certificare e senza la data di nascita "
                                   "resterebbe fuori dalla fornitura",
                                   E(5));
            });
        }
        // A person's code, or the provisional one of 11 digits.
        kit.attempt([&] {
            if (auto fault = fiscalCodeFault(e[1], CodeForm::Either)) throw RefusedValue("DA002001", *fault, E(1));
        });
        ++progressive;
        f[42] = protocol1;
        f[43] = protocol2;
        certificatePrefix(prefix, f[3], e[1], progressive, protocol1, protocol2, op);
        kit.beginRecord(prefix);
        // Nothing is cancelled or replaced once a value judged until the
        // question (the window's, the frontespizio's, the payee's first) was
        // refused, which says the file is not written: the run goes on
        // without asking, only to find the others.
        const auto confirm = [&]() { return kit.refused() || confirmEmployee(e); };
        bool confirmed = true;
        kit.attempt(
            [&] { confirmed = appendCertificatePairs(kit, f, e, op != ' ' ? confirm : std::function<bool()>()); });
        if (!confirmed) return Visit::Refused;
        kit.endRecord();
        // The report counts the certificates the file carries.
        s.totals.add(total(1), 1);
        if (op != 'A') {
            dataPrefix(prefix, 'G', f[3], 1, e[1], progressive);
            kit.beginRecord(prefix, true);
            // Each section is read whatever one before it refused.
            for (const RecordGRule rule : recordGRules()) kit.attempt([&] { rule(e); });
            kit.attempt([&] { appendTaxDataPairs(kit, e, s.totals); });
            kit.attempt([&] { appendFamilyPairs(kit, e); });
            kit.attempt([&] { appendSocialSecurityPairs(kit, e, s.totals); });
            kit.attempt([&] { appendSeverancePairs(kit, e, s.totals); });
            kit.attempt([&] { appendAnnotationPairs(kit, e); });
            if (kit.pairsInRecord() == 0) return Visit::Empty;
            kit.endRecord();
            for (int module = 2; module <= 3; ++module) {
                if (!kit.opens([&] { return extraModuleSent(e, module); })) continue;
                // A gate whose pairs all read nothing (0.4 days, say) opens no record.
                dataPrefix(prefix, 'G', f[3], module, e[1], progressive);
                kit.beginRecord(prefix, true, true);
                kit.attempt([&] { appendExtraModulePairs(kit, e, module); });
                kit.endRecord();
            }
        }
        return Visit::Sent;
    };
    return sendPayees(Supply::Employee, r, file, s.employeeLimit, oneEmployee, kit, e, send);
}

EmployeeReport employeeReport(const EmployeeSupply& s) {
    const SupplyRequest& r = s.request;
    return EmployeeReport{r.cuCode,     s.fields[5],  s.fields[6],   s.fields[3], r.supplyType,
                          s.fields[42], s.fields[43], outputPath(r), s.totals};
}

RunEnd createTelematicEmployees(const SupplyRequest& request) {
    FileSink out;
    return createTelematicEmployeesInto(request, out);
}

RunEnd createTelematicEmployeesInto(const SupplyRequest& request, OutputFile& out) {
    auto supply = prepareEmployeeSupply(request);
    if (!supply) return RunEnd::Stopped;
    return completeSupply(
        request, out, [&](ByteSink& sink) { return writeEmployeeSupply(*supply, sink); }, supply->refusals,
        kReportPrefix, [&]() { return employeeReportLines(employeeReport(*supply)); });
}

}  // namespace telematic
