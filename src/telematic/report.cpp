/*
 * Builds the text reports that go with a telematic supply, one for employees and one for the
 * self-employed, and writes them to disk. The two line builders only compose text: a heading, the
 * identifying data, then the totals in the order of a table. writeReportFile takes such lines and
 * adds the line endings, while the message functions word the outcome.
 */
#include "telematic/report.h"

#include "platform/replacingfile.h"
#include "platform/winpath.h"
#include "store/config.h"
#include "store/state.h"
#include "store/text.h"

namespace telematic {
namespace {

// The employee totals in the order of the report, with their labels.
struct TotalLine {
    // Index into the report's totals, not a print position: 22 is printed right after 7. The
    // employee totals must therefore be valid up to index 22.
    int total;
    const char* label;  // 31 characters
};
constexpr TotalLine kEmployeeTotals[] = {
    {1, "Numero Dipendenti              "},  {2, "Totale Redditi                 "},
    {3, "Ritenute Irpef Lav.dip.        "},  {4, "Addizionale Regionale          "},
    {7, "Addizionale Comunale           "},  {22, "                 di cui Acconto"},
    {8, "Addiz.Comunale Acc.Anno Success"},  {5, "Addizionale Regionale A.P.     "},
    {6, "Addizionale Comunale A.P.      "},  {9, "Importi trattenuti Ass.fiscale "},
    {10, "Importi rimborsati Ass.fiscale "}, {11, "Totale detrazioni Irpef        "},
    {12, "Bonus erogato                  "}, {13, "Redditi a Tassazione separata  "},
    {14, "Redditi erogati da terzi       "}, {15, "Imponibile Previdenziale INPS  "},
    {21, "Compensi Collaboratori         "}, {16, "TFR dell'anno erogato          "},
    {17, "TFR di anni precedenti         "}, {18, "Ritenute Irpef TFR dell'anno   "},
    {19, "Ritenute Irpef TFR anni preced."}, {20, "Rivalutazioni del TFR          "},
};

constexpr TotalLine kSelfEmployedTotals[] = {
    {1, "Totale ammontare lordo        :"}, {2, "Somme non sogg.rit.reg.convenz:"},
    {3, "Altre somme non sogg.ritenute :"}, {4, "Totale Imponibile IRPEF       :"},
    {5, "Ritenue a titolo di acconto   :"}, {6, "Ritenue a titolo di imposta   :"},
    {7, "Contributi prev.li Sogg.erog. :"}, {8, "Contributi prev.li Percettore :"},
    {9, "Totale spese rimborsate       :"}, {10, "Totale ritenute rimborsate    :"},
};

// The regional decimal separator of the employee report.
constexpr char kEmployeeSeparator = ',';

}  // namespace

// With ',' and " ", the text "1234.5" becomes " 1234,5 " and "-1234.5" becomes "-1234,5 ": the
// leading blank stands where a minus sign would, so the digits start in the same column.
std::string reportNumber(double total, char separator, const char* after) {
    std::string t = store::shortestDecimal(total);
    for (char& c : t)
        if (c == '.') c = separator;
    return (t[0] == '-' ? "" : " ") + t + after;
}

// `n` must not be negative: the cast would make it a huge length and the string constructor would
// throw.
std::string hyphens(int n) { return std::string(static_cast<size_t>(n), '-'); }

bool writeReportFile(const std::string& path, const std::vector<std::string>& lines) {
    platform::ReplacingFile out;
    if (!out.open(path)) return false;
    // Each line is a copy, so the caller's list stays as it was. The unsigned cast matters where
    // char is signed: a byte of 0x80 or above would be negative there and be blanked too.
    for (std::string line : lines) {
        // A CR LF or another control byte stored in a name would split or
        // garble the report's lines: it is written as a blank.
        for (char& c : line)
            if (static_cast<unsigned char>(c) < 0x20) c = ' ';
        out.write(line + "\r\n");
    }
    return out.commit();
}

std::string reportPath(const std::string& prefix, const std::string& cuCode) {
    return store::dataFolder() + "\\" + prefix + cuCode + ".txt";
}

// The file name is composed here and again in reportPath, so a change to one must be made in the
// other.
std::string reportCreatedMessage(const std::string& prefix, const std::string& cuCode) {
    // The folder with its drive, as every message that names a file.
    return "E'stato creato un report di questa comunicazione all'indirizzo " + store::shared().dataDrive +
           "\\vonk\\VK770\\" + store::shared().yearText + "\\dati col nome " + prefix + cuCode + ".txt" +
           platform::onDisk(reportPath(prefix, cuCode));
}

// Says that the telematic file was created, so it fits only a failure that comes after that file
// was written.
std::string reportFailedMessage(const std::string& path) {
    return "Impossibile scrivere il report " + path + ": il file telematico e' stato creato" + platform::onDisk(path);
}

std::vector<std::string> employeeReportLines(const EmployeeReport& r) {
    std::vector<std::string> lines = {
        "   CERTIFICAZIONE UNICA/2024 LAVORO DIPENDENTE ANNO 2023",
        hyphens(55),
        "Certificazione      :" + r.cuCode,
        "Sostituto           :" + r.surname,
        "                    :" + r.name,
        "Codice fiscale      :" + r.fiscalCode,
        "Tipologia fornitura :" + r.supplyType,
        "Protocollo n.1 Sost :" + r.protocol1,
        "Protocollo n.2 Sost :" + r.protocol2,
        "Percorso e nome file:" + r.outputPath,
        hyphens(56),
        "Dati utili alla quadratura della C.U. Telematica",
        hyphens(56),
    };
    for (const TotalLine& t : kEmployeeTotals)
        lines.push_back(t.label + reportNumber(r.totals[t.total], kEmployeeSeparator, " "));
    lines.push_back(hyphens(58));
    return lines;
}

std::vector<std::string> selfEmployedReportLines(const SelfEmployedReport& r) {
    // The substitute's name fills two lines, characters 1-24 and 25-48; anything beyond 48 is left
    // out.
    std::vector<std::string> lines = {
        "CERTIFICAZIONE UNICA LAVORO AUTONOMO ANNO 2024",
        hyphens(46),
        "Sostituto           :" + store::mid(r.substituteName, 1, 24),
        "                    :" + store::mid(r.substituteName, 25, 24),
        "Codice fiscale      :" + r.fiscalCode,
        "Tipologia fornitura :" + r.supplyType,
        "Protocollo n.1 Sost :" + r.protocol1,
        "Protocollo n.2 Sost :" + r.protocol2,
        "Percorso e nome file:" + r.outputPath,
        "Totale percettori   :" + r.payees,
        hyphens(57),
        "Dati utili alla quadratura C.U.",
        hyphens(57),
    };
    // Unlike the employee lines, these keep the decimal point and end without a blank: 1234.5 is
    // written as " 1234.5" after the label's colon.
    for (const TotalLine& t : kSelfEmployedTotals) lines.push_back(t.label + reportNumber(r.totals[t.total], '.', ""));
    lines.push_back(hyphens(51));
    return lines;
}

}  // namespace telematic
