#include "m770/preparation.h"

#include "archive/frontespizio770.h"
#include "archive/quadrodi.h"
#include "store/recordstore.h"
#include "store/state.h"

namespace m770 {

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

void loadPreparationPage(PreparationPage& page, std::span<const shell::BoxRow> rows) {
    page.readOk = loadFrontespizioTable(page.table, LegalNature::FromRecord3);
    if (page.readOk) {
        // A quadro DI with a greater credit marks itself compiled.
        const std::string quadroDi = store::readAt(archive::kQuadroDiRecord);
        if (!store::lastFailed() && archive::quadroDiCredits(quadroDi) > 0)
            page.table[archive::kDiMarkSlot] = std::string(1, 'X');
        store::shared().recordNumber = 1;
    }
    shell::showBoxes(rows, slotsOf(page.table), page.tx);
}

bool leavePreparationBox(PreparationPage& page, int index) {
    if (index == 10 || index == 13 || index == 22 || index == 26) return checkFiscalCodeBox(page.tx, index);
    return true;
}

bool savePreparationPage(PreparationPage& page, std::span<const shell::BoxRow> rows) {
    // What a sibling program or another instance wrote since the load (the
    // CU employee count in record 1, a slot of record 3 this page does not
    // show) stays: start from the file.
    return rewriteFrontespizio(page, LegalNature::FromRecord3, rows);
}

}  // namespace m770
