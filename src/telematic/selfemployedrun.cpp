/*
 * Runs the self-employed supply in two steps: a preparation that checks the request and gathers
 * the company's fields, then a writing pass that sends records A and B, a D and usually an H for
 * each payee, and Z. One SelfEmployedSupply passes through both and on to the report, carrying the
 * fields, totals, certificate count and refusals. Most refusals are collected rather than ending
 * the run, so one attempt can report several faults; completeSupply commits the output only if
 * none was kept.
 */
#include "telematic/selfemployedrun.h"

#include "archive/counters.h"
#include "archive/files.h"
#include "archive/selfemployed.h"
#include "store/state.h"
#include "store/text.h"
#include "telematic/records.h"
#include "telematic/selfemployedpairs.h"

namespace telematic {
namespace {

constexpr int kPreparedFields = 46;
constexpr const char* kReportPrefix = "repa";

// A record number from 1, beyond the limit too, as long as the limit is not 0.
OnePayee onePayee(const SupplyRequest& r, int limit) {
    const std::string typed = store::trim(r.record);
    if (typed.empty())
        return {0, recordMissing(Supply::SelfEmployed, "Manca il numero di Record del percettore da inviare")};
    if (readCount(typed).kind == CountReading::Kind::NotANumber)
        return {0, recordRefused(Supply::SelfEmployed,
                                 "Il numero di record del percettore non e' un numero: \"" + shownValue(typed) + "\"")};
    const std::optional<int> n = recordNumber(typed);
    // A number with more digits than kRecordBoxWidth gives no value here and gets the same message
    // as 0.
    if (!n || *n < 1)
        return {0, recordRefused(Supply::SelfEmployed, "Il numero di record del percettore " + typed +
                                                           " non e' valido: il primo record e' 1")};
    const int record = *n;
    // The number is not compared with the limit: with a limit of 10, a typed 12 is returned, and
    // visitPayees stops the run if that record is not active.
    if (limit < 1)
        return {0, recordRefused(Supply::SelfEmployed,
                                 "Il record " + std::to_string(record) + " dell'archivio autonomi non e' in uso")};
    return {record, std::nullopt};
}

}  // namespace

std::optional<SelfEmployedSupply> prepareSelfEmployedSupply(const SupplyRequest& r) {
    // The 1 is the kind in the counters record at which checkSupply stops with the last message.
    // Stopping refusals have already been shown when it returns nothing.
    auto company = checkSupply(
        r, SupplyChecks{Supply::SelfEmployed, "Manca il numero di Record del percettore da Annullare o Sostituire",
                        kPreparedFields, 1, "La CU deve essere per LA, quella selezionata e' per LD "});
    if (!company) return std::nullopt;
    SelfEmployedSupply s;
    s.request = r;
    s.fields = std::move(company->fields);
    s.substituteName = std::move(company->substituteName);
    s.payeeLimit = archive::limitOf(company->counters.selfEmployed);
    s.fromDialog = company->fromDialog;
    s.refusals = std::move(company->refusals);
    return s;
}

RunEnd writeSelfEmployedSupply(SelfEmployedSupply& s, ByteSink& sink) {
    const SupplyRequest& r = s.request;
    Frontespizio& f = s.fields;
    const char op = operationLetter(r);
    // Totals and count start afresh because the H records add to them; the refusals are kept,
    // since those of the checks must still block the commit.
    s.totals = {};
    s.certificates = 0;
    RecordKit kit(sink, &s.refusals);

    // Records A and B refuse what they cannot carry; the run goes on to
    // find the rest.
    kit.attempt([&] { kit.writeRecord(recordA(f)); });
    // Set after record A and before the count is read, so record B declares one payee whatever the
    // stored field says.
    if (r.single) f[15] = "1";
    const std::string count = store::trim(f[15]);
    if (count.empty()) {
        s.refusals.add(RefusalOf::Frontespizio, "Grave !! Numero percettori pari a zero ");
        return RunEnd::Stopped;
    }
    kit.attempt([&] { kit.writeRecord(recordB(Supply::SelfEmployed, f, op, count, false, &kit)); });
    const std::string protocol1 = protocolText(sentProtocol(Supply::SelfEmployed, r, r.protocol1), 17);
    const std::string protocol2 = protocolText(sentProtocol(Supply::SelfEmployed, r, r.protocol2), 6);

    const PayeeFile file{archive::selfEmployedFile(archive::currentCode()),
                         archive::kSelfEmployedLength,
                         "Archivio Autonomi inesistente ",
                         "autonomi",
                         "percettore",
                         "Nessun percettore da inviare"};

    // Each record is read where its fields stand, as the cut prepares them.
    store::RecordView e(archive::selfEmployedLayout());
    std::string prepared;
    int progressive = 0;
    Prefix prefix;
    // visitPayees names a refused payee from entries 2 and 3 of this same view, so the record must
    // be shown in it before anything can be refused.
    const auto send = [&](int, std::string_view rec, std::string_view& skipped) {
        prepared = rec;
        archive::prepareSelfEmployedRecord(prepared);
        e.show(prepared);
        if (emptyPayee(e)) {
            skipped = " non ha data di nascita ne' compensi o ritenute e non viene inviato";
            return Visit::Skipped;
        }
        // A natural person's code of 16, a company's of 11 digits.
        const CodeForm form = store::val(e[20]) == 0 ? CodeForm::Person : CodeForm::Number;
        kit.attempt([&] {
            if (auto fault = fiscalCodeFault(e[1], form)) throw RefusedValue("DA002001", *fault, E(1));
        });
        // Counted after the skip, so payees left out leave no gap: if the second of three is
        // skipped, the others get 1 and 2. D and H of a payee share the number.
        ++progressive;
        certificatePrefix(prefix, f[3], e[1], progressive, protocol1, protocol2, op);
        kit.beginRecord(prefix);
        // Record H is read whatever record D refused.
        kit.attempt([&] { appendSelfEmployedDPairs(kit, f, e); });
        kit.endRecord();
        // A cancellation carries record D alone; a substitution replaces the
        // certificate with its data, as a normal supply sends it.
        if (op != 'A') {
            dataPrefix(prefix, 'H', f[3], 1, e[1], progressive);
            kit.beginRecord(prefix);
            kit.attempt([&] { appendSelfEmployedHPairs(kit, e, s.totals); });
            // The H is left unended; visitPayees turns Empty into a refusal unless a value of this
            // payee was already refused.
            if (kit.pairsInRecord() == 0) return Visit::Empty;
            kit.endRecord();
        }
        return Visit::Sent;
    };
    const RunEnd end = sendPayees(Supply::SelfEmployed, r, file, s.payeeLimit, onePayee, kit, e, send);
    s.certificates = kit.counts().d;
    return end;
}

// Meaningful only after the writing pass, which fills the count and totals. Protocols go through
// sentProtocol as in the records, so a normal supply prints them blank even if the boxes hold
// text.
SelfEmployedReport selfEmployedReport(const SelfEmployedSupply& s) {
    const SupplyRequest& r = s.request;
    return SelfEmployedReport{s.substituteName,
                              s.fields[3],
                              r.supplyType,
                              protocolText(sentProtocol(Supply::SelfEmployed, r, r.protocol1), 17),
                              protocolText(sentProtocol(Supply::SelfEmployed, r, r.protocol2), 6),
                              outputPath(r),
                              std::to_string(s.certificates),
                              s.totals};
}

RunEnd createTelematicSelfEmployed(const SupplyRequest& request) {
    FileSink out;
    return createTelematicSelfEmployedInto(request, out);
}

RunEnd createTelematicSelfEmployedInto(const SupplyRequest& request, OutputFile& out) {
    auto supply = prepareSelfEmployedSupply(request);
    if (!supply) return RunEnd::Stopped;
    // The report lines are built by a callback run after the commit, so they see the final
    // figures.
    return completeSupply(
        request, out, [&](ByteSink& sink) { return writeSelfEmployedSupply(*supply, sink); }, supply->refusals,
        kReportPrefix, [&]() { return selfEmployedReportLines(selfEmployedReport(*supply)); });
}

}  // namespace telematic
