/*
 * Maps each role a menu button can carry to the program that does its task, and starts that
 * program. One constant table is the source for all of it: the lookup scans it, the path builder
 * joins the file name found there to a folder given by the store, and the start goes ahead only
 * with a path that is not empty. Nothing is kept between calls.
 */
#include "shell/siblings.h"

#include <array>

#include "platform/launcher.h"
#include "store/config.h"

namespace shell {
namespace {

// The year of the folder the 770 side's programs lie in, whatever the year text.
constexpr const char* kFixedYear = "2024";

// The size must follow the rows. A row too many does not compile, but a row too few leaves a last
// element of zeros, whose role equals Role::None and whose file name is null, and a lookup of
// Role::None would then find it.
constexpr std::array<SiblingProgram, 24> kPrograms = {{
    {Role::PayrollImport, "prelievopaghe", false, "Prelievo dati da procedura Paghe"},
    {Role::MaritimePayrollImport, "prelievomarittimi", false, "Prelievo dati da procedura Paghe Marittimi"},
    {Role::ProvisionalPayrollImport, "provvisoriopaghe", false, "Prelievo provvisorio da procedura Paghe"},
    {Role::ProvisionalMaritimePayrollImport, "provvisoriomarittimi", false,
     "Prelievo provvisorio da procedura Paghe Marittimi"},
    {Role::EmployeeCheckListing, "tabulatodip", false, "Tabulato controllo certificazioni lavoro dipendente"},
    {Role::EmployeeCertificateList, "distintadip", false, "Distinta certificazioni lavoro dipendente"},
    {Role::ArrearsEntry, "arretrati", false, "Arretrati anni precedenti"},
    {Role::TaxAssistanceEntry, "assistenzafiscale", false, "Assistenza fiscale"},
    {Role::TfrEntry, "tfr", false, "Dati del TFR"},
    {Role::CoCoCoEntry, "cococo", false, "Dati previdenziali Co.Co.Co"},
    {Role::AnnotationsEntry, "annotazioni", false, "Annotazioni"},
    {Role::AccountingImport, "prelievocoge", false, "Prelievo dati da contabilita'"},
    {Role::SelfEmployedTaxDataEntry, "datifiscaliaut", false, "Dati fiscali lavoro autonomo"},
    {Role::SelfEmployedCertificateList, "distintaaut", false, "Distinta certificazioni lavoro autonomo"},
    {Role::SelfEmployedCheckListing, "tabulatoaut", false, "Tabulato controllo certificazioni lavoro autonomo"},
    {Role::DeclarationIndex, "indici770", true, "Creazione indici dichiarazioni"},
    {Role::DeclarationDelete, "elimina770", true, "Elimina dichiarazione"},
    {Role::SxEntry, "prospettosx", true, "Prospetto SX"},
    {Role::StSvWithholdingEntry, "ritenutestsv", true, "Ritenute prospetti ST/SV"},
    {Role::DeclarationLock, "blocca770", true, "Blocca/Sblocca dichiarazione"},
    {Role::Telematic770, "telematico770", true, "Creazione telematico 770"},
    {Role::TelematicCheck, "verificatelematico", true, "Verifica file telematico"},
    {Role::SubstituteList, "elencosostituti", true, "Elenco sostituti"},
    {Role::PreviousYearCredits, "creditiprecedenti", true, "Crediti anno precedente"},
}};

}  // namespace

std::span<const SiblingProgram> siblingPrograms() { return kPrograms; }

// The pointer leads into the constant table, so it stays valid for the whole run and is not the
// caller's to free. Null means the role has no row, as with Role::None.
const SiblingProgram* siblingProgram(Role role) {
    for (const SiblingProgram& p : kPrograms)
        if (p.role == role) return &p;
    return nullptr;
}

// Role::TfrEntry gives the folder of the year text, a backslash and "tfr"; Role::Telematic770 has
// fixedYear set, so its folder is that of 2024 whatever the year text says.
std::string siblingProgramPath(Role role) {
    const SiblingProgram* p = siblingProgram(role);
    if (!p) return {};
    const std::string folder = p->fixedYear ? store::programFolder(kFixedYear) : store::programFolder();
    return folder + "\\" + p->fileName;
}

bool startSiblingProgram(Role role) {
    const std::string path = siblingProgramPath(role);
    // An empty path can only come from a role without a row, so the launcher is not asked for
    // anything.
    if (path.empty()) return false;
    return platform::startProgram(path);
}

}  // namespace shell
