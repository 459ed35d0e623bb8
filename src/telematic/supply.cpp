#include "telematic/supply.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <filesystem>
#include <regex>
#include <stdexcept>

#include "archive/files.h"
#include "archive/frontespizio770.h"
#include "platform/leftovers.h"
#include "platform/messages.h"
#include "platform/winpath.h"
#include "store/channels.h"
#include "store/recordstore.h"
#include "store/state.h"
#include "store/text.h"
#include "telematic/records.h"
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

// Names the owner of the values a kit's run refuses while it lives.
class OwnerOf {
public:
    OwnerOf(RecordKit& kit, std::function<std::string()> owner) : kit_(kit) { kit_.setOwner(std::move(owner)); }
    ~OwnerOf() { kit_.setOwner(nullptr); }
    OwnerOf(const OwnerOf&) = delete;
    OwnerOf& operator=(const OwnerOf&) = delete;

private:
    RecordKit& kit_;
};

// The refusals of a run, which its kit keeps: a payee refused does not stop
// it.
Refusals& keptBy(const RecordKit& kit) {
    if (!kit.refusals()) throw std::logic_error("the kit of a run keeps its refusals");
    return *kit.refusals();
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
    const CountReading r = readCount(typed);
    if (r.kind != CountReading::Kind::Number || r.count.digits.size() > static_cast<size_t>(kRecordBoxWidth))
        return std::nullopt;
    return static_cast<int>(r.count.value);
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

namespace {

// "casella "Predisposta da" di frontespizio pagina 2 (...) e casella "Tipo
// Impegno" di Creazione Telematico CU": both boxes a commitment field is
// taken from, when both were blank.
std::string bothBoxes(Supply supply, int field) {
    return whereTyped(supply, F(field), 0) + " e " + whereTyped(supply, F(field), dialogField(field));
}

}  // namespace

std::vector<std::pair<int, std::string>> applyCommitment(Frontespizio& f, const SupplyRequest& r, Supply supply,
                                                         DialogFields* fromDialog) {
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
    std::vector<std::pair<int, std::string>> missing;
    if (store::val(f[22]) == 0)
        missing.emplace_back(22,
                             "Manca la data dell'impegno alla trasmissione: " + bothBoxes(supply, 22) + " sono vuote");
    if (store::val(f[21]) == 0)
        missing.emplace_back(
            21, "Manca la tipologia dell'impegno alla trasmissione: " + bothBoxes(supply, 21) + " sono vuote");
    return missing;
}

namespace {

// "casella "<box>" di Creazione Telematico CU": a box of the supply's window.
std::string windowBox(Supply supply, const char* box) {
    const PageName& window =
        *boxOf(supply == Supply::Employee ? Holder::EmployeeDialog : Holder::SelfEmployedDialog, F(21))->page;
    return "casella \"" + std::string(box) + "\" di " + pageText(window);
}

const char* recordBox(Supply supply) {
    return supply == Supply::Employee ? kEmployeeRecordBox : kSelfEmployedRecordBox;
}

}  // namespace

std::string windowBoxMissing(Supply supply, const std::string& missing, const char* box) {
    return missing + ": " + windowBox(supply, box) + " vuota";
}

std::string recordMissing(Supply supply, const std::string& missing) {
    return windowBoxMissing(supply, missing, recordBox(supply));
}

std::string recordRefused(Supply supply, const std::string& refusal) {
    return refusal + ": " + windowBox(supply, recordBox(supply));
}

std::string entratelMissing(Supply supply) {
    return windowBoxMissing(supply, "Manca il numero Identificativo Entratel", kProtocol1Box);
}

std::string intermediaryMissing(Supply supply) {
    return "Manca il codice fiscale dell'intermediario: " + whereTyped(supply, F(20), 0) +
           " vuota; inserire i dati dell'intermediario (codice fiscale, tipo e data dell'impegno) oppure il tipo "
           "fornitore 01, se il sostituto invia da se' la propria comunicazione";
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
    if (platform::namedAsTemporary(name))
        return "Il file " + path + " ha il nome dei file temporanei del programma: scegliere un altro nome";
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

std::optional<CheckedCompany> checkSupply(const SupplyRequest& r, const SupplyChecks& checks) {
    store::closeAllChannels();
    CheckedCompany c;
    Refusals& refusals = c.refusals;
    // What decides what the run reads stops it, with every refusal met.
    const auto stop = [&refusals](RefusalOf of, std::string text,
                                  std::string ending = "") -> std::optional<CheckedCompany> {
        refusals.add(of, std::move(text), std::move(ending));
        refusals.show();
        return std::nullopt;
    };
    // A box of the window left empty says, alone, that nothing was written.
    if (cancelsOrReplaces(r)) {
        if (emptyBox(r.protocol1)) refusals.add(RefusalOf::Window, entratelMissing(checks.supply), kNoFileWritten);
        if (emptyBox(r.protocol2))
            refusals.add(
                RefusalOf::Window,
                windowBoxMissing(checks.supply, "Manca il numero di Protocollo Sostituz/Annullamento", kProtocol2Box),
                kNoFileWritten);
        if (emptyBox(r.record))
            return stop(RefusalOf::Window, recordMissing(checks.supply, checks.recordMissing), kNoFileWritten);
    }
    if (auto wrong = refuseProtocols(checks.supply, r)) refusals.add(RefusalOf::Window, *wrong);
    const std::string code = archive::currentCode();
    if (!archive::isCuCode(code) || !platform::fileExists(archive::companyFile(code)))
        return stop(RefusalOf::Frontespizio, "Archivio inesistente ");
    if (!archive::readFrontespizio(code, archive::Spelling::Sets, c.fields).read) {
        refusals.show();  // after the record store's own message
        return std::nullopt;
    }
    c.substituteName = store::trim(c.fields[5]) + " " + store::trim(c.fields[6]);
    prepareFrontespizio(c.fields, checks.preparedFields);
    c.counters = archive::readCounters(code).value_or(archive::Counters{});
    if (store::val(c.counters.kind) == checks.refusedKind) return stop(RefusalOf::Frontespizio, checks.kindMessage);
    if (ownSupply(c.fields)) {
        // A withholding agent that sends its own file commits to nothing,
        // and names no one else as the sender.
        if (!ownFile(c.fields)) refusals.add(RefusalOf::Frontespizio, kOwnSupplyWithIntermediary, kNoFileWritten);
    } else if (withoutIntermediary(c.fields)) {
        // Any other supplier sends for someone and must say who.
        refusals.add(RefusalOf::Frontespizio, intermediaryMissing(checks.supply), kNoFileWritten);
    } else {
        // Said once: record B's check of the same field says no more.
        for (auto& [field, missing] : applyCommitment(c.fields, r, checks.supply, &c.fromDialog))
            refusals.add(RefusalOf::Frontespizio, std::move(missing), kNoFileWritten, F(field));
    }
    refusals.setPlaces(RefusalPlaces{checks.supply, c.fromDialog});
    return c;
}

bool openPayeeFile(const PayeeFile& file, Refusals& refusals) {
    if (!platform::fileExists(file.path)) {
        refusals.add(RefusalOf::Payee, file.missing);
        return false;
    }
    return store::openChannel(store::channel::kScan, file.path, file.recordLength, true);
}

RunEnd visitPayees(Supply supply, const PayeeFile& file, int limit, std::optional<int> one, RecordKit& kit,
                   const store::RecordView& payee,
                   const std::function<Visit(int n, std::string_view record, std::string_view& skipped)>& visit) {
    Refusals& refusals = keptBy(kit);
    constexpr int channel = store::channel::kScan;
    const int first = one.value_or(1), last = one ? *one : std::min(limit, store::recordsHeld(channel));
    const std::string word = file.payeeWord;
    // The number and the names are written only into a message.
    int n = first;
    const auto number = [&n]() { return std::to_string(n); };
    const auto named = [&]() {
        return " del record " + number() + " (" + store::trim(payee[2]) + " " + store::trim(payee[3]) + ")";
    };
    // A value refused belongs to the payee being visited.
    const OwnerOf owner(kit, [&]() { return "del " + word + named(); });
    for (; n <= last; ++n) {
        store::shared().currentChannel = channel;
        // Each record in place in the block the scan read ahead.
        const std::string_view rec = store::scanAt(n);
        if (!archive::isActiveRecord(rec)) {
            if (one) {
                refusals.add(RefusalOf::Payee,
                             recordRefused(supply, "Il record " + number() + " dell'archivio " + file.archiveName +
                                                       " non e' in uso"),
                             kNoFileWritten);
                return RunEnd::Stopped;
            }
            continue;
        }
        std::string_view skipped;
        // After a refusal the next payee is visited all the same: the run
        // says every refusal at its end.
        const size_t before = refusals.count(RefusalOf::Payee);
        Visit v = Visit::Skipped;
        if (!kit.attempt([&] { v = visit(n, rec, skipped); })) continue;
        if (v == Visit::Refused) return RunEnd::Refused;
        // A record that holds nothing once a value was refused says nothing
        // of the payee's data.
        if (v == Visit::Empty && refusals.count(RefusalOf::Payee) == before)
            refusals.add(RefusalOf::Payee,
                         "Il " + word + named() +
                             " non ha dati da certificare e una certificazione senza dati non viene inviata: "
                             "inserire i dati del " +
                             word + " oppure lasciarlo fuori dalla fornitura",
                         ". Nessun file e' stato scritto");
        if (v == Visit::Skipped && one) {
            refusals.add(RefusalOf::Payee, "Il " + word + " del record " + number() + std::string(skipped),
                         kNoFileWritten);
            return RunEnd::Stopped;
        }
        if (kit.failed()) break;
    }
    return RunEnd::Completed;
}

RunEnd sendPayees(Supply supply, const SupplyRequest& r, const PayeeFile& file, int limit,
                  const std::function<OnePayee(const SupplyRequest& r, int limit)>& chooseOne, RecordKit& kit,
                  const store::RecordView& payee,
                  const std::function<Visit(int n, std::string_view record, std::string_view& skipped)>& visit) {
    Refusals& refusals = keptBy(kit);
    if (!openPayeeFile(file, refusals)) return RunEnd::Stopped;
    std::optional<int> one;
    if (r.single || cancelsOrReplaces(r)) {
        const OnePayee chosen = chooseOne(r, limit);
        if (chosen.refusal) {
            refusals.add(RefusalOf::Window, *chosen.refusal, kNoFileWritten);
            return RunEnd::Stopped;
        }
        one = chosen.record;
    }
    const RunEnd end = visitPayees(supply, file, limit, one, kit, payee, visit);
    if (end != RunEnd::Completed) return end;
    // A normal supply is sent for its certificates; one of none is no
    // supply. A payee refused has said why there is none.
    if (!one && kit.counts().d == 0 && !refusals.any(RefusalOf::Payee))
        refusals.add(RefusalOf::Payee, file.noneSent, kNoFileWritten);
    kit.completeCertificateCount();
    kit.writeRecord(recordZ(supply, kit.counts()));
    return kit.failed() ? RunEnd::Failed : RunEnd::Completed;
}

RunEnd completeSupply(const SupplyRequest& r, OutputFile& out, const std::function<RunEnd(ByteSink&)>& write,
                      Refusals& refusals, const char* reportPrefix,
                      const std::function<std::vector<std::string>()>& reportLines) {
    // What stops the run at once is said with what was refused before it.
    const auto stop = [&refusals](std::string why, RunEnd end) {
        refusals.add(RefusalOf::Window, std::move(why));
        refusals.show();
        return end;
    };
    if (auto why = refuseOutput(r)) return stop(*why, RunEnd::Stopped);
    const std::string path = outputPath(r);
    if (!out.open(path)) return stop("Impossibile creare il file " + path + platform::onDisk(path), RunEnd::Failed);
    RunEnd end = RunEnd::Stopped;
    try {
        end = write(out);
    } catch (RefusedValue& refused) {
        // A value refused outside the steps that keep their refusals.
        refusals.add(refused);
    }
    store::closeAllChannels();
    if (end == RunEnd::Failed || (end == RunEnd::Completed && refusals.empty() && !out.commit())) {
        out.discard();
        return stop(
            "Errore nella scrittura del file " + path + ": il file precedente resta com'era" + platform::onDisk(path),
            RunEnd::Failed);
    }
    if (end != RunEnd::Completed || !refusals.empty()) {
        // Nothing is put in place; a confirmation answered No is no refusal.
        out.discard();
        refusals.show();
        return end == RunEnd::Refused ? end : RunEnd::Stopped;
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
