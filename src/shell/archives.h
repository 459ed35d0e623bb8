#pragma once
// Archive sets: the counters record (company record 2), the creation of a new
// set, its limits and its deletion. Every message is shown from here, so a
// window only fills its boxes from what comes back.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "archive/counters.h"
#include "archive/files.h"
#include "shell/chooser.h"
#include "shell/pagemodel.h"
#include "store/layout.h"

namespace shell {

using archive::kCompanyLength;
using archive::kCountersRecord;
using archive::kLastCuCode;

inline constexpr const char* kNoSetChosen = "Devi prima selezionare la CU su cui lavorare";
inline constexpr const char* kNoFreeCode = "Non ci sono codici CU liberi: i codici da 1 a 499 sono tutti occupati";
inline constexpr const char* kNoCodeProposed = "Devi prima premere \"Crea Nuova Certificazione\"";
inline constexpr const char* kCreated = "Archivi correttamente creati";
inline constexpr const char* kCreationBusy =
    "Un'altra sessione sta creando archivi nella stessa cartella: nessun archivio e' stato creato";
inline constexpr const char* kDeleted = "Certificazione eliminata";

using archive::ArchiveFile;
using archive::archiveFiles;
using archive::Counters;

// Rows of the kind list of the creation window; choosing row n puts n into
// the kind box.
inline constexpr std::array<const char*, 3> kKindRows = {"1=Lavoro dipendente", "2=Lavoro autonomo",
                                                         "3=Lavoro dip.+auton."};
// Name of a kind as the limits window shows it: "Lavoro Dipendente",
// "Lavoro Autonomo", "Lavoro Dip+Autonomo"; no value for any other kind (the
// name shown stays as it was).
std::optional<std::string> kindName(const std::string& kindBox);

// The boxes of the creation and the limits windows save the counters record
// as every page saves its record: each box's row names its entry (slot 1, the
// kind, to slot 4 of the field table, at the widths of the counters layout)
// and the rule Trim, the texts go in by shell::saveBoxes and the record is
// built from the slots. These are the limits window's rows (boxes 1 to 4 over
// slots 1 to 4); the creation window's boxes 2 to 5 save the same entries.
const BoxRows& limitsRows();
// The four texts as boxes 1 to 4 of those rows, for a caller without a window.
Boxes limitsTexts(const Counters& boxes);

// "Crea Nuova Certificazione": the first code from 1 to 499 none of whose
// four files exists, kind 3 and limits 50, 50 and 100. Nothing is written.
// When every code is taken the user is told and no value comes back.
struct Proposal {
    std::string code;
    Counters counters;
};
std::optional<Proposal> proposeArchiveSet();

// "Memorizza": creates the set of the code box. Files that exist are told
// ("Archivio " & path & " Gia' esistente") and left as they are; failures
// are told by the record store; after a failure the files this run created
// are removed again, so no half set is left. Without a proposed code nothing
// is done and the user is told. Creations in one folder, by this instance
// or another, run one at a time: of two instances creating one set, one
// makes its four files and the other finds them there. One that another
// instance's creation holds up for more than a few seconds makes nothing and
// says kCreationBusy.
struct CreationOutcome {
    bool refused = false;               // no code proposed: nothing done
    std::vector<std::string> existing;  // paths told as already there
    std::vector<std::string> created;   // paths this run created and left in place
    bool failed = false;                // a create or write failed: what it created is removed again
    bool success = false;               // "Archivi correttamente creati" was shown
};
CreationOutcome createArchiveSet(const std::string& codeBox, std::span<const std::string> tx,
                                 std::span<const BoxRow> rows);
// The same with the four texts as the limits window's boxes (limitsRows).
CreationOutcome createArchiveSet(const std::string& codeBox, const Counters& boxes);

// What the limits window shows of the current set: box 0, boxes 1 to 4 as
// stored, the kind name and the substitute's name (48 characters, surname
// and name joined as stored).
struct LimitsView {
    std::string code;
    Counters counters;
    std::string kindName;
    std::string name;
};
// Reads the drive file again, then the current set; no value (empty boxes)
// when no set is chosen.
std::optional<LimitsView> openLimits();
std::optional<LimitsView> readLimits();
// "conferma": refuses with "Devi prima selezionare la CU su cui lavorare"
// when no set is chosen; else asks "Conferma " and on Yes writes the 14
// characters of the counters record and nothing else. True when written.
bool saveLimits(std::span<const std::string> tx, std::span<const BoxRow> rows);
// The same with the four texts as the limits window's boxes (limitsRows).
bool saveLimits(const Counters& boxes);

// The deletion window: box 47 shows the current CU code on opening (the drive
// file is read again); after a choice in the chooser's list it shows the
// code and the name (surname, a blank, name, as stored: 49 characters). No
// value after a cancel: the current set stays.
struct DeletionView {
    std::string code;
    std::string name;
};
DeletionView openDeletion();
std::optional<DeletionView> chooseForDeletion(const store::Picked& choice);
// "Elimina Certificazione": with no set chosen (no valid code, or none of
// its files left) refuses; else asks "Conferma ", closes every channel and
// deletes the four files of the current set. "Certificazione eliminata" only
// when none is left; a file that stays is named in a message. True when the
// set is gone.
bool deleteArchiveSet();

}  // namespace shell
