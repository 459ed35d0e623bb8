/*
 * Builds the rows of four pick lists and turns the row picked back into the page's boxes. The two
 * halves of each list are tied only by character positions: a build function lays out code,
 * separator and text, and its apply function cuts them out again by fixed offsets. A change to a
 * row's layout therefore needs the matching change in the apply function. Positions given to
 * `store::mid` count from 1, those given to `substr` from 0.
 */
#include "header/pickers.h"

#include "archive/tables.h"
#include "store/picklist.h"
#include "store/state.h"
#include "store/text.h"

namespace header {

// ---- Representative roles -------------------------------------------------

const std::vector<std::string>& caricaRows() {
    // Two digits, " - ", then the role, so the text starts at position 6. The accented letter is a
    // single byte, which keeps byte and character positions equal.
    static const std::vector<std::string> rows = {
        "01 - Rappresentante legale o di fatto",
        "02 - Curatore di eredit\xE0 giacente",
        "03 - Curatore fallimentare",
        "04 - Commissario liquidatore",
        "05 - Commissario giudiziale",
        "06 - Rappresentante di soggetto non residente",
        "07 - Erede del contribuente",
        "08 - Liquidatore",
        "09 - Soggetto per c/o soggetto estinto",
        "10 - Rappresentante di soggetto non residente",
        "11 - Tutore di minore o interdetto",
        "12 - Liquidatore di ditta individuale",
        "13 - Amministratore di condominio",
        "14 - Soggetto per c/o pubblica amministrazione",
        "15 - Liquidatore di pubblica amministrazione",
    };
    return rows;
}

void buildCaricaPick() { store::fillPickList(caricaRows()); }

// "08 - Liquidatore" gives "08" for box 10 and "Liquidatore" for the text. Both are cut out before
// the shared pick state is emptied.
bool applyCaricaChoice(SubstitutePage& page, const store::Picked& choice) {
    store::SharedState& s = store::shared();
    const bool took = choice.has_value();
    if (took) {
        page.tx[10] = store::mid(choice->text, 1, 2);
        page.caricaText = store::mid(choice->text, 6, 60);
    }
    s.chosenText.clear();
    store::clearPickList();
    s.pickCount = 0;
    return took;
}

// ---- ATECO table ----------------------------------------------------------

void buildAtecoPick() {
    std::vector<std::string> rows;
    for (const archive::Ateco& entry : archive::readAtecoTable())
        rows.push_back(entry.code + " - " + entry.description.substr(0, 50));
    store::fillPickList(rows);
}

bool applyAtecoChoice(SubstitutePage& page, const store::Picked& choice) {
    if (!choice) {
        page.atecoText.clear();
        return false;
    }
    // These positions hold for a code of six characters: the " - " fills 7 to 9 and the
    // description starts at 10.
    page.tx[27] = store::mid(choice->text, 1, 6);
    page.atecoText = store::mid(choice->text, 10, 50);
    return true;
}

// ---- Intermediary register ------------------------------------------------

void buildIntermediaryPick() {
    std::vector<std::string> rows;
    // The zero keeps the number two characters wide, as the apply function reads exactly two.
    for (const auto& [n, who] : archive::activeIntermediaries())
        rows.push_back((n < 10 ? "0" : "") + store::digits(n) + " " + archive::listedName(who));
    store::fillPickList(rows);
}

bool applyIntermediaryChoice(IntermediaryPage& page, const store::Picked& choice) {
    if (!choice) return false;
    const int n = static_cast<int>(store::intVal(store::mid(choice->text, 1, 2)));
    // The row holds just number and name, so the record is read again, before the first box is
    // touched: a failed read leaves the page whole.
    const auto who = archive::readIntermediary(n);
    if (!who) return false;
    // Stored without the padding: row "07 ..." puts "7" into box 18.
    page.tx[18] = store::digits(n);
    page.tx[0] = archive::fullName(*who);
    page.tx[20] = who->fiscalCode;
    page.tx[19] = who->supplierType;
    page.tx[39] = who->mobile + " ";
    page.tx[41] = who->email;
    return true;
}

// ---- Tipo impegno ---------------------------------------------------------

const std::vector<std::string>& tipoImpegnoRows() {
    static const std::vector<std::string> rows = {
        "1 = Dichiarazione predisposta dal Contribuente",
        "2 = Dichiarazione predisposta dal Soggetto che invia",
    };
    return rows;
}

void buildTipoImpegnoPick() { store::fillPickList(tipoImpegnoRows()); }

bool applyTipoImpegnoChoice(IntermediaryPage& page, const store::Picked& choice) {
    if (!choice) return false;
    page.tx[21] = store::mid(choice->text, 1, 1);
    page.tx[7] = store::mid(choice->text, 5, 50);
    return true;
}

std::string tipoImpegnoText(const std::string& code) {
    for (const std::string& row : tipoImpegnoRows())
        if (code.size() == 1 && row[0] == code[0]) return row.substr(4);
    return {};
}

}  // namespace header
