#include "m770/preparation.h"

#include <array>

#include "archive/frontespizio770.h"
#include "archive/quadrodi.h"
#include "store/recordstore.h"
#include "store/state.h"

namespace m770 {
namespace {

constexpr const char* kCompiled = " X = compilato";
constexpr const char* kSeparate = " Gestione separata";
constexpr const char* kSignature = " Firma della dichiarazione";
constexpr const char* kIntermediary = " Dati Intermediario";
constexpr const char* kConformity = " Visto di conformita'";

// In the order the window shows them, section by section.
constexpr std::array<BoxDecl, 29> kBoxes = {{
    {29, 109, "Quadri comp. DI", kCompiled},
    {1, 68, "Quadri comp. ST", kCompiled},
    {2, 69, "Quadri comp. SV", kCompiled},
    {3, 70, "Quadri comp. SX", kCompiled},
    {4, 72, "Quadri comp. Dip.", kCompiled},
    {5, 73, "Quadri comp. Auton.", kCompiled},
    {6, 98, "Tipologia Invio", " Tipologia Invio : 1=unico invio , 2=piu' flussi"},
    {7, 76, "Attestazione", " Attestazione esecuzione controlli"},
    {8, 101, "Casi di non trasmissione ST/SV", " Non trasmissione "},
    {9, 77, "Situazioni particolari", " Casi particolari previsti"},
    {10, 74, "Cod.Fisc.Altro intermediario", kSeparate},
    {11, 99, "Dipend.", kSeparate},
    {12, 100, "Autonomo", kSeparate},
    {13, 105, "Cod.Fisc.Altro intermediario, seconda riga", kSeparate},
    {14, 106, "Dipend., seconda riga", kSeparate},
    {15, 107, "Autonomo, seconda riga", kSeparate},
    {28, 71, "Incaricato in gestione separata", kSeparate},
    {16, 78, "Tip.   Soggetto", kSignature},
    {17, 79, "Codice Fiscale", kSignature},
    {18, 80, "Tipo secondo soggetto", kSignature},
    {19, 81, "Codice Fiscale secondo soggetto", kSignature},
    {20, 82, "Tipo terzo soggetto", kSignature},
    {21, 83, "Codice Fiscale terzo soggetto", kSignature},
    {22, 108, "CodIce Fiscale", kIntermediary},
    {23, 84, "Tipo", kIntermediary},
    {24, 85, "Ricezione Avviso Telematico Autom.", kIntermediary},
    {25, 86, "Data dell'Impegno", kIntermediary},
    {26, 103, "Codice Fiscale del professionista", kConformity},
    {27, 104, "Firma", kConformity},
}};

}  // namespace

std::span<const BoxDecl> preparationBoxes() { return kBoxes; }

const std::vector<ComboDecl>& preparationCombos() {
    static const std::vector<std::string> signatories = {"  Nessun dato", "1 Revisore contabile",
                                                         "2 Responsabile della Societa' di revisione",
                                                         "3 Societa' di revisione", "4 Collegio sindacale"};
    static const std::vector<ComboDecl> combos = {
        {"Combo1", "Tipo primo soggetto", 16, 20, signatories},
        {"Combo2", "Tipo secondo soggetto", 18, 20, signatories},
        {"Combo3", "Tipo terzo soggetto", 20, 20, signatories},
        {"Combo4", "Tipo impegno", 23, 50, {"1 predisposta dal contribuente", "2 predisposta dall 'intermediario"}},
    };
    return combos;
}

void loadPreparationPage(PreparationPage& page) {
    page.readOk = loadFrontespizioTable(page.table, LegalNature::FromRecord3);
    if (page.readOk) {
        // A quadro DI with a greater credit marks itself compiled.
        const std::string quadroDi = store::readAt(archive::kQuadroDiRecord);
        if (!store::lastFailed() && archive::quadroDiCredits(quadroDi) > 0) page.table[archive::kDiMarkSlot] = std::string(1, 'X');
        store::shared().recordNumber = 1;
    }
    showSlots(page, kBoxes);
}

bool leavePreparationBox(PreparationPage& page, int index) {
    if (index == 10 || index == 13 || index == 22 || index == 26) return checkFiscalCodeBox(page.tx, index);
    return true;
}

bool savePreparationPage(PreparationPage& page) {
    // What a sibling program or another instance wrote since the load (the
    // CU employee count in record 1, a slot of record 3 this page does not
    // show) stays: start from the file.
    return rewriteFrontespizio(page.table, LegalNature::FromRecord3, [&] { takeSlots(page, kBoxes); });
}

}  // namespace m770
