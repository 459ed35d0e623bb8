#include "shell/archives.h"

#include <stdexcept>

#include "platform/filelock.h"
#include "platform/messages.h"
#include "platform/winpath.h"
#include "store/channels.h"
#include "store/config.h"
#include "store/confirm.h"
#include "store/recordstore.h"
#include "store/state.h"
#include "store/text.h"

namespace shell {
namespace {

const std::string& currentCode() { return store::shared().currentCuCode; }

// Whether any of the four names of a set is taken, by an entry of any kind (a
// dangling link too): such a code is not free, and its set is there to delete.
bool anyFileOf(const std::string& code) {
    for (const ArchiveFile& f : archiveFiles(code))
        if (platform::nameExists(f.path)) return true;
    return false;
}

// Surname and name as stored, joined by `between`.
std::string storedName(const std::string& record1, const std::string& between) {
    return store::midFit(record1, 21, 24) + between + store::midFit(record1, 45, 24);
}

enum class Made { Created, Existing, Failed };

// Creates one file of a new set; the company file takes its name only with
// its first two records written, so a creation stopped between its writes
// leaves a whole company file or none. A file that another instance made
// first is that one's: it is never opened, let alone emptied. Failed when a
// step failed (the store has said which) and nothing was made.
Made createFile(const ArchiveFile& f, const std::string& counters) {
    store::setChannel(store::channel::kCompanyFile, f.path, f.recordLength);
    bool made = false;
    if (counters.empty()) {
        made = store::createNewFile();
    } else {
        const std::string records[] = {"$" + store::blanks(kCompanyLength - 1), counters};
        made = store::createNewFileHolding(records);
    }
    if (made) return Made::Created;
    return store::lastFailed() ? Made::Failed : Made::Existing;
}

// The width of a counters entry in its layout.
int countersWidth(Entry e) {
    for (const store::Field& f : archive::countersLayout())
        if (f.slot == e.slot && !e.ofPage && e.table == store::Table::First) return f.width;
    throw std::out_of_range("counters entry");
}

// The counters record of the boxes: slots 1 to 4 of the field table emptied,
// the boxes put in by their rows, the record built from the slots.
std::string countersRecord(std::span<const std::string> tx, std::span<const BoxRow> rows) {
    store::FieldTable& t = store::shared().fieldTable;
    for (const store::Field& f : archive::countersLayout()) t[static_cast<size_t>(f.slot)].clear();
    saveBoxes(rows, tx, {.first = t, .width = countersWidth});
    return archive::buildCounters(t);
}

// Removes a file of a set; one that stays is named to the user. True when it
// is gone.
bool removeOrTell(const std::string& path) {
    if (platform::removeFile(path) && !platform::nameExists(path)) return true;
    platform::notice("Impossibile eliminare l'archivio " + path + platform::onDisk(path));
    return false;
}

}  // namespace

const BoxRows& limitsRows() {
    static const BoxRows rows = {{.index = 1, .field = 1, .save = SaveRule::Trim},
                                 {.index = 2, .field = 2, .save = SaveRule::Trim},
                                 {.index = 3, .field = 3, .save = SaveRule::Trim},
                                 {.index = 4, .field = 4, .save = SaveRule::Trim}};
    return rows;
}

Boxes limitsTexts(const Counters& boxes) {
    Boxes tx{};
    tx[1] = boxes.kind;
    tx[2] = boxes.employees;
    tx[3] = boxes.selfEmployed;
    tx[4] = boxes.withholdings;
    return tx;
}

std::optional<std::string> kindName(const std::string& kindBox) {
    const double v = store::val(kindBox);
    if (v == 1) return "Lavoro Dipendente";
    if (v == 2) return "Lavoro Autonomo";
    if (v == 3) return "Lavoro Dip+Autonomo";
    return std::nullopt;
}

std::optional<Proposal> proposeArchiveSet() {
    // A code with a file left over from an earlier set is not free: the new
    // set would take over its records.
    for (int n = 1; n <= kLastCuCode; ++n) {
        const std::string code = store::digits(n);
        if (!anyFileOf(code)) return Proposal{code, {"3", "50", "50", "100"}};
    }
    platform::notice(kNoFreeCode);
    return std::nullopt;
}

CreationOutcome createArchiveSet(const std::string& codeBox, const Counters& boxes) {
    return createArchiveSet(codeBox, limitsTexts(boxes), limitsRows());
}

CreationOutcome createArchiveSet(const std::string& codeBox, std::span<const std::string> tx,
                                 std::span<const BoxRow> rows) {
    CreationOutcome out;
    const std::string typed = store::trim(codeBox);
    if (!archive::isCuCode(typed)) {
        platform::notice(kNoCodeProposed);
        out.refused = true;
        return out;
    }
    const std::string code = store::digits(store::intVal(typed));
    store::shared().currentCuCode = code;
    const std::string counters = countersRecord(tx, rows);
    bool withholdingCreated = false;
    const auto files = archiveFiles(code);
    // The creations in one folder run one after another, so of two instances
    // creating one set the second finds all that the first made: one makes
    // all four files or none. What is said waits for the lock's end: no
    // other instance waits while the user reads.
    platform::HeldMessages told;
    const auto company = platform::resolve(files[0].path);
    const platform::FolderLock creating(company ? company->parent_path() : std::filesystem::path());
    if (creating.state() == platform::Lock::Busy) {
        platform::notice(kCreationBusy);
        out.failed = true;
        return out;
    }
    for (size_t i = 0; i < files.size(); ++i) {
        const ArchiveFile& f = files[i];
        // An existing file is never touched, its counters record included.
        const Made made =
            platform::fileExists(f.path) ? Made::Existing : createFile(f, i == 0 ? counters : std::string());
        if (made == Made::Existing) {
            platform::notice("Archivio " + f.path + " Gia' esistente" + platform::onDisk(f.path));
            out.existing.push_back(f.path);
            continue;
        }
        // Only what this run made is removed after a failure.
        if (made == Made::Failed) {
            out.failed = true;
            continue;
        }
        out.created.push_back(f.path);
        if (i == files.size() - 1) withholdingCreated = true;
    }
    if (out.failed) {
        // No half set is left behind: what this run created goes again, the
        // files that were there before stay as they were.
        std::vector<std::string> left;
        for (const std::string& path : out.created)
            if (!removeOrTell(path)) left.push_back(path);
        out.created = std::move(left);
    }
    out.success = withholdingCreated && !out.failed;
    if (out.success) platform::notice(kCreated);
    return out;
}

std::optional<LimitsView> readLimits() {
    if (!archive::archiveSetChosen()) return std::nullopt;
    const std::string& code = currentCode();
    const auto rec1 = archive::readCompanyRecord(code, 1);
    const auto rec2 = rec1 ? archive::readCompanyRecord(code, kCountersRecord) : std::nullopt;
    if (!rec2) return std::nullopt;
    LimitsView v;
    v.code = code;
    v.counters = archive::cutCounters(*rec2);
    v.kindName = kindName(v.counters.kind).value_or(std::string());
    v.name = storedName(*rec1, "");
    return v;
}

std::optional<LimitsView> openLimits() {
    store::readDataDrive();
    return readLimits();
}

bool saveLimits(const Counters& boxes) { return saveLimits(limitsTexts(boxes), limitsRows()); }

bool saveLimits(std::span<const std::string> tx, std::span<const BoxRow> rows) {
    // Without a set the save would create a company file of its own.
    if (!archive::archiveSetChosen()) {
        platform::notice(kNoSetChosen);
        return false;
    }
    if (!store::confirmModify()) return false;
    const std::string record = countersRecord(tx, rows);
    const bool ok =
        store::openChannel(store::channel::kCompanyFile, archive::companyFile(currentCode()), kCompanyLength) &&
        store::writeAt(kCountersRecord, record);
    store::closeChannel(store::channel::kCompanyFile);
    return ok;
}

DeletionView openDeletion() {
    store::readDataDrive();
    return {currentCode(), std::string()};
}

std::optional<DeletionView> chooseForDeletion(const store::Picked& choice) {
    if (!chooseCuCode(choice)) return std::nullopt;
    const auto rec1 = archive::readCompanyRecord(currentCode(), 1);
    return DeletionView{currentCode(), storedName(rec1.value_or(std::string()), " ")};
}

bool deleteArchiveSet() {
    const std::string code = currentCode();
    if (!archive::isCuCode(code) || !anyFileOf(code)) {
        platform::notice(kNoSetChosen);
        return false;
    }
    if (!store::confirmModify()) return false;
    store::closeAllChannels();
    const auto files = archiveFiles(code);
    bool left = false;
    // Company, self-employed, employee, withholding rows.
    for (size_t i : {0u, 2u, 1u, 3u})
        if (!removeOrTell(files[i].path)) left = true;
    if (!left) platform::notice(kDeleted);
    return !left;
}

}  // namespace shell
