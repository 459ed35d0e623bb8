// The self-employed supply run over a fixture archive set: its checks in
// order, the file it leaves, the report.
#include <gtest/gtest.h>

#include <filesystem>

#include "store/config.h"
#include "telematic/fixtures.h"
#include "telematic/runfixture.h"
#include "telematic/selfemployedrun.h"
#include "telematic/values.h"

using namespace telematic;
using namespace telematic_fixtures;
using store::blanks;
using store::pad;
using testing_support::Shown;

namespace {

// This is a reference, not a copy: it gives the long fixture name a short form for the messages
// below, and a change of the wording in the fixture header reaches every refusal here.
const std::string& kTaxData = kSelfEmployedTaxData;

// Records 1 (a person), 2 (unused), 3 (a fee all taxed, no birth date:
// sent without its birth data) and 4 (a company, gross amount and
// withholdings).
std::vector<std::string> fixturePayees() {
    // clang-format off
    return {minimalPayee().text(), std::string(archive::kSelfEmployedLength, ' '),
            minimalPayee().set(5, "").set(22, "800").set(25, "800").text(),
            minimalPayee("01987654322").set(2, "BETA SNC").set(3, "").set(20, "1").set(22, "2500").set(25, "2500")
                .set(26, "500").text()};
    // clang-format on
}

// Binds the shared supply-run fixture to the self-employed run. A test changes the archive set
// with set() or setOnly(), builds a request, and then goes either through run(), for a completed
// supply, or through the base's refusal(), for one that stops. Both clear the recorded messages
// first, so one test can make several runs.
class SelfEmployedRun : public SupplyRun {
protected:
    // The base turns the two names into full paths in the data folder, and keeps the function so
    // that refusal() and expectChecks() can start this run without knowing which one it is.
    SelfEmployedRun() : SupplyRun("CUA724", "repa7.txt", createTelematicSelfEmployed) {}
    void SetUp() override { set(); }
    // Two defaults let a plain run pass its first checks. Field 15 of the company record has to
    // hold a certificate count, as a record without one is refused. In `counters` the digit after
    // the $ decides whether the set admits the self-employed (3 does, 1 is refused), and the third
    // number is the record limit that the tests below set to 0 and to 1.
    void set(const std::string& record1 = company().set(15, "3").text(),
             const std::string& counters = "$3  50  50  100 ") {
        makeSelfEmployedSet(root, record1, fixturePayees(), counters);
    }
    // A set of the one payee `p`.
    void setOnly(const Payee& p) { makeSelfEmployedSet(root, company().set(15, "3").text(), {p.text()}); }
    // A request for one payee by its record number. Only a normal supply needs the `single` mark;
    // a cancellation or a substitution sends one payee anyway, and needs the two protocols
    // instead. They have 17 and 6 digits, the full width of their places in record D, so a shifted
    // or cut protocol shows.
    SupplyRequest one(const std::string& type, const std::string& record) const {
        SupplyRequest r = request(type);
        r.single = type == "N";
        r.record = record;
        if (type != "N") r.protocol1 = "24031512345678901", r.protocol2 = "000012";
        return r;
    }
    // A completed run: its messages, the report, every record framed, the
    // progressives without gaps and Z counting what is there.
    std::vector<std::string> run(const SupplyRequest& r) {
        // The whole list of messages is compared below, so what an earlier run in the same test
        // showed has to go first.
        msgs.clear();
        EXPECT_EQ(createTelematicSelfEmployed(r), RunEnd::Completed);
        // The comparison is exact, letter case included: this message writes the folder with
        // VK770, while the report and the archive refusal write vk770.
        EXPECT_EQ(msgs.texts(),
                  (std::vector<std::string>{"Memorizazione regolarmente effettuata...",
                                            "E'stato creato un report di questa comunicazione all'indirizzo "
                                            "c:\\vonk\\VK770\\2024\\dati col nome repa7.txt" +
                                                root.onDisk(report)}));
        // An EXPECT that fails does not end the function, so the list may still be empty here and
        // must not be indexed unchecked.
        if (!msgs.shown.empty()) {
            EXPECT_EQ(msgs.shown[0].title, "Creazione Telematico");
        }
        EXPECT_TRUE(root.exists(report));
        const auto recs = file();
        long long b = 0, d = 0, h = 0;
        int progressive = 0;
        for (size_t i = 0; i < recs.size(); ++i) {
            const std::string& rec = recs[i];
            EXPECT_EQ(rec.size(), 1900u);
            // A record is 1897 characters of content, then the letter A and the line end, which
            // makes 1900.
            EXPECT_EQ(rec.substr(1897), "A\r\n");
            b += rec[0] == 'B', d += rec[0] == 'D', h += rec[0] == 'H';
            if (rec[0] == 'D') {
                // The five digits at 41 number the records D from 1 in the order of the file, not
                // by archive record. The counter goes up before the comparison, so a gap, a repeat
                // or a start at 0 fails.
                EXPECT_EQ(std::stoi(rec.substr(41, 5)), ++progressive);
            }
            // H follows the D of its payee, with the same payee and progressive.
            if (rec[0] == 'H') {
                EXPECT_EQ(recs[i - 1][0], 'D');
                // The 21 characters are the payee's code, 16 wide at 25, and the progressive, 5
                // wide at 41. Comparing them together ties each H to the D just before it.
                EXPECT_EQ(rec.substr(25, 21), recs[i - 1].substr(25, 21));
            }
        }
        expectAcceptedFile(recs);
        auto nine = [](long long n) { return leftPadded(std::to_string(n), 9, '0'); };
        const std::string zeros(9, '0');
        // The counts are taken from the records read back, so Z is held to the file's real
        // contents. The 69 characters are Z, 14 blanks and six numbers of nine digits: B, D and H
        // have their counts at the first, third and fifth, and the others stay zero.
        EXPECT_EQ(recs.back().substr(0, 69), "Z" + blanks(14) + nine(b) + zeros + nine(d) + zeros + nine(h) + zeros);
        return recs;
    }
    // Gives the file's shape as one string of record letters, such as ABDHZ. The tests assert it
    // before they index the records, because a missing record would shift every index after it.
    static std::string types(const std::vector<std::string>& recs) {
        std::string t;
        for (const std::string& r : recs) t += r[0];
        return t;
    }
};

// Each case breaks one thing in a request or a set that would otherwise pass, and expects exactly
// one message. A case for a later check therefore has to satisfy the earlier ones: the one for
// protocol 1 fills protocol 2 and the record, so that only protocol 1 is left to complain about.
TEST_F(SelfEmployedRun, ChecksStopInTheirOrderAndLeaveThePreviousFileAsItWas) {
    // This is the refusal of a payee that has a birth date but neither amounts nor causale. A
    // payee that lacks the birth date as well meets the empty-payee rule and gets another message.
    const std::string noData =
        "Il percettore del record 1 (BIANCHI GIUSEPPE) non ha dati da certificare e una certificazione senza dati "
        "non viene inviata: inserire i dati del percettore oppure lasciarlo fuori dalla fornitura. Nessun file e' "
        "stato scritto";
    // A record number the run cannot send names the box it is typed in; a
    // refusal that stops the run, said alone, says that nothing was written.
    const std::string kNone = ": nessun file e' stato scritto";
    // It already ends with kNone, so a message built with it must not add kNone again.
    const std::string kAtRecordBox = ": casella \"Rk Archivio CU Lav.Autonomo\" di Creazione Telematico CU" + kNone;
    // The messages are built here, but the lambdas run later, inside expectChecks(), after the
    // default set has been laid out. A case that calls set() or setOnly() replaces that default.
    // The limits are tested just past their edge: a taxable amount of 997.99 against a fee of 1000
    // is 2.01 away where 2.00 is allowed, and withholdings of 900 + 101.01 pass 1000 by 1.01 where
    // 1.00 is allowed.
    const Check cases[] = {
        {"protocol 1", [](SupplyRequest& r) { r.supplyType = "A", r.protocol2 = "2", r.record = "1"; },
         kEntratel + kNone},
        {"protocol 2", [](SupplyRequest& r) { r.supplyType = "S", r.protocol1 = "1", r.record = "1"; },
         "Manca il numero di Protocollo Sostituz/Annullamento: casella \"2-Protocollo assegnato alla CU\" di "
         "Creazione Telematico CU vuota" +
             kNone},
        {"record", [](SupplyRequest& r) { r.supplyType = "A", r.protocol1 = "1", r.protocol2 = "2"; },
         "Manca il numero di Record del percettore da Annullare o Sostituire: casella \"Rk Archivio CU "
         "Lav.Autonomo\" di Creazione Telematico CU vuota" +
             kNone},
        {"company file", [&](SupplyRequest&) { store::shared().currentCuCode = "8"; }, "Archivio inesistente "},
        {"employees only", [&](SupplyRequest&) { set(company().set(15, "3").text(), "$1  50  50  100 "); },
         "La CU deve essere per LA, quella selezionata e' per LD "},
        {"commitment date",
         [&](SupplyRequest& r) { set(company().set(15, "3").set(22, "").text()), r.commitType = "1"; },
         "Manca la data dell'impegno alla trasmissione: casella \"Data impegno\" di frontespizio pagina 2 (Dati "
         "dell'Intermediario) e casella \"Data Impegno\" di Creazione Telematico CU sono vuote" +
             kNone},
        {"commitment type", [&](SupplyRequest&) { set(company().set(15, "3").set(21, "").text()); },
         "Manca la tipologia dell'impegno alla trasmissione: casella \"Predisposta da\" di frontespizio pagina 2 "
         "(Dati dell'Intermediario) e casella \"Tipo Impegno\" di Creazione Telematico CU sono vuote" +
             kNone},
        {"archive file as output", [](SupplyRequest& r) { r.fileName = "ACU7.024"; },
         "Il file c:\\vonk\\vk770\\2024\\dati\\ACU7.024 e' un archivio del programma: scegliere un altro nome"},
        {"certificate count", [&](SupplyRequest&) { set(company().text()); },
         "Grave !! Numero percettori pari a zero "},
        {"self-employed file",
         [&](SupplyRequest&) { std::filesystem::remove(root.native(archive::selfEmployedFile(kCode))); },
         "Archivio Autonomi inesistente "},
        {"single without a record", [](SupplyRequest& r) { r.single = true; },
         "Manca il numero di Record del percettore da inviare: casella \"Rk Archivio CU Lav.Autonomo\" di "
         "Creazione Telematico CU vuota" +
             kNone},
        {"record 0", [](SupplyRequest& r) { r.single = true, r.record = "0"; },
         "Il numero di record del percettore 0 non e' valido: il primo record e' 1" + kAtRecordBox},
        // A record number that is no number is said so, not taken for 0.
        {"record of letters",
         [](SupplyRequest& r) { r.supplyType = "S", r.protocol1 = "1", r.protocol2 = "2", r.record = "x"; },
         "Il numero di record del percettore non e' un numero: \"x\"" + kAtRecordBox},
        {"record with a letter before it", [](SupplyRequest& r) { r.single = true, r.record = "a1"; },
         "Il numero di record del percettore non e' un numero: \"a1\"" + kAtRecordBox},
        {"record with letters after it", [](SupplyRequest& r) { r.single = true, r.record = "2ab"; },
         "Il numero di record del percettore non e' un numero: \"2ab\"" + kAtRecordBox},
        {"record with an exponent", [](SupplyRequest& r) { r.single = true, r.record = "9E9"; },
         "Il numero di record del percettore non e' un numero: \"9E9\"" + kAtRecordBox},
        {"record below zero", [](SupplyRequest& r) { r.single = true, r.record = "-1"; },
         "Il numero di record del percettore -1 non e' valido: il primo record e' 1" + kAtRecordBox},
        {"protocol 1 not digits",
         [](SupplyRequest& r) { r.supplyType = "S", r.protocol1 = "1 2", r.protocol2 = "2", r.record = "1"; },
         "Il campo \"1-Protocollo Identificativo della CU\" deve contenere solo cifre, al massimo 17: 1 2"},
        {"no intermediary for another's file",
         [&](SupplyRequest&) { set(company().set(15, "3").set(20, "").set(19, "10").text()); },
         kIntermediaryMissing + ": nessun file e' stato scritto"},
        {"supplier 01 beside an intermediary", [&](SupplyRequest&) { set(company().set(15, "3").set(19, "1").text()); },
         kOwnSupplyWithIntermediary + std::string(": nessun file e' stato scritto")},
        {"limit 0",
         [&](SupplyRequest& r) {
             set(company().set(15, "3").text(), "$3  50  0   100 "), r.single = true, r.record = "1";
         },
         "Il record 1 dell'archivio autonomi non e' in uso" + kAtRecordBox},
        {"record not in use", [](SupplyRequest& r) { r.single = true, r.record = "2"; },
         "Il record 2 dell'archivio autonomi non e' in uso" + kAtRecordBox},
        {"record past the end", [](SupplyRequest& r) { r.single = true, r.record = "9"; },
         "Il record 9 dell'archivio autonomi non e' in uso" + kAtRecordBox},
        {"empty payee",
         [&](SupplyRequest& r) {
             // The second payee has no birth date, and its only amount entry is "0", which counts
             // as no amount. The first payee is complete, so the refusal can only come from the
             // record asked for.
             makeSelfEmployedSet(
                 root, company().set(15, "3").text(),
                 {minimalPayee().text(), minimalPayee().set(5, "").set(22, "").set(25, "").set(26, "0").text()});
             // Both protocols are filled so that the run gets past the checks for missing ones and
             // reads the payee.
             r.supplyType = "A", r.protocol1 = "1", r.protocol2 = "2", r.record = "2";
         },
         "Il percettore del record 2 non ha data di nascita ne' compensi o ritenute e non viene inviato" + kNone},
        {"value too long", [&](SupplyRequest&) { setOnly(minimalPayee().set(22, "1E20")); },
         "Il valore del campo AU001004 del percettore del record 1 (BIANCHI GIUSEPPE), " + kTaxData +
             ", e' troppo lungo per il file telematico: \"1E20\": nessun file e' stato scritto"},
        {"infinite rounding", [&](SupplyRequest&) { setOnly(minimalPayee().set(22, "1E306")); },
         "Il valore del campo AU001004 del percettore del record 1 (BIANCHI GIUSEPPE), " + kTaxData +
             ", non e' un importo valido per il file telematico: nessun file e' stato scritto"},
        {"birth date", [&](SupplyRequest&) { setOnly(minimalPayee().set(5, "1/1/1970")); },
         "Il valore del campo DA002005 del percettore del record 1 (BIANCHI GIUSEPPE), casella \"Data di nascita\" "
         "di Anagrafica lavoro autonomo pagina 1, non e' una data di otto cifre (ggmmaaaa): \"1/1/1970\": nessun "
         "file e' stato scritto"},
        {"a payee with no data", [&](SupplyRequest&) { setOnly(minimalPayee().set(22, "").set(25, "").set(52, "")); },
         noData},
        // Amounts that do not add up, as the Agency checks them.
        {"a taxable amount 2.01 short of the fee", [&](SupplyRequest&) { setOnly(minimalPayee().set(25, "997.99")); },
         "Il valore del campo AU001008 del percettore del record 1 (BIANCHI GIUSEPPE), " + kTaxData +
             ", non e' AU001004 meno AU001005 e AU001007 (1000,00 - 0,00 - 0,00 = 1000,00): e' 997,99, oltre 2,00 di "
             "differenza: nessun file e' stato scritto"},
        // A payee without a birth date is not left out for it: its amounts
        // are judged as anyone's.
        {"a taxable amount alone, no birth date",
         [&](SupplyRequest&) { setOnly(minimalPayee().set(5, "").set(22, "").set(25, "800")); },
         "Il valore del campo AU001008 del percettore del record 1 (BIANCHI GIUSEPPE), " + kTaxData +
             ", non e' AU001004 meno AU001005 e AU001007 (0,00 - 0,00 - 0,00 = 0,00): e' 800,00, oltre 2,00 di "
             "differenza: nessun file e' stato scritto"},
        {"withholdings 1.01 past the taxable amount",
         [&](SupplyRequest&) { setOnly(minimalPayee().set(26, "900").set(28, "101.01")); },
         "Il valore del campo AU001009 del percettore del record 1 (BIANCHI GIUSEPPE), " + kTaxData +
             ", con AU001010 supera AU001008 di oltre 1,00 (900,00 + 101,01 contro 1000,00): nessun file e' stato "
             "scritto"},
        {"a single payee whose only amount is below 0",
         [&](SupplyRequest& r) {
             // The taxable amount keeps its 1000, so this payee's amounts do not add up either.
             // The expected message shows that the negative fee is reported before the difference.
             setOnly(minimalPayee().set(22, "-10"));
             r.single = true, r.record = "1";
         },
         "Il valore del campo AU001004 del percettore del record 1 (BIANCHI GIUSEPPE), " + kTaxData +
             ", e' sotto zero: \"-10\" (la certificazione non porta importi negativi): nessun file e' stato scritto"},
        // Amounts that the file would read only in part, of a payee sent or
        // of one the empty-payee rule would have passed over for them.
        {"a comma amount", [&](SupplyRequest&) { setOnly(minimalPayee().set(22, "1.234,56")); },
         "Il valore del campo AU001004 del percettore del record 1 (BIANCHI GIUSEPPE), " + kTaxData +
             ", non si legge per intero come importo: \"1.234,56\" (digitare di nuovo l'importo nella sua "
             "casella): nessun file e' stato scritto"},
        {"withholdings alone, with a comma",
         [&](SupplyRequest&) { setOnly(minimalPayee().set(5, "").set(22, "").set(26, "0,50")); },
         "Il valore del campo AU001009 del percettore del record 1 (BIANCHI GIUSEPPE), " + kTaxData +
             ", non si legge per intero come importo: \"0,50\" (digitare di nuovo l'importo nella sua "
             "casella): nessun file e' stato scritto"},
    };
    // set() is a member with default arguments, so a lambda wraps it. It runs before each case,
    // and a file removed or counters changed by one case are laid out anew for the next.
    expectChecks(cases, [&]() { set(); });
    // The run only reads: a missing archive file does not come into being.
    std::filesystem::remove(root.native(archive::selfEmployedFile(kCode)));
    // The text is not compared here, but refusal() still checks that the run stopped with a single
    // critical message.
    refusal(request());
    EXPECT_FALSE(root.exists(archive::selfEmployedFile(kCode)));
    // Some of the refusals above come from a payee's values, well after the request was accepted,
    // so this looks for temporary files once they have all run.
    expectNoTemporaryFile();
}

TEST_F(SelfEmployedRun, NormalSupplySendsDAndHOfEveryPayeeWithData) {
    // With a file already in place, the run has to replace it whole: a record left over from it
    // would break the shape asserted below.
    root.write(output, kPrevious);
    SupplyRequest r = request();
    r.protocol1 = "999";  // typed for an earlier choice: a normal supply replaces nothing
    const auto recs = run(r);
    // Three pairs of D and H for four archive records: record 2 is blank and sends nothing. The D
    // records are therefore at 2, 4 and 6, for archive records 1, 3 and 4.
    ASSERT_EQ(types(recs), "ABDHDHDHZ");
    // These two characters of record B tell the kind of supply: 00 for a normal one, 10 for a
    // cancellation and 01 for a substitution.
    EXPECT_EQ(recs[1].substr(90, 2), "00");
    EXPECT_EQ(recs[1].substr(308, 2), "  ");
    EXPECT_EQ(recs[1].substr(401, 10), "0000000301");  // three records D; field 15 says 3
    EXPECT_EQ(recs[2].substr(25, 16), "BNCGPP70A01F205F");
    EXPECT_EQ(recs[6].substr(25, 16), "01987654322     ");
    for (size_t i : {2u, 4u, 6u}) {
        // The 23 zeros are the place of the two protocols, so the 999 typed above has not reached
        // the file. The 19 blanks after them include position 83, which holds A or S in the other
        // supplies.
        EXPECT_EQ(recs[i].substr(46, 43), std::string(23, '0') + blanks(19) + "1");
    }
    EXPECT_EQ(recs[3].substr(0, 25), "H" + pad("01234567897", 16) + "00000001");
    EXPECT_EQ(valueOf({recs[7]}, "AU001009"), "          500,00");
    // Record 4 is a company, for which no birth data is sent.
    EXPECT_EQ(valueOf({recs[6]}, "DA002004"), "absent");
    // A payee without a birth date whose amount is its taxable one alone:
    // sent, without its birth data.
    EXPECT_EQ(valueOf({recs[4]}, "DA002005"), "absent");
    EXPECT_EQ(valueOf({recs[5]}, "AU001008"), "          800,00");

    // A record limit of 0 sends nobody: a supply without a certificate.
    set(company().set(15, "3").text(), "$3  50  0   100 ");
    // The completed run above replaced the output and wrote a report. Both are put back to a known
    // state, since otherwise the last two checks would see that run's files and not what the
    // refusal left.
    root.write(output, kPrevious);
    std::filesystem::remove(root.native(report));
    EXPECT_EQ(refusal(request()), "Nessun percettore da inviare: nessun file e' stato scritto");
    EXPECT_EQ(root.read(output), kPrevious);
    EXPECT_FALSE(root.exists(report));
}

TEST_F(SelfEmployedRun, CancellationSubstitutionAndSingleSendOnePayee) {
    auto recs = run(one("A", "4"));
    // A cancellation sends no record H: it names the certificate to withdraw and carries no
    // amounts.
    ASSERT_EQ(types(recs), "ABDZ");
    EXPECT_EQ(recs[1].substr(90, 2), "10");
    // Field 15 still says 3 in this set, so the 1 shows that record B counts the certificates sent
    // and does not copy the field.
    EXPECT_EQ(recs[1].substr(401, 8), "00000001");
    EXPECT_EQ(recs[2].substr(25, 16), "01987654322     ");
    // The progressive is 1 although the payee is archive record 4.
    EXPECT_EQ(recs[2].substr(41, 5), "00001");
    // The two protocols stand one after the other without a separator, 17 digits and 6.
    EXPECT_EQ(recs[2].substr(46, 23), "24031512345678901000012");
    EXPECT_EQ(recs[2][83], 'A');

    // A substitution replaces the certificate with its data: record H as a
    // normal supply sends it.
    recs = run(one("S", "4"));
    ASSERT_EQ(types(recs), "ABDHZ");
    EXPECT_EQ(recs[1].substr(90, 2), "01");
    EXPECT_EQ(recs[2][83], 'S');
    EXPECT_EQ(recs[3].substr(25, 21), recs[2].substr(25, 21));
    EXPECT_NE(root.read(report).find("Protocollo n.1 Sost :24031512345678901\r\n"), std::string::npos);

    SupplyRequest single = one("N", "4");
    single.protocol1 = "5";  // the box is not offered to a single supply
    recs = run(single);
    ASSERT_EQ(types(recs), "ABDHZ");
    EXPECT_EQ(recs[1].substr(401, 8), "00000001");
    // The 5 typed as protocol 1 is dropped, and record D looks just as in a full normal supply.
    EXPECT_EQ(recs[2].substr(46, 23), std::string(23, '0'));
    EXPECT_EQ(recs[2][83], ' ');
    EXPECT_NE(root.read(report).find("Totale percettori   :1\r\n"), std::string::npos);

    // A record beyond the limit is read all the same.
    set(company().set(15, "3").text(), "$3  50  1   100 ");
    // The limit is 1 and record 4 is asked for by number. Only a limit of 0 stops a single supply,
    // as the "limit 0" case above expects; a positive limit does not bound the record number.
    recs = run(one("N", "4"));
    ASSERT_EQ(types(recs), "ABDHZ");
    EXPECT_EQ(recs[2].substr(25, 16), "01987654322     ");
}

// With supplier type 01 and no intermediary in field 20, the commitment type and date in fields 21
// and 22 may stay blank. The checks above refuse each of these blanks in a set that has an
// intermediary, and refuse type 01 beside one.
TEST_F(SelfEmployedRun, AnAgentSendingItsOwnFileNeedsNoCommitment) {
    set(company().set(15, "3").set(19, "01").set(20, "").set(21, "").set(22, "").set(46, "4").text());
    const auto recs = run(request());
    // The supplier type follows CUR24 directly, and the sender's code after it is the company's
    // own.
    EXPECT_EQ(recs[0].substr(15, 23), "CUR2401" + pad("01234567897", 16));
    // Field 46 lands here right-aligned in two characters; the default set leaves them blank.
    EXPECT_EQ(recs[1].substr(308, 2), " 4");
    // The intermediary's part of record B stays in its empty form, 16 blanks and ten zeros.
    EXPECT_EQ(recs[1].substr(411, 26), blanks(16) + "0000000000");
}

TEST_F(SelfEmployedRun, ReportByteForByte) {
    // The values exercise the rounding and still satisfy the sums. For the first payee 1000 -
    // 500.5 - 20 gives 479.5; for the second, 234.567 rounds to 234.57, its taxable amount. The
    // totals are then 1234.57 and 479.5 + 234.57 = 714.07. The 0.004 and the 1E-5 round to
    // nothing, so their totals print as 0. Entry 55 is there because other sums are refused
    // without their code.
    makeSelfEmployedSet(
        root, company().set(5, "ALFA SERVIZI PROFESSIONA").set(6, "LI SOCIETA' A RESPONSABI").set(15, "2").text(),
        {minimalPayee()
             .set(22, "1000")
             .set(23, "500.5")
             .set(24, "20")
             .set(55, "3")
             .set(25, "479.5")
             .set(26, "0.004")
             .text(),
         minimalPayee().set(22, "234.567").set(25, "234.57").set(44, "10").set(39, "1E-5").text()});
    // run() also checks the messages and the supply file, so a report is compared only after a
    // completed run.
    run(request());
    const std::string l = "\r\n";
    // The second name line is a blank and 23 characters, so the last letter of field 6 does not
    // appear. Unlike the supply file, the report writes amounts with a point and without trailing
    // zeros: 500.5, not 500,50. Protocols that were not given still take their 17 and 6 blanks.
    EXPECT_EQ(root.read(report),
              "CERTIFICAZIONE UNICA LAVORO AUTONOMO ANNO 2024" + l + std::string(46, '-') + l +
                  "Sostituto           :ALFA SERVIZI PROFESSIONA" + l +
                  "                    : LI SOCIETA' A RESPONSAB" + l + "Codice fiscale      :01234567897     " + l +
                  "Tipologia fornitura :N" + l + "Protocollo n.1 Sost :" + blanks(17) + l +
                  "Protocollo n.2 Sost :" + blanks(6) + l + "Percorso e nome file:c:\\vonk\\vk770\\2024\\dati\\CUA724" +
                  l + "Totale percettori   :2" + l + std::string(57, '-') + l + "Dati utili alla quadratura C.U." + l +
                  std::string(57, '-') + l + "Totale ammontare lordo        : 1234.57" + l +
                  "Somme non sogg.rit.reg.convenz: 500.5" + l + "Altre somme non sogg.ritenute : 20" + l +
                  "Totale Imponibile IRPEF       : 714.07" + l + "Ritenue a titolo di acconto   : 0" + l +
                  "Ritenue a titolo di imposta   : 0" + l + "Contributi prev.li Sogg.erog. : 10" + l +
                  "Contributi prev.li Percettore : 0" + l + "Totale spese rimborsate       : 0" + l +
                  "Totale ritenute rimborsate    : 0" + l + std::string(51, '-') + l);
}

}  // namespace
