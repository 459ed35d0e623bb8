/*
 * Builds the two employee registry pages from lists of box specifications. Each constructor hands
 * its keys and boxes to RegistryPage, adds buttons and lenses, sets the tab order and then opens
 * the records. Page 1 starts at the first record and can step; page 2 shows the current payee's
 * record without stepping, then clears the shared record number.
 */
#include "registry/ui/employeepages.h"

#include <QLineEdit>

#include "archive/employee.h"
#include "shell/kit/widgets.h"
#include "store/state.h"
#include "store/text.h"

namespace registry {
namespace {

// The focus flag needs recos, the step-forward button made by addRecordRow; page 2 has no such
// button and does not set it.
kit::Variant page1Keys() {
    kit::Variant v{kit::BoxEntry::Help, kit::PageKeys::FullQuickSave};
    v.padOnExit = true;
    v.focusRecosAfterSave = true;
    return v;
}

// Boxes 10 and 11 show entries 11 and 12, which boxes 17 and 19 edit and
// save: they follow those two boxes and take no typing of their own.
constexpr int kDomicileMirror = 10, kProvinceMirror = 11;

// The index is the number the page's code uses for a box, and field is the entry it shows; they
// often differ: box 8 shows entry 51 and box 9 entry 50. Entries 11 and 12 each stand in two
// boxes, and SaveRule::Shown marks the one that does not save. Captions such as "Prov." repeat, so
// most of those boxes get a name joined with their heading.
std::vector<kit::BoxSpec> page1Boxes() {
    // Rows stand 56 pixels apart (30, 86, 142 and so on) and a caption begins 21 above its box, as
    // in 30 and 9; a new row should keep both.
    constexpr int h = 26;
    // The fiscal code, the sex, the provinces and the comune codes are kept in
    // capitals, as the file sends them, also when F9 saves before the box is
    // left.
    constexpr auto upper = kit::SaveRule::Upper;
    // clang-format off
    return {
        {.index = 1, .label = "Codice Fiscale", .place = {10, 30, 160, h}, .caption = {10, 9, 113, 20}, .width = 16, .field = 1,
         .help = " Digitare 0 se mancante o errato", .save = upper},
        {.index = 2, .label = "Cognome", .place = {180, 30, 230, h}, .caption = {180, 9, 77, 20}, .width = 24, .field = 2,
         .help = " Cognome del dipendente (24 caratteri)"},
        {.index = 3, .label = "Nome", .place = {420, 30, 230, h}, .caption = {420, 9, 48, 20}, .width = 24, .field = 3,
         .help = " Nome del dipendente (24 caratteri)"},
        {.index = 4, .label = "Sesso", .place = {10, 86, 44, h}, .caption = {10, 65, 47, 20}, .width = 1, .field = 4,
         .help = " M = Maschile     F = Femminile", .save = upper},
        {.index = 5, .label = "Data di nascita", .place = {64, 86, 120, h}, .caption = {64, 65, 121, 20}, .width = 8, .field = 5,
         .help = " Data di nascita nel formato ggmmaaaa o digitare otto zeri se mancante", .kind = shell::BoxKind::Date},
        {.index = 6, .label = kBirthComune, .place = {194, 86, 230, h}, .caption = {194, 65, 149, 20}, .width = 24, .field = 6,
         .help = " Comune o Stato Estero di nascita"},
        {.index = 7, .label = "Prov.", .place = {460, 86, 44, h}, .caption = {460, 65, 39, 20}, .width = 2, .field = 7,
         .help = " Provincia di nascita", .save = upper, .name = kit::headed("Prov.", kBirthComune)},
        {.index = 8, .label = "Archivio paghe", .place = {10, 142, 120, h}, .caption = {10, 121, 120, 20}, .width = 3, .field = 51,
         .help = " Codice ditta paghe "},
        {.index = 9, .label = "Record dipendente", .place = {140, 142, 150, h}, .caption = {140, 121, 152, 20}, .width = 3, .field = 50,
         .help = " Record archivio del dipendente"},
        {.index = 10, .label = "Domicilio fiscale", .place = {310, 142, 230, h}, .caption = {310, 121, 131, 20}, .width = 24, .field = 11,
         .help = " Inserire il Comune", .readOnly = true, .save = kit::SaveRule::Shown},
        {.index = 11, .label = "Prov.", .place = {550, 142, 44, h}, .caption = {550, 121, 39, 20}, .width = 2, .field = 12,
         .help = " Inserire la Provincia", .readOnly = true, .save = kit::SaveRule::Shown},
        {.index = 12, .label = "Previdenza complementare", .place = {10, 198, 210, h}, .caption = {10, 177, 220, 20}, .width = 4, .field = 176,
         .help = " Codice Previdenza complementare "},
        {.index = 13, .label = "Data iscrizione al fondo", .place = {240, 198, 190, h}, .caption = {240, 177, 189, 20}, .width = 8, .field = 180,
         .help = " Data iscrizione Fondo di Previdenza complementare   ggmmaaaa", .kind = shell::BoxKind::Date},
        {.index = 14, .label = "Categorie Particolari", .place = {540, 198, 160, h}, .caption = {540, 177, 163, 20}, .width = 2, .field = 8,
         .help = " Codice Categorie particolari "},
        {.index = 15, .label = "Eventi Eccezionali", .place = {710, 198, 150, h}, .caption = {710, 177, 145, 20}, .width = 2, .field = 9,
         .help = " Codice Eventi eccezionali "},
        {.index = 16, .label = "Esclusione", .place = {440, 198, 90, h}, .caption = {440, 177, 85, 20}, .width = 1, .field = 10,
         .help = " Causa di esclusione dalla precompilata"},
        {.index = 17, .label = kDomicile2023, .place = {10, 254, 230, h}, .caption = {10, 233, 363, 20}, .width = 24,
         .field = 11, .help = " Inserire il Comune"},
        {.index = 18, .label = kDomicile2024, .place = {10, 310, 230, h}, .caption = {10, 289, 363, 20}, .width = 24,
         .field = 14, .help = " Inserire il Comune"},
        {.index = 19, .label = "Prov.", .place = {400, 254, 44, h}, .caption = {400, 233, 39, 20}, .width = 2, .field = 12,
         .help = " Inserire la Provincia", .save = upper, .name = kit::headed("Prov.", kDomicile2023)},
        {.index = 20, .label = "Codice comune", .place = {454, 254, 110, h}, .caption = {454, 233, 124, 20}, .width = 4, .field = 13,
         .help = " Codice Comune ", .save = upper, .name = kit::headed("Codice comune", kDomicile2023)},
        {.index = 21, .label = "Prov.", .place = {400, 310, 44, h}, .caption = {400, 289, 39, 20}, .width = 2, .field = 15,
         .help = " Inserire la Provincia", .save = upper, .name = kit::headed("Prov.", kDomicile2024)},
        {.index = 22, .label = "Codice comune", .place = {454, 310, 110, h}, .caption = {454, 289, 124, 20}, .width = 4, .field = 16,
         .help = " Codice Comune ", .save = upper, .name = kit::headed("Codice comune", kDomicile2024)},
    };
    // clang-format on
}

// On this page each box number equals its field number, so box 17 shows entry 17, while box 17 of
// page 1 shows entry 11. Box 20 takes the number that foreignResidenceBoxes leaves free.
std::vector<kit::BoxSpec> page2Boxes() {
    std::vector<kit::BoxSpec> boxes = foreignResidenceBoxes();
    // clang-format off
    boxes.push_back({.index = 20, .label = "Non residenti Ziradiduv", .place = {420, 86, 180, 26}, .caption = {420, 65, 188, 20}, .field = 20,
                     .help = " Barrare con X nei casi previsti", .save = kit::SaveRule::Upper,
                     .kind = shell::BoxKind::Mark});
    // clang-format on
    return boxes;
}

}  // namespace

// The tab order follows the screen rather than the numbers: box 16 at x 440 comes before 14 at 540
// and 15 at 710. It lists buttons and lenses by name, so they are made first.
anagrafica1::anagrafica1(QWidget* parent)
    : RegistryPage(parent, "anagrafica1", captionWith("tresko - Anagrafica dipendente - pagina 1 Ditta "),
                   QSize(kit::px(15000), kit::px(6555)), page1Keys(), page1Boxes()) {
    // The base constructor has already made the boxes, so box() works here. A disabled box takes
    // no focus, yet setText still changes it.
    for (int mirror : {kDomicileMirror, kProvinceMirror}) box(mirror)->setEnabled(false);
    // textChanged also fires when code sets the text, so a loaded record or a comune picked with
    // the lens reaches the mirror as typing does. The connection goes one way.
    connect(box(17), &QLineEdit::textChanged, box(kDomicileMirror), &QLineEdit::setText);
    connect(box(19), &QLineEdit::textChanged, box(kProvinceMirror), &QLineEdit::setText);
    // Starts 20 pixels right of the box for the first name, which ends at 650.
    addRecordRow(670);
    addComuneLens("Command4", 6, 0, 0);  // the birth province is left as it is
    // A pick here sets boxes 17, 19 and 20, and through the connections above boxes 10 and 11 too.
    addComuneLens("Command2", 17, 19, 20);
    addComuneLens("Command3", 18, 21, 22);
    addFirstPageButtons(730, 350, "anagrafica2");
    // clang-format off
    kit::chainTabs(this, {1, 2, 3, "recop", "recos", 4, 5, 6, "Command4", 7, 8, 9, 10, 11, 12, 13, 16, 14, 15,
                          17, "Command2", 19, 20, 18, "Command3", 21, 22,
                          "indietro", "conferma", "esci", "Command1", "avanti"});
    // clang-format on

    openRecords({kit::employeeRecords(), kit::Stepping::CurrentPayee, kit::StartAt::FirstRecord});
}

// The check of box 1 can also overwrite boxes 4 to 7 with what the code says. The other boxes pass
// unchecked here.
bool anagrafica1::checkBox(int index) { return index != 1 || checkFiscalCodeBox(); }

anagrafica2::anagrafica2(QWidget* parent)
    : RegistryPage(parent, "anagrafica2", captionWith("Anagrafica dipendente pagina 2  Ditta "),
                   QSize(kit::px(12330), kit::px(3165)), kit::Variant{kit::BoxEntry::Help, kit::PageKeys::Full},
                   page2Boxes()) {
    addForeignStateRow();
    // "Esci" is spelled with a capital on this page, and the tab chain must use the same spelling.
    addSecondPageButtons(650, 130, "anagrafica1", "Esci");
    kit::chainTabs(this, {17, 18, "Command2", 19, 21, 20, "indietro", "conferma", "Esci"});

    // Up to the extras block only, so the extra module and bonus blocks that
    // other pages keep stay as stored.
    if (!openRecords(
            {kit::employeeRecords(archive::kEmployeeExtrasEnd), kit::Stepping::None, kit::StartAt::CurrentPayee}))
        return;
    // Cleared after openRecords, which needs the number to find the record; if opening fails, the
    // number stays.
    store::shared().currentPayeeRecord = 0;  // the page keeps its own copy from here on
}

}  // namespace registry
