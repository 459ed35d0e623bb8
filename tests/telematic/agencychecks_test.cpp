// What the Agency's checks discard never goes out with a success message:
// each place of a fiscal code, of a date, of a code from its list and of a
// telephone, case by case, with what the file carries or, for a refusal,
// the box its message names; the runs of a self-employed substitution and
// of what record H cannot go without; and the reports, read back against
// the file they describe.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>

#include "store/config.h"
#include "telematic/employeerun.h"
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

enum class Kind { Employee, SelfEmployed };

// How the refusals name the boxes of these cases.
const std::string kPage1 = "di frontespizio pagina 1 (Dati sostituto)";
const std::string kPage2 = "di frontespizio pagina 2 (Dati dell'Intermediario)";
const std::string kRepresentative = "di \"Dati del rappresentante\" " + kPage1;
const std::string& kTaxData = kSelfEmployedTaxData;

// The set every case starts from: a company with one certification of
// each kind, an employee and a self-employed payee, each with an amount.
struct Set {
    telematic_fixtures::Frontespizio company = telematic_fixtures::company().set(15, "1");
    Employee employee = minimalEmployee().set(22, "1000");
    Payee payee = minimalPayee();
};

// One case: how it changes the set and the window's boxes, where the file
// is read (a field code, or positions of record A or B as "B297-308"), what it
// carries there (trimmed; "absent" for no pair), or the box that the
// message of a refusal names (and then nothing is written): parts of the
// message in their order, split by tabs.
struct Case {
    std::string name;
    Kind kind;
    std::function<void(Set&, SupplyRequest&)> arrange;
    std::string at;
    std::string want;
    std::string box;  // not empty: refused, and the message names it
};

class AgencyChecks : public ::testing::Test {
protected:
    testing_support::TempRoot root;
    testing_support::RecordingMessages msgs;

    static std::string fileName(Kind k) { return k == Kind::Employee ? "TCU724" : "CUA724"; }
    static std::string output(Kind k) { return store::dataFolder() + "\\" + fileName(k); }
    static std::string report(Kind k) {
        return store::dataFolder() + (k == Kind::Employee ? "\\rept7.txt" : "\\repa7.txt");
    }
    static SupplyRequest request(Kind k, const std::string& type = "N") {
        SupplyRequest r;
        r.cuCode = kCode;
        r.supplyType = type;
        r.folder = store::dataFolder();
        r.fileName = fileName(k);
        if (type != "N") r.protocol1 = "24031512345678901", r.protocol2 = "000012", r.record = "1";
        return r;
    }
    RunEnd run(Kind k, const SupplyRequest& r) {
        msgs.clear();
        return k == Kind::Employee ? createTelematicEmployees(r) : createTelematicSelfEmployed(r);
    }
    void lay(const Set& s, const std::vector<std::string>& employees, const std::vector<std::string>& payees) {
        makeSet(root, s.company.text(), employees, "$3  50  50  100 ");
        std::string file;
        for (const std::string& p : payees) file += p;
        root.write(archive::selfEmployedFile(kCode), file);
    }
    std::vector<std::string> file(Kind k) const { return records(root.read(output(k))); }

    // What the file carries at `at`, trimmed.
    static std::string carried(const std::vector<std::string>& recs, const std::string& at) {
        if ((at[0] == 'A' || at[0] == 'B') && std::isdigit(static_cast<unsigned char>(at[1]))) {
            const int from = std::stoi(at.substr(1)), to = std::stoi(at.substr(at.find('-') + 1));
            const size_t n = at[0] == 'A' ? 0 : 1;
            if (recs.size() <= n) return "no record " + at.substr(0, 1);
            return store::trim(recs[n].substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from + 1)));
        }
        const std::string v = valueOf(recs, at);
        return v == "absent" ? v : store::trim(v);
    }

    // Each case over its set: a refused one leaves the previous file, no
    // report and one message that names its box; another completes.
    void expectCases(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Set s;
            SupplyRequest r = request(c.kind);
            c.arrange(s, r);
            lay(s, {s.employee.text()}, {s.payee.text()});
            root.write(output(c.kind), kPrevious);
            std::filesystem::remove(root.native(report(c.kind)));
            const RunEnd end = run(c.kind, r);
            if (!c.box.empty()) {
                EXPECT_EQ(end, RunEnd::Stopped);
                if (msgs.shown.size() != 1) {
                    ADD_FAILURE() << "not one message: " << (msgs.shown.empty() ? "" : msgs.shown[0].text);
                    continue;
                }
                EXPECT_EQ(msgs.shown[0].kind, Shown::Critical);
                // Parts of the message, in their order, split by tabs.
                size_t at = 0;
                for (size_t from = 0; from <= c.box.size();) {
                    const size_t tab = std::min(c.box.find('\t', from), c.box.size());
                    at = msgs.shown[0].text.find(c.box.substr(from, tab - from), at);
                    EXPECT_NE(at, std::string::npos) << c.box.substr(from, tab - from) << "\n" << msgs.shown[0].text;
                    if (at == std::string::npos) break;
                    from = tab + 1;
                }
                EXPECT_TRUE(msgs.shown[0].text.ends_with(": nessun file e' stato scritto")) << msgs.shown[0].text;
                EXPECT_EQ(root.read(output(c.kind)), kPrevious);
                EXPECT_FALSE(root.exists(report(c.kind)));
            } else {
                if (end != RunEnd::Completed) {
                    ADD_FAILURE() << "not completed: " << (msgs.shown.empty() ? "" : msgs.shown[0].text);
                    continue;
                }
                const auto recs = file(c.kind);
                expectAcceptedFile(recs);
                EXPECT_EQ(carried(recs, c.at), c.want);
            }
        }
    }
};

// ---- Fiscal codes ------------------------------------------------------------

const std::pair<const char*, const char*> kCodes[] = {
    {"a right 16", "RSSMRA80A01H501U"},
    {"an omocodic 16", "RSSMRA80A01H5LMX"},
    {"a wrong check letter", "RSSMRA80A01H501X"},
    {"15 characters", "RSSMRA80A01H501"},
    {"lower case", "rssmra80a01h501u"},
    {"a right 11", "01234567897"},
    {"a wrong 11th digit", "01234567890"},
    {"\"0\"", "0"},
    {"blank", ""},
    // Of a wrong shape, each with its right check character.
    {"a month letter outside the twelve", "BNCLCU80Z01H501M"},
    {"a digit among the letters", "12CLCU80A01H501F"},
    {"a letter outside L-V in a digit place", "BNCLCU80A01H5A1Q"},
    {"sixteen letters, one outside L-V in a digit place", "BNCLCULMAMNHLANE"},
    {"day 32", "BNCLCU80A32H501Y"},
    {"day 72", "BNCLCU80A72H501C"},
    {"eleven zeros", "00000000000"},
    {"omocodic in all seven places", "RSSMRALMAMNHRLMV"},
    {"zeros and a right check letter", "000000000000000I"},
};

// A place of a fiscal code: how a code is put there, where the file carries
// it, the outcome of each code of kCodes in order (S sent as it is in upper
// case, R refused, N not sent, what `none` says, - not a case of this place)
// and the box a refusal names.
struct CodePlace {
    const char* name;
    Kind kind;
    std::function<void(Set&, const std::string&)> put;
    const char* at;
    const char* outcomes;
    const char* none;
    std::string box;
};

TEST_F(AgencyChecks, FiscalCodesThatCannotBeRightAreRefusedWhereverTheyGo) {
    // clang-format off
    const CodePlace places[] = {
        {"F3 of a natural person", Kind::Employee,
         [](Set& s, const std::string& c) { s.company.set(2, "D").set(3, c).set(5, "ROSSI").set(6, "MARIO"); },
         "B2-17", "SSRRSRRRRRRRRRRRSR", "", "casella \"Codice fiscale\" " + kPage1},
        {"F3 of a company", Kind::SelfEmployed, [](Set& s, const std::string& c) { s.company.set(3, c); },
         "B2-17", "RRRRRSRRRRRRRRRRRR", "", "casella \"Codice fiscale\" " + kPage1},
        {"F9, the representative", Kind::Employee, [](Set& s, const std::string& c) { s.company.set(9, c); },
         "B311-326", "SSRRSRRRRRRRRRRRSR", "", "casella \"Codice fiscale\" " + kRepresentative},
        {"F9 of a natural person, not carried", Kind::Employee,
         [](Set& s, const std::string& c) { s.company.set(2, "D").set(3, "VRDLGU75C03F205H").set(9, c); },
         "B311-326", "NNNNNNNNNNNNNNNNNN", "", ""},
        {"F20, the intermediary", Kind::SelfEmployed, [](Set& s, const std::string& c) { s.company.set(20, c); },
         "B412-427", "SSRRSSRR-RRRRRRRSR", "", "casella \"Codice fiscale intermediario\" " + kPage2},
        {"F11, the company's code", Kind::Employee, [](Set& s, const std::string& c) { s.company.set(11, c); },
         "B373-383", "RRRRRSRNNRRRRRRNRN", "00000000000",
         "casella \"Codice fiscale societ\xE0 \\ ente\" " + kRepresentative},
        {"entry 1 of an employee", Kind::Employee, [](Set& s, const std::string& c) { s.employee.set(1, c); },
         "DA002001", "SSRRSSRRRRRRRRRRSR", "", "casella \"Codice Fiscale\" di Anagrafica dipendente pagina 1"},
        {"entry 1 of a natural person", Kind::SelfEmployed, [](Set& s, const std::string& c) { s.payee.set(1, c); },
         "DA002001", "SSRRSRRRRRRRRRRRSR", "", "casella \"Codice Fiscale\" di Anagrafica lavoro autonomo pagina 1"},
        {"entry 1 of a company", Kind::SelfEmployed,
         [](Set& s, const std::string& c) { s.payee.set(1, c).set(20, "1"); },
         "DA002001", "RRRRRSRRRRRRRRRRRR", "", "casella \"Codice Fiscale\" di Anagrafica lavoro autonomo pagina 1"},
        {"the other payer's code", Kind::Employee,
         [](Set& s, const std::string& c) { s.employee.set(268, c).set(270, "5"); },
         "DB001536", "SSRRSSRRNRRRRRRRSR", "absent", "casella \"Codice Fiscale\" di Dati fiscali pagina 3"},
        {"the code of points 520-526", Kind::Employee, [](Set& s, const std::string& c) { s.employee.set(262, c); },
         "DB001526", "SSRRSSRRNRRRRRRRSR", "absent", "DB001526 del dipendente del record 1 (ROSSI MARIO) "},
        {"the spouse's code", Kind::Employee,
         [](Set& s, const std::string& c) { s.employee.set(295, "X").set(296, c); },
         "DB601004", "SSRRSSRRNRRRRRRRSR", "absent", "casella \"Coniuge 1 - codice fiscale\" di Gestione familiari a carico"},
        // Eleven characters wide: a longer code is cut to them.
        {"the code of point 29", Kind::SelfEmployed, [](Set& s, const std::string& c) { s.payee.set(40, c); },
         "AU001029", "RRRRRSRNNRRRRRRNRN", "absent", kTaxData},
    };
    // clang-format on
    std::vector<Case> cases;
    for (const CodePlace& place : places) {
        for (size_t i = 0; i < std::size(kCodes); ++i) {
            const char outcome = place.outcomes[i];
            if (outcome == '-') continue;
            const std::string code = kCodes[i].second;
            cases.push_back({std::string(place.name) + ", " + kCodes[i].first, place.kind,
                             [&place, code](Set& s, SupplyRequest&) { place.put(s, code); }, place.at,
                             outcome == 'S' ? store::upper(code) : place.none, outcome == 'R' ? place.box : ""});
        }
    }
    // The firm type decides the form of F3: anything but D or S is refused first.
    for (const char* type : {"", "x"}) {
        cases.push_back({std::string("F2 \"") + type + "\"", Kind::Employee,
                         [type](Set& s, SupplyRequest&) { s.company.set(2, type); }, "", "",
                         "Il valore del frontespizio, casella \"Tipo ditta\" " + kPage1});
    }
    // A company names its representative: role code, fiscal code, names.
    // clang-format off
    const std::pair<const char*, std::function<void(Set&)>> companies[] = {
        {"no role code", [](Set& s) { s.company.set(10, ""); }},
        {"role code 16", [](Set& s) { s.company.set(10, "16"); }},
        {"no representative's surname", [](Set& s) { s.company.set(12, ""); }},
        {"no representative's name", [](Set& s) { s.company.set(13, ""); }},
    };
    const char* boxes[] = {"casella \"Codice carica\" ", "casella \"Codice carica\" ", "casella \"Cognome\" ",
                           "casella \"Nome\" "};
    // clang-format on
    for (size_t i = 0; i < std::size(companies); ++i) {
        cases.push_back({companies[i].first, Kind::SelfEmployed,
                         [f = companies[i].second](Set& s, SupplyRequest&) { f(s); }, "", "",
                         boxes[i] + kRepresentative});
    }
    cases.push_back({"role code of one digit", Kind::Employee, [](Set& s, SupplyRequest&) { s.company.set(10, "7"); },
                     "B327-328", "07", ""});
    expectCases(cases);
}

// ---- Dates, codes from their lists, telephones -------------------------------

TEST_F(AgencyChecks, DatesCommitmentTypesSexesProvincesAndTelephones) {
    using S = Set&;
    using R = SupplyRequest&;
    const Kind E = Kind::Employee, A = Kind::SelfEmployed;
    const std::string birth = "casella \"Data di nascita\" di Anagrafica dipendente pagina 1";
    const std::string start = "casella \"Data inizio\" di Dati rapporto di lavoro";
    const std::string release = "casella \"Data Consegna CU\" " + kPage1;
    const std::string commitment = "casella \"Data impegno\" " + kPage2;
    const std::string typedDate = "casella \"Data Impegno\" di Creazione Telematico CU";
    std::vector<Case> cases;
    // Dates of each kind, blank or eight zeros being no date.
    // clang-format off
    const struct {
        const char* date;
        bool real;
        bool none;  // blank or zeros
    } dates[] = {
        {"29022024", true, false}, {"29022023", false, false}, {"31041980", false, false},
        {"00001980", false, false}, {"00000000", false, true}, {"99999999", false, false}, {"", false, true},
    };
    // clang-format on
    for (const auto& d : dates) {
        const std::string date = d.date;
        const std::string shown = "\"" + date + "\"";
        // A birth date that says no date would pass over an employee with
        // an amount.
        cases.push_back({"birth date " + shown, E, [date](S s, R) { s.employee.set(5, date); }, "DA002005",
                         d.real ? date : "absent", d.real ? "" : birth});
        cases.push_back({"start of employment " + shown, E, [date](S s, R) { s.employee.set(29, date); }, "DB001008",
                         d.real ? date : "absent", d.real || d.none ? "" : start});
        // Every certificate is dated.
        cases.push_back({"release date " + shown, A, [date](S s, R) { s.company.set(26, date); }, "DA003001", date,
                         d.real ? "" : release});
        // A commitment date that says no date is taken from the window.
        cases.push_back({"commitment date " + shown, A,
                         [date](S s, R r) { s.company.set(22, date), r.commitDate = "01032024"; }, "B429-436",
                         d.none ? "01032024" : date, d.real || d.none ? "" : commitment});
        if (!d.none)
            cases.push_back({"commitment date typed " + shown, E,
                             [date](S s, R r) { s.company.set(22, ""), r.commitDate = date; }, "B429-436", date,
                             d.real ? "" : typedDate});
    }
    // clang-format off
    const std::vector<Case> lists = {
        // The commitment type: 1 or 2 where the intermediary's block is written.
        {"commitment type 1", E, [](S s, R) { s.company.set(21, "1"); }, "B428-428", "1", ""},
        {"commitment type 2", A, [](S s, R) { s.company.set(21, "2"); }, "B428-428", "2", ""},
        {"commitment type 3", E, [](S s, R) { s.company.set(21, "3"); }, "", "",
         "casella \"Predisposta da\" " + kPage2},
        {"commitment type 2 typed", A, [](S s, R r) { s.company.set(21, ""), r.commitType = "2"; }, "B428-428", "2", ""},
        {"commitment type 3 typed", A, [](S s, R r) { s.company.set(21, ""), r.commitType = "3"; }, "", "",
         "casella \"Tipo Impegno\" di Creazione Telematico CU"},
        {"an own file commits to nothing", E,
         [](S s, R) { s.company.set(19, "01").set(20, "").set(21, "").set(22, ""); }, "B428-436", "000000000", ""},
        // The sex of a natural person.
        {"sex M", E, [](S s, R) { s.employee.set(4, "M"); }, "DA002004", "M", ""},
        {"sex f", A, [](S s, R) { s.payee.set(4, "f"); }, "DA002004", "F", ""},
        {"sex X", E, [](S s, R) { s.employee.set(4, "X"); }, "", "",
         "casella \"Sesso\" di Anagrafica dipendente pagina 1"},
        {"sex blank", A, [](S s, R) { s.payee.set(4, ""); }, "", "",
         "casella \"Sesso\" di Anagrafica lavoro autonomo pagina 1"},
        {"sex blank of a company", A, [](S s, R) { s.payee.set(1, "01234567897").set(20, "1").set(4, ""); },
         "DA002004", "absent", ""},
        // Provinces: two letters, EE abroad; a blank one is not sent.
        {"province MI", E, [](S s, R) { s.company.set(29, "MI"); }, "DA001005", "MI", ""},
        {"province ee", A, [](S s, R) { s.payee.set(7, "ee"); }, "DA002007", "EE", ""},
        {"province R1", A, [](S s, R) { s.company.set(29, "R1"); }, "", "", "casella \"Provincia\" " + kPage1},
        {"province M", E, [](S s, R) { s.employee.set(7, "M"); }, "", "",
         "casella \"Prov.\" di \"Comune di nascita\" di Anagrafica dipendente pagina 1"},
        {"province of 2023 R1", E, [](S s, R) { s.employee.set(11, "ROMA").set(12, "R1"); }, "", "",
         "casella \"Prov.\" di \"Comune domicilio fiscale al 01 Gennaio 2023\" di Anagrafica dipendente pagina 1"},
        {"province of 2024 M", A, [](S s, R) { s.payee.set(15, "M"); }, "", "",
         "casella \"Prov.\" di \"Comune domicilio fiscale al 01 Gennaio 2024\" di Anagrafica lavoro autonomo pagina 1"},
        {"province blank", E, [](S s, R) { s.employee.set(12, ""); }, "DA002021", "absent", ""},
        // Telephones go as their digits; the paper keeps what was typed.
        {"telephone with a prefix", E, [](S s, R) { s.company.set(7, "+39 0212345678"); }, "DA001008", "3902123456", ""},
        {"telephone with a prefix in record B", A, [](S s, R) { s.company.set(7, "+39 0212345678"); }, "B297-308",
         "3902123456", ""},
        {"telephone with separators", A, [](S s, R) { s.company.set(7, "02/1234-567"); }, "DA001008", "021234567", ""},
        {"telephone in brackets", E, [](S s, R) { s.company.set(7, "(02) 1234"); }, "DA001008", "021234", ""},
        {"telephone of no digits", E, [](S s, R) { s.company.set(7, "nessuno"); }, "DA001008", "absent", ""},
        {"telephone of zeros", A, [](S s, R) { s.company.set(7, "000 0000"); }, "DA001008", "absent", ""},
        // Amounts read as a whole, blanks among their digits or an exponent.
        {"an amount with a blank among its digits", E, [](S s, R) { s.employee.set(22, "1 200"); }, "DB001001",
         "1200,00", ""},
        {"an amount with an exponent", A, [](S s, R) { s.payee.set(22, "1.5E2").set(25, "150"); }, "AU001004",
         "150,00", ""},
        // The line end an archive written elsewhere leaves after an amount.
        {"an amount before a carriage return", E, [](S s, R) { s.employee.set(22, "20000\r"); }, "DB001001",
         "20000,00", ""},
        {"an amount before a carriage return and a line feed", A,
         [](S s, R) { s.payee.set(22, "20000\r\n").set(25, "20000"); }, "AU001004", "20000,00", ""},
        {"an amount before a carriage return and a line feed, employees", E,
         [](S s, R) { s.employee.set(22, "20000\r\n"); }, "DB001001", "20000,00", ""},
        // The supplier type of record A: 01 or 10, a typed 1 being 01.
        {"supplier type 01", E, [](S s, R) { s.company.set(19, "01").set(20, ""); }, "A21-22", "01", ""},
        {"supplier type 1", A, [](S s, R) { s.company.set(19, "1").set(20, ""); }, "A21-22", "01", ""},
        {"supplier type 10", E, [](S s, R) { s.company.set(19, "10"); }, "A21-22", "10", ""},
        {"supplier type 7", A, [](S s, R) { s.company.set(19, "7"); }, "", "",
         "casella \"Tipo Fornitore\" " + kPage2 + ", non e' 01"},
        {"supplier type blank", E, [](S s, R) { s.company.set(19, ""); }, "", "",
         "casella \"Tipo Fornitore\" " + kPage2 + ", manca"},
        // The postal code of five digits and the activity code of six.
        {"postal code 20100", A, [](S s, R) { s.company.set(30, "20100"); }, "DA001006", "20100", ""},
        {"postal code 2O1OO", E, [](S s, R) { s.company.set(30, "2O1OO"); }, "", "", "casella \"CAP\" " + kPage1},
        {"postal code 2010", A, [](S s, R) { s.company.set(30, "2010"); }, "", "", "casella \"CAP\" " + kPage1},
        // Refused whenever typed, not only when it reads above 0; zeros say none.
        {"postal code O0100", E, [](S s, R) { s.company.set(30, "O0100"); }, "", "", "casella \"CAP\" " + kPage1},
        {"postal code 00000", A, [](S s, R) { s.company.set(30, "00000"); }, "DA001006", "absent", ""},
        {"activity code A62010", A, [](S s, R) { s.company.set(27, "A62010"); }, "", "",
         "casella \"Codice attivit\xE0\" " + kPage1},
        {"activity code 692000", E, [](S s, R) { s.company.set(27, "692000"); }, "DA001010", "692000", ""},
        {"activity code 69.20.", A, [](S s, R) { s.company.set(27, "69.20."); }, "", "",
         "casella \"Codice attivit\xE0\" " + kPage1},
        {"activity code 69200", E, [](S s, R) { s.company.set(27, "69200"); }, "", "",
         "casella \"Codice attivit\xE0\" " + kPage1},
        {"mobile of quadro CT", E,
         [](S s, R) { s.company.set(16, "X").set(33, "A").set(34, "+39 33312345"); }, "CT001002", "3933312345", ""},
        {"intermediary's mobile of quadro CT", E,
         [](S s, R) { s.company.set(16, "X").set(33, "B").set(39, "333-1234567"); }, "CT003003", "3331234567", ""},
        // Any other text that would begin with the mark of a continuation.
        {"a surname beginning with +", E, [](S s, R) { s.employee.set(2, "+ROSSI"); }, "", "",
         "casella \"Cognome\" di Anagrafica dipendente pagina 1"},
        {"an address beginning with +", A, [](S s, R) { s.company.set(31, " +VIA ROMA"); }, "", "",
         "casella \"Indirizzo\" " + kPage1},
    };
    // clang-format on
    cases.insert(cases.end(), lists.begin(), lists.end());
    expectCases(cases);
}

// ---- Below zero --------------------------------------------------------------

// A code, a count, a date or a gate that reads below zero stops the run,
// naming its field, its payee and its box, where zero or blank sends
// nothing: left out, it would drop what it says in silence.
TEST_F(AgencyChecks, NothingBelowZeroIsLeftOutInSilence) {
    using S = Set&;
    const Kind E = Kind::Employee, A = Kind::SelfEmployed;
    const std::string employee = "del dipendente del record 1 (ROSSI MARIO)";
    const std::string payee = "del percettore del record 1 (BIANCHI GIUSEPPE)";
    const std::string front = "del frontespizio";
    const std::string why = "\te' sotto zero: \"-1\" (la certificazione non porta valori negativi)";
    const struct {
        const char* name;
        Kind kind;
        std::function<void(S)> arrange;
        const char* code;  // of the refusal
        const std::string& owner;
    } places[] = {
        // The employee's gates of a group or a value.
        {"foreign state (entry 21)", E, [](S s) { s.employee.set(21, "-1"); }, "DA002011", employee},
        {"days (entry 27)", E, [](S s) { s.employee.set(27, "-1"); }, "DB001006", employee},
        {"spouse's months", E, [](S s) { s.employee.set(295, "X").set(297, "-1"); }, "DB601005", employee},
        {"first child's months", E, [](S s) { s.employee.set(301, "-1"); }, "DB602005", employee},
        {"first child's months under three", E, [](S s) { s.employee.set(302, "-1"); }, "DB602010", employee},
        {"third child's months", E, [](S s) { s.employee.set(309, "-1"); }, "DB603005", employee},
        {"eighth child's months under three", E, [](S s) { s.employee.set(350, "-1"); }, "DB608010", employee},
        {"INPS company number", E, [](S s) { s.employee.set(362, "-1").set(365, "100"); }, "DC001001", employee},
        {"INAIL PAT", E, [](S s) { s.employee.set(441, "-1"); }, "DC001092", employee},
        {"performance-bonus code", E, [](S s) { s.employee.set(211, "-1").set(212, "100"); }, "DB001571", employee},
        // The employee's rows sent above zero.
        {"DA002009", E, [](S s) { s.employee.set(9, "-1"); }, "DA002009", employee},
        {"DB001054", E, [](S s) { s.employee.set(121, "-1"); }, "DB001054", employee},
        {"DB001275", E, [](S s) { s.employee.set(111, "-1"); }, "DB001275", employee},
        {"DB001377", E, [](S s) { s.employee.set(164, "-1"); }, "DB001377", employee},
        {"DB001415", E, [](S s) { s.employee.set(180, "-1"); }, "DB001415", employee},
        {"DB001432", E, [](S s) { s.employee.set(194, "-1"); }, "DB001432", employee},
        {"DB001458", E, [](S s) { s.employee.set(216, "-1"); }, "DB001458", employee},
        {"DB001A89", E, [](S s) { s.employee.set(240, "-1"); }, "DB001A89", employee},
        {"DB001B89", E, [](S s) { s.employee.set(241, "-1"); }, "DB001B89", employee},
        {"DC001093, the day", E, [](S s) { s.employee.set(441, "123").set(442, "-1"); }, "DC001093", employee},
        {"DC001094, the month", E, [](S s) { s.employee.set(441, "123").set(444, "1").set(445, "-1"); }, "DC001094",
         employee},
        {"DF001B35", E, [](S s) { s.employee.set(488, "100").set(483, "-1"); }, "DF001B35", employee},
        {"DF001B57", E, [](S s) { s.employee.second(17, "100").second(11, "-1"); }, "DF001B57", employee},
        {"DF001A59", E, [](S s) { s.employee.second(17, "100").second(14, "-1"); }, "DF001A59", employee},
        {"start of employment", E, [](S s) { s.employee.set(29, "-1"); }, "DB001008", employee},
        {"end of employment", E, [](S s) { s.employee.set(30, "-1"); }, "DB001009", employee},
        {"DF001814", E, [](S s) { s.employee.set(461, "-1"); }, "DF001814", employee},
        {"DF001815", E, [](S s) { s.employee.set(462, "-1"); }, "DF001815", employee},
        {"DF001B36", E, [](S s) { s.employee.set(488, "100").set(497, "-1"); }, "DF001B36", employee},
        {"DF001B37", E, [](S s) { s.employee.set(488, "100").set(485, "-1"); }, "DF001B37", employee},
        {"DF001B58", E, [](S s) { s.employee.second(17, "100").second(13, "-1"); }, "DF001B58", employee},
        {"DF001B59", E, [](S s) { s.employee.second(17, "100").second(15, "-1"); }, "DF001B59", employee},
        // The self-employed payee's.
        {"year of AU001002", A, [](S s) { s.payee.set(53, "-1"); }, "AU001002", payee},
        {"birth date", A, [](S s) { s.payee.set(5, "-1"); }, "DA002005", payee},
        {"foreign state", A, [](S s) { s.payee.set(21, "-1"); }, "DA002044", payee},
        {"code of the other sums", A, [](S s) { s.payee.set(55, "-1"); }, "AU001006", payee},
        // The frontespizio's.
        {"postal code", E, [](S s) { s.company.set(30, "-1"); }, "DA001006", front},
        {"activity code", A, [](S s) { s.company.set(27, "-1"); }, "DA001010", front},
        {"DA001011", E, [](S s) { s.company.set(32, "-1"); }, "DA001011", front},
        {"exceptional events", A, [](S s) { s.company.set(46, "-1"); }, "B 309-310", front},
    };
    std::vector<Case> cases;
    for (const auto& p : places) {
        const std::string field = std::string("del campo ") + p.code + " ";
        cases.push_back({p.name, p.kind, [f = p.arrange](S s, SupplyRequest&) { f(s); }, "", "",
                         "Il valore " + field + p.owner + why});
    }
    // Zero or blank sends nothing and refuses nothing.
    cases.push_back({"days 0", E, [](S s, SupplyRequest&) { s.employee.set(27, "0"); }, "DB001006", "absent", ""});
    cases.push_back({"INPS company number blank", E,
                     [](S s, SupplyRequest&) { s.employee.set(362, "").set(365, "100"); }, "DC001004", "absent", ""});
    cases.push_back({"events 0", A, [](S s, SupplyRequest&) { s.company.set(46, "0"); }, "B309-310", "", ""});
    expectCases(cases);
}

// A count of months above twelve and a deduction percentage above a hundred
// stop the run, naming field, payee and box, as those below zero do; twelve
// and a hundred, typed as a rate is too, are sent.
TEST_F(AgencyChecks, MonthsPastAYearAndSharesPastAHundredAreRefused) {
    using S = Set&;
    using R = SupplyRequest&;
    const Kind E = Kind::Employee;
    const auto refused = [](const char* code, const char* box, const char* why) {
        return std::string("Il valore del campo ") + code + " del dipendente del record 1 (ROSSI MARIO), casella \"" +
               box + "\" di Gestione familiari a carico, " + why + ": nessun file e' stato scritto";
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"the spouse's 13 months", E, [](S s, R) { s.employee.set(295, "X").set(297, "13"); }, "", "",
         refused("DB601005", "Coniuge 1 - mesi a carico", "non puo' superare 12: \"13\"")},
        {"the first child's 13 months", E, [](S s, R) { s.employee.set(301, "13"); }, "", "",
         refused("DB602005", "Primo figlio 2 - mesi a carico", "non puo' superare 12: \"13\"")},
        {"the first child's 13 months of deduction", E, [](S s, R) { s.employee.set(302, "13"); }, "", "",
         refused("DB602010", "Primo figlio 2 - mesi detrazione figli maggiori minori di 21 anni",
                 "non puo' superare 12: \"13\"")},
        {"the eighth child's 99 months", E, [](S s, R) { s.employee.set(349, "99"); }, "", "",
         refused("DB608005", "Altro figlio 8 - mesi a carico", "non puo' superare 12: \"99\"")},
        {"the eighth child's 13 months of deduction", E, [](S s, R) { s.employee.set(349, "2").set(350, "13"); }, "",
         "", refused("DB608010", "Altro figlio 8 - mesi detrazione figli maggiori minori di 21 anni",
                     "non puo' superare 12: \"13\"")},
        {"a percentage of 150", E, [](S s, R) { s.employee.set(301, "12").set(303, "150"); }, "", "",
         refused("DB602A07", "Primo figlio 2 - percentuale detrazione", "non puo' superare 100: \"150\"")},
        {"a percentage of 100.5", E, [](S s, R) { s.employee.set(309, "1").set(311, " 100.5"); }, "", "",
         refused("DB603A07", "Altro figlio 3 - percentuale detrazione", "non puo' superare 100: \"100.5\"")},
        {"a percentage of 150 among NUL bytes", E,
         [](S s, R) { s.employee.set(349, "1").set(351, std::string("150\0\0\0", 6)); }, "", "",
         refused("DB608A07", "Altro figlio 8 - percentuale detrazione", "non puo' superare 100: \"150\"")},
        {"the spouse's 12 months", E, [](S s, R) { s.employee.set(295, "X").set(297, "12"); }, "DB601005", "12", ""},
        {"the first child's 12 months", E, [](S s, R) { s.employee.set(301, "12").set(302, "12"); }, "DB602010", "12", ""},
        {"the eighth child's 12 months", E, [](S s, R) { s.employee.set(349, "12"); }, "DB608005", "12", ""},
        {"a percentage of 100", E, [](S s, R) { s.employee.set(301, "12").set(303, "100"); }, "DB602A07", "100,00", ""},
        {"a percentage of 100.000", E, [](S s, R) { s.employee.set(309, "1").set(311, "100.000"); }, "DB603A07",
         "100,00", ""},
        {"a percentage by the letter", E, [](S s, R) { s.employee.set(309, "1").set(311, "C"); }, "DB603B07", "C", ""},
    };
    // clang-format on
    expectCases(cases);
}

// ---- Codes that are no number ---------------------------------------------

// A section opens on the reading its code gets when sent: a blank code, or
// one of zeros, opens nothing; digits between blanks open it; any other text
// stops the run naming its box, a letter at its head as one after it, and
// the section's other values are judged all the same.
TEST_F(AgencyChecks, ASectionOpensOnItsCodeAsTheCodeIsSentOrTheRunStops) {
    using S = Set&;
    using R = SupplyRequest&;
    const Kind E = Kind::Employee, A = Kind::SelfEmployed;
    const std::string inps = "casella \"Matricola azienda\" di Dati Previdenziali INPS/INAIL";
    const std::string pat = "casella \"PAT\" di Dati Previdenziali INPS/INAIL";
    const std::string day = "casella \"Data inizio: giorno\" di Dati Previdenziali INPS/INAIL";
    const std::string month = "casella \"Data inizio: mese\" di Dati Previdenziali INPS/INAIL";
    const std::string state = "casella \"Codice Stato estero\" di Anagrafica dipendente pagina 2";
    const std::string payeeState = "casella \"Codice Stato estero\" di Anagrafica lavoro autonomo pagina 2";
    std::vector<Case> cases = {
        {"INPS number of a letter and digits", E, [](S s, R) { s.employee.set(362, "A123456789").set(365, "20000"); },
         "", "", "DC001001\t" + inps + ", deve contenere solo cifre, al massimo 10: \"A123456789\""},
        {"INPS number with a letter after its first digit", E,
         [](S s, R) { s.employee.set(362, "1A23456789").set(365, "20000"); }, "", "", "DC001001\t" + inps},
        {"INPS number", E, [](S s, R) { s.employee.set(362, "1234567890").set(365, "20000"); }, "DC001001",
         "1234567890", ""},
        {"INPS number and its amount", E, [](S s, R) { s.employee.set(362, "1234567890").set(365, "20000"); },
         "DC001004", "20000,00", ""},
        // Day 32 and month 13 are judged beside the PAT: the clerk mends all three.
        {"PAT of a letter and digits", E, [](S s, R) { s.employee.set(441, "A1234567").set(442, "32").set(443, "13"); },
         "", "",
         "DC001092\t" + pat + ", deve contenere solo cifre, al massimo 11: \"A1234567\"\n\tDC001093\t" + day +
             ", non e' un giorno (da 1 a 31): \"32\"\n\tDC001093\t" + month + ", non e' un mese (da 1 a 12): \"13\""},
        {"PAT", E, [](S s, R) { s.employee.set(441, "12345678"); }, "DC001092", "00012345678", ""},
        {"day 32 of month 13", E, [](S s, R) { s.employee.set(441, "12345678").set(442, "32").set(443, "13"); }, "", "",
         "DC001093\t" + day + ", non e' un giorno (da 1 a 31): \"32\"\n\tDC001093\t" + month},
        {"day 31 of month 13", E, [](S s, R) { s.employee.set(441, "12345678").set(442, "31").set(443, "13"); }, "", "",
         "Il valore del campo DC001093 del dipendente del record 1 (ROSSI MARIO), " + month},
        {"state code with the letter O", E, [](S s, R) { s.employee.set(21, "O54"); }, "", "",
         "DA002011\t" + state + ", deve contenere solo cifre, al massimo 3: \"O54\""},
        {"state code with a letter after it", E, [](S s, R) { s.employee.set(21, "54a"); }, "", "",
         "DA002011\t" + state},
        {"state code", E, [](S s, R) { s.employee.set(21, "054"); }, "DA002011", "054", ""},
        {"state code of the foreign residence", E, [](S s, R) { s.employee.set(21, "054"); }, "DA002044", "054", ""},
        {"a payee's state code with a letter", A, [](S s, R) { s.payee.set(21, "a54"); }, "", "",
         "DA002044\t" + payeeState + ", deve contenere solo cifre, al massimo 3: \"A54\""},
        {"state code with a lower-case letter", E, [](S s, R) { s.employee.set(21, "a54"); }, "", "",
         "DA002011\t" + state + ", deve contenere solo cifre, al massimo 3: \"a54\""},
        {"a payee's state code with the letter O", A, [](S s, R) { s.payee.set(21, "O54"); }, "", "",
         "DA002044\t" + payeeState + ", deve contenere solo cifre, al massimo 3: \"O54\""},
        {"a payee's state code", A, [](S s, R) { s.payee.set(21, "054"); }, "DA002044", "054", ""},
    };
    // A blank code, or one of zeros, sends no section.
    for (const char* none : {"", "0", "000"}) {
        const std::string n = std::string(" \"") + none + "\"";
        cases.push_back({"INPS number" + n, E, [none](S s, R) { s.employee.set(362, none).set(365, "20000"); },
                         "DC001004", "absent", ""});
        cases.push_back({"PAT" + n, E, [none](S s, R) { s.employee.set(441, none).set(442, "1").set(443, "1"); },
                         "DC001093", "absent", ""});
        cases.push_back({"state code" + n, E, [none](S s, R) { s.employee.set(21, none).set(18, "PARIGI"); },
                         "DA002041", "absent", ""});
        cases.push_back({"a payee's state code" + n, A, [none](S s, R) { s.payee.set(21, none).set(18, "PARIGI"); },
                         "DA002041", "absent", ""});
    }
    expectCases(cases);
}

// The codes sent only above zero, or written by hand, are read as counts
// over what the pair sends: digits between blanks go out as the digit
// alone does; any other text stops the run naming its box (a letter after
// the first character of the performance-bonus code is no part of it). The
// tax assistance's two-character codes keep their leading number.
TEST_F(AgencyChecks, ACodeSentAboveZeroIsANumberOrTheRunStopsNamingItsBox) {
    using S = Set&;
    using R = SupplyRequest&;
    const Kind E = Kind::Employee, A = Kind::SelfEmployed;
    const std::string notANumber = "non e' un numero: ";
    const struct {
        const char* name;
        Kind kind;
        std::function<void(S, const std::string&)> put;
        const char* at;
        std::string box;          // of its refusal, with its field
        const char* afterLetter;  // what "1a" sends: nullptr, refused
    } codes[] = {
        {"exceptional events of the registry", E, [](S s, const std::string& t) { s.employee.set(9, t); }, "DA002009",
         "DA002009\tcasella \"Eventi Eccezionali\" di Anagrafica dipendente pagina 1", nullptr},
        {"exceptional events of the frontespizio", E, [](S s, const std::string& t) { s.company.set(46, t); },
         "B309-310", "B 309-310\tcasella \"Eventi eccezionali\" " + kPage1, nullptr},
        {"charge code", E, [](S s, const std::string& t) { s.employee.set(194, t); }, "DB001432",
         "DB001432\tcasella \"Cod.onere\" di Dati fiscali pagina 2", nullptr},
        {"years of participation", E, [](S s, const std::string& t) { s.employee.set(240, t); }, "DB001A89",
         "DB001A89\tcasella \"Anni partec.\" di Dati fiscali pagina 3", nullptr},
        {"performance-bonus code", E, [](S s, const std::string& t) { s.employee.set(211, t); }, "DB001571",
         "DB001571\tcasella \"Codice premi di risultato\" di Dati fiscali pagina 1", "1"},
        {"code of the other sums", A,
         [](S s, const std::string& t) { s.payee.set(24, "50").set(25, "950").set(55, t); }, "AU001006",
         "AU001006\t" + kTaxData, nullptr},
    };
    std::vector<Case> cases;
    for (const auto& c : codes) {
        const auto put = c.put;
        cases.push_back({std::string(c.name) + " \"a\"", c.kind, [put](S s, R) { put(s, "a"); }, "", "",
                         c.box + ", " + notANumber});
        if (c.afterLetter)
            cases.push_back(
                {std::string(c.name) + " \"1a\"", c.kind, [put](S s, R) { put(s, "1a"); }, c.at, c.afterLetter, ""});
        else
            cases.push_back({std::string(c.name) + " \"1a\"", c.kind, [put](S s, R) { put(s, "1a"); }, "", "",
                             c.box + ", " + notANumber});
        for (const char* one : {"1", "1\t"})
            cases.push_back(
                {std::string(c.name) + " \"" + one + "\"", c.kind, [put, one](S s, R) { put(s, one); }, c.at, "1", ""});
    }
    // clang-format off
    const std::vector<Case> more = {
        {"code of the other sums \"03\"", A, [](S s, R) { s.payee.set(24, "50").set(25, "950").set(55, "03"); },
         "AU001006", "3", ""},
        {"code of the other sums \"1.\"", A, [](S s, R) { s.payee.set(24, "50").set(25, "950").set(55, "1."); },
         "", "", "AU001006\t" + kTaxData + ", " + notANumber + "\"1.\""},
        // Years, dates and codes that are no number no longer send nothing.
        {"year of AU001002 \"a023\"", A, [](S s, R) { s.payee.set(53, "a023"); }, "", "",
         "AU001002\t" + kTaxData + ", deve essere di 4 cifre: \"A023\""},
        {"date DF001814 \"a1012023\"", E, [](S s, R) { s.employee.set(461, "a1012023"); }, "", "",
         "DF001814\tnon e' una data di otto cifre (ggmmaaaa): \"a1012023\""},
        {"date DF001814 of no day", E, [](S s, R) { s.employee.set(461, "31022023"); }, "", "",
         "DF001814\tnon e' un giorno del calendario (ggmmaaaa): \"31022023\""},
        {"special period \"a\" with days 120", E, [](S s, R) { s.employee.set(27, "120").set(32, "a"); }, "", "",
         "DB001011\tcasella \"Periodi particolari\" di Dati rapporto di lavoro, " + notANumber + "\"a\""},
        {"special period with days 120", E, [](S s, R) { s.employee.set(27, "120").set(32, "1"); }, "DB001011", "1", ""},
        {"bonus code \"a\"", E, [](S s, R) { s.employee.second(121, "a"); }, "", "",
         "DB001390\tcasella \"Codice Bonus\" riga 1 di Dati rapporto di lavoro, " + notANumber + "\"a\""},
        {"bonus code", E, [](S s, R) { s.employee.second(121, "1"); }, "DB001390", "1", ""},
        // Field 32 of the frontespizio, which no page edits, is named by its field.
        {"code of field 32 \"a54\"", E, [](S s, R) { s.company.set(32, "a54"); }, "", "",
         "DA001011 del frontespizio " + notANumber + "\"A54\""},
        {"code of field 32", E, [](S s, R) { s.company.set(32, "054"); }, "DA001011", "054", ""},
        {"code of field 32 of zeros", E, [](S s, R) { s.company.set(32, "000"); }, "DA001011", "absent", ""},
        // A performance-bonus sum too long for the file is said of the entry
        // whose amount is the larger.
        {"fringe benefits too long", E, [](S s, R) { s.employee.set(213, "1E13"); }, "", "",
         "DB001573\tcasella \"Fringe Benefit\" di Dati fiscali pagina 1, e' troppo lungo"},
        {"benefits in kind too long", E, [](S s, R) { s.employee.set(231, "1E13").set(212, "10"); }, "", "",
         "DB001474\tcasella \"Erogaz. in natura\" di Dati fiscali pagina 2, e' troppo lungo"},
        {"a sum too long, larger in the fringe benefits", E,
         [](S s, R) { s.employee.set(213, "6E12").set(231, "5E12"); }, "", "",
         "DB001573\tcasella \"Fringe Benefit\" di Dati fiscali pagina 1, e' troppo lungo"},
        {"a sum too long, larger in the benefits in kind", E,
         [](S s, R) { s.employee.set(213, "5E12").set(231, "6E12"); }, "", "",
         "DB001573\tcasella \"Erogaz. in natura\" di Dati fiscali pagina 2, e' troppo lungo"},
        // Codes of no page, kept as the leading number reads them.
        {"DB001075 \"1A\"", E, [](S s, R) { s.employee.set(63, "1A"); }, "DB001075", "1A", ""},
        {"DB001275 \"1A\"", E, [](S s, R) { s.employee.set(111, "1A"); }, "DB001275", "1A", ""},
    };
    // clang-format on
    cases.insert(cases.end(), more.begin(), more.end());
    expectCases(cases);
}

// The rules of record G are each attempted whatever one before refused: an
// income refused leaves the performance-bonus code cut to its first
// character, as its rows read it, not refused for its second.
TEST_F(AgencyChecks, ARuleOfRecordGRefusedLeavesTheRulesAfterIt) {
    Set s;
    s.employee.set(10, "2").set(22, "1x").set(211, "1a").set(212, "10");
    lay(s, {s.employee.text()}, {s.payee.text()});
    root.write(output(Kind::Employee), kPrevious);
    EXPECT_EQ(run(Kind::Employee, request(Kind::Employee)), RunEnd::Stopped);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_NE(msgs.shown[0].text.find("DB001001"), std::string::npos) << msgs.shown[0].text;
    EXPECT_EQ(msgs.shown[0].text.find("DB001571"), std::string::npos) << msgs.shown[0].text;
    EXPECT_EQ(root.read(output(Kind::Employee)), kPrevious);
}

// ---- Runs --------------------------------------------------------------------

// A substitution replaces the certificate with its data: records D and H
// as the normal supply sends them, but for the operation and protocols of
// record D; a cancellation keeps record D alone.
TEST_F(AgencyChecks, ASelfEmployedSubstitutionCarriesTheDataOfTheNormalSupply) {
    Set s;
    s.payee.set(23, "250.5").set(24, "100").set(55, "3").set(25, "649.5").set(26, "200").set(44, "40");
    lay(s, {}, {s.payee.text()});
    ASSERT_EQ(run(Kind::SelfEmployed, request(Kind::SelfEmployed)), RunEnd::Completed);
    const auto normal = file(Kind::SelfEmployed);
    ASSERT_EQ(normal.size(), 5u);

    ASSERT_EQ(run(Kind::SelfEmployed, request(Kind::SelfEmployed, "S")), RunEnd::Completed);
    const auto replacing = file(Kind::SelfEmployed);
    std::string types;
    for (const std::string& r : replacing) types += r[0];
    ASSERT_EQ(types, "ABDHZ");
    expectAcceptedFile(replacing);
    EXPECT_EQ(replacing[2][83], 'S');
    EXPECT_EQ(pairsOf(replacing[2]), pairsOf(normal[2]));
    EXPECT_EQ(replacing[3], normal[3]);
    EXPECT_EQ(replacing[4].substr(0, 69), normal[4].substr(0, 69));
    const std::string text = root.read(report(Kind::SelfEmployed));
    EXPECT_NE(text.find("Totale ammontare lordo        : 1000\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Totale percettori   :1\r\n"), std::string::npos) << text;

    ASSERT_EQ(run(Kind::SelfEmployed, request(Kind::SelfEmployed, "A")), RunEnd::Completed);
    types.clear();
    for (const std::string& r : file(Kind::SelfEmployed)) types += r[0];
    EXPECT_EQ(types, "ABDZ");
}

// A substitution of a payee whose record H would hold nothing is refused as
// a normal supply of it is.
TEST_F(AgencyChecks, ASelfEmployedSubstitutionWithoutDataIsRefused) {
    Set s;
    s.payee.set(22, "").set(25, "").set(52, "");
    lay(s, {}, {s.payee.text()});
    root.write(output(Kind::SelfEmployed), kPrevious);
    EXPECT_EQ(run(Kind::SelfEmployed, request(Kind::SelfEmployed, "S")), RunEnd::Stopped);
    ASSERT_EQ(msgs.texts().size(), 1u);
    EXPECT_NE(msgs.texts()[0].find("non ha dati da certificare"), std::string::npos);
    EXPECT_EQ(root.read(output(Kind::SelfEmployed)), kPrevious);
}

// What the Agency discards stops the run with its box named, wherever it
// stands: the last payee's refusal leaves no file, nothing beside the
// previous one and no report.
TEST_F(AgencyChecks, RunsStopAtWhatRecordsCannotGoWithout) {
    using S = Set&;
    using R = SupplyRequest&;
    // clang-format off
    const std::vector<Case> cases = {
        {"a company without its representative", Kind::SelfEmployed,
         [](S s, R) { s.company.set(10, "").set(9, "").set(12, "").set(13, ""); }, "", "",
         "casella \"Codice carica\" " + kRepresentative},
        {"other sums without their code", Kind::SelfEmployed, [](S s, R) { s.payee.set(24, "100"); }, "", "",
         "AU001007 del percettore del record 1 (BIANCHI GIUSEPPE), " + kTaxData + ", non ha il suo codice (AU001006)"},
        {"a record H without causale", Kind::SelfEmployed, [](S s, R) { s.payee.set(52, ""); }, "", "",
         "AU001001 del percettore del record 1 (BIANCHI GIUSEPPE), " + kTaxData + ", manca"},
        {"a blank certificate date, employees", Kind::Employee, [](S s, R) { s.company.set(26, ""); }, "", "",
         "DA003001 del frontespizio, casella \"Data Consegna CU\" " + kPage1 + ", manca"},
        {"a certificate date of zeros, self-employed", Kind::SelfEmployed,
         [](S s, R) { s.company.set(26, "00000000"); }, "", "",
         "DA003001 del frontespizio, casella \"Data Consegna CU\" " + kPage1 + ", manca"},
        {"an income below zero", Kind::Employee, [](S s, R) { s.employee.set(23, "-500"); }, "", "",
         "DB001002 del dipendente del record 1 (ROSSI MARIO), casella \"Redditi tempo det.\" di Dati fiscali "
         "pagina 1, e' sotto zero: \"-500\""},
        {"an additional tax below zero", Kind::Employee, [](S s, R) { s.employee.set(34, "-30"); }, "", "",
         "casella \"Add. reg. IRPEF\" di Dati fiscali pagina 1, e' sotto zero: \"-30\""},
        {"self-employed withholdings below zero", Kind::SelfEmployed, [](S s, R) { s.payee.set(26, "-50"); }, "",
         "", "AU001009 del percettore del record 1 (BIANCHI GIUSEPPE), " + kTaxData + ", e' sotto zero: \"-50\""},
        {"an amount below zero of a cancelled payee is not read", Kind::Employee,
         [](S s, R r) { s.employee.set(23, "-500"), r = request(Kind::Employee, "A"); }, "DA002001",
         "RSSMRA80A01H501U", ""},
    };
    // clang-format on
    msgs.answer({true, true, true, true, true, true, true, true, true});
    expectCases(cases);

    // The last of three payees refused: no file, nothing beside it.
    for (const Kind kind : {Kind::Employee, Kind::SelfEmployed}) {
        SCOPED_TRACE(kind == Kind::Employee ? "employees" : "self-employed");
        Set s;
        const Employee wrongEmployee = minimalEmployee("RSSMRA80A01H501X").set(22, "10");
        const Payee wrongPayee = minimalPayee("BNCGPP70A01F205X");
        lay(s, {s.employee.text(), s.employee.text(), wrongEmployee.text()},
            {s.payee.text(), s.payee.text(), wrongPayee.text()});
        std::filesystem::remove(root.native(output(kind)));
        std::filesystem::remove(root.native(report(kind)));
        EXPECT_EQ(run(kind, request(kind)), RunEnd::Stopped);
        ASSERT_EQ(msgs.texts().size(), 1u);
        EXPECT_NE(msgs.texts()[0].find("del record 3 ("), std::string::npos) << msgs.texts()[0];
        EXPECT_NE(msgs.texts()[0].find("ha il carattere di controllo errato"), std::string::npos);
        EXPECT_FALSE(root.exists(output(kind)));
        EXPECT_FALSE(root.exists(report(kind)));
        for (const auto& entry : std::filesystem::directory_iterator(root.native(store::dataFolder())))
            EXPECT_NE(entry.path().filename().string()[0], '.') << "temporary file left: " << entry.path();
    }
}

// ---- Reports read back -------------------------------------------------------

// The value of each pair of the records of `type` (module 1 alone for
// records G) of a file, summed by code.
std::map<std::string, double> sums(const std::vector<std::string>& recs, char type) {
    std::map<std::string, double> s;
    for (const std::string& r : recs) {
        if (r[0] != type || (type == 'G' && r.substr(17, 8) != "00000001")) continue;
        for (const auto& [code, value] : pairsOf(r)) {
            std::string v = store::trim(value);
            if (v.find(',') == std::string::npos) continue;  // amounts only
            v[v.find(',')] = '.';
            s[code] += store::val(v);
        }
    }
    return s;
}

long long countOf(const std::vector<std::string>& recs, char type) {
    return std::count_if(recs.begin(), recs.end(), [type](const std::string& r) { return r[0] == type; });
}

// The figure of the report line of `label`, read as a number (the
// employee report writes a decimal comma); -1 without such a line.
double figure(const std::string& report, const std::string& label) {
    const size_t at = report.find("\r\n" + label);
    if (at == std::string::npos) return -1;
    const size_t from = at + 2 + label.size();
    std::string f = store::trim(report.substr(from, report.find("\r\n", from) - from));
    for (char& c : f)
        if (c == ',') c = '.';
    return store::val(f);
}

TEST_F(AgencyChecks, TheEmployeeReportAddsUpToItsFile) {
    Set s;
    s.company.set(14, "5");
    // Three employees with amounts of every kind the report adds, one
    // passed over (no birth date) between them.
    std::vector<std::string> employees;
    for (int n = 0; n < 3; ++n) {
        // clang-format off
        Employee e = minimalEmployee().set(22, std::to_string(1000 + n) + ".25").set(23, "500.004").set(24, "12.345")
                         .set(33, "300.5").set(34, "40").set(35, "3.3").set(37, "1.1").set(38, "20").set(39, "30")
                         .set(41, "7.75").set(55, "2").set(59, "3").set(103, "4").set(56, "1").set(60, "2")
                         .set(162, "150").set(251, "10").set(263, "5").set(362, "1234567890").set(365, "2500")
                         .set(381, "600").set(448, "100").set(449, "200").set(451, "30").set(453, "40")
                         .second(17, "5").second(71, "8.5").second(122, "60");
        // clang-format on
        employees.push_back(e.text());
        if (n == 0) employees.push_back(minimalEmployee().set(5, "").text());
    }
    lay(s, employees, {});
    ASSERT_EQ(run(Kind::Employee, request(Kind::Employee)), RunEnd::Completed);
    const auto recs = file(Kind::Employee);
    const auto g = sums(recs, 'G');
    const auto sum = [&](std::initializer_list<const char*> codes) {
        double t = 0;
        for (const char* c : codes) t += g.count(c) ? g.at(c) : 0;
        return t;
    };
    const std::pair<const char*, double> lines[] = {
        {"Numero Dipendenti              ", static_cast<double>(countOf(recs, 'D'))},
        {"Totale Redditi                 ", sum({"DB001001", "DB001002", "DB001003", "DB001004"})},
        {"Ritenute Irpef Lav.dip.        ", sum({"DB001021"})},
        {"Addizionale Regionale          ", sum({"DB001022"})},
        {"Addizionale Comunale           ", sum({"DB001026", "DB001027"})},
        {"                 di cui Acconto", sum({"DB001026"})},
        {"Addiz.Comunale Acc.Anno Success", sum({"DB001029"})},
        {"Addizionale Regionale A.P.     ", sum({"DB001023"})},
        {"Addizionale Comunale A.P.      ", sum({"DB001025"})},
        {"Importi trattenuti Ass.fiscale ", sum({"DB001061", "DB001071", "DB001261"})},
        {"Importi rimborsati Ass.fiscale ", sum({"DB001062", "DB001072"})},
        {"Totale detrazioni Irpef        ", sum({"DB001374"})},
        {"Bonus erogato                  ", sum({"DB001391", "DB001398"})},
        {"Redditi a Tassazione separata  ", sum({"DB001511", "DB001512"})},
        {"Redditi erogati da terzi       ", sum({"DB001531"})},
        {"Imponibile Previdenziale INPS  ", sum({"DC001004"})},
        {"Compensi Collaboratori         ", sum({"DC001045"})},
        {"TFR dell'anno erogato          ", sum({"DF001801"})},
        {"TFR di anni precedenti         ", sum({"DF001802"})},
        {"Ritenute Irpef TFR dell'anno   ", sum({"DF001804"})},
        {"Ritenute Irpef TFR anni preced.", sum({"DF001806"})},
        {"Rivalutazioni del TFR          ", sum({"DF001911"})},
    };
    EXPECT_EQ(countOf(recs, 'D'), 3);
    EXPECT_EQ(recs[1].substr(401, 8), "00000003");
    const std::string text = root.read(report(Kind::Employee));
    // The sums of the file in another order than the run's: equal but for
    // the last bits of a double.
    for (const auto& [label, total] : lines) {
        SCOPED_TRACE(label);
        EXPECT_GT(total, 0);
        EXPECT_NEAR(figure(text, label), total, 1e-6) << text;
    }
}

TEST_F(AgencyChecks, TheSelfEmployedReportAddsUpToItsFile) {
    Set s;
    s.company.set(15, "5");  // the frontespizio counts five; the file carries three
    std::vector<std::string> payees;
    for (int n = 0; n < 3; ++n) {
        payees.push_back(minimalPayee()
                             .set(22, std::to_string(2000 + n) + ".5")
                             .set(23, "100.125")
                             .set(24, "30")
                             .set(55, "2")
                             .set(25, std::to_string(1870 + n) + ".38")  // 100.125 is sent as 100.12
                             .set(26, "300.33")
                             .set(28, "20")
                             .set(44, "80")
                             .set(45, "40.4")
                             .set(38, "12")
                             .set(39, "2.5")
                             .text());
        if (n == 1) payees.push_back(minimalPayee().set(5, "").set(22, "").set(25, "").text());
    }
    lay(s, {}, payees);
    ASSERT_EQ(run(Kind::SelfEmployed, request(Kind::SelfEmployed)), RunEnd::Completed);
    const auto recs = file(Kind::SelfEmployed);
    const auto h = sums(recs, 'H');
    const std::pair<const char*, const char*> lines[] = {
        {"Totale ammontare lordo        :", "AU001004"}, {"Somme non sogg.rit.reg.convenz:", "AU001005"},
        {"Altre somme non sogg.ritenute :", "AU001007"}, {"Totale Imponibile IRPEF       :", "AU001008"},
        {"Ritenue a titolo di acconto   :", "AU001009"}, {"Ritenue a titolo di imposta   :", "AU001010"},
        {"Contributi prev.li Sogg.erog. :", "AU001034"}, {"Contributi prev.li Percettore :", "AU001035"},
        {"Totale spese rimborsate       :", "AU001020"}, {"Totale ritenute rimborsate    :", "AU001021"},
    };
    EXPECT_EQ(countOf(recs, 'D'), 3);
    EXPECT_EQ(countOf(recs, 'H'), 3);
    EXPECT_EQ(recs[1].substr(401, 8), "00000003");
    const std::string text = root.read(report(Kind::SelfEmployed));
    EXPECT_NE(text.find("\r\nTotale percettori   :" + std::to_string(countOf(recs, 'D')) + "\r\n"), std::string::npos)
        << text;
    for (const auto& [label, code] : lines) {
        SCOPED_TRACE(label);
        ASSERT_TRUE(h.count(code));
        EXPECT_NEAR(figure(text, label), h.at(code), 1e-6) << text;
    }
}

}  // namespace
