#pragma once
// What the employee and the self-employed supply share before they write: the
// dialog's boxes, the frontespizio as a run holds it, the check messages and
// the choice of the output file.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "archive/counters.h"
#include "telematic/boxes.h"
#include "telematic/recordkit.h"
#include "telematic/refusals.h"
#include "telematic/sink.h"

namespace telematic {

inline constexpr const char* kDoneTitle = "Creazione Telematico";
inline constexpr const char* kDoneMessage = "Memorizazione regolarmente effettuata...";

// The boxes of a supply dialog, as the run reads them.
struct SupplyRequest {
    std::string cuCode;      // Tx(0)
    std::string supplyType;  // Tx(1): "N", "A" or "S"
    bool single = false;     // "T=Normale SINGOLA" chosen
    std::string protocol1;   // Tx(2)
    std::string protocol2;   // Tx(3)
    std::string record;      // Tx(4)
    std::string folder;      // Tx(5)
    std::string fileName;    // Tx(6)
    std::string commitType;  // Tx(8)
    std::string commitDate;  // Tx(9)
};

// How a run ended.
enum class RunEnd {
    Completed,  // the file is complete and in place
    Stopped,    // a check failed; its message was shown
    Refused,    // a confirmation was answered No
    Failed,     // the file could not be written; said in a message
};

// "A", "S" or blank.
char operationLetter(const SupplyRequest& r);
// A cancellation or a substitution: one payee, with its protocols.
bool cancelsOrReplaces(const SupplyRequest& r);
// The protocols the D records carry: the typed ones in a cancellation or a
// substitution, and in a single supply of employees (whose dialog offers the
// protocols for it); zeros otherwise, as a normal supply replaces nothing.
std::string sentProtocol(Supply supply, const SupplyRequest& r, const std::string& typed);
// The box text cut to `width` and padded to it, as the report prints it.
std::string protocolText(const std::string& typed, int width);
// The labels of the protocol boxes and of the record box of each supply's
// window, as the messages name them.
inline constexpr const char* kProtocol1Box = "1-Protocollo Identificativo della CU";
inline constexpr const char* kProtocol2Box = "2-Protocollo assegnato alla CU";
inline constexpr const char* kEmployeeRecordBox = "Rk Archivio CU Lav.Dipendente";
inline constexpr const char* kSelfEmployedRecordBox = "Rk Archivio CU Lav.Autonomo";
// What is said of a box of the supply's window left empty: `missing`, then
// where to type it ("...: casella "<box>" di Creazione Telematico CU vuota").
std::string windowBoxMissing(Supply supply, const std::string& missing, const char* box);
// Said when a run of one payee has no record number: `missing`, then the
// record box.
std::string recordMissing(Supply supply, const std::string& missing);
// Said when the number in the record box names no record the run may send:
// `refusal`, then the record box (": casella "<box>" di Creazione
// Telematico CU").
std::string recordRefused(Supply supply, const std::string& refusal);
// The protocols go to numeric fields: a protocol sent must be digits only,
// as many as its box holds (17 and 6). The message naming the box, or
// nothing when both are right.
std::optional<std::string> refuseProtocols(Supply supply, const SupplyRequest& r);
// The record box holds up to three digits.
inline constexpr int kRecordBoxWidth = 3;
// The record number typed, read as a count (readCount), of as many digits
// as the box holds; nothing for any other text (blank, "-1", "1234", "2ab").
std::optional<int> recordNumber(const std::string& typed);
// Said when the frontespizio names no intermediary and the supplier type is
// not 1, the agent sending its own file: the box it is typed in, and what
// else may be typed instead.
std::string intermediaryMissing(Supply supply);
// Said when the supplier type is 1 and the frontespizio names an
// intermediary other than the agent (with kNoFileWritten when said alone).
inline constexpr const char* kOwnSupplyWithIntermediary =
    "Il Tipo Fornitore 01 indica che il sostituto invia da se' le proprie certificazioni, ma nel frontespizio "
    "(pagina 2, dati dell'intermediario) e' indicato un intermediario: cancellare il codice fiscale "
    "dell'intermediario oppure indicare il Tipo Fornitore di chi effettua l'invio";
// A box that holds nothing but blanks counts as empty.
bool emptyBox(const std::string& text);

// The run's preparation: no representative when the role code reads as 0;
// then fields 1 to `lastField` made only of NUL characters become blanks and
// are upper-cased.
void prepareFrontespizio(Frontespizio& f, int lastField);
// Fields 21 and 22 from the boxes when the stored ones read as 0 (each one
// taken is added to `fromDialog`); then the messages of those that still
// read as 0, the date's first, each naming both boxes it may be typed in,
// with its field.
std::vector<std::pair<int, std::string>> applyCommitment(Frontespizio& f, const SupplyRequest& r, Supply supply,
                                                         DialogFields* fromDialog = nullptr);
// Said when a cancellation or a substitution has no first protocol.
std::string entratelMissing(Supply supply);

// The output file of a request: folder & "\" & name, exactly as typed.
std::string outputPath(const SupplyRequest& r);
// Why the output cannot be written there, or nothing when it can: the name
// must be a plain file name in an existing folder, not a file of the archive
// sets or a report, and an existing file of that name is replaced only when
// it is empty or itself a telematic file.
std::optional<std::string> refuseOutput(const SupplyRequest& r);

// What the first checks of the two supplies do differently.
struct SupplyChecks {
    Supply supply;
    const char* recordMissing;  // a cancellation or substitution without a record number (before its box)
    int preparedFields;         // fields 1 to this are blanked and upper-cased
    int refusedKind;            // the CU kind whose set holds none of these payees
    const char* kindMessage;
};
// The company data once the first checks passed.
struct CheckedCompany {
    Frontespizio fields;  // prepared, commitment applied
    archive::Counters counters;
    std::string substituteName;   // trimmed F5, a blank, trimmed F6, as read
    DialogFields fromDialog = 0;  // the commitment fields taken from the window
    Refusals refusals;            // of the window and the frontespizio: the run goes on to find the rest
};
// The first checks of a run, in order: the boxes of a cancellation or a
// substitution, the protocols sent, the company file, its counters, the
// intermediary and the commitment. Those of the boxes and of the
// frontespizio are kept in `refusals` and the run goes on; a missing record
// box, company file or a CU of the other kind, which decide what the run
// reads, stop it: the message of every refusal met is shown and nothing is
// given.
std::optional<CheckedCompany> checkSupply(const SupplyRequest& r, const SupplyChecks& checks);

// The payee file of a run and how its messages name it.
struct PayeeFile {
    std::string path;
    int recordLength;
    const char* missing;      // said when the file does not exist
    const char* archiveName;  // "dipendenti": "Il record 3 dell'archivio dipendenti ..."
    const char* payeeWord;    // "dipendente": "... del dipendente del record 3 ..."
    const char* noneSent;     // said when a normal supply would carry no certificate
};
// The one payee of a cancellation, a substitution or a single supply: its
// record number, or the message that refuses it.
struct OnePayee {
    int record = 0;
    std::optional<std::string> refusal;
};

// What the visit of one active record did; Empty: the payee's data record
// would hold nothing, and a certificate without data is not sent.
enum class Visit { Sent, Skipped, Refused, Empty };
// Opens the payee file read only on the scan channel; false after the
// refusal of a missing file (kept in `refusals`) or the record store's own
// message.
bool openPayeeFile(const PayeeFile& file, Refusals& refusals);
// Visits records 1 to `limit` of the open payee file that the file holds, or
// record `one` alone when given. `visit` gets the number and the text of an
// active record, shows it in `payee` (the view it reads the record through,
// whose entries 2 and 3 name the payee), writes the payee's records, and
// says what came of it:
//   Sent     the records written                  on to the next record
//   Skipped  not sent, the reason in `skipped`    on to the next; a run of one
//                                                 stops, naming the payee
//   Refused  a confirmation answered No           the run ends Refused
//   Empty    the data record would hold nothing   refused, naming the payee;
//                                                 on to the next
//   throws   a value refused (RefusedValue)       kept, owned by the payee
//                                                 unless it has an owner; on
//                                                 to the next
// The refusals go into the kit's (a kit without them is a fault of the
// caller), and once there is one the kit writes nothing more. A run of one
// payee also stops at a record not in use, naming it and the record box of
// `supply`'s window. Completed once every record was visited, or at the
// first failed write.
RunEnd visitPayees(Supply supply, const PayeeFile& file, int limit, std::optional<int> one, RecordKit& kit,
                   const store::RecordView& payee,
                   const std::function<Visit(int n, std::string_view record, std::string_view& skipped)>& visit);

// The payees of a run and its trailer: the payee file opened, the one payee
// of a cancellation, a substitution or a single supply taken from
// `chooseOne` (or its refusal kept), the records visited as visitPayees
// does, then record Z. A normal supply that would carry no certificate is
// refused, unless a payee was. Completed when every record was written, or
// with the refusals kept; the caller says them.
RunEnd sendPayees(Supply supply, const SupplyRequest& r, const PayeeFile& file, int limit,
                  const std::function<OnePayee(const SupplyRequest& r, int limit)>& chooseOne, RecordKit& kit,
                  const store::RecordView& payee,
                  const std::function<Visit(int n, std::string_view record, std::string_view& skipped)>& visit);

// The rest of a run once its checks passed: the output checked, written by
// `write` into `out` and put in place once complete, the final message,
// then the report `reportPrefix` & code & ".txt" of `reportLines`. When
// `refusals` (those of the checks and those `write` kept) is not empty
// they are said in one message, and nothing is put in place.
RunEnd completeSupply(const SupplyRequest& r, OutputFile& out, const std::function<RunEnd(ByteSink&)>& write,
                      Refusals& refusals, const char* reportPrefix,
                      const std::function<std::vector<std::string>()>& reportLines);

}  // namespace telematic
