#include "registry/ui/employeepages.h"

#include <QLineEdit>

#include "archive/employee.h"
#include "shell/kit/widgets.h"
#include "store/state.h"
#include "store/text.h"

namespace registry {
namespace {

kit::Variant page1Keys() {
    kit::Variant v{kit::BoxEntry::Help, kit::PageKeys::FullQuickSave};
    v.padOnExit = true;
    v.focusRecosAfterSave = true;
    return v;
}

// Boxes 10 and 11 show entries 11 and 12, which boxes 17 and 19 edit and
// save: they follow those two boxes and take no typing of their own.
constexpr int kDomicileMirror = 10, kProvinceMirror = 11;

std::vector<kit::BoxSpec> page1Boxes() {
    constexpr int h = 26;
    return {
        {1, "Codice Fiscale", {10, 30, 160, h}, 16, 1, " Digitare 0 se mancante o errato"},
        {2, "Cognome", {180, 30, 230, h}, 24, 2, " Cognome del dipendente (24 caratteri)"},
        {3, "Nome", {420, 30, 230, h}, 24, 3, " Nome del dipendente (24 caratteri)"},
        {4, "Sesso", {10, 86, 44, h}, 1, 4, " M = Maschile     F = Femminile"},
        {5, "Data di nascita", {64, 86, 120, h}, 8, 5,
         " Data di nascita nel formato ggmmaaaa o digitare otto zeri se mancante"},
        {6, "Comune di nascita", {194, 86, 230, h}, 24, 6, " Comune o Stato Estero di nascita"},
        {7, "Prov.", {460, 86, 44, h}, 2, 7, " Provincia di nascita"},
        {8, "Archivio paghe", {10, 142, 120, h}, 3, 51, " Codice ditta paghe "},
        {9, "Record dipendente", {140, 142, 150, h}, 3, 50, " Record archivio del dipendente"},
        {10, "Domicilio fiscale", {310, 142, 230, h}, 24, 11, " Inserire il Comune", true, kit::SaveRule::Shown},
        {11, "Prov.", {550, 142, 44, h}, 2, 12, " Inserire la Provincia", true, kit::SaveRule::Shown},
        {12, "Previdenza complementare", {10, 198, 210, h}, 4, 176, " Codice Previdenza complementare "},
        {13, "Data iscrizione al fondo", {240, 198, 190, h}, 8, 180,
         " Data iscrizione Fondo di Previdenza complementare   ggmmaaaa"},
        {14, "Categorie Particolari", {540, 198, 160, h}, 2, 8, " Codice Categorie particolari "},
        {15, "Eventi Eccezionali", {710, 198, 150, h}, 2, 9, " Codice Eventi eccezionali "},
        {16, "Esclusione", {440, 198, 90, h}, 1, 10, " Causa di esclusione dalla precompilata"},
        {17, "Comune domicilio fiscale al 01 Gennaio 2023", {10, 254, 230, h}, 24, 11, " Inserire il Comune"},
        {18, "Comune domicilio fiscale al 01 Gennaio 2024", {10, 310, 230, h}, 24, 14, " Inserire il Comune"},
        {19, "Prov.", {400, 254, 44, h}, 2, 12, " Inserire la Provincia"},
        {20, "Codice comune", {454, 254, 110, h}, 4, 13, " Codice Comune "},
        {21, "Prov.", {400, 310, 44, h}, 2, 15, " Inserire la Provincia"},
        {22, "Codice comune", {454, 310, 110, h}, 4, 16, " Codice Comune "},
    };
}

std::vector<kit::BoxSpec> page2Boxes() {
    std::vector<kit::BoxSpec> boxes = foreignResidenceBoxes();
    boxes.push_back({20, "Non residenti Ziradiduv", {420, 86, 180, 26}, 0, 20, " Barrare con X nei casi previsti",
                     false, kit::SaveRule::Upper});
    return boxes;
}

}  // namespace

anagrafica1::anagrafica1(QWidget* parent)
    : RegistryPage(parent, "anagrafica1", captionWith("tresko - Anagrafica dipendente - pagina 1 Ditta "),
                   QSize(kit::px(15000), kit::px(6555)), page1Keys(), page1Boxes()) {
    for (int mirror : {kDomicileMirror, kProvinceMirror}) box(mirror)->setEnabled(false);
    connect(box(17), &QLineEdit::textChanged, box(kDomicileMirror), &QLineEdit::setText);
    connect(box(19), &QLineEdit::textChanged, box(kProvinceMirror), &QLineEdit::setText);
    addRecordRow(670);
    addComuneLens("Command4", 6, 0, 0);  // the birth province is left as it is
    addComuneLens("Command2", 17, 19, 20);
    addComuneLens("Command3", 18, 21, 22);
    addFirstPageButtons(730, 350, "anagrafica2");

    openRecords({kit::employeeRecords(), kit::Stepping::CurrentPayee, kit::StartAt::FirstRecord});
}

bool anagrafica1::checkBox(int index) {
    return index != 1 || checkFiscalCodeBox();
}

anagrafica2::anagrafica2(QWidget* parent)
    : RegistryPage(parent, "anagrafica2", captionWith("Anagrafica dipendente pagina 2  Ditta "),
                   QSize(kit::px(12330), kit::px(3165)), kit::Variant{kit::BoxEntry::Help, kit::PageKeys::Full},
                   page2Boxes()) {
    addForeignStateRow();
    addSecondPageButtons(650, 130, "anagrafica1", "Esci");

    // Up to the extras block only, so the extra module and bonus blocks that
    // other pages keep stay as stored.
    if (!openRecords({kit::employeeRecords(archive::kEmployeeExtrasEnd), kit::Stepping::None,
                      kit::StartAt::CurrentPayee}))
        return;
    store::shared().currentPayeeRecord = 0;  // the page keeps its own copy from here on
}

}  // namespace registry
