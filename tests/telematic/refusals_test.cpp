// Every refusal of a run in one message: what the kit keeps and writes once
// a value is refused, how the message orders and counts its lines, and runs
// over sets with several faults; where a refusal says a value is typed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "archive/files.h"
#include "store/config.h"
#include "store/recordstore.h"
#include "telematic/boxes.h"
#include "telematic/employeerun.h"
#include "telematic/fixtures.h"
#include "telematic/refusals.h"
#include "telematic/runfixture.h"
#include "telematic/selfemployedrun.h"

using namespace telematic;
using namespace telematic_fixtures;
using testing_support::Shown;

namespace {

size_t linesOf(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1; }

TEST(RefusalKit, AfterARefusalTheKitWritesNothingAndFindsTheRest) {
    StringSink sink;
    Refusals refusals;
    RecordKit kit(sink, &refusals);
    kit.writeRecord("A");
    kit.beginRecord(dataPrefix('G', "01234567897", 1, "RSSMRA80A01H501U", 1));
    kit.setOwner([] { return std::string("del dipendente del record 1 (ROSSI MARIO)"); });
    EXPECT_FALSE(kit.attempt(E(33), [&] { kit.appendAmount("DB001021", "1E400"); }));
    EXPECT_TRUE(kit.attempt([&] { kit.appendAmount("DB001022", "10"); }));
    // A gate that reads a value refused opens nothing.
    EXPECT_FALSE(kit.opens([&] { return amountIn("DC001045", "0,5", E(381)) > 0; }));
    kit.endRecord();
    kit.writeRecord("Z");
    EXPECT_TRUE(kit.refused());
    EXPECT_FALSE(kit.failed());
    EXPECT_EQ(sink.text.size(), 1900u);  // record A alone: the rest is not written
    ASSERT_EQ(refusals.size(), 2u);
    EXPECT_EQ(kit.counts().g, 1);  // counted as the run would write it
    const std::string message = refusals.message();
    EXPECT_NE(message.find("DB001021 del dipendente del record 1 (ROSSI MARIO)"), std::string::npos) << message;
    EXPECT_NE(message.find("\nIl valore del campo DC001045 del dipendente del record 1"), std::string::npos) << message;

    // Without refusals to keep them, a refused value goes on as it was thrown.
    StringSink plain;
    RecordKit alone(plain);
    alone.beginRecord(dataPrefix('G', "01234567897", 1, "RSSMRA80A01H501U", 1));
    EXPECT_THROW(alone.attempt([&] { alone.appendAmount("DB001021", "1E20"); }), ValueTooLong);
    EXPECT_FALSE(alone.refused());
}

TEST(RefusalMessage, OneIsItsOwnTextSeveralALineEachInRecordOrder) {
    Refusals one;
    one.add(RefusalOf::Payee, "Il dipendente del record 1 (ROSSI MARIO) non ha dati ",
            ". Nessun file e' stato scritto");
    EXPECT_EQ(one.message(), "Il dipendente del record 1 (ROSSI MARIO) non ha dati . Nessun file e' stato scritto");
    EXPECT_EQ(one.details(), "");

    // Added as a run may meet them; said window first, then frontespizio,
    // then the payees, each once, without its own ending.
    Refusals several;
    several.add(RefusalOf::Payee, "payee 1", kNoFileWritten);
    several.add(RefusalOf::Frontespizio, "frontespizio ", kNoFileWritten);
    several.add(RefusalOf::Window, "window ");
    several.add(RefusalOf::Payee, "payee 3", ". Nessun file e' stato scritto");
    several.add(RefusalOf::Frontespizio, "frontespizio ", kNoFileWritten);
    const std::string all = "window\nfrontespizio\npayee 1\npayee 3";
    EXPECT_EQ(several.message(), all + ": nessun file e' stato scritto");
    EXPECT_EQ(several.details(), all);

    // Each kind counted once for every line kept, a line said again not.
    EXPECT_EQ(several.count(RefusalOf::Window), 1u);
    EXPECT_EQ(several.count(RefusalOf::Frontespizio), 1u);
    EXPECT_EQ(several.count(RefusalOf::Payee), 2u);
    EXPECT_EQ(one.count(RefusalOf::Window), 0u);
    EXPECT_FALSE(one.any(RefusalOf::Frontespizio));
    // A second value refused in a box refused already is neither said nor
    // counted.
    Refusals boxed;
    RefusedValue first("DC001051", "e' sotto zero: \"-5\"", E(410)), again("DC001052", "e' sotto zero: \"-6\"", E(410));
    first.owner = again.owner = "del dipendente del record 2 (ROSSI MARIO)";
    boxed.add(first);
    boxed.add(again);
    EXPECT_EQ(boxed.size(), 1u);
    EXPECT_EQ(boxed.count(RefusalOf::Payee), 1u);

    // A message fits a small screen: twelve lines, then how many more; the
    // details hold them all. Twelve are twelve lines and no count.
    std::string list, shown;
    for (int n = 1; n <= 15; ++n) list += (n > 1 ? "\n" : "") + ("line " + std::to_string(n));
    for (int n = 1; n <= 12; ++n) shown += (n > 1 ? "\n" : "") + ("line " + std::to_string(n));
    Refusals many, twelve;
    for (int n = 1; n <= 15; ++n) {
        many.add(RefusalOf::Payee, "line " + std::to_string(n), kNoFileWritten);
        if (n <= 12) twelve.add(RefusalOf::Payee, "line " + std::to_string(n), kNoFileWritten);
    }
    EXPECT_EQ(many.message(), shown + "\n... e altri 3: nessun file e' stato scritto");
    EXPECT_EQ(many.details(), list);
    EXPECT_EQ(many.count(RefusalOf::Payee), 15u);
    EXPECT_EQ(twelve.message(), shown + ": nessun file e' stato scritto");
    EXPECT_EQ(twelve.details(), shown);
    EXPECT_EQ(linesOf(twelve.message()), 12u);

    testing_support::RecordingMessages msgs;
    many.show();
    one.show();
    ASSERT_EQ(msgs.shown.size(), 2u);
    EXPECT_EQ(msgs.shown[0].title, "Accesso");
    EXPECT_EQ(msgs.shown[0].kind, Shown::Critical);
    EXPECT_EQ(msgs.shown[0].details, list);
    // What a box too small for the message needs to say fewer lines as the
    // message says them.
    EXPECT_EQ(msgs.shown[0].ending, kNoFileWritten);
    EXPECT_EQ(msgs.shown[0].cut.most, kShownRefusals);
    EXPECT_EQ(msgs.shown[0].cut.more, "... e altri ");
    EXPECT_EQ(msgs.shown[1].details, "");
}

// A payee's refused box is remembered with its table: the same entry
// number refused in the field table and in the second one is two boxes,
// both said.
TEST(RefusalMessage, TheSameEntryOfBothTablesIsSaidTwice) {
    Refusals refusals;
    for (const Src source : {E(17), S(17), E(17)}) {
        RefusedValue refused("DF001861", "non si legge per intero come importo", source);
        refused.owner = "del dipendente del record 1 (ROSSI MARIO)";
        refusals.add(refused);
    }
    EXPECT_EQ(refusals.size(), 2u) << refusals.message();
}

// Refusals that name where a value is typed: a page's box, the sibling
// program of the menu that writes it, or no page at all.
TEST(RefusalPlace, EveryValueSaysWhereItIsTyped) {
    const std::string employeeMenu = "\" del \"Men\xF9 dipendente tresko\"";
    const struct {
        Supply supply;
        Src source;
        std::string where;
        bool nowhere;
    } cases[] = {
        {Supply::Employee, E(5), "casella \"Data di nascita\" di Anagrafica dipendente pagina 1", false},
        // The days, typed on two pages.
        {Supply::Employee, E(27),
         "casella \"Giorni detrazioni\" di Dati fiscali pagina 1 e casella \"GG. detrazioni fiscali\" di Dati "
         "rapporto di lavoro",
         false},
        {Supply::Employee, E(216),
         "casella \"Giorni marittimi\" di Dati fiscali pagina 1 e casella \"GG detrazioni (marittimi)\" di Dati "
         "rapporto di lavoro",
         false},
        {Supply::Employee, E(28), "casella \"Giorni pensione\" di Dati fiscali pagina 1", false},
        {Supply::Employee, E(52), "scritto con \"Assistenza Fiscale" + employeeMenu, false},
        {Supply::Employee, E(137), "scritto con \"Assistenza Fiscale" + employeeMenu, false},
        {Supply::Employee, E(122), "casella \"Imposta netta\" di Dati fiscali pagina 2", false},
        {Supply::Employee, E(381), "scritto con \"Dati previdenziali Co.Co.Co" + employeeMenu, false},
        {Supply::Employee, E(397), "scritto con \"Dati previdenziali Co.Co.Co" + employeeMenu, false},
        {Supply::Employee, E(398), "", true},
        {Supply::Employee, E(439), "", true},
        {Supply::Employee, E(440), "casella \"Qualifica\" di Dati Previdenziali INPS/INAIL", false},
        {Supply::Employee, E(448), "scritto con \"Dati del TFR" + employeeMenu, false},
        {Supply::Employee, E(500), "scritto con \"Dati del TFR" + employeeMenu, false},
        {Supply::Employee, S(1), "scritto con \"Dati del TFR" + employeeMenu, false},
        {Supply::Employee, S(74), "scritto con \"Dati del TFR" + employeeMenu, false},
        {Supply::Employee, S(75), "scritto con \"Annotazioni" + employeeMenu, false},
        {Supply::Employee, S(100), "scritto con \"Annotazioni" + employeeMenu, false},
        {Supply::Employee, S(101), "", true},
        {Supply::Employee, S(120), "", true},
        // The two bonus rows repeat their captions: each by its row.
        {Supply::Employee, S(121), "casella \"Codice Bonus\" riga 1 di Dati rapporto di lavoro", false},
        {Supply::Employee, S(130), "casella \"Bonus da recuperare\" riga 2 di Dati rapporto di lavoro", false},
        {Supply::SelfEmployed, E(22), kSelfEmployedTaxData, false},
        {Supply::SelfEmployed, E(20), "casella \"Tipo soggetto\" di Anagrafica lavoro autonomo pagina 1", false},
        {Supply::SelfEmployed, S(101), "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.source.from)) + " " + std::to_string(c.source.n));
        EXPECT_EQ(whereTyped(c.supply, c.source, 0), c.where);
        EXPECT_EQ(editedNowhere(c.supply, c.source), c.nowhere);
    }
    RefusedValue refused("DC001051", "e' sotto zero: \"-5\"", E(410));
    refused.owner = "del dipendente del record 2 (ROSSI MARIO)";
    Refusals alone(RefusalPlaces{Supply::Employee, 0});
    alone.add(refused);
    EXPECT_EQ(alone.message(),
              "Il valore del campo DC001051 del dipendente del record 2 (ROSSI MARIO) e' sotto zero: \"-5\", e non e' "
              "modificabile da nessuna pagina del programma: nessun file e' stato scritto");
}

class EmployeeRefusals : public SupplyRun {
protected:
    EmployeeRefusals() : SupplyRun("TCU724", "rept7.txt", createTelematicEmployees) {}
};

// A clerk mends every fault after one run: three in two payees and one in
// the frontespizio, said in one message in the order of the file.
TEST_F(EmployeeRefusals, ARunSaysEveryFaultOfItsSetInOneMessageAndWritesNothing) {
    makeSet(root, company().set(26, "15/03/24").text(),
            {minimalEmployee().set(5, "01/01/19").set(22, "10").set(33, "1E400").text(), unusedRecord(),
             minimalEmployee("VRDLGU75C03F205H").set(2, "VERDI").set(3, "LUIGI").set(22, "1.234,56").text(),
             minimalEmployee("BNCLRA70A41H501B").set(2, "BIANCHI").set(22, "10").text()});
    root.write(output, kPrevious);
    const std::string message = refusal(request());
    const std::string lines[] = {
        "Il valore del campo DA003001 del frontespizio, casella \"Data Consegna CU\" di frontespizio pagina 1 (Dati "
        "sostituto), non e' una data di otto cifre (ggmmaaaa): \"15/03/24\"",
        "Il valore del campo DA002005 del dipendente del record 1 (ROSSI MARIO), casella \"Data di nascita\" di "
        "Anagrafica dipendente pagina 1, non e' una data di otto cifre (ggmmaaaa): \"01/01/19\"",
        "Il valore del campo DB001021 del dipendente del record 1 (ROSSI MARIO), casella \"Ritenute IRPEF\" di Dati "
        "fiscali pagina 1, non e' un importo valido per il file telematico",
        "Il valore del campo DB001001 del dipendente del record 3 (VERDI LUIGI), casella \"Redditi tempo ind.\" di "
        "Dati fiscali pagina 1, non si legge per intero come importo: \"1.234,56\" (digitare di nuovo l'importo "
        "nella sua casella)",
    };
    std::string all;
    for (const std::string& l : lines) all += (all.empty() ? "" : "\n") + l;
    EXPECT_EQ(message, all + ": nessun file e' stato scritto");
    EXPECT_EQ(msgs.shown[0].details, all);
    EXPECT_EQ(root.read(output), kPrevious);
    EXPECT_FALSE(root.exists(report));
    expectNoTemporaryFile();

    // A cancellation whose window refused asks nothing: it would cancel
    // nothing.
    SupplyRequest r = request("A");
    r.protocol2 = "2", r.record = "4";
    msgs.answer({true});
    EXPECT_EQ(refusal(r), kEntratel + "\n" + lines[0] + ": nessun file e' stato scritto");
    EXPECT_EQ(msgs.answers.size(), 1u);
}

// A cancellation or a substitution asks nothing once a value judged before
// its question is refused (the frontespizio's rows, the payee's code, names
// and sex): the file is not written whatever the answer. A value refused
// after the question is said after the answer.
TEST_F(EmployeeRefusals, NoQuestionFollowsARefusal) {
    const std::string ateco =
        "Il valore del campo DA001010 del frontespizio, casella \"Codice attivit\xE0\" di frontespizio pagina 1 "
        "(Dati sostituto), ";
    const std::string sex =
        "Il valore del campo DA002004 del dipendente del record 1 (ROSSI MARIO), casella \"Sesso\" di Anagrafica "
        "dipendente pagina 1, ";
    const struct {
        const char* name;
        const char* type;
        telematic_fixtures::Frontespizio company;
        Employee employee;
        const std::string& refusal;  // how the message begins
    } cases[] = {
        {"a substitution, the activity code", "S", company().set(27, "69.20."), minimalEmployee().set(22, "10"), ateco},
        {"a cancellation, the activity code", "A", company().set(27, "69.20."), minimalEmployee().set(22, "10"), ateco},
        {"a substitution, the sex", "S", company(), minimalEmployee().set(22, "10").set(4, "X"), sex},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeSet(root, c.company.text(), {c.employee.text()});
        root.write(output, kPrevious);
        for (const bool yes : {true, false}) {
            msgs.answer({yes});
            const std::string message = refusal(replacing(c.type));
            EXPECT_TRUE(message.starts_with(c.refusal)) << message;
            EXPECT_TRUE(message.ends_with(": nessun file e' stato scritto")) << message;
            EXPECT_EQ(linesOf(message), 1u) << message;
            EXPECT_EQ(msgs.answers.size(), 1u);  // not asked
            msgs.answers.clear();
        }
        EXPECT_EQ(root.read(output), kPrevious);
        EXPECT_FALSE(root.exists(report));
    }

    // The birth date is judged after the question: answered Yes, the
    // refusal follows it.
    makeSet(root, company().text(), {minimalEmployee().set(22, "10").set(5, "01/01/19").text()});
    msgs.clear();
    msgs.answer({true});
    EXPECT_EQ(createTelematicEmployees(replacing("S")), RunEnd::Stopped);
    ASSERT_EQ(msgs.shown.size(), 2u);
    EXPECT_EQ(msgs.shown[0].kind, Shown::Question);
    EXPECT_EQ(msgs.shown[0].text, "Confermi la funzione di Annul/Sostit. del dipendente " + store::pad("ROSSI", 24) +
                                      store::pad("MARIO", 24) + " ?");
    EXPECT_EQ(msgs.shown[1].kind, Shown::Critical);
    EXPECT_EQ(msgs.shown[1].text,
              "Il valore del campo DA002005 del dipendente del record 1 (ROSSI MARIO), casella \"Data di nascita\" di "
              "Anagrafica dipendente pagina 1, non e' una data di otto cifre (ggmmaaaa): \"01/01/19\": nessun file "
              "e' stato scritto");
    EXPECT_EQ(root.read(output), kPrevious);
}

// A payee's rows after a refusal are still read; a gate refused skips its
// group, whose rows say nothing more.
TEST_F(EmployeeRefusals, APayeesLaterRowsAreReadAndARefusedGateSkipsItsGroup) {
    makeSet(root, company().text(),
            {minimalEmployee().set(22, "10").set(33, "1,5").set(381, "0,50").set(382, "5,5").set(448, "7,5").text()});
    const std::string message = refusal(request());
    EXPECT_EQ(linesOf(message), 3u) << message;
    const std::string owner = " del dipendente del record 1 (ROSSI MARIO)";
    const size_t tax = message.find("DB001021" + owner), gate = message.find("DC001045" + owner),
                 severance = message.find("DF001801" + owner);
    EXPECT_LT(tax, gate) << message;
    EXPECT_LT(gate, severance) << message;
    EXPECT_NE(severance, std::string::npos) << message;
    EXPECT_EQ(message.find("DC001046"), std::string::npos) << message;
}

// A code, a count or a date below zero that opens a group skips that group
// alone: the payee's later rows, and the frontespizio's, are still read. An
// employee without a birth date whose amount the run refuses is no blank
// one either: both are said.
TEST_F(EmployeeRefusals, AGateBelowZeroSkipsItsGroupAlone) {
    const struct {
        const char* name;
        Employee employee;
        const char* dated;  // the frontespizio's release date
        std::vector<std::string> codes;
    } cases[] = {
        {"days", minimalEmployee().set(22, "10").set(27, "-1").set(33, "1,5"), "15032024", {"DB001006", "DB001021"}},
        {"spouse's months",
         minimalEmployee().set(22, "10").set(295, "X").set(297, "-1").set(309, "12").set(308, "X"),
         "15032024",
         {"DB601005", "DB603004"}},
        {"INPS company number",
         minimalEmployee().set(22, "10").set(362, "-1").set(441, "-1"),
         "15032024",
         {"DC001001", "DC001092"}},
        {"foreign state", minimalEmployee().set(22, "10").set(21, "-1"), "32132023", {"DA003001", "DA002011"}},
        {"no birth date, an amount below zero",
         minimalEmployee().set(5, "").set(22, "-500"),
         "15032024",
         {"DA002005", "DB001001"}},
        {"no birth date, an amount with the euro sign",
         minimalEmployee().set(5, "").set(24, "\x80 18.000"),
         "15032024",
         {"DA002005", "DB001003"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeSet(root, company().set(26, c.dated).text(),
                {c.employee.text(), minimalEmployee("VRDLGU75C03F205H").set(22, "10").text()});
        root.write(output, kPrevious);
        const std::string message = refusal(request());
        EXPECT_EQ(linesOf(message), c.codes.size()) << message;
        size_t at = 0;
        for (const std::string& code : c.codes) {
            at = message.find("Il valore del campo " + code + " ", at);
            EXPECT_NE(at, std::string::npos) << code << "\n" << message;
        }
        EXPECT_EQ(root.read(output), kPrevious);
    }
}

// The run goes past what once stopped it: the frontespizio's intermediary
// and its company's representative, each field said.
TEST_F(EmployeeRefusals, EveryFieldOfTheFrontespizioIsSaid) {
    makeSet(root, company().set(20, "").set(10, "").set(12, "").set(13, "").text(),
            {minimalEmployee().set(22, "10").text()});
    const std::string message = refusal(request());
    EXPECT_EQ(linesOf(message), 5u) << message;
    EXPECT_TRUE(message.starts_with(kIntermediaryMissing + "\n")) << message;
    for (const char* field : {"B 327-328", "B 311-326", "B 329-352", "B 353-372"})
        EXPECT_NE(message.find("Il valore del campo " + std::string(field) + " del frontespizio"), std::string::npos)
            << field;
}

// A set whose only payee is refused at its code says that refusal alone:
// the payee is one to send, so the set is not one of none.
TEST_F(EmployeeRefusals, TheOnlyPayeeRefusedAtItsCodeIsSaidAlone) {
    makeSet(root, company().text(), {minimalEmployee("RSSMRA80A01H501X").set(22, "10").text()});
    root.write(output, kPrevious);
    const std::string message = refusal(request());
    EXPECT_TRUE(message.starts_with("Il valore del campo DA002001 del dipendente del record 1 (ROSSI MARIO)"))
        << message;
    EXPECT_EQ(linesOf(message), 1u) << message;  // without "Nessun dipendente da inviare"
    EXPECT_EQ(root.read(output), kPrevious);

    // The same where the visit throws the refusal, before any record D of
    // the payee: the set is still not one of none.
    const SupplyRequest r = request();
    const PayeeFile file{.path = archive::employeeFile(archive::currentCode()),
                         .recordLength = archive::kEmployeeLength,
                         .missing = "",
                         .archiveName = "dipendenti",
                         .payeeWord = "dipendente",
                         .noneSent = "Nessun dipendente da inviare"};
    StringSink sink;
    Refusals refusals;
    RecordKit kit(sink, &refusals);
    store::RecordView e(archive::employeeLayout());
    const auto refuseCode = [&](int, std::string_view rec, std::string_view&) {
        e.show(rec);
        if (auto fault = fiscalCodeFault(e[1], CodeForm::Either)) throw RefusedValue("DA002001", *fault, E(1));
        return Visit::Sent;
    };
    EXPECT_EQ(sendPayees(Supply::Employee, r, file, 10, {}, kit, e, refuseCode), RunEnd::Completed);
    store::closeAllChannels();
    EXPECT_EQ(kit.counts().d, 0);
    EXPECT_EQ(refusals.message(), message);
}

class SelfEmployedRefusals : public SupplyRun {
protected:
    SelfEmployedRefusals() : SupplyRun("CUA724", "repa7.txt", createTelematicSelfEmployed) {}
};

TEST_F(SelfEmployedRefusals, ARunSaysEveryPayeeRefusedAndANormalSupplyOfNoneIsRefused) {
    makeSelfEmployedSet(root, company().set(15, "3").set(22, "").text(),
                        {minimalPayee().set(22, "1E400").text(), minimalPayee("01987654321").set(20, "1").text(),
                         minimalPayee().set(26, "0,5").text()});
    root.write(output, kPrevious);
    SupplyRequest r = request();
    r.commitDate = "";
    const std::string message = refusal(r);
    EXPECT_EQ(linesOf(message), 4u) << message;
    EXPECT_TRUE(message.starts_with("Manca la data dell'impegno alla trasmissione: ")) << message;
    for (const char* payee : {"AU001004 del percettore del record 1", "del percettore del record 2 (BIANCHI GIUSEPPE)",
                              "AU001009 del percettore del record 3"})
        EXPECT_NE(message.find(payee), std::string::npos) << payee;
    EXPECT_EQ(root.read(output), kPrevious);

    // A birth date below zero is refused, and the payee's amounts are read.
    makeSelfEmployedSet(root, company().set(15, "3").text(), {minimalPayee().set(5, "-1").set(23, "1,5").text()});
    const std::string born = refusal(request());
    EXPECT_EQ(linesOf(born), 2u) << born;
    EXPECT_NE(born.find("DA002005 del percettore del record 1"), std::string::npos) << born;
    EXPECT_NE(born.find("\nIl valore del campo AU001005 del percettore del record 1"), std::string::npos) << born;

    // Without a birth date, an amount the run refuses still makes the payee
    // one to send: it is not left out, and its other faults are said too.
    makeSelfEmployedSet(root, company().set(15, "3").text(),
                        {minimalPayee().set(5, "").set(22, "\x80 1000").set(26, "0,5").text()});
    const std::string unborn = refusal(request());
    EXPECT_NE(unborn.find("AU001004 del percettore del record 1"), std::string::npos) << unborn;
    EXPECT_NE(unborn.find("\nIl valore del campo AU001009 del percettore del record 1"), std::string::npos) << unborn;

    // The only payee left out: no certificate to send.
    makeSelfEmployedSet(root, company().set(15, "3").text(),
                        {minimalPayee().set(5, "").set(22, "").set(25, "").text()});
    EXPECT_EQ(refusal(request()), "Nessun percettore da inviare: nessun file e' stato scritto");
    EXPECT_EQ(root.read(output), kPrevious);
    EXPECT_FALSE(root.exists(report));
    expectNoTemporaryFile();
}

// A birth date below zero is no blank one, amounts or not: the payee is
// refused, not passed over.
TEST_F(SelfEmployedRefusals, ABirthDateBelowZeroWithoutAmountsIsRefused) {
    makeSelfEmployedSet(root, company().set(15, "3").text(),
                        {minimalPayee().set(5, "-1").set(22, "").set(25, "").text()});
    root.write(output, kPrevious);
    const std::string message = refusal(request());
    EXPECT_TRUE(message.starts_with("Il valore del campo DA002005 del percettore del record 1 (BIANCHI GIUSEPPE)"))
        << message;
    EXPECT_EQ(linesOf(message), 1u) << message;  // without "Nessun percettore da inviare"
    EXPECT_EQ(root.read(output), kPrevious);
}

}  // namespace
