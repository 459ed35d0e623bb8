#include "telematic/supply.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <filesystem>
#include <regex>

#include "archive/files.h"
#include "archive/frontespizio770.h"
#include "platform/messages.h"
#include "platform/winpath.h"
#include "store/channels.h"
#include "store/recordstore.h"
#include "store/state.h"
#include "store/text.h"
#include "telematic/report.h"

namespace telematic {
namespace {

bool onlyNul(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c == '\0'; });
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The names the program gives its own files: the archive sets and reports.
bool programFileName(const std::string& name) {
    static const std::regex own(R"(((fcu|dcu|acu|rcu)\d{1,3}\.\d{3})|((rept|repa)\d{1,3}\.txt))");
    return std::regex_match(lower(name), own);
}

// Whether an existing file may be replaced: empty, or a telematic file,
// records of the file's length whose first and last are framed as the
// program frames them. Only those two are read: the file replaced is often
// the last run's, as large as the one about to be written.
bool replaceable(const std::filesystem::path& p) {
    // Not blocked by a pipe or a device of that name, which are no telematic files.
    const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size % kRecordLength == 0;
    std::string record(kRecordLength, ' ');
    for (const off_t at : {off_t{0}, st.st_size - kRecordLength}) {
        if (!ok || st.st_size == 0) break;
        ok = ::pread(fd, record.data(), record.size(), at) == kRecordLength && isTelematicFile(record);
    }
    ::close(fd);
    return ok;
}

}  // namespace

char operationLetter(const SupplyRequest& r) {
    if (r.supplyType == "A") return 'A';
    if (r.supplyType == "S") return 'S';
    return ' ';
}

bool cancelsOrReplaces(const SupplyRequest& r) { return operationLetter(r) != ' '; }

std::string sentProtocol(Supply supply, const SupplyRequest& r, const std::string& typed) {
    const bool single = r.single && supply == Supply::Employee;
    return cancelsOrReplaces(r) || single ? typed : std::string();
}

std::string protocolText(const std::string& typed, int width) { return store::fit(typed, width); }

std::optional<std::string> refuseProtocols(Supply supply, const SupplyRequest& r) {
    const struct {
        const std::string& typed;
        const char* box;
        int width;
    } boxes[] = {{r.protocol1, kProtocol1Box, 17}, {r.protocol2, kProtocol2Box, 6}};
    for (const auto& b : boxes) {
        const std::string sent = store::trim(sentProtocol(supply, r, b.typed));
        if (sent.empty() || (onlyDigits(sent) && static_cast<int>(sent.size()) <= b.width)) continue;
        return "Il campo \"" + std::string(b.box) + "\" deve contenere solo cifre, al massimo " +
               std::to_string(b.width) + ": " + sent;
    }
    return std::nullopt;
}

std::optional<int> recordNumber(const std::string& typed) {
    const std::string t = store::trim(typed);
    if (!onlyDigits(t) || static_cast<int>(t.size()) > kRecordBoxWidth) return std::nullopt;
    return std::stoi(t);
}

bool emptyBox(const std::string& text) { return store::isBlank(text); }

void prepareFrontespizio(Frontespizio& f, int lastField) {
    if (store::val(f[10]) == 0) {
        f[10] = "00";
        f[9] = store::blanks(16);
        f[12] = store::blanks(24);
        f[13] = store::blanks(24);
    }
    for (int i = 1; i <= lastField; ++i) {
        std::string& s = f[static_cast<size_t>(i)];
        if (onlyNul(s)) s = store::blanks(static_cast<int>(s.size()));
        s = store::upper(s);
    }
}

std::optional<std::string> applyCommitment(Frontespizio& f, const SupplyRequest& r, DialogFields* fromDialog) {
    DialogFields taken = 0;
    if (store::val(f[21]) == 0) {
        f[21] = store::fit(r.commitType, 1);
        taken |= dialogField(21);
    }
    if (store::val(f[22]) == 0) {
        f[22] = store::fit(r.commitDate, 8);
        taken |= dialogField(22);
    }
    if (fromDialog) *fromDialog |= taken;
    if (store::val(f[22]) == 0) return "Manca la data dell'impegno alla trasmissione ";
    if (store::val(f[21]) == 0) return "Manca la tipologia dell'impegno alla trasmissione ";
    return std::nullopt;
}

std::string outputPath(const SupplyRequest& r) { return r.folder + "\\" + r.fileName; }

std::optional<std::string> refuseOutput(const SupplyRequest& r) {
    const std::string& name = r.fileName;
    if (store::isBlank(name) || name == "." || name == ".." || name.find_first_of("\\/:") != std::string::npos)
        return "Nome del file telematico non valido: " + name;
    if (!platform::folderExists(r.folder)) return "Cartella del file telematico inesistente: " + r.folder;
    const std::string path = outputPath(r);
    if (programFileName(store::trim(name)))
        return "Il file " + path + " e' un archivio del programma: scegliere un altro nome";
    const auto native = platform::resolve(path);
    if (!native) return "Nome del file telematico non valido: " + name;
    // A name the folder cannot hold would fail only as the finished file
    // takes it.
    const long limit = ::pathconf(native->parent_path().c_str(), _PC_NAME_MAX);
    if (native->filename().native().size() > static_cast<size_t>(limit > 0 ? limit : NAME_MAX))
        return "Nome del file telematico troppo lungo: " + name;
    std::error_code ec;
    if (std::filesystem::exists(*native, ec) && !replaceable(*native))
        return "Il file " + path + " esiste e non e' un file telematico: scegliere un altro nome";
    return std::nullopt;
}

void refuse(const std::string& message) { platform::critical(message, kCheckTitle); }

std::optional<CheckedCompany> checkSupply(const SupplyRequest& r, const SupplyChecks& checks) {
    store::closeAllChannels();
    if (cancelsOrReplaces(r)) {
        if (emptyBox(r.protocol1)) {
            refuse("Manca il numero Identificativo Entratel ");
            return std::nullopt;
        }
        if (emptyBox(r.protocol2)) {
            refuse("Manca il numero di Protocollo Sostituz/Annullamento ");
            return std::nullopt;
        }
        if (emptyBox(r.record)) {
            refuse(checks.recordMissing);
            return std::nullopt;
        }
    }
    if (auto wrong = refuseProtocols(checks.supply, r)) {
        refuse(*wrong);
        return std::nullopt;
    }
    const std::string code = archive::currentCode();
    if (!archive::isCuCode(code) || !platform::fileExists(archive::companyFile(code))) {
        refuse("Archivio inesistente ");
        return std::nullopt;
    }
    CheckedCompany c;
    if (!archive::readFrontespizio(code, archive::Spelling::Sets, c.fields).read)
        return std::nullopt;  // the record store has said why
    c.substituteName = store::trim(c.fields[5]) + " " + store::trim(c.fields[6]);
    prepareFrontespizio(c.fields, checks.preparedFields);
    c.counters = archive::readCounters(code).value_or(archive::Counters{});
    if (store::val(c.counters.kind) == checks.refusedKind) {
        refuse(checks.kindMessage);
        return std::nullopt;
    }
    if (ownSupply(c.fields)) {
        // A withholding agent that sends its own file commits to nothing,
        // and names no one else as the sender.
        if (!ownFile(c.fields)) {
            refuse(kOwnSupplyWithIntermediary);
            return std::nullopt;
        }
    } else if (withoutIntermediary(c.fields)) {
        // Any other supplier sends for someone and must say who.
        refuse(kIntermediaryMissing);
        return std::nullopt;
    } else if (auto missing = applyCommitment(c.fields, r, &c.fromDialog)) {
        refuse(*missing);
        return std::nullopt;
    }
    return c;
}

bool openPayeeFile(const PayeeFile& file) {
    if (!platform::fileExists(file.path)) {
        refuse(file.missing);
        return false;
    }
    return store::openChannel(store::channel::kScan, file.path, file.recordLength, true);
}

RunEnd visitPayees(const PayeeFile& file, int limit, std::optional<int> one, const RecordKit& kit,
                   const store::RecordView& payee,
                   const std::function<Visit(int n, std::string_view record, std::string_view& skipped)>& visit) {
    constexpr int channel = store::channel::kScan;
    const int first = one.value_or(1), last = one ? *one : std::min(limit, store::recordsHeld(channel));
    for (int n = first; n <= last; ++n) {
        store::shared().currentChannel = channel;
        // Each record in place in the block the scan read ahead.
        const std::string_view rec = store::scanAt(n);
        // The number and the names are written only into a message.
        const auto number = [n]() { return std::to_string(n); };
        if (!archive::isActiveRecord(rec)) {
            if (one) {
                refuse("Il record " + number() + " dell'archivio " + file.archiveName + " non e' in uso");
                return RunEnd::Stopped;
            }
            continue;
        }
        std::string_view skipped;
        const auto named = [&]() {
            return " del record " + number() + " (" + store::trim(payee[2]) + " " + store::trim(payee[3]) + ")";
        };
        try {
            const Visit v = visit(n, rec, skipped);
            if (v == Visit::Refused) return RunEnd::Refused;
            if (v == Visit::Empty) {
                const std::string word = file.payeeWord;
                refuse("Il " + word + named() +
                       " non ha dati da certificare e una certificazione senza dati non "
                       "viene inviata: inserire i dati del " +
                       word +
                       " oppure lasciarlo fuori dalla fornitura. "
                       "Nessun file e' stato scritto");
                return RunEnd::Stopped;
            }
            if (v == Visit::Skipped && one) {
                refuse("Il " + std::string(file.payeeWord) + " del record " + number() + std::string(skipped));
                return RunEnd::Stopped;
            }
        } catch (RefusedValue& refused) {
            if (refused.owner.empty()) refused.owner = "del " + std::string(file.payeeWord) + named();
            throw;
        }
        if (kit.failed()) break;
    }
    return RunEnd::Completed;
}

RunEnd sendPayees(Supply supply, const SupplyRequest& r, const PayeeFile& file, int limit,
                  const std::function<OnePayee(const SupplyRequest& r, int limit)>& chooseOne, RecordKit& kit,
                  const store::RecordView& payee,
                  const std::function<Visit(int n, std::string_view record, std::string_view& skipped)>& visit) {
    if (!openPayeeFile(file)) return RunEnd::Stopped;
    std::optional<int> one;
    if (r.single || cancelsOrReplaces(r)) {
        const OnePayee chosen = chooseOne(r, limit);
        if (chosen.refusal) {
            refuse(*chosen.refusal);
            return RunEnd::Stopped;
        }
        one = chosen.record;
    }
    if (const RunEnd end = visitPayees(file, limit, one, kit, payee, visit); end != RunEnd::Completed) return end;
    kit.completeCertificateCount();
    kit.writeRecord(recordZ(supply, kit.counts()));
    return kit.failed() ? RunEnd::Failed : RunEnd::Completed;
}

std::string refusedValueMessage(const RefusedValue& refused, const RefusalPlaces& places) {
    const std::string& owner = refused.owner.empty() ? std::string(kFrontespizioOwner) : refused.owner;
    const std::string field = refused.code.empty() ? "" : " del campo " + refused.code;
    const std::string where = whereTyped(places.supply, refused.source, places.fromDialog);
    return "Il valore" + field + " " + owner + (where.empty() ? "" : ", " + where + ",") + " " + refused.why +
           ": nessun file e' stato scritto";
}

RunEnd completeSupply(const SupplyRequest& r, OutputFile& out, const std::function<RunEnd(ByteSink&)>& write,
                      const RefusalPlaces& places, const char* reportPrefix,
                      const std::function<std::vector<std::string>()>& reportLines) {
    if (auto why = refuseOutput(r)) {
        refuse(*why);
        return RunEnd::Stopped;
    }
    const std::string path = outputPath(r);
    if (!out.open(path)) {
        refuse("Impossibile creare il file " + path + platform::onDisk(path));
        return RunEnd::Failed;
    }
    RunEnd end = RunEnd::Stopped;
    try {
        end = write(out);
    } catch (const RefusedValue& refused) {
        // Records A, B and C as much as the payees': whatever the run met
        // first stops it, before anything is in place.
        store::closeAllChannels();
        out.discard();
        refuse(refusedValueMessage(refused, places));
        return RunEnd::Stopped;
    }
    store::closeAllChannels();
    if (end == RunEnd::Failed || (end == RunEnd::Completed && !out.commit())) {
        out.discard();
        refuse("Errore nella scrittura del file " + path + ": il file precedente resta com'era" +
               platform::onDisk(path));
        return RunEnd::Failed;
    }
    if (end != RunEnd::Completed) {
        out.discard();
        return end;
    }

    platform::notice(kDoneMessage, kDoneTitle);
    const std::string code = archive::currentCode();
    const std::string report = reportPath(reportPrefix, code);
    if (writeReportFile(report, reportLines()))
        platform::notice(reportCreatedMessage(reportPrefix, code));
    else
        platform::critical(reportFailedMessage(report));
    return RunEnd::Completed;
}

}  // namespace telematic
