#include "registry/ui/selfemployedpages.h"

#include <QLineEdit>

#include "archive/selfemployed.h"
#include "shell/kit/widgets.h"
#include "store/checks.h"
#include "store/state.h"
#include "store/text.h"

namespace registry {
namespace {

// The box that tells a natural person from a legal person; Esc does nothing
// there.
constexpr int kKindBox = 20;

kit::Variant page1Keys() {
    kit::Variant v{kit::BoxEntry::Help, kit::PageKeys::Escape};
    v.noEscapeBox = kKindBox;
    v.focusRecosAfterSave = true;
    return v;
}

std::vector<kit::BoxSpec> page1Boxes() {
    constexpr int h = 26;
    const char* domicile = " Inserire i caratteri iniziali del Comune e premere il tasto ricerca";
    // Only the birth date is limited while typing; the save cuts the others.
    return {
        {20, "Tipo soggetto", {10, 30, 110, h}, 0, 20, " 0=persona fisica   1=persona giuridica"},
        {1, "Codice Fiscale", {130, 30, 160, h}, 0, 1, " Digitare 0 se mancante o errato"},
        {2, "Cognome", {300, 30, 230, h}, 0, 2, " Cognome "},
        {3, "Nome", {540, 30, 230, h}, 0, 3, " Nome"},
        {4, "Sesso", {10, 86, 44, h}, 0, 4, " M = Maschile     F = Femminile"},
        {5, "Data di nascita", {64, 86, 120, h}, 8, 5,
         " Data di nascita nel formato ggmmaaaa o digitare otto zeri se mancante"},
        {6, "Comune di nascita", {194, 86, 230, h}, 0, 6,
         " Comune o Stato Estero di nascita - Inserire i caratteri iniziali e premere il tasto ricerca"},
        {7, "Prov.", {460, 86, 44, h}, 0, 7, " Provincia di nascita"},
        {27, "Record percettore", {514, 86, 140, h}, 0, 27, " Record archivio brisa"},
        {11, "Comune domicilio fiscale al 01 Gennaio 2023", {10, 142, 230, h}, 0, 11, domicile},
        {12, "Prov.", {400, 142, 44, h}, 0, 12, " Inserire la Provincia"},
        {13, "Codice comune", {454, 142, 110, h}, 0, 13, " Codice Comune "},
        {14, "Comune domicilio fiscale al 01 Gennaio 2024", {10, 198, 230, h}, 0, 14, domicile},
        {15, "Prov.", {400, 198, 44, h}, 0, 15, " Inserire la Provincia"},
        {16, "Codice comune", {454, 198, 110, h}, 0, 16, " Codice Comune "},
    };
}

}  // namespace

anagrafica3::anagrafica3(QWidget* parent)
    : RegistryPage(parent, "anagrafica3",
                   captionWith("cu 2024 - Anagrafica lavoro autonomo pagina 1 Certificazione "),
                   QSize(kit::px(15000), kit::px(5400)), page1Keys(), page1Boxes()) {
    addRecordRow(790);
    addComuneLens("Command4", 6, 0, 0);  // the birth province is left as it is
    addComuneLens("Command2", 11, 12, 13);
    addComuneLens("Command3", 14, 15, 16);
    addFirstPageButtons(730, 270, "anagrafica4");
    colourBoxesAndLabels();
    // The page opens in the code box, so box 20 keeps the blank that means a
    // natural person until the user goes there.
    box(1)->setFocus();

    openRecords({kit::selfEmployedRecords(), kit::Stepping::CurrentPayee, kit::StartAt::FirstRecord});
}

bool anagrafica3::checkBox(int index) {
    if (index != 1) return true;
    // The exact text of box 20 decides: " " (as a blank field loads) or "0"
    // a natural person, "1" a legal person, anything else no check.
    const std::string kind = text(kKindBox);
    if (kind == " " || kind == "0") return checkFiscalCodeBox();
    if (kind == "1") {
        const std::string number = text(1);
        store::checkVatNumber(number);
        const bool wrong = store::shared().resultFlag == 1;
        setText(1, store::mid(number, 1, 11) + store::blanks(5));
        return !wrong;
    }
    return true;
}

anagrafica4::anagrafica4(QWidget* parent)
    : RegistryPage(parent, "anagrafica4",
                   captionWith("cu 2024 - Anagrafica lavoro autonomo pagina 2 Certificazione "),
                   QSize(kit::px(12330), kit::px(2715)), kit::Variant{kit::BoxEntry::Help, kit::PageKeys::Full},
                   foreignResidenceBoxes()) {
    addForeignStateRow();
    addSecondPageButtons(650, 100, "anagrafica3", "esci");
    colourBoxesAndLabels();

    openRecords({kit::selfEmployedRecords(), kit::Stepping::None, kit::StartAt::CurrentPayee});
}

}  // namespace registry
