/*
 * Holds the fixed list of qualifica rows and converts between a row, its one-character code and
 * its description. The same rows fill the pick list and answer the lookup by code, and both the
 * lookup and a picked row are split by qualificaOf, so a description comes out the same either
 * way.
 */
#include "family/qualifica.h"

#include <array>

#include "store/picklist.h"
#include "store/text.h"

namespace family {
namespace {

constexpr int kDescriptionWidth = 36;

// The rows in their order; the codes "c" and "z" are lower case. Row 4 holds
// an "a" grave (0xE0), row 7 a right single quotation mark (0x92).
constexpr std::array<std::string_view, kQualificaRows> kRows = {
    "B Tirocinanti",
    "c Ricoverati",
    "D Detenuti",
    "E Soci delle cooperative e di ogni altro tipo di societ\xE0 ad eccezione di quelle artigiane",
    "F Associati in partecipazione",
    "G Collaboratori familiari e coadiuvanti di imprese non artigiane",
    "H Partecipanti all\x92impresa familiare non artigiana",
    "L Partecipanti a stage",
    "M Iscritti alle compagnie portuali",
    "N Componenti le carovane di facchini, vetturini o barrocciai",
    "P Pescatori autonomi e soci di cooperative della piccola pesca marittima e delle acque interne",
    "Q Medici in formazione specialistica e medici in formazione specifica in medicina generale",
    "z Altri",
};

}  // namespace

// Positions count from 1, and position 2 is the blank between the parts: "B Tirocinanti" gives "B"
// and "Tirocinanti". Longer descriptions are cut at 36 characters.
Qualifica qualificaOf(std::string_view row) { return {store::mid(row, 1, 1), store::mid(row, 3, kDescriptionWidth)}; }

std::string qualificaDescription(std::string_view code) {
    // The length is tested first, so front() is not called on an empty code.
    for (std::string_view row : kRows)
        if (code.size() == 1 && row.front() == code.front()) return qualificaOf(row).description;
    return "";
}

void fillQualificaPickList() { store::fillPickList(kRows); }

std::optional<Qualifica> chosenQualifica(const store::Picked& choice) {
    if (!choice) return std::nullopt;
    return qualificaOf(choice->text);
}

}  // namespace family
