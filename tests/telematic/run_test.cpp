// The employee supply run over a fixture archive set: its checks in order,
// the file it leaves, the report.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "store/config.h"
#include "support/processes.h"
#include "telematic/employeerun.h"
#include "telematic/fixtures.h"
#include "telematic/runfixture.h"
#include "telematic/values.h"

using namespace telematic;
using namespace telematic_fixtures;
using store::blanks;
using store::pad;
using testing_support::Shown;

namespace {

// How a refusal names the box of a value: its caption and its page.
std::string box(const std::string& caption, const std::string& page) {
    // The result begins and ends with a comma, so it can be set between the name of the payee and
    // the verb of a refusal: "(ROSSI MARIO)" + box(...) + " non si legge ..." reads as one
    // sentence. An empty string in its place leaves the sentence whole, which is how a value
    // without a box is handled.
    return ", casella \"" + caption + "\" di " + page + ",";
}
const std::string kTaxPage1 = "Dati fiscali pagina 1";
// How a refusal names a program of the employee menu that writes a value.
std::string writtenWith(const std::string& program) {
    // Unlike box(), this adds no commas; the callers put ", " before it and "," after it. The menu
    // title holds the single byte F9 for its accented letter, as the program's messages do, so the
    // text must not be turned into UTF-8. The blank after the escape ends it; a hexadecimal digit
    // there would be taken into it.
    return "scritto con \"" + program + "\" del \"Men\xF9 dipendente tresko\"";
}
// How it ends for a value that no page and no program edits.
const std::string kEditedNowhere = ", e non e' modificabile da nessuna pagina del programma";

// Ties the shared supply fixture to the employee run: its function, the name of the file it leaves
// and the name of its report. The tests below change a request or an archive set, call the run,
// and compare its outcome, its messages and what is left on the disk.
class Run : public SupplyRun {
protected:
    Run() : SupplyRun("TCU724", "rept7.txt", createTelematicEmployees) {}
    // A set of the one employee `e`, whose amount `text` the file would read
    // only in part: the message names the field, the payee, the box it is
    // typed in (`box`, when a page holds it) and the text.
    Check unreadableAmount(const char* name, const Employee& e, const std::string& code, const std::string& text,
                           const std::string& box = "", const std::string& after = "") {
        // The employee is captured by copy, because the callers pass temporaries and the lambda is
        // called later, when the whole table has been built. Inside this method `box` is the
        // parameter and hides the function of that name, so the caller passes the finished text.
        // `after` follows the advice in brackets, where kEditedNowhere continues the sentence. The
        // message has the payee as record 1, ROSSI MARIO, so `e` must keep the names of
        // minimalEmployee().
        return {name, [this, e](SupplyRequest&) { makeSet(root, company().text(), {e.text()}); },
                "Il valore del campo " + code + " del dipendente del record 1 (ROSSI MARIO)" + box +
                    " non si legge per intero come importo: \"" + text +
                    "\" (digitare di nuovo l'importo nella sua casella)" + after + ": nessun file e' stato scritto"};
    }
};

// An amount that the file would read only in part stops the run, wherever
// the run reads it.
TEST_F(Run, AnAmountReadOnlyInPartStopsTheRunWhereverItIsRead) {
    // Entry 24 gives the employee one amount that reads well, since an employee with no data is
    // refused with another message. The cases copy `e` before they change it: set() and second()
    // edit the object they are called on and return it for the next call.
    const Employee e = minimalEmployee().set(24, "10");
    // clang-format off
    const Check cases[] = {
        unreadableAmount("a decimal comma", Employee(e).set(22, "25000,50"), "DB001001", "25000,50",
                         box("Redditi tempo ind.", kTaxPage1)),
        unreadableAmount("thousands and a comma", Employee(e).set(23, "1.234,56"), "DB001002", "1.234,56",
                         box("Redditi tempo det.", kTaxPage1)),
        unreadableAmount("thousands", Employee(e).set(33, "1.234.567"), "DB001021", "1.234.567",
                         box("Ritenute IRPEF", kTaxPage1)),
        unreadableAmount("an integer", Employee(e).set(242, "1,5"), "DB001490", "1,5",
                         box("Aliquota", "Dati fiscali pagina 3")),
        unreadableAmount("a sum of a rule", Employee(e).set(231, "50").set(213, "1.234,56"), "DB001573",
                         "1.234,56", box("Fringe Benefit", kTaxPage1)),
        // Written by the program of the co.co.co. data: no box of its own.
        unreadableAmount("the gate of the collaborators", Employee(e).set(381, "0,50").set(382, "10"),
                         "DC001045", "0,50", ", " + writtenWith("Dati previdenziali Co.Co.Co") + ","),
        unreadableAmount("a percentage", Employee(e).set(301, "12").set(303, "50,5"), "DB602A07", "50,5",
                         box("Primo figlio 2 - percentuale detrazione", "Gestione familiari a carico")),
        unreadableAmount("the gate of module 2", Employee(e).second(110, "0,4"), "DB001525", "0,4", "",
                         kEditedNowhere),
        unreadableAmount("the gate of the severance rows", Employee(e).second(17, "1.000,00"), "DF001861",
                         "1.000,00", ", " + writtenWith("Dati del TFR") + ","),
        unreadableAmount("the income an exclusion reads", Employee(e).set(10, "2").set(22, "0,5"), "DB001001",
                         "0,5", box("Redditi tempo ind.", kTaxPage1)),
        // Anything but a number: a currency, a word, a letter, brackets, a
        // sign after it.
        unreadableAmount("a currency after it", Employee(e).set(362, "1234567890").set(365, "18.000 \x80"),
                         "DC001004", "18.000 \x80", box("Imponibile previd.", "Dati Previdenziali INPS/INAIL")),
        unreadableAmount("a currency before it", Employee(e).set(362, "1234567890").set(365, "\x80 18.000"),
                         "DC001004", "\x80 18.000", box("Imponibile previd.", "Dati Previdenziali INPS/INAIL")),
        unreadableAmount("a word after it", Employee(e).set(22, "18.000 euro"), "DB001001", "18.000 euro",
                         box("Redditi tempo ind.", kTaxPage1)),
        unreadableAmount("a letter among its digits", Employee(e).set(33, "12a4"), "DB001021", "12a4",
                         box("Ritenute IRPEF", kTaxPage1)),
        unreadableAmount("in brackets", Employee(e).set(23, "(500)"), "DB001002", "(500)",
                         box("Redditi tempo det.", kTaxPage1)),
        unreadableAmount("a sign after it", Employee(e).set(23, "500-"), "DB001002", "500-",
                         box("Redditi tempo det.", kTaxPage1)),
        // A carriage return among its digits is no line end; it is shown as
        // a blank, which a message can show on its line.
        unreadableAmount("a carriage return among its digits", Employee(e).set(33, "1\r200"), "DB001021", "1 200",
                         box("Ritenute IRPEF", kTaxPage1)),
        unreadableAmount("a carriage return before it", Employee(e).set(33, "\r200"), "DB001021", "200",
                         box("Ritenute IRPEF", kTaxPage1)),
    };
    // clang-format on
    expectChecks(cases, [&]() {});
}

// The cases give one departure from a good request or a good set and the whole text expected for
// it. Where two things are wrong together, the text shows which are said at once, joined by a line
// feed, and which hide the others: a missing protocol and a missing record are listed together,
// and the ending about the unwritten file comes once, after the last of them.
TEST_F(Run, ChecksStopInTheirOrderAndLeaveThePreviousFileAsItWas) {
    const std::string kProtocol2Missing =
        "Manca il numero di Protocollo Sostituz/Annullamento: casella \"2-Protocollo assegnato alla CU\" di "
        "Creazione Telematico CU vuota";
    // Used when the box is blank in a cancellation or a substitution. A single supply with a blank
    // box has a text of its own, "da inviare", so the two can't be swapped. A box that holds
    // something wrong gets one of the refusals that end in kAtRecordBox.
    const std::string kRecordMissing =
        "Manca il numero di Record del dipendente da Annullare o Sostituire: casella \"Rk Archivio CU "
        "Lav.Dipendente\" di Creazione Telematico CU vuota";
    // A record number the run cannot send names the box it is typed in; a
    // refusal that stops the run, said alone, says that nothing was written.
    const std::string kNone = ": nessun file e' stato scritto";
    // Already holds kNone, so a case that ends with it must not add kNone again. It closes the
    // refusals for a number out of range, for text that is no number and for a record not in use.
    const std::string kAtRecordBox = ": casella \"Rk Archivio CU Lav.Dipendente\" di Creazione Telematico CU" + kNone;
    // Record 1 can be sent, record 2 is not in use, and record 3 has neither a birth date nor an
    // amount, so a request can reach three different outcomes by its record number alone. In
    // `counters` the two characters "$1" are followed by the employee limit in four: "  50" gives
    // "tra 1 e 50", and "  0 " gives "tra 1 e 0". With "$2" the set is refused as one for the
    // self-employed.
    auto set = [&](const std::string& rec1, const std::string& counters = "$1  50  50  100 ") {
        makeSet(root, rec1,
                {minimalEmployee().set(22, "10").text(), unusedRecord(), minimalEmployee().set(5, "").text()},
                counters);
    };
    // clang-format off
    const Check cases[] = {
        {"protocol 1", [](SupplyRequest& r) { r.supplyType = "A", r.protocol2 = "2", r.record = "1"; }, kEntratel + kNone},
        {"protocol 1 of blanks",
         [](SupplyRequest& r) { r.supplyType = "A", r.protocol1 = "   ", r.protocol2 = "2", r.record = "1"; },
         kEntratel + kNone},
        {"protocol 2", [](SupplyRequest& r) { r.supplyType = "S", r.protocol1 = "1", r.record = "1"; },
         kProtocol2Missing + kNone},
        // What is missing is said together; a missing record box stops the run.
        {"protocols and record", [](SupplyRequest& r) { r.supplyType = "A"; },
         kEntratel + "\n" + kProtocol2Missing + "\n" + kRecordMissing + ": nessun file e' stato scritto"},
        {"record", [](SupplyRequest& r) { r.supplyType = "S", r.protocol1 = "1", r.protocol2 = "2", r.record = " "; },
         kRecordMissing + kNone},
        {"company file", [&](SupplyRequest&) { store::shared().currentCuCode = "8"; }, "Archivio inesistente "},
        {"self-employed only", [&](SupplyRequest&) { set(company().text(), "$2  50  50  100 "); },
         "La CU deve essere per LD, quella selezionata e' per LA "},
        {"commitment date", [&](SupplyRequest& r) { set(company().set(22, "").text()), r.commitType = "1"; },
         "Manca la data dell'impegno alla trasmissione: casella \"Data impegno\" di frontespizio pagina 2 (Dati "
         "dell'Intermediario) e casella \"Data Impegno\" di Creazione Telematico CU sono vuote" + kNone},
        {"commitment type", [&](SupplyRequest& r) { set(company().set(21, "0").text()), r.commitDate = "01012024"; },
         "Manca la tipologia dell'impegno alla trasmissione: casella \"Predisposta da\" di frontespizio pagina 2 "
         "(Dati dell'Intermediario) e casella \"Tipo Impegno\" di Creazione Telematico CU sono vuote" + kNone},
        {"output name", [](SupplyRequest& r) { r.fileName = "..\\x"; }, "Nome del file telematico non valido: ..\\x"},
        {"output name past the system's limit", [](SupplyRequest& r) { r.fileName = std::string(256, 'T'); },
         "Nome del file telematico troppo lungo: " + std::string(256, 'T')},
        {"output folder", [](SupplyRequest& r) { r.folder += "\\nessuna"; },
         "Cartella del file telematico inesistente: c:\\vonk\\vk770\\2024\\dati\\nessuna"},
        {"archive file", [](SupplyRequest& r) { r.fileName = "dcu7.024"; },
         "Il file c:\\vonk\\vk770\\2024\\dati\\dcu7.024 e' un archivio del programma: scegliere un altro nome"},
        {"other file", [&](SupplyRequest& r) { root.write(store::dataFolder() + "\\note.txt", "x"), r.fileName = "note.txt"; },
         "Il file c:\\vonk\\vk770\\2024\\dati\\note.txt esiste e non e' un file telematico: scegliere un altro nome"},
        {"certificate count", [&](SupplyRequest&) { set(company().set(14, "").text()); },
         "Grave !! Numero dipendenti pari a zero "},
        {"employee file", [&](SupplyRequest&) { std::filesystem::remove(root.native(archive::employeeFile(kCode))); },
         "Archivio Dipendenti inesistente "},
        {"record 0 alone", [](SupplyRequest& r) { r.single = true; },
         "Manca il numero di Record del dipendente da inviare: casella \"Rk Archivio CU Lav.Dipendente\" di "
         "Creazione Telematico CU vuota" + kNone},
        {"record 0", [](SupplyRequest& r) { r.single = true, r.record = "0"; },
         "Il record del dipendente 0 non e' compreso tra 1 e 50 (limite dei dipendenti)" + kAtRecordBox},
        // A record number that is no number is said so, not taken for 0.
        {"record of letters", [](SupplyRequest& r) { r.single = true, r.record = "abc"; },
         "Il record del dipendente non e' un numero: \"abc\"" + kAtRecordBox},
        {"record with a letter before it", [](SupplyRequest& r) { r.single = true, r.record = "a1"; },
         "Il record del dipendente non e' un numero: \"a1\"" + kAtRecordBox},
        {"record with letters after it", [](SupplyRequest& r) { r.single = true, r.record = "2ab"; },
         "Il record del dipendente non e' un numero: \"2ab\"" + kAtRecordBox},
        {"record with an exponent",
         [](SupplyRequest& r) { r.supplyType = "S", r.protocol1 = "1", r.protocol2 = "2", r.record = "9E9"; },
         "Il record del dipendente non e' un numero: \"9E9\"" + kAtRecordBox},
        {"record below zero", [](SupplyRequest& r) { r.single = true, r.record = "-1"; },
         "Il record del dipendente -1 non e' compreso tra 1 e 50 (limite dei dipendenti)" + kAtRecordBox},
        {"record longer than its box", [](SupplyRequest& r) { r.single = true, r.record = "0001"; },
         "Il record del dipendente 0001 non e' compreso tra 1 e 50 (limite dei dipendenti)" + kAtRecordBox},
        {"protocol 1 not digits",
         [](SupplyRequest& r) { r.supplyType = "A", r.protocol1 = "12A", r.protocol2 = "2", r.record = "1"; },
         "Il campo \"1-Protocollo Identificativo della CU\" deve contenere solo cifre, al massimo 17: 12A"},
        {"protocol 2 too long",
         [](SupplyRequest& r) { r.supplyType = "S", r.protocol1 = "1", r.protocol2 = "1234567", r.record = "1"; },
         "Il campo \"2-Protocollo assegnato alla CU\" deve contenere solo cifre, al massimo 6: 1234567"},
        {"protocol of a single supply", [](SupplyRequest& r) { r.single = true, r.record = "1", r.protocol2 = "1-2"; },
         "Il campo \"2-Protocollo assegnato alla CU\" deve contenere solo cifre, al massimo 6: 1-2"},
        {"no intermediary for another's file", [&](SupplyRequest&) { set(company().set(20, "").text()); },
         kIntermediaryMissing + ": nessun file e' stato scritto"},
        // Both are said, in the order of the file.
        {"no intermediary nor supplier type", [&](SupplyRequest&) { set(company().set(20, "").set(19, "").text()); },
         kIntermediaryMissing +
             "\nIl valore del campo A 21-22 del frontespizio, casella \"Tipo Fornitore\" di frontespizio pagina 2 "
             "(Dati dell'Intermediario), manca: il tipo fornitore e' 01 (chi invia le proprie certificazioni) o 10 "
             "(un intermediario che le invia per altri): nessun file e' stato scritto"},
        {"supplier 01 beside an intermediary", [&](SupplyRequest&) { set(company().set(19, "01").text()); },
         kOwnSupplyWithIntermediary + std::string(": nessun file e' stato scritto")},
        {"supplier 01 beside an intermediary, and a protocol",
         [&](SupplyRequest& r) { set(company().set(19, "01").text()), r.single = true, r.record = "1", r.protocol2 = "1-2"; },
         "Il campo \"2-Protocollo assegnato alla CU\" deve contenere solo cifre, al massimo 6: 1-2\n" +
             std::string(kOwnSupplyWithIntermediary) + ": nessun file e' stato scritto"},
        {"record beyond the limit",
         [](SupplyRequest& r) { r.supplyType = "A", r.protocol1 = "1", r.protocol2 = "2", r.record = "51"; },
         "Il record del dipendente 51 non e' compreso tra 1 e 50 (limite dei dipendenti)" + kAtRecordBox},
        {"limit 0", [&](SupplyRequest& r) { set(company().text(), "$1  0   50  100 "), r.single = true, r.record = "1"; },
         "Il record del dipendente 1 non e' compreso tra 1 e 0 (limite dei dipendenti)" + kAtRecordBox},
        {"record not in use", [](SupplyRequest& r) { r.single = true, r.record = "2"; },
         "Il record 2 dell'archivio dipendenti non e' in uso" + kAtRecordBox},
        // Read as the check that it is a number reads it: a tab after it is a blank.
        {"record with a tab after it", [](SupplyRequest& r) { r.single = true, r.record = "2\t"; },
         "Il record 2 dell'archivio dipendenti non e' in uso" + kAtRecordBox},
        {"no birth date", [](SupplyRequest& r) { r.single = true, r.record = "3"; },
         "Il dipendente del record 3 non ha la data di nascita e non viene inviato" + kNone},
        // A numeric code that is not digits is shown as other values are,
        // its tab as a blank.
        {"a code with a tab among its digits",
         [&](SupplyRequest&) { makeSet(root, company().text(), {minimalEmployee().set(22, "10").set(441, "123\t45").text()}); },
         "Il valore del campo DC001092 del dipendente del record 1 (ROSSI MARIO)" +
             box("PAT", "Dati Previdenziali INPS/INAIL") +
             " deve contenere solo cifre, al massimo 11: \"123 45\": nessun file e' stato scritto"},
        {"value too long", [&](SupplyRequest&) { makeSet(root, company().text(), {minimalEmployee().set(33, "1E20").text()}); },
         "Il valore del campo DB001021 del dipendente del record 1 (ROSSI MARIO)" + box("Ritenute IRPEF", kTaxPage1) +
             " e' troppo lungo per il file telematico: \"1E20\": nessun file e' stato scritto"},
        // Past any number, typed so or by its rounding, of either sign.
        {"infinite", [&](SupplyRequest&) { makeSet(root, company().text(), {minimalEmployee().set(33, "1E400").text()}); },
         "Il valore del campo DB001021 del dipendente del record 1 (ROSSI MARIO)" + box("Ritenute IRPEF", kTaxPage1) +
             " non e' un importo valido per il file telematico: nessun file e' stato scritto"},
        {"infinite rounding", [&](SupplyRequest&) { makeSet(root, company().text(), {minimalEmployee().set(33, "1E306").text()}); },
         "Il valore del campo DB001021 del dipendente del record 1 (ROSSI MARIO)" + box("Ritenute IRPEF", kTaxPage1) +
             " non e' un importo valido per il file telematico: nessun file e' stato scritto"},
        {"negative infinite rounding",
         [&](SupplyRequest&) { makeSet(root, company().text(), {minimalEmployee().set(33, "-1E306").text()}); },
         "Il valore del campo DB001021 del dipendente del record 1 (ROSSI MARIO)" + box("Ritenute IRPEF", kTaxPage1) +
             " non e' un importo valido per il file telematico: nessun file e' stato scritto"},
        // A certificate without data.
        {"an employee with no data", [&](SupplyRequest&) { makeSet(root, company().text(), {minimalEmployee().text()}); },
         "Il dipendente del record 1 (ROSSI MARIO) non ha dati da certificare e una certificazione senza dati non "
         "viene inviata: inserire i dati del dipendente oppure lasciarlo fuori dalla fornitura. Nessun file e' stato "
         "scritto"},
        // Dates that are not eight digits, of the payee or of the frontespizio.
        {"birth date", [&](SupplyRequest&) { makeSet(root, company().text(), {minimalEmployee().set(5, "01/01/19").text()}); },
         "Il valore del campo DA002005 del dipendente del record 1 (ROSSI MARIO)" +
             box("Data di nascita", "Anagrafica dipendente pagina 1") +
             " non e' una data di otto cifre (ggmmaaaa): \"01/01/19\": nessun file e' stato scritto"},
        {"release date", [&](SupplyRequest&) { set(company().set(26, "15/03/24").text()); },
         "Il valore del campo DA003001 del frontespizio" +
             box("Data Consegna CU", "frontespizio pagina 1 (Dati sostituto)") +
             " non e' una data di otto cifre (ggmmaaaa): \"15/03/24\": nessun file e' stato scritto"},
        {"commitment date typed", [&](SupplyRequest& r) { set(company().set(22, "").text()), r.commitDate = "1/3/2024"; },
         "Il valore del campo B 429-436 del frontespizio" + box("Data Impegno", "Creazione Telematico CU") +
             " non e' una data di otto cifre (ggmmaaaa): \"1/3/2024\": nessun file e' stato scritto"},
    };
    // clang-format on
    expectChecks(cases, [&]() { set(company().text()); });
    // The run only reads: a missing archive file does not come into being.
    std::filesystem::remove(root.native(archive::employeeFile(kCode)));
    // The text of this refusal is already compared in the table, so its result is dropped here.
    // What counts is the side effect: opening the missing file in a mode that creates it would
    // leave an empty archive behind, which the next line would find.
    refusal(request());
    EXPECT_FALSE(root.exists(archive::employeeFile(kCode)));
    // Code 8 has no archive set, so the company file is the one that is missing now. Together with
    // the employee file above, this covers both archives the run opens by name in these cases.
    store::shared().currentCuCode = "8";
    refusal(request());
    EXPECT_FALSE(root.exists(archive::companyFile("8")));
    // Looked at after the whole table, so a temporary file left by one of the refusals above would
    // still be found.
    expectNoTemporaryFile();
}

// The question is put before the certificate is built: this employee has no data to certify, which
// would stop a substitution, and yet the question is the one message shown. An answer of no ends
// in Refused, which callers can tell from Stopped, the end of a run that found something wrong.
TEST_F(Run, RefusedConfirmationLeavesThePreviousFileAndWritesNoReport) {
    makeSet(root, company().text(), {minimalEmployee().text()});
    root.write(output, kPrevious);
    SupplyRequest r = request("S");
    // A substitution needs both protocols and a record. With one of them blank the run would stop
    // at its checks and the question would not be reached.
    r.protocol1 = "12345", r.protocol2 = "1", r.record = "1";
    msgs.answer({false});
    EXPECT_EQ(createTelematicEmployees(r), RunEnd::Refused);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].kind, Shown::Question);
    // The names are shown at their full archive width of 24 characters, trailing blanks included,
    // so "ROSSI" is followed by 19 blanks before "MARIO" begins and the question mark stands well
    // after the name.
    EXPECT_EQ(msgs.shown[0].text,
              "Confermi la funzione di Annul/Sostit. del dipendente " + pad("ROSSI", 24) + pad("MARIO", 24) + " ?");
    EXPECT_EQ(msgs.shown[0].title, "tresko");
    EXPECT_EQ(root.read(output), kPrevious);
    EXPECT_FALSE(root.exists(report));
}

// A count (months, days, the counts of the severance rows) and the day and
// month of the INAIL period are read once, for their gate and their value:
// digits between blanks (a NUL byte, a tab, a line feed and a carriage
// return at the end are blanks too), sent zero-padded. Anything else stops
// the run naming its box, and is never sent as typed, read as its leading
// digits or taken for 0; a deduction percentage's letter is read in either
// case.
TEST_F(Run, CountsAndDaysAreDigitsOrTheRunStopsNamingTheirBox) {
    const std::string family = "Gestione familiari a carico", inail = "Dati Previdenziali INPS/INAIL";
    // Entry 27 is shown on two pages, so its refusal names both boxes, joined by "e", in the same
    // comma to comma form that box() gives. A number above 365 is not refused here but sent as
    // 365: "400" goes out as "365". The cap applies to digits alone, so "4e5" is still refused.
    const std::string bothDays =
        ", casella \"Giorni detrazioni\" di Dati fiscali pagina 1 e casella \"GG. detrazioni "
        "fiscali\" di Dati rapporto di lavoro,";
    const std::string bothSeamen =
        ", casella \"Giorni marittimi\" di Dati fiscali pagina 1 e casella \"GG detrazioni "
        "(marittimi)\" di Dati rapporto di lavoro,";
    const std::string severance = ", " + writtenWith("Dati del TFR") + ",";
    // A month count has a ceiling of 12, and "13" is refused, where the days of entry 27 are
    // brought down to their ceiling instead.
    const std::string months = box("Primo figlio 2 - mesi a carico", family);
    // A period is typed in two boxes, and the refusal names the one at fault. For "32/01" and
    // "31/02" that is the day, because the month is good and the day is not in it; for "01/13" and
    // for a day without its month it is the month.
    const std::string start = box("Data inizio: giorno", inail), startMonth = box("Data inizio: mese", inail);
    const std::string end = box("Data fine: giorno", inail), endMonth = box("Data fine: mese", inail);
    // Takes the text as the message shows it, which can differ from the text typed: "1.5" in a
    // slot two characters wide is kept as "1.", and that is what the refusal quotes.
    const auto nan = [](const std::string& shown) { return "non e' un numero: \"" + shown + "\""; };
    const std::string belowZero = "e' sotto zero: \"-1\" (la certificazione non porta valori negativi)";
    const std::string calendar = "non e' un giorno del calendario (gg/mm): ";
    const std::string noMonth = "non e' un mese (da 1 a 12): ";
    // Entry 22 gives an amount, so a case whose count is left out of the file still has something
    // to certify and the run completes.
    const Employee base = minimalEmployee().set(22, "10");
    // Entry 441 must be digits, at most 11, and this value fills it exactly. A bad one would stop
    // the run on its own code, DC001092, and hide the refusal of the period under test.
    const Employee insured = Employee(base).set(441, "12345678901");
    const auto child = [&](const std::string& m) { return Employee(base).set(301, m); };
    // Day and month go in as separate texts, as the archive keeps them, so a case can spoil one
    // and leave the other good. No year is stored with them, and 29/02 is accepted.
    const auto from = [&](const std::string& d, const std::string& m) {
        return Employee(insured).set(442, d).set(443, m);
    };
    // The day decides whether there is a period at all: with a day of 0 the month isn't judged, so
    // to("0", "13") sends no pair instead of stopping on month 13.
    const auto to = [&](const std::string& d, const std::string& m) {
        return Employee(insured).set(444, d).set(445, m);
    };
    // Built by count, because the literal "\0" turned into a string would stop at its first byte
    // and come out empty. Appended to "6" it gives two bytes, the way a slot half filled by a NUL
    // looks in the archive.
    const std::string nul(1, '\0');
    // One table serves both outcomes, told apart by `sent`. A value sent is compared at its full
    // 16 characters, with the number at the right: two digits for a month, as in 14 blanks and
    // "06", three for days, as in 13 blanks and "036", four for a day and month, as in 12 blanks
    // and "0102".
    const struct {
        const char* name;
        Employee employee;
        const char* code;
        std::string sent;  // the value sent ("absent": no pair); empty: refused
        // Empty by default, so that the cases that are sent can leave them out. For "6a" the two
        // parts give ", casella \"Primo figlio 2 - mesi a carico\" di Gestione familiari a carico,
        // non e' un numero: \"6a\"": `where` brings the commas and the loop puts the blank between
        // them.
        std::string where = {}, why = {};
    } cases[] = {
        // A month slot, two characters wide.
        {"6a", child("6a"), "DB602005", "", months, nan("6a")},
        {"1. (1.5 as the page keeps it)", child("1.5"), "DB602005", "", months, nan("1.")},
        {"ab", child("ab"), "DB602005", "", months, nan("ab")},
        {"6,", child("6,"), "DB602005", "", months, nan("6,")},
        {"-1", child("-1"), "DB602005", "", months, belowZero},
        {"13", child("13"), "DB602005", "", months, "non puo' superare 12: \"13\""},
        {"1 and a tab", child("1\t"), "DB602005", blanks(14) + "01"},
        {"6 and a carriage return", child("6\r"), "DB602005", blanks(14) + "06"},
        {"6 and a NUL byte", child("6" + nul), "DB602005", blanks(14) + "06"},
        {"a blank and 6", child(" 6"), "DB602005", blanks(14) + "06"},
        {"06", child("06"), "DB602005", blanks(14) + "06"},
        {"6", child("6"), "DB602005", blanks(14) + "06"},
        {"0", child("0"), "DB602005", "absent"},
        {"blank", child(""), "DB602005", "absent"},
        {"two NUL bytes", child(nul + nul), "DB602005", "absent"},
        // Every count of the family rows is read the same way.
        {"the spouse's 6a", Employee(base).set(295, "X").set(297, "6a"), "DB601005", "",
         box("Coniuge 1 - mesi a carico", family), nan("6a")},
        {"the spouse's 1 and a tab", Employee(base).set(295, "X").set(297, "1\t"), "DB601005", blanks(14) + "01"},
        {"the first child's other count", Employee(base).set(302, "ab"), "DB602010", "",
         box("Primo figlio 2 - mesi detrazione figli maggiori minori di 21 anni", family), nan("ab")},
        {"the third child's 6a", Employee(base).set(309, "6a"), "DB603005", "",
         box("Altro figlio 3 - mesi a carico", family), nan("6a")},
        {"the eighth child's other count", Employee(base).set(350, "6\r"), "DB608010", blanks(14) + "06"},
        // Entry 27, three wide, on two pages.
        {"36 and a NUL byte", Employee(base).set(27, "36" + nul), "DB001006", blanks(13) + "036"},
        {"36 and a tab", Employee(base).set(27, "36\t"), "DB001006", blanks(13) + "036"},
        {"36 and a carriage return", Employee(base).set(27, "36\r"), "DB001006", blanks(13) + "036"},
        {"1 and a tab", Employee(base).set(27, "1\t"), "DB001006", blanks(13) + "001"},
        {"36a", Employee(base).set(27, "36a"), "DB001006", "", bothDays, nan("36a")},
        {"1.5", Employee(base).set(27, "1.5"), "DB001006", "", bothDays, nan("1.5")},
        {"ab days", Employee(base).set(27, "ab"), "DB001006", "", bothDays, nan("ab")},
        {"1 2", Employee(base).set(27, "1 2"), "DB001006", "", bothDays, nan("1 2")},
        {"400", Employee(base).set(27, "400"), "DB001006", blanks(13) + "365"},
        {"4e5, which the cap does not take for days", Employee(base).set(27, "4e5"), "DB001006", "", bothDays,
         nan("4e5")},
        {"-1 days", Employee(base).set(27, "-1"), "DB001006", "", bothDays, belowZero},
        // The counts of the pair tables.
        {"the seamen's days", Employee(base).set(216, "1a"), "DB001458", "", bothSeamen, nan("1a")},
        {"the seamen's days and a tab", Employee(base).set(216, "12\t"), "DB001458", blanks(13) + "012"},
        {"the seamen's days 0", Employee(base).set(216, "000"), "DB001458", "absent"},
        {"a severance count from an archive", Employee(base).set(488, "100").set(483, "1a"), "DF001B35", "", severance,
         nan("1a")},
        {"a severance count and a NUL byte", Employee(base).set(488, "100").set(483, "7" + nul), "DF001B35",
         blanks(14) + "07"},
        // Two codes that no page shows keep their text.
        {"DB001275 as stored", Employee(base).set(111, "7a"), "DB001275", blanks(14) + "7A"},
        // The INAIL period: a day and its month of the calendar.
        {"32/01", from("32", "01"), "DC001093", "", start, calendar + "\"32/01\""},
        {"01/13", from("01", "13"), "DC001093", "", startMonth, noMonth + "\"13\""},
        {"31/02", from("31", "02"), "DC001093", "", start, calendar + "\"31/02\""},
        {"31/04", to("31", "04"), "DC001094", "", end, calendar + "\"31/04\""},
        {"15/blank", from("15", ""), "DC001093", "", startMonth,
         "manca: va indicato il mese (da 1 a 12) del giorno \"15\""},
        {"15/00", to("15", "00"), "DC001094", "", endMonth, noMonth + "\"00\""},
        {"15/ab", to("15", "ab"), "DC001094", "", endMonth, nan("ab")},
        {"3a/01", from("3a", "01"), "DC001093", "", start, nan("3a")},
        {"ab/01", to("ab", "01"), "DC001094", "", end, nan("ab")},
        {"29/02", from("29", "02"), "DC001093", blanks(12) + "2902"},
        {"01/01", from("01", "01"), "DC001093", blanks(12) + "0101"},
        {"31/12", to("31", "12"), "DC001094", blanks(12) + "3112"},
        {"1/2", to("1", "2"), "DC001094", blanks(12) + "0102"},
        {"1 and a tab/2", from("1\t", "2\r"), "DC001093", blanks(12) + "0102"},
        {"a blank day", from("", "05"), "DC001093", "absent"},
        {"a day 0", to("0", "13"), "DC001094", "absent"},
        // A deduction percentage's letter in either case.
        {"c", Employee(base).set(301, "12").set(303, "c"), "DB602B07", pad("C", 16)},
        {"C", Employee(base).set(309, "1").set(311, "C"), "DB603B07", pad("C", 16)},
        {"c of another child", Employee(base).set(309, "1").set(311, "c"), "DB603B07", pad("C", 16)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeSet(root, company().text(), {c.employee.text()});
        // Written anew in each round, because a case that is sent replaces it, and the next
        // refusal must find the earlier text to show that it was left alone.
        root.write(output, kPrevious);
        // The messages of the round before would otherwise be counted in the test for a single
        // refusal.
        msgs.clear();
        const RunEnd ran = createTelematicEmployees(request());
        if (c.sent.empty()) {
            EXPECT_EQ(ran, RunEnd::Stopped);
            // An ASSERT would return from the test and leave the remaining cases untried. This
            // reports the failure and goes on to the next case, and it also keeps shown[0] below
            // from being read when no message came.
            if (msgs.shown.size() != 1u || msgs.shown[0].kind != Shown::Critical) {
                ADD_FAILURE() << "not one refusal: " << (msgs.shown.empty() ? "" : msgs.shown[0].text);
                continue;
            }
            EXPECT_EQ(msgs.shown[0].text, std::string("Il valore del campo ") + c.code +
                                              " del dipendente del record 1 (ROSSI MARIO)" + c.where + " " + c.why +
                                              ": nessun file e' stato scritto");
            EXPECT_EQ(root.read(output), kPrevious);
        } else {
            if (ran != RunEnd::Completed) {
                ADD_FAILURE() << "not sent: " << (msgs.shown.empty() ? "" : msgs.shown[0].text);
                continue;
            }
            // Besides the one value, the whole file is put to the acceptance check, so a count
            // that is right in its own pair can't hide a record that the change has spoiled.
            const auto recs = file();
            EXPECT_EQ(valueOf(recs, c.code), c.sent);
            expectAcceptedFile(recs);
        }
    }
}

// Every record framed, the progressives without gaps, Z counting what is there.
void expectWellFormed(const std::vector<std::string>& recs) {
    // ASSERT returns from this helper alone, not from the test that calls it, so the caller goes
    // on after a failure here. The same stop protects the reads below: front(), back() and the
    // fixed offsets need the records to exist.
    ASSERT_GE(recs.size(), 3u);
    long long b = 0, c = 0, d = 0, g = 0;
    int progressive = 0;
    for (const std::string& r : recs) {
        // Must come before the other reads: substr() throws when its start lies past the end of a
        // short record. A record is 1897 characters and then "A", a carriage return and a line
        // feed, which makes 1900.
        ASSERT_EQ(r.size(), 1900u);
        EXPECT_EQ(r.substr(1897), "A\r\n");
        b += r[0] == 'B', c += r[0] == 'C', d += r[0] == 'D', g += r[0] == 'G';
        if (r[0] == 'D') {
            // The five digits at offset 41 number the certificates from 1 without gaps. The
            // increment inside the macro is sound because EXPECT_EQ evaluates its arguments once.
            EXPECT_EQ(std::stoi(r.substr(41, 5)), ++progressive);
        }
        if (r[0] == 'G') {
            // A record G carries the number of the record D it follows. With two employees the
            // sequence D G G D G must read 1 1 1 2 2, so a G placed before its own D, or after the
            // next one, fails here.
            EXPECT_EQ(std::stoi(r.substr(41, 5)), progressive);
        }
    }
    EXPECT_EQ(recs.front()[0], 'A');
    expectAcceptedFile(recs);
    auto nine = [](long long n) { return leftPadded(std::to_string(n), 9, '0'); };
    // The compared head is 69 characters: the letter, 14 blanks, four counts of nine digits in the
    // order B, C, D, G, and 18 zeros. For a file "ABCDGZ" each of the four counts is "000000001";
    // without a record C the second is nine zeros.
    EXPECT_EQ(recs.back().substr(0, 69),
              "Z" + blanks(14) + nine(b) + nine(c) + nine(d) + nine(g) + std::string(18, '0'));
}

// Turns a file into one letter for each record, such as "ABCDGZ", so a single comparison covers
// which records there are, how many and in what order.
std::string types(const std::vector<std::string>& recs) {
    std::string t;
    for (const std::string& r : recs) t += r[0];
    return t;
}

// Runs the supply to its end over a set written before the test starts. The tests that need other
// employees or another company write their own set over it; run() then holds the checks that a
// completed run has in common, and what a test adds is particular to it.
class EndToEnd : public Run {
protected:
    void SetUp() override {
        // The set has four records, of which two can be sent: record 1 is full, record 2 is not in
        // use, record 3 has no birth date and no amount, and record 4 is this employee. It shows
        // that the number in the archive and the progressive number in the file differ: record 4
        // goes out as 2.
        Employee second = minimalEmployee("VRDLGU75C03F205H");
        second.set(2, "VERDI").set(3, "LUIGI").set(22, "1000");
        // Field 14 says 3 certificates while two are sent, so a count copied from the archive can
        // be told from a count of the records D. With fields 16, 33 and 35 set the file has a
        // record C, which it lacks when a test uses company() as it comes.
        makeSet(root, company().set(14, "3").set(16, "X").set(33, "A").set(35, "X").text(),
                {fullEmployee().text(), unusedRecord(), minimalEmployee().set(5, "").text(), second.text()});
    }
    std::vector<std::string> run(const SupplyRequest& r) {
        msgs.clear();
        EXPECT_EQ(createTelematicEmployees(r), RunEnd::Completed);
        std::vector<std::string> told;
        // A cancellation and a substitution begin with a question and the other supplies don't.
        // Leaving questions out lets one expected list serve them all: first that the file was
        // written, then where the report is.
        for (const auto& m : msgs.shown)
            if (m.kind != Shown::Question) told.push_back(m.text);
        EXPECT_EQ(told, (std::vector<std::string>{"Memorizazione regolarmente effettuata...",
                                                  "E'stato creato un report di questa comunicazione all'indirizzo "
                                                  "c:\\vonk\\VK770\\2024\\dati col nome rept7.txt" +
                                                      root.onDisk(report)}));
        // Counted from the end, since a question may stand before the two closing messages. The
        // second to last is the one that says the file was written.
        EXPECT_EQ(msgs.shown[msgs.shown.size() - 2].title, "Creazione Telematico");
        EXPECT_TRUE(root.exists(report));
        const auto recs = file();
        expectWellFormed(recs);
        return recs;
    }
};

TEST_F(EndToEnd, NormalSupplySendsEveryActiveEmployeeWithABirthDate) {
    // With an earlier file in place, the completed run has to replace it, and the records read
    // below can't be what was there before.
    root.write(output, kPrevious);
    SupplyRequest r = request();
    r.protocol1 = "999";  // typed for an earlier choice: a normal supply replaces nothing
    const auto recs = run(r);
    const std::string t = types(recs);
    ASSERT_EQ(t.substr(0, 4), "ABCD");
    // The full employee: module 1 runs on into continuation records, then modules 2 and 3.
    const size_t firstG = 4, secondD = t.find('D', firstG);
    ASSERT_NE(secondD, std::string::npos);
    std::vector<std::string> g(recs.begin() + firstG, recs.begin() + static_cast<long>(secondD));
    // At least two records of module 1, then one for module 2 and one for module 3. With fewer,
    // the continuation that this employee is meant to cause wouldn't have happened.
    ASSERT_GE(g.size(), 4u);
    // Covers the records of module 1, which are all but the last two. Written as i + 2 < size, so
    // that no subtraction is done on an unsigned size.
    for (size_t i = 0; i + 2 < g.size(); ++i) {
        // The first 89 characters include the module number at offset 17, so a continuation record
        // repeats its module's number and does not count up. The numbers 2 and 3 come with the
        // next modules.
        EXPECT_EQ(g[i].substr(0, 89), g[0].substr(0, 89));
        // A record of module 1 is filled with 75 pairs before another is begun, so just the last
        // of them may be short. With five records G, indexes 0 to 2 are module 1, and 0 and 1 must
        // be full.
        if (i + 3 < g.size()) {
            EXPECT_EQ(pairsOf(g[i]).size(), 75u);
        }
    }
    EXPECT_EQ(g[g.size() - 2].substr(17, 8), "00000002");
    EXPECT_EQ(g.back().substr(17, 8), "00000003");
    EXPECT_EQ(codesOf(g.back()), (std::vector<std::string>{"DB001520", "DB001521", "DB001522", "DB001523", "DB001524",
                                                           "DB001525", "DB001526"}));
    // The second employee sent is record 4, progressive 2; every D has the protocols of a normal supply.
    EXPECT_EQ(t.substr(secondD), "DGZ");
    for (const std::string& rec : recs) {
        if (rec[0] == 'D') {
            // The 43 characters from offset 46 are the two protocols, 17 and 6 digits, all zeros,
            // then 14 blanks, the letter of the supply at offset 83, which is blank here, 4 blanks
            // and "1". The protocol typed in the request must not show in the zeros.
            EXPECT_EQ(rec.substr(46, 43), std::string(23, '0') + blanks(14) + " " + blanks(4) + "1");
        }
    }
    EXPECT_EQ(recs[1].substr(401, 8), "00000002");  // the records D, not field 14 ("3")
}

TEST_F(EndToEnd, CancellationSubstitutionAndSingleSendOneEmployee) {
    SupplyRequest r = request("A");
    // Both protocols are at their full width, 17 and 6 digits, so they stand side by side in the
    // record without padding. The leading zeros of the second must survive, which they wouldn't if
    // it were read as a number and written back unpadded.
    r.protocol1 = "24031512345678901", r.protocol2 = "000012", r.record = "4";
    msgs.answer({true});
    std::vector<std::string> recs = run(r);
    // A cancellation sends the record D without a record G. The substitution below, with the same
    // request but for its type, has both.
    EXPECT_EQ(types(recs), "ABCDZ");
    // Two marks stand side by side at offset 90 of record B: "10" for a cancellation and "01" for
    // a substitution. The letter at offset 83 of record D has to agree with them.
    EXPECT_EQ(recs[1].substr(90, 2), "10");
    EXPECT_EQ(recs[3].substr(25, 16), "VRDLGU75C03F205H");
    EXPECT_EQ(recs[3].substr(46, 23), "24031512345678901000012");
    EXPECT_EQ(recs[3][83], 'A');

    r.supplyType = "S";
    msgs.answer({true});
    recs = run(r);
    EXPECT_EQ(types(recs), "ABCDGZ");
    EXPECT_EQ(recs[1].substr(90, 2), "01");
    EXPECT_EQ(recs[3][83], 'S');

    r = request();
    // A single supply asks no question, so no answer is prepared. It differs from the normal
    // supply in the protocol as well: the "5" typed here goes out with 16 zeros before it, where a
    // normal supply sends zeros whatever was typed.
    r.single = true, r.record = "1", r.protocol1 = "5";
    recs = run(r);
    const std::string t = types(recs);
    EXPECT_EQ(t.substr(0, 5), "ABCDG");
    // Record 1 is the full employee, with several records G, so the count is taken on D, of which
    // there must be one.
    EXPECT_EQ(std::count(t.begin(), t.end(), 'D'), 1);
    EXPECT_EQ(recs[3][83], ' ');
    EXPECT_EQ(recs[3].substr(46, 17), std::string(16, '0') + "5");
    EXPECT_EQ(recs[1].substr(401, 8), "00000001");  // the records D, in every mode
}

TEST_F(EndToEnd, ReportByteForByte) {
    // Two employees whose amounts show the sums and the rounding: 1000 and 500 give 1500, 300.5 is
    // shown as "300,5" with no zero added, 1234.567 becomes "1234,57", and the 0.004 of entry 39
    // moves none of the figures. An amount that comes to nothing is shown as 0 and its line is
    // kept.
    makeSet(root, company().text(),
            {minimalEmployee().set(22, "1000").set(23, "500").set(33, "300.5").set(38, "20").set(39, "0.004").text(),
             minimalEmployee().set(448, "1234.567").set(365, "10").set(362, "1").text()});
    run(request());
    const std::string l = "\r\n";
    // Compared as bytes, so blanks count: a figure is followed by a blank before the line end,
    // names are padded to 24, and the rules of dashes have three different lengths, 55, 56 and 58.
    // A change to the layout of the report has to be made here too.
    EXPECT_EQ(root.read(report),
              "   CERTIFICAZIONE UNICA/2024 LAVORO DIPENDENTE ANNO 2023" + l + std::string(55, '-') + l +
                  "Certificazione      :7" + l + "Sostituto           :" + pad("ALFA SRL", 24) + l +
                  "                    :" + blanks(24) + l + "Codice fiscale      :01234567897     " + l +
                  "Tipologia fornitura :N" + l + "Protocollo n.1 Sost :" + blanks(17) + l +
                  "Protocollo n.2 Sost :" + blanks(6) + l + "Percorso e nome file:c:\\vonk\\vk770\\2024\\dati\\TCU724" +
                  l + std::string(56, '-') + l + "Dati utili alla quadratura della C.U. Telematica" + l +
                  std::string(56, '-') + l + "Numero Dipendenti               2 " + l +
                  "Totale Redditi                  1500 " + l + "Ritenute Irpef Lav.dip.         300,5 " + l +
                  "Addizionale Regionale           0 " + l + "Addizionale Comunale            20 " + l +
                  "                 di cui Acconto 20 " + l + "Addiz.Comunale Acc.Anno Success 0 " + l +
                  "Addizionale Regionale A.P.      0 " + l + "Addizionale Comunale A.P.       0 " + l +
                  "Importi trattenuti Ass.fiscale  0 " + l + "Importi rimborsati Ass.fiscale  0 " + l +
                  "Totale detrazioni Irpef         0 " + l + "Bonus erogato                   0 " + l +
                  "Redditi a Tassazione separata   0 " + l + "Redditi erogati da terzi        0 " + l +
                  "Imponibile Previdenziale INPS   10 " + l + "Compensi Collaboratori          0 " + l +
                  "TFR dell'anno erogato           1234,57 " + l + "TFR di anni precedenti          0 " + l +
                  "Ritenute Irpef TFR dell'anno    0 " + l + "Ritenute Irpef TFR anni preced. 0 " + l +
                  "Rivalutazioni del TFR           0 " + l + std::string(58, '-') + l);
}

TEST_F(EndToEnd, ControlBytesOfANameAreBlanksInTheReport) {
    // Three control bytes, and each becomes one blank: the carriage return and line feed give the
    // two blanks in "AL  FA SRL" and the tab gives the single one. The name keeps its length, so
    // the padding to 24 still holds.
    makeSet(root, company().set(5, "AL\r\nFA\tSRL").text(), {minimalEmployee().set(22, "10").text()});
    msgs.clear();
    ASSERT_EQ(createTelematicEmployees(request()), RunEnd::Completed);
    const std::string text = root.read(report);
    EXPECT_NE(text.find("Sostituto           :" + pad("AL  FA SRL", 24) + "\r\n"), std::string::npos) << text;
    // The report has 36 lines. A line feed that came through from the name would make 37, even
    // where the text searched for above was found.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 36);
}

TEST_F(EndToEnd, AFileNameNearTheSystemLimitIsWritten) {
    SupplyRequest r = request();
    // A name of 256 characters is refused in the table of checks, and this one, of 250, must work.
    // Common Linux file systems allow 255 bytes in a name, so a temporary name made by adding more
    // than five characters to this one would fail although the final name is good.
    r.fileName = std::string(250, 'T');
    msgs.clear();
    EXPECT_EQ(createTelematicEmployees(r), RunEnd::Completed);
    EXPECT_TRUE(root.exists(store::dataFolder() + "\\" + r.fileName));
    expectNoTemporaryFile();
}

// The report counts the certificates of the file: a cancellation carries
// its record D.
TEST_F(EndToEnd, ACancellationCountsItsEmployeeInTheReport) {
    SupplyRequest r = request("A");
    r.protocol1 = "1", r.protocol2 = "2", r.record = "1";
    msgs.answer({true});
    run(r);
    const std::string text = root.read(report);
    EXPECT_NE(text.find("Numero Dipendenti               1 \r\n"), std::string::npos);
    // In the report the protocol stands at the left of its 17 characters with blanks after it,
    // while record D has it at the right with zeros before it.
    EXPECT_NE(text.find("Protocollo n.1 Sost :1" + blanks(16) + "\r\n"), std::string::npos);
}

TEST_F(EndToEnd, AReportThatCannotBeWrittenIsSaidAndTheFileStays) {
    // A directory in the place of the report makes opening it for writing fail for any user.
    // Taking away permissions would not stop a test run as root.
    std::filesystem::create_directory(root.native(report));
    msgs.clear();
    // The outcome is still Completed, because the supply file is in place by the time the report
    // is tried. The failure of the report is told in a second, critical message, after the one
    // about the file.
    EXPECT_EQ(createTelematicEmployees(request()), RunEnd::Completed);
    ASSERT_EQ(msgs.shown.size(), 2u);
    EXPECT_EQ(msgs.shown[1].kind, Shown::Critical);
    EXPECT_EQ(msgs.shown[1].text,
              "Impossibile scrivere il report c:\\vonk\\vk770\\2024\\dati\\rept7.txt: il file "
              "telematico e' stato creato" +
                  root.onDisk("c:\\vonk\\vk770\\2024\\dati\\rept7.txt"));
    expectWellFormed(file());
}

TEST_F(EndToEnd, AnAgentSendingItsOwnFileNeedsNoCommitment) {
    // Without an intermediary, or naming itself as one.
    for (const char* intermediary : {"", "01234567897"}) {
        SCOPED_TRACE(intermediary);
        // Blank commitment fields stop the run when an intermediary sends for others; supplier
        // type 1 lifts that need. The intermediary may be blank or equal to the company's own tax
        // code, while another code beside type 01 is refused in the table of checks.
        makeSet(root, company().set(19, "1").set(20, intermediary).set(21, "").set(22, "").text(),
                {minimalEmployee().set(22, "10").text()});
        const auto recs = run(request());
        // The type stored as "1" goes out in two digits: "CUR24", then "01", then the tax code
        // padded to 16.
        EXPECT_EQ(recs[0].substr(15, 23), "CUR2401" + pad("01234567897", 16));
        // The 16 blanks are the intermediary's code, which is left out even when the company names
        // itself. The ten zeros after them begin at offset 427 and cover the commitment date,
        // which the refusals call B 429-436.
        EXPECT_EQ(recs[1].substr(411, 26), blanks(16) + "0000000000");
    }
}

TEST_F(EndToEnd, TextsGoOutInUpperCaseAsciiAndTheArchiveKeepsThemAsStored) {
    // Kept as a variable so that the archive can be compared with it byte for byte after the run.
    // An accented letter becomes its plain capital and an apostrophe, so the file has one
    // character more than the archive, and a slot of 24 NUL bytes counts as blank and sends no
    // pair.
    const std::string stored = minimalEmployee()
                                   .set(2, "Rossi")
                                   .set(3, "Nicol\xF2")
                                   .set(6, "Cant\xF9")
                                   .set(7, "co")
                                   .set(11, std::string(24, '\0'))
                                   .set(22, "10")
                                   .text();
    makeSet(root, company().set(46, "2").text(), {stored});
    const auto recs = run(request());
    EXPECT_EQ(valueOf(recs, "DA002002"), pad("ROSSI", 16));
    EXPECT_EQ(valueOf(recs, "DA002003"), pad("NICOLO'", 16));
    EXPECT_EQ(valueOf(recs, "DA002006"), pad("CANTU'", 16));
    EXPECT_EQ(valueOf(recs, "DA002007"), pad("CO", 16));
    EXPECT_EQ(valueOf(recs, "DA002020"), "absent");
    EXPECT_EQ(recs[1].substr(308, 2), " 2");  // the exceptional events of the frontespizio
    EXPECT_EQ(root.read(archive::employeeFile(kCode)), stored);
}

// An employee whose module 1 holds exactly `pairs` pairs (up to 89): amounts
// that nothing gates and that open nothing (no employment income, which
// would default the bonus codes), then annotation codes.
Employee employeeWithPairs(int pairs) {
    static const int amounts[] = {139, 141, 24,  25,  26,  33,  34,  35,  36,  37,  38,  39,  40,  41,
                                  55,  56,  57,  58,  59,  60,  61,  62,  64,  65,  66,  67,  69,  70,
                                  71,  72,  75,  76,  77,  78,  79,  80,  82,  84,  85,  90,  91,  92,
                                  93,  94,  95,  103, 104, 105, 106, 107, 108, 109, 110, 112, 113, 114,
                                  115, 117, 118, 119, 120, 123, 124, 125, 126, 127, 128, 130, 132, 133};
    Employee e = minimalEmployee();
    // The table holds 70 amounts, and what is missing is made up with annotations: 75 pairs take
    // five of them, entries 75 to 79 of the second part, and 76 take a sixth, entry 80. An amount
    // of "1" is enough for a pair, as it isn't rounded away.
    const int n = std::min(pairs, 70);
    for (int i = 0; i < n; ++i) e.set(amounts[i], "1");
    for (int k = 0; k < pairs - n; ++k) e.second(75 + k, "AB");
    return e;
}

TEST_F(EndToEnd, AModuleOfSeventyFivePairsIsOneRecordAndTheSeventySixthBeginsAnother) {
    // The two sizes on either side of the limit. The company has no record C here, so the first
    // record G is at index 3.
    for (int pairs : {75, 76}) {
        SCOPED_TRACE(pairs);
        makeSet(root, company().text(), {employeeWithPairs(pairs).text()});
        const auto recs = run(request());
        ASSERT_EQ(types(recs), pairs == 75 ? "ABDGZ" : "ABDGGZ");
        EXPECT_EQ(pairsOf(recs[3]).size(), 75u);
        if (pairs == 76) {
            // The 76th pair is the sixth annotation, and it goes alone into the second record. An
            // empty list would mean a record opened too early, a longer one a first record cut
            // short.
            EXPECT_EQ(codesOf(recs[4]), std::vector<std::string>{"DN001006"});
        }
    }
}

// A small file fails in the run's own write, a large one (several
// megabytes) in the thread that writes it to the disk: the same outcome.
TEST_F(EndToEnd, AFailedWriteLeavesThePreviousFileAndNoReport) {
    // Both limits lie well inside the file the run would write. With at least a D and a G of 1900
    // bytes for each employee, 20 employees give 76,000 bytes against 20,000, and 700 give
    // 2,660,000 against 2,097,152, so the write must fail before the end in both cases.
    for (const auto& [employees, limit] : {std::pair{20, rlim_t{20000}}, std::pair{700, rlim_t{2} << 20}}) {
        SCOPED_TRACE(employees);
        std::vector<std::string> many;
        for (int i = 0; i < employees; ++i) many.push_back(typicalEmployee(i).text());
        // The employee limit in the counters has to follow the number of records, since the 50 of
        // the usual counters is short of 700. It is right-aligned in four characters: "  20" or "
        // 700".
        makeSet(
            root, company().text(), many,
            "$1" + std::string(4 - std::to_string(employees).size(), ' ') + std::to_string(employees) + "  50  100 ");
        root.write(output, kPrevious);
        // Writes beyond the limit fail as on a full disk: the run says so and
        // the program goes on.
        const std::string told =
            "Errore nella scrittura del file c:\\vonk\\vk770\\2024\\dati\\TCU724: il "
            "file precedente resta com'era" +
            root.onDisk("c:\\vonk\\vk770\\2024\\dati\\TCU724");
        // The lambda answers with a number: 0 when all is as expected, 2 when the run did not end
        // in Failed, 3 when its messages were others. A failure of the comparison below therefore
        // says which of the two went wrong.
        const int result = testing_support::underFileSizeLimit(limit, [&] {
            msgs.clear();
            if (createTelematicEmployees(request()) != RunEnd::Failed) return 2;
            return msgs.texts() == std::vector<std::string>{told} ? 0 : 3;
        });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(root.read(output), kPrevious);
        EXPECT_FALSE(root.exists(report));
        expectNoTemporaryFile();
    }
}

// An output whose every write goes through and whose commit fails, as a
// sync or a rename that fails at the end would.
class CommitFails final : public OutputFile {
public:
    // Opening and writing go to a real file, so the run meets the same conditions on the disk as
    // in production up to the commit.
    bool open(std::string_view winPath) override { return file_.open(winPath); }
    bool write(std::string_view bytes) override { return file_.write(bytes); }
    bool patch(long long offset, std::string_view bytes) override {
        patched = true;
        return file_.patch(offset, bytes);
    }
    // Discards the file underneath before it reports failure, so that what was written is neither
    // put in place nor left behind as a temporary file. The run sees just the false.
    bool commit() override {
        committed = true;
        file_.discard();
        return false;
    }
    void discard() override { file_.discard(); }
    // Read by the test to show that the run got as far as patching the file and asking for the
    // commit. Without them, a run that failed at its first write would pass the same checks on the
    // message and the earlier file.
    bool patched = false, committed = false;

private:
    FileSink file_;
};

TEST_F(EndToEnd, ACommitThatFailsAfterTheCountLeavesThePreviousFileAndNoReport) {
    root.write(output, kPrevious);
    CommitFails out;
    msgs.clear();
    // This entry point takes the output from the caller, which lets the test put its own in. The
    // message must be the same as for a failed write, since for the user the result is the same.
    EXPECT_EQ(createTelematicEmployeesInto(request(), out), RunEnd::Failed);
    EXPECT_TRUE(out.patched);
    EXPECT_TRUE(out.committed);
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{"Errore nella scrittura del file "
                                                     "c:\\vonk\\vk770\\2024\\dati\\TCU724: il file precedente "
                                                     "resta com'era" +
                                                     root.onDisk("c:\\vonk\\vk770\\2024\\dati\\TCU724")});
    EXPECT_EQ(root.read(output), kPrevious);
    EXPECT_FALSE(root.exists(report));
    expectNoTemporaryFile();
}

// A file an earlier run of `records` records left: A, G records, Z.
std::string earlierFile(int records) {
    // For 5000 records it makes one A and 4998 G, or 4999 times 1900 bytes, which is 9,498,100,
    // and then kPrevious as the last one. The records are framed as in a real supply because the
    // run refuses to replace a file that isn't a telematic one.
    std::string file = store::fit("A earlier run", 1897) + "A\r\n";
    for (int i = 2; i < records; ++i) file += store::fit("G " + std::to_string(i), 1897) + "A\r\n";
    return file + kPrevious;
}

// Whether the process holds the file `st` was taken of open.
bool held(const struct stat& st) {
    // Looks through the descriptors Linux lists for the process. The comparison is on device and
    // inode, not on the name, so the earlier file is still recognised after another file has taken
    // its name.
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        struct stat open {};
        // An entry that can't be examined is passed over: a descriptor may be closed between the
        // listing and this call. stat() follows the link to the open file itself, where lstat()
        // would describe the link.
        if (::stat(fd.path().c_str(), &open) == 0 && open.st_dev == st.st_dev && open.st_ino == st.st_ino) return true;
    }
    return false;
}

// A run over a large earlier file puts its own file in place whole, holding
// the earlier one until it has said so, so that freeing it is not inside
// the run; a run that fails leaves the earlier file as it was.
TEST_F(EndToEnd, AReplacingRunPutsItsFileWholeAndLetsTheEarlierOneGoAfterItsMessage) {
    run(request());
    const std::string fresh = root.read(output);
    std::filesystem::remove(root.native(output));
    // The second run starts without an earlier file and must give the same bytes as the first.
    // That makes `fresh` a fair measure for the replacing run below, and the size shows that the
    // file holds whole records and no bytes beyond them.
    ASSERT_EQ(run(request()).size() * 1900, fresh.size());
    ASSERT_EQ(root.read(output), fresh);

    // Far longer than the new file, so that writing over it in place without cutting it would
    // leave a tail that the comparison with `fresh` finds.
    const std::string earlier = earlierFile(5000);
    root.write(output, earlier);
    struct stat before {};
    // Taken before the run, while the name still leads to the earlier file. Afterwards the name
    // belongs to the new one, and this is the one way left to recognise the old.
    ASSERT_EQ(::stat(root.native(output).c_str(), &before), 0);
    bool heldAtMessage = false;
    // Called at the moment a message is shown, so it sees the state of the process in the middle
    // of the run. It captures local variables by reference, and for that reason it is taken off as
    // soon as the run is over.
    msgs.onShown = [&](const Shown& s) {
        if (s.text == kDoneMessage) heldAtMessage = held(before);
    };
    run(request());
    msgs.onShown = nullptr;
    EXPECT_TRUE(heldAtMessage);
    // The earlier file must be let go by the end of the run; a descriptor kept open would hold its
    // disk space as long as the program lives.
    EXPECT_FALSE(held(before));
    EXPECT_EQ(root.read(output), fresh);
    expectNoTemporaryFile();

    root.write(output, earlier);
    CommitFails out;
    msgs.clear();
    EXPECT_EQ(createTelematicEmployeesInto(request(), out), RunEnd::Failed);
    // EXPECT_TRUE on a comparison, where EXPECT_EQ would print two texts of more than nine million
    // bytes if they differed.
    EXPECT_TRUE(root.read(output) == earlier);
    expectNoTemporaryFile();
}

// A quadro CT whose intermediary's e-mail grows past 45 characters in its
// file form goes out whole, in as many elements as it takes.
TEST_F(EndToEnd, AnAccentedEMailOfTheIntermediaryGoesOutWhole) {
    // It is 45 characters as stored and 47 in the file, because the two accented letters take an
    // apostrophe each. The first element holds 16 characters and the following ones a "+" and 15
    // more: 16, 15 and 15 make 46, so the last full stop needs a fourth element. Cutting at the
    // stored width of 45 would lose the end.
    const std::string email = "ufficio.telematico.intermediari\xF2@studio-ner\xEC.";
    ASSERT_EQ(email.size(), 45u);
    makeSet(root, company().set(16, "X").set(33, "B").set(38, "001").set(41, email).text(),
            {minimalEmployee().set(22, "10").text()});
    const auto recs = run(request());
    ASSERT_EQ(types(recs), "ABCDGZ");
    const auto c = pairsOf(recs[2]);
    const telematic_fixtures::Pairs want = padded({{"CT003004", "UFFICIO.TELEMATI"},
                                                   {"CT003004", "+CO.INTERMEDIARI"},
                                                   {"CT003004", "+O'@STUDIO-NERI'"},
                                                   {"CT003004", "+."}});
    // Searches for the four pairs in a row, so they must be next to each other and in order,
    // wherever they stand among the other pairs of the record.
    EXPECT_NE(std::search(c.begin(), c.end(), want.begin(), want.end()), c.end());
    expectNoTemporaryFile();
}

// The registry page asks for the birth date as eight digits: eight zeros
// are no date, as a blank is. An employee without one is left out only
// when it has nothing to certify; one with an amount is refused, never
// dropped from a file that says it succeeded.
TEST_F(EndToEnd, ABirthDateOfEightZerosIsRefusedAsABlankOneIsForAnEmployeeWithAmounts) {
    const std::string noBirthDate =
        ", casella \"Data di nascita\" di Anagrafica dipendente pagina 1, manca: il dipendente ha importi da "
        "certificare e senza la data di nascita resterebbe fuori dalla fornitura";
    // Records 1 and 3 have an amount and no birth date, one as eight zeros and one as a blank,
    // with a good employee between them. The run must go on after the first fault and name both
    // payees in one message, in the order of the archive, and it must not send the good one alone.
    makeSet(root, company().text(),
            {minimalEmployee().set(5, "00000000").set(22, "20000").text(),
             minimalEmployee("VRDLGU75C03F205H").set(22, "10").text(),
             minimalEmployee("BNCLRA70A41H501B").set(2, "BIANCHI").set(3, "LAURA").set(5, "").set(24, "5").text()});
    root.write(output, kPrevious);
    EXPECT_EQ(refusal(request()), "Il valore del campo DA002005 del dipendente del record 1 (ROSSI MARIO)" +
                                      noBirthDate +
                                      "\nIl valore del campo DA002005 del dipendente del record 3 (BIANCHI LAURA)" +
                                      noBirthDate + ": nessun file e' stato scritto");
    EXPECT_EQ(root.read(output), kPrevious);
    EXPECT_FALSE(root.exists(report));
    expectNoTemporaryFile();
    // Asked for alone, the same employees are refused for the same reason, not with the shorter
    // text used for one who has nothing to certify.
    for (const char* record : {"1", "3"}) {
        SupplyRequest r = request();
        r.single = true, r.record = record;
        EXPECT_NE(refusal(r).find("manca: il dipendente ha importi da certificare"), std::string::npos);
    }

    // Without an amount (marks, counts and percentages are none) it is left
    // out, and the others are sent.
    makeSet(root, company().text(),
            {minimalEmployee().set(5, "00000000").set(31, "X").set(27, "365").set(303, "50").text(),
             minimalEmployee().set(5, "").text(), minimalEmployee("VRDLGU75C03F205H").set(22, "10").text()});
    const auto recs = run(request());
    ASSERT_EQ(types(recs), "ABDGZ");
    // The employee sent is record 3 of the archive but carries progressive 00001: the number
    // counts the certificates sent, so those left out leave no gap.
    EXPECT_EQ(recs[2].substr(25, 21), "VRDLGU75C03F205H00001");
    for (const char* record : {"1", "2"}) {
        SupplyRequest r = request();
        r.single = true, r.record = record;
        // A normal supply passes over these employees without a word. A request for one of them by
        // number has to be told why there is no file.
        EXPECT_EQ(refusal(r), "Il dipendente del record " + std::string(record) +
                                  " non ha la data di nascita e non viene inviato: nessun file e' stato scritto");
    }
}

// A module whose gate reads above 0 and whose pairs all read nothing opens
// no record.
TEST_F(EndToEnd, ARecordGOfModuleTwoOrThreeComesWithItsFirstPair) {
    makeSet(root, company().text(),
            {minimalEmployee().set(22, "10").second(110, "2").second(105, "5").second(117, "0.4").text()});
    const auto recs = run(request());
    ASSERT_EQ(types(recs), "ABDGGZ");
    // The two records G are module 1 and this one, numbered 2, so module 3 has opened none. The
    // number says which module it is, where the letters alone wouldn't.
    EXPECT_EQ(recs[4].substr(17, 8), "00000002");
}

// An employee whose record G would hold nothing stops a substitution as it
// stops a normal supply; a cancellation sends record D alone, as always.
TEST_F(EndToEnd, AnEmployeeWithNoDataIsCancelledButNeverSent) {
    // An amount of 0.004 is nothing once rounded to two decimals, so the archive has a value in
    // the entry and the file would have no pair for it. Testing the entry for being blank would
    // miss this.
    makeSet(root, company().text(), {minimalEmployee().set(24, "0.004").text()});
    root.write(output, kPrevious);
    SupplyRequest r = request("S");
    r.protocol1 = "1", r.protocol2 = "2", r.record = "1";
    msgs.clear();
    // The user confirms, and the run still stops: whether there is anything to certify is found
    // out after the question, hence two messages and the outcome Stopped, not Refused.
    msgs.answer({true});
    EXPECT_EQ(createTelematicEmployees(r), RunEnd::Stopped);
    ASSERT_EQ(msgs.shown.size(), 2u);
    EXPECT_EQ(msgs.shown[0].kind, Shown::Question);
    EXPECT_EQ(msgs.texts().back(),
              std::string("Il dipendente del record 1 (ROSSI MARIO) non ha dati da certificare e una "
                          "certificazione senza dati non viene inviata: inserire i dati del dipendente oppure "
                          "lasciarlo fuori dalla fornitura. Nessun file e' stato scritto"));
    EXPECT_EQ(root.read(output), kPrevious);
    EXPECT_FALSE(root.exists(report));

    r.supplyType = "A";
    msgs.answer({true});
    // The same request with its type changed to a cancellation goes through, with a record D and
    // no G. run() also checks that its progressive and the counts in Z hold without a G.
    EXPECT_EQ(types(run(r)), "ABDZ");
}

// The widest record D: every text of the substitute and of the employee at
// twice its width in the file (an accented letter becomes two) still fits
// its 75 elements; provinces, which are two letters, take one element each
// whatever they hold.
TEST_F(EndToEnd, ARecordDOfEveryTextAtTwiceItsWidthFits) {
    // The byte C8 is an accented capital that goes out as a letter and an apostrophe. A text of 24
    // such letters becomes 48 characters and takes four elements: 16, then 15, 15 and 2 after
    // their "+".
    const auto accented = [](int width) { return std::string(static_cast<size_t>(width), '\xC8'); };
    auto substitute = company();
    // The widths come from the archive's own field tables, so these texts stay at their fullest if
    // a width is changed there, and the count at the end tells whether the record still holds
    // them.
    for (int field : {5, 6, 8, 28, 31}) substitute.set(field, accented(archive::cuHeaderField(field).width));
    substitute.set(32, "123").set(29, "EE");
    Employee e = minimalEmployee().set(9, "12").set(10, "1").set(20, "X").set(21, "054").set(22, "10");
    for (int entry : {2, 3, 6, 8, 11, 13, 14, 16, 17, 18, 19})
        e.set(entry, accented(archive::employeeField(entry).width));
    e.set(7, "EE").set(12, "EE").set(15, "EE");
    makeSet(root, substitute.text(), {e.text()});
    const auto recs = run(request());
    ASSERT_EQ(types(recs), "ABDGZ");
    // One element is left of the 75. Another pair added to record D, or a wider text in the
    // archive, has to be weighed against this number.
    EXPECT_EQ(pairsOf(recs[2]).size(), 74u);
}

// A normal supply is sent for its certificates: one that would carry
// none is refused, whether no record is in use or every one is left out.
TEST_F(EndToEnd, ANormalSupplyWithoutACertificateIsRefused) {
    const std::string none = "Nessun dipendente da inviare: nessun file e' stato scritto";
    // Three ways to end with no certificate: the one record is not in use; the one employee has a
    // blank birth date and no amount; or both kinds together, with a birth date of "0", which
    // counts as none.
    const std::vector<std::vector<std::string>> sets = {{unusedRecord()},
                                                        {minimalEmployee().set(5, "").text()},
                                                        {unusedRecord(), minimalEmployee().set(5, "0").text()}};
    for (const auto& employees : sets) {
        makeSet(root, company().text(), employees);
        root.write(output, kPrevious);
        EXPECT_EQ(refusal(request()), none);
        EXPECT_EQ(root.read(output), kPrevious);
        EXPECT_FALSE(root.exists(report));
    }
    // An employee limit of 0 gives the same refusal, so a set with no room for employees is not
    // reported as a fault of its own in a normal supply.
    makeSet(root, company().text(), {unusedRecord()}, "$1  0   50  100 ");
    EXPECT_EQ(refusal(request()), none);
    // A payee refused says why: no word of a supply without certificates.
    makeSet(root, company().text(), {minimalEmployee().set(5, "").set(22, "10").text()});
    // This employee has an amount, so the missing birth date is a fault to report and not a reason
    // to leave him out. The refusal must give that reason and not add that there was nobody to
    // send.
    EXPECT_EQ(refusal(request()).find("Nessun dipendente"), std::string::npos);
    expectNoTemporaryFile();
}

}  // namespace
