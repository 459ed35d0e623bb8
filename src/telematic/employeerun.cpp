#include "telematic/employeerun.h"

#include "archive/counters.h"
#include "archive/employee.h"
#include "archive/files.h"
#include "platform/messages.h"
#include "platform/winpath.h"
#include "store/channels.h"
#include "store/recordstore.h"
#include "store/state.h"
#include "store/text.h"
#include "telematic/employeepairs.h"

namespace telematic {
namespace {

constexpr int kPreparedFields = 44;
constexpr int kEmployeeChannel = store::channel::kScan;
constexpr const char* kReportPrefix = "rept";

// The one employee of a cancellation, a substitution or a single supply:
// its record number, or the message that refuses it.
struct OneEmployee {
    int record = 0;
    std::optional<std::string> refusal;
};

OneEmployee oneEmployee(const SupplyRequest& r, int limit) {
    const double n = store::val(r.record);
    const std::string typed = store::trim(r.record);
    if (typed.empty()) return {0, "Manca il numero di Record del dipendente da inviare"};
    if (!(n >= 1 && n <= limit) || n != static_cast<int>(n))
        return {0, "Il record del dipendente " + typed + " non e' compreso tra 1 e " + std::to_string(limit) +
                       " (limite dei dipendenti)"};
    return {static_cast<int>(n), std::nullopt};
}

std::string employeeName(const store::FieldTable& e) { return store::trim(e[2]) + " " + store::trim(e[3]); }

bool confirmEmployee(const store::FieldTable& e) {
    return platform::ask("Confermi la funzione di Annul/Sostit. del dipendente " + e[2] + e[3] + " ?");
}

}  // namespace

std::optional<EmployeeSupply> prepareEmployeeSupply(const SupplyRequest& r) {
    auto company = checkSupply(r, SupplyChecks{"Manca il numero di Record del dipendente da Annullare o Sostituire ",
                                               kPreparedFields, 2,
                                               "La CU deve essere per LD, quella selezionata e' per LA "});
    if (!company) return std::nullopt;
    EmployeeSupply s;
    s.request = r;
    s.fields = std::move(company->fields);
    s.employeeLimit = archive::limitOf(company->counters.employees);
    return s;
}

RunEnd writeEmployeeSupply(EmployeeSupply& s, ByteSink& sink) {
    const SupplyRequest& r = s.request;
    Frontespizio& f = s.fields;
    const char op = operationLetter(r);
    s.totals = {};
    RecordKit kit(sink);

    kit.writeRecord(recordA(f));
    const std::string count = store::trim(f[14]);
    if (count.empty()) return refuse("Grave !! Numero dipendenti pari a zero "), RunEnd::Stopped;
    kit.writeRecord(recordB(Supply::Employee, f, op, count, f[16] == "X"));
    if (f[16] == "X") {
        kit.beginRecord(quadroCtPrefix(f[3]));
        appendQuadroCtPairs(kit, f);
        kit.endRecord();
    }
    const std::string protocol1 = protocolText(sentProtocol(Supply::Employee, r, r.protocol1), 17);
    const std::string protocol2 = protocolText(sentProtocol(Supply::Employee, r, r.protocol2), 6);

    const std::string file = archive::employeeFile(archive::currentCode());
    if (!platform::fileExists(file)) return refuse("Archivio Dipendenti inesistente "), RunEnd::Stopped;
    // A file that cannot be opened has been told by the record store.
    if (!store::openChannel(kEmployeeChannel, file, archive::kEmployeeLength, true)) return RunEnd::Stopped;

    const bool one = r.single || cancelsOrReplaces(r);
    int first = 1, last = std::min(s.employeeLimit, store::recordsHeld(kEmployeeChannel));
    if (one) {
        const OneEmployee chosen = oneEmployee(r, s.employeeLimit);
        if (chosen.refusal) return refuse(*chosen.refusal), RunEnd::Stopped;
        first = last = chosen.record;
    }

    store::SharedState& shared = store::shared();
    store::FieldTable& e = shared.fieldTable;
    store::FieldTable& second = shared.secondFieldTable;
    int progressive = 0;
    for (int n = first; n <= last; ++n) {
        store::shared().currentChannel = kEmployeeChannel;
        const std::string& rec = store::readAt(n);
        if (!archive::isActiveRecord(rec)) {
            if (one) return refuse("Il record " + std::to_string(n) + " dell'archivio dipendenti non e' in uso"),
                            RunEnd::Stopped;
            continue;
        }
        archive::cutEmployeeRecordAsStored(rec);
        if (store::val(e[5]) == 0) {
            if (one)
                return refuse("Il dipendente del record " + std::to_string(n) +
                              " non ha la data di nascita e non viene inviato"),
                       RunEnd::Stopped;
            continue;
        }
        try {
            ++progressive;
            f[42] = protocol1;
            f[43] = protocol2;
            kit.beginRecord(certificatePrefix(f[3], e[1], progressive, protocol1, protocol2, op));
            const auto confirm = [&e]() { return confirmEmployee(e); };
            if (!appendCertificatePairs(kit, f, e, op == ' ' ? std::function<bool()>() : confirm))
                return RunEnd::Refused;
            kit.endRecord();
            if (op != 'A') {
                kit.beginRecord(dataPrefix('G', f[3], 1, e[1], progressive), true);
                s.totals.add(total(1), 1);
                appendTaxDataPairs(kit, e, second, s.totals);
                appendFamilyPairs(kit, e);
                appendSocialSecurityPairs(kit, e, second, s.totals);
                appendSeverancePairs(kit, e, second, s.totals);
                appendAnnotationPairs(kit, second);
                kit.endRecord();
                for (int module = 2; module <= 3; ++module) {
                    if (!extraModuleSent(second, module)) continue;
                    kit.beginRecord(dataPrefix('G', f[3], module, e[1], progressive), true);
                    appendExtraModulePairs(kit, second, module);
                    kit.endRecord();
                }
            }
        } catch (const ValueTooLong& tooLong) {
            refuse("Il valore del campo " + tooLong.code + " del dipendente del record " + std::to_string(n) + " (" +
                   employeeName(e) + ") e' troppo lungo per il file telematico: nessun file e' stato scritto");
            return RunEnd::Stopped;
        }
        if (kit.failed()) break;
        if (one) break;
    }
    kit.writeRecord(recordZ(Supply::Employee, kit.counts()));
    return kit.failed() ? RunEnd::Failed : RunEnd::Completed;
}

EmployeeReport employeeReport(const EmployeeSupply& s) {
    const SupplyRequest& r = s.request;
    return EmployeeReport{r.cuCode, s.fields[5], s.fields[6],  s.fields[3],
                          r.supplyType, s.fields[42], s.fields[43], outputPath(r), s.totals};
}

RunEnd createTelematicEmployees(const SupplyRequest& request) {
    auto supply = prepareEmployeeSupply(request);
    if (!supply) return RunEnd::Stopped;
    return completeSupply(
        request, [&](ByteSink& sink) { return writeEmployeeSupply(*supply, sink); }, kReportPrefix,
        [&]() { return employeeReportLines(employeeReport(*supply)); });
}

}  // namespace telematic
