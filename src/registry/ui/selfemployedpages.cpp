/*
 * Builds the two self-employed pages from tables of boxes and then adds what the shared registry
 * page provides: lenses, buttons, tab order and colours. Each constructor ends by opening the
 * self-employed records, page 1 with stepping and page 2 on the current payee without it. The two
 * pages reach each other by window name through their buttons. On page 1 the text of box 20
 * chooses which check box 1 goes through, so the two boxes have to be read together.
 */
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

// Page 2 builds its variant inline, with the full key set and neither of the two settings added
// here, so a change in this function touches page 1 alone.
kit::Variant page1Keys() {
    kit::Variant v{kit::BoxEntry::Help, kit::PageKeys::Escape};
    v.noEscapeBox = kKindBox;
    v.focusRecosAfterSave = true;
    return v;
}

// In each row `index` equals `field`, and the same numbers are used by the lenses, the tab chain
// and checkBox, so renumbering a box means changing those too. Captions sit 21 above their box
// (box 20: 30 and 9). "Prov." labels three boxes and "Codice comune" two; those five rows get a
// name headed by the label of their comune, which tells them apart.
std::vector<kit::BoxSpec> page1Boxes() {
    constexpr int h = 26;
    const char* domicile = " Inserire i caratteri iniziali del Comune e premere il tasto ricerca";
    // Each box takes as many characters as its field holds, as on the
    // employee pages: nothing typed is cut unseen by the save.
    auto w = [](int field) { return archive::selfEmployedField(field).width; };
    // clang-format off
    return {
        {.index = 20, .label = "Tipo soggetto", .place = {10, 30, 110, h}, .caption = {10, 9, 110, 20}, .width = w(20), .field = 20,
         .help = " 0=persona fisica   1=persona giuridica"},
        {.index = 1, .label = "Codice Fiscale", .place = {130, 30, 160, h}, .caption = {130, 9, 113, 20}, .width = w(1), .field = 1,
         .help = " Digitare 0 se mancante o errato"},
        {.index = 2, .label = "Cognome", .place = {300, 30, 230, h}, .caption = {300, 9, 77, 20}, .width = w(2), .field = 2, .help = " Cognome "},
        {.index = 3, .label = "Nome", .place = {540, 30, 230, h}, .caption = {540, 9, 48, 20}, .width = w(3), .field = 3, .help = " Nome"},
        {.index = 4, .label = "Sesso", .place = {10, 86, 44, h}, .caption = {10, 65, 47, 20}, .width = w(4), .field = 4, .help = " M = Maschile     F = Femminile",
         .save = kit::SaveRule::Upper},
        {.index = 5, .label = "Data di nascita", .place = {64, 86, 120, h}, .caption = {64, 65, 121, 20}, .width = w(5), .field = 5,
         .help = " Data di nascita nel formato ggmmaaaa o digitare otto zeri se mancante", .kind = shell::BoxKind::Date},
        {.index = 6, .label = kBirthComune, .place = {194, 86, 230, h}, .caption = {194, 65, 149, 20}, .width = w(6), .field = 6,
         .help = " Comune o Stato Estero di nascita - Inserire i caratteri iniziali e premere il tasto ricerca"},
        {.index = 7, .label = "Prov.", .place = {460, 86, 44, h}, .caption = {460, 65, 39, 20}, .width = w(7), .field = 7, .help = " Provincia di nascita", .save = kit::SaveRule::Upper,
         .name = kit::headed("Prov.", kBirthComune)},
        {.index = 27, .label = "Record percettore", .place = {514, 86, 140, h}, .caption = {514, 65, 144, 20}, .width = w(27), .field = 27,
         .help = " Record archivio brisa"},
        {.index = 11, .label = kDomicile2023, .place = {10, 142, 230, h}, .caption = {10, 121, 363, 20}, .width = w(11), .field = 11,
         .help = domicile},
        {.index = 12, .label = "Prov.", .place = {400, 142, 44, h}, .caption = {400, 121, 39, 20}, .width = w(12), .field = 12, .help = " Inserire la Provincia", .save = kit::SaveRule::Upper,
         .name = kit::headed("Prov.", kDomicile2023)},
        {.index = 13, .label = "Codice comune", .place = {454, 142, 110, h}, .caption = {454, 121, 124, 20}, .width = w(13), .field = 13, .help = " Codice Comune ", .save = kit::SaveRule::Upper,
         .name = kit::headed("Codice comune", kDomicile2023)},
        {.index = 14, .label = kDomicile2024, .place = {10, 198, 230, h}, .caption = {10, 177, 363, 20}, .width = w(14), .field = 14,
         .help = domicile},
        {.index = 15, .label = "Prov.", .place = {400, 198, 44, h}, .caption = {400, 177, 39, 20}, .width = w(15), .field = 15, .help = " Inserire la Provincia", .save = kit::SaveRule::Upper,
         .name = kit::headed("Prov.", kDomicile2024)},
        {.index = 16, .label = "Codice comune", .place = {454, 198, 110, h}, .caption = {454, 177, 124, 20}, .width = w(16), .field = 16, .help = " Codice Comune ", .save = kit::SaveRule::Upper,
         .name = kit::headed("Codice comune", kDomicile2024)},
    };
    // clang-format on
}

}  // namespace

// The tab chain mixes box numbers with the names of buttons and lenses, so the calls that add
// those widgets come before it. A lens added or renamed here needs its place in the chain as well,
// next to the box it serves, as "Command4" follows box 6.
anagrafica3::anagrafica3(QWidget* parent)
    : RegistryPage(parent, "anagrafica3", captionWith("cu 2024 - Anagrafica lavoro autonomo pagina 1 Certificazione "),
                   QSize(kit::px(15000), kit::px(5400)), page1Keys(), page1Boxes()) {
    addRecordRow(790);
    addComuneLens("Command4", 6, 0, 0);  // the birth province is left as it is
    addComuneLens("Command2", 11, 12, 13);
    addComuneLens("Command3", 14, 15, 16);
    addFirstPageButtons(730, 270, "anagrafica4");
    // clang-format off
    kit::chainTabs(this, {20, 1, 2, 3, "recop", "recos", 4, 5, 6, "Command4", 7, 27, 11, "Command2", 12, 13,
                          14, "Command3", 15, 16, "indietro", "conferma", "esci", "Command1", "avanti"});
    // clang-format on
    colourBoxesAndLabels();
    // The page opens in the code box, so box 20 keeps the blank that means a
    // natural person until the user goes there.
    box(1)->setFocus();

    // Stepping starts from the first record here, while page 2 opens on the current payee, so
    // going on with avanti keeps to one person across the two pages.
    openRecords({kit::selfEmployedRecords(), kit::Stepping::CurrentPayee, kit::StartAt::FirstRecord});
}

// Gives false only when a check of box 1 finds the number wrong; every other box passes at once.
// Box 20 is read at the moment of the check, so changing the kind afterwards does not by itself
// check box 1 again here.
bool anagrafica3::checkBox(int index) {
    if (index != 1) return true;
    // The exact text of box 20 decides: " " (as a blank field loads) or "0"
    // a natural person, "1" a legal person, anything else no check.
    const std::string kind = text(kKindBox);
    // The comparison is with the untrimmed text: an emptied box 20 is neither " " nor "0" and
    // falls through to the last return, with no check.
    if (kind == " " || kind == "0") return checkFiscalCodeBox();
    if (kind == "1") {
        const std::string number = text(1);
        store::checkVatNumber(number);
        // The check leaves its verdict in the shared state, so it is read at once, before the box
        // is set again.
        const bool wrong = store::shared().resultFlag == 1;
        // The box is rewritten whether the number is right or wrong: the first 11 characters stay
        // and five blanks follow, so an 11-digit number fills the 16 places of a fiscal code and
        // anything typed after the eleventh is dropped.
        setText(1, store::mid(number, 1, 11) + store::blanks(5));
        return !wrong;
    }
    return true;
}

// The boxes come from the shared foreign-residence table, not from one of its own. "Command2" in
// the tab chain is the foreign-state lens here, whereas on page 1 that name belongs to the lens of
// box 11.
anagrafica4::anagrafica4(QWidget* parent)
    : RegistryPage(parent, "anagrafica4", captionWith("cu 2024 - Anagrafica lavoro autonomo pagina 2 Certificazione "),
                   QSize(kit::px(12330), kit::px(2715)), kit::Variant{kit::BoxEntry::Help, kit::PageKeys::Full},
                   foreignResidenceBoxes()) {
    addForeignStateRow();
    addSecondPageButtons(650, 100, "anagrafica3", "esci");
    kit::chainTabs(this, {17, 18, "Command2", 19, 21, "indietro", "conferma", "esci"});
    colourBoxesAndLabels();

    openRecords({kit::selfEmployedRecords(), kit::Stepping::None, kit::StartAt::CurrentPayee});
}

}  // namespace registry
