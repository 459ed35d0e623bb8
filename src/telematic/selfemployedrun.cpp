#include "telematic/selfemployedrun.h"

#include "archive/counters.h"
#include "archive/files.h"
#include "archive/selfemployed.h"
#include "platform/winpath.h"
#include "store/channels.h"
#include "store/recordstore.h"
#include "store/state.h"
#include "store/text.h"
#include "telematic/selfemployedpairs.h"

namespace telematic {
namespace {

constexpr int kPreparedFields = 46;
constexpr int kSelfEmployedChannel = store::channel::kScan;
constexpr const char* kReportPrefix = "repa";

std::string notInUse(int n) { return "Il record " + std::to_string(n) + " dell'archivio autonomi non e' in uso"; }

// The one payee of a cancellation, a substitution or a single supply: its
// record number, or the message that refuses it. A number beyond the limit
// is read all the same.
struct OnePayee {
    int record = 0;
    std::optional<std::string> refusal;
};

OnePayee onePayee(const SupplyRequest& r, int limit) {
    const std::string typed = store::trim(r.record);
    if (typed.empty()) return {0, "Manca il numero di Record del percettore da inviare"};
    const double n = store::val(typed);
    if (!(n >= 1) || n != static_cast<int>(n))
        return {0, "Il numero di record del percettore " + typed + " non e' valido: il primo record e' 1"};
    if (limit < 1) return {0, notInUse(static_cast<int>(n))};
    return {static_cast<int>(n), std::nullopt};
}

std::string payeeName(const store::FieldTable& e) { return store::trim(e[2]) + " " + store::trim(e[3]); }

}  // namespace

std::optional<SelfEmployedSupply> prepareSelfEmployedSupply(const SupplyRequest& r) {
    auto company =
        checkSupply(r, SupplyChecks{"Manca il numero di Record del percettore da Annullare o Sostituire ",
                                    kPreparedFields, 1, "La CU deve essere per LA, quella selezionata e' per LD "});
    if (!company) return std::nullopt;
    SelfEmployedSupply s;
    s.request = r;
    s.fields = std::move(company->fields);
    s.substituteName = std::move(company->substituteName);
    s.payeeLimit = archive::limitOf(company->counters.selfEmployed);
    return s;
}

RunEnd writeSelfEmployedSupply(SelfEmployedSupply& s, ByteSink& sink) {
    const SupplyRequest& r = s.request;
    Frontespizio& f = s.fields;
    const char op = operationLetter(r);
    s.totals = {};
    RecordKit kit(sink);

    kit.writeRecord(recordA(f));
    if (r.single) f[15] = "1";
    const std::string count = store::trim(f[15]);
    if (count.empty()) return refuse("Grave !! Numero percettori pari a zero "), RunEnd::Stopped;
    kit.writeRecord(recordB(Supply::SelfEmployed, f, op, count, false));
    const std::string protocol1 = protocolText(sentProtocol(Supply::SelfEmployed, r, r.protocol1), 17);
    const std::string protocol2 = protocolText(sentProtocol(Supply::SelfEmployed, r, r.protocol2), 6);

    const std::string file = archive::selfEmployedFile(archive::currentCode());
    if (!platform::fileExists(file)) return refuse("Archivio Autonomi inesistente "), RunEnd::Stopped;
    // A file that cannot be opened has been told by the record store.
    if (!store::openChannel(kSelfEmployedChannel, file, archive::kSelfEmployedLength, true)) return RunEnd::Stopped;

    const bool one = r.single || cancelsOrReplaces(r);
    int first = 1, last = std::min(s.payeeLimit, store::recordsHeld(kSelfEmployedChannel));
    if (one) {
        const OnePayee chosen = onePayee(r, s.payeeLimit);
        if (chosen.refusal) return refuse(*chosen.refusal), RunEnd::Stopped;
        first = last = chosen.record;
    }

    store::FieldTable& e = store::shared().fieldTable;
    int progressive = 0;
    for (int n = first; n <= last; ++n) {
        store::shared().currentChannel = kSelfEmployedChannel;
        const std::string& rec = store::readAt(n);
        if (!archive::isActiveRecord(rec)) {
            if (one) return refuse(notInUse(n)), RunEnd::Stopped;
            continue;
        }
        archive::cutSelfEmployedRecord(rec);
        if (emptyPayee(e)) {
            if (one)
                return refuse("Il percettore del record " + std::to_string(n) +
                              " non ha data di nascita ne' compensi o ritenute e non viene inviato"),
                       RunEnd::Stopped;
            continue;
        }
        try {
            ++progressive;
            kit.beginRecord(certificatePrefix(f[3], e[1], progressive, protocol1, protocol2, op));
            appendSelfEmployedDPairs(kit, f, e);
            kit.endRecord();
            // A cancellation and a substitution carry record D alone.
            if (op == ' ') {
                kit.beginRecord(dataPrefix('H', f[3], 1, e[1], progressive));
                appendSelfEmployedHPairs(kit, e, s.totals);
                kit.endRecord();
            }
        } catch (const ValueTooLong& tooLong) {
            refuse("Il valore del campo " + tooLong.code + " del percettore del record " + std::to_string(n) + " (" +
                   payeeName(e) + ") e' troppo lungo per il file telematico: nessun file e' stato scritto");
            return RunEnd::Stopped;
        }
        if (kit.failed() || one) break;
    }
    kit.writeRecord(recordZ(Supply::SelfEmployed, kit.counts()));
    return kit.failed() ? RunEnd::Failed : RunEnd::Completed;
}

SelfEmployedReport selfEmployedReport(const SelfEmployedSupply& s) {
    const SupplyRequest& r = s.request;
    return SelfEmployedReport{s.substituteName,
                              s.fields[3],
                              r.supplyType,
                              protocolText(sentProtocol(Supply::SelfEmployed, r, r.protocol1), 17),
                              protocolText(sentProtocol(Supply::SelfEmployed, r, r.protocol2), 6),
                              outputPath(r),
                              s.fields[15],
                              s.totals};
}

RunEnd createTelematicSelfEmployed(const SupplyRequest& request) {
    auto supply = prepareSelfEmployedSupply(request);
    if (!supply) return RunEnd::Stopped;
    return completeSupply(
        request, [&](ByteSink& sink) { return writeSelfEmployedSupply(*supply, sink); }, kReportPrefix,
        [&]() { return selfEmployedReportLines(selfEmployedReport(*supply)); });
}

}  // namespace telematic
