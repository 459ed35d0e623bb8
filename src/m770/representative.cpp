/*
 * Fills the representative's boxes from the frontespizio table, derives some of them from a code
 * or a picked row, and hands them back to be saved. The two pick lists share one list in the
 * shared state, so a build call must be followed by its own apply call, which empties the list
 * again. Choices change only the boxes; the file is written on save.
 */
#include "m770/representative.h"

#include "archive/foreignstates.h"
#include "store/checks.h"
#include "store/picklist.h"
#include "store/state.h"
#include "store/text.h"

namespace m770 {

const std::vector<std::string>& representativeCaricaRows() {
    // Each row must begin with its two-digit code, because applyCaricaChoice cuts the first two
    // characters into box 9.
    static const std::vector<std::string> rows = {
        "00 Esclude Sezione Rappresentante",
        "01 Rappresentante legale o di fatto",
        "02 Curatore di eredita' giacente",
        "03 Curatore fallimentare",
        "04 Commissario liquidatore",
        "05 Commissario giudiziale",
        "06 Rappresentante di soggetto non residente",
        "07 Erede del contribuente",
        "08 Liquidatore",
        "09 Soggetto per c/o soggetto estinto",
        "10 Rappres.di soggetto non residente",
        "11 Tutore di minore o interdetto",
        "12 Liquidatore di ditta individuale",
        "13 Amministratore di condominio",
        "14 Soggetto per c/o pubbl.amministrazione",
        "15 Liquidatore di pubblica amministrazione",
    };
    return rows;
}

void loadRepresentativePage(RepresentativePage& page, std::span<const shell::BoxRow> rows) {
    page.readOk = loadFrontespizioTable(page.table, LegalNature::FromRecord3);
    // Runs after a failed read too, so callers must look at readOk.
    shell::showBoxes(rows, slotsOf(page.table), page.tx);
}

bool leaveRepresentativeBox(RepresentativePage& page, int index) {
    Boxes& tx = page.tx;
    if (index == 1) {
        const bool ok = checkFiscalCodeBox(tx, 1);
        // Not tied to the check's result: a code that checkFiscalCodeBox rejects still overwrites
        // sex and date if birthOf can read it.
        if (const auto birth = birthOf(tx[1])) {
            tx[4] = birth->sex;
            // Without a comune, boxes 6 and 7 keep what they held.
            if (birth->hasComune()) {
                tx[6] = birth->comune;
                tx[7] = birth->province;
            }
            tx[5] = birth->date;
        }
        return ok;
    }
    if (index == 16) return store::checkVatNumber(tx[16]);
    return true;
}

bool saveRepresentativePage(RepresentativePage& page, std::span<const shell::BoxRow> rows) {
    // The preparation page on top may have saved meanwhile: start from the file.
    return rewriteFrontespizio(page, LegalNature::FromRecord3, rows);
}

void buildCaricaPick() { store::fillPickList(representativeCaricaRows()); }

bool applyCaricaChoice(RepresentativePage& page, const store::Picked& choice) {
    const store::SharedState& s = store::shared();
    // Rows count from 1, so index 0 or one past pickCount leaves box 9 alone. Picking "03 Curatore
    // fallimentare" puts "03" there.
    const bool took = choice && choice->index >= 1 && choice->index <= s.pickCount;
    if (took) page.tx[9] = store::mid(s.pickList[static_cast<size_t>(choice->index)], 1, 2);
    // Cleared even when the choice is refused, but only after the row has been read from it.
    store::clearPickList();
    return took;
}

void buildStatePick() { archive::fillForeignStatePickList(); }

bool applyStateChoice(RepresentativePage& page, const store::Picked& choice) {
    // No range check is needed here, as the row's text comes with the choice and the list is not
    // indexed.
    const bool took = choice.has_value();
    if (took) {
        const std::string& row = choice->text;
        page.tx[12] = store::mid(row, 1, 4);
        page.tx[13] = archive::foreignStateOf(row).name;
    }
    store::clearPickList();
    return took;
}

}  // namespace m770
