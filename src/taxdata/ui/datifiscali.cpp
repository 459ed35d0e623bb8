/*
 * Builds three linked pages of tax data, each from a table that ties a box number to a grid
 * position, a caption, a width and the entry it shows. A constructor hands its table to TaxPage
 * and then opens the page at the current employee, naming the neighbouring pages. Page 2 also
 * hands over a callback that reads its amount boxes, works out two totals, writes them back and
 * starts the save. Code reaches a box by its index, so the numbers in the tables and those in the
 * callback have to change together.
 */
#include "taxdata/ui/datifiscali.h"

#include "platform/messages.h"
#include "taxdata/totals.h"

namespace taxdata {
namespace {

// The boxes whose entries are amounts, a rate and the dates, which a user
// types the Italian way, and the marks, which take "X" or a blank.
constexpr shell::BoxKind kAmount = shell::BoxKind::Amount, kRate = shell::BoxKind::Percentage,
                         kDate = shell::BoxKind::Date, kMark = shell::BoxKind::Mark;
// Fiscal codes are kept in capitals.
constexpr kit::SaveRule kUpper = kit::SaveRule::Upper;

// The key and entry behaviour that pages 1 and 2 share, differing only in the digit filter. Page 3
// does not come through here: it builds its own Variant with the same box entry but no page keys,
// so a change made here leaves page 3 as it is.
kit::Variant keys(bool digitFilter) {
    kit::Variant v{kit::BoxEntry::Help, kit::PageKeys::FullQuickSave};
    // Set for both pages that use this function; page 3 keeps whatever kit::Variant has by default
    // for this flag and the next.
    v.padOnExit = true;
    // Page 1 passes true and page 2 false. Page 2 has boxes that take letters: the fiscal codes in
    // 35, 44 and 46 and the marks in 24 and 45. Page 1 has no box of either sort.
    v.digitFilter = digitFilter;
    return v;
}

// Page 1: seven rows of four boxes.
TaxPageForm page1() {
    // Boxes are numbered along the rows, so box n stands in row (n - 1) / 4 + 1 and column (n - 1)
    // % 4 + 1: box 20 is in row 5, column 4. Entries follow in runs, not in one sequence: boxes 1
    // to 7 show entries 22 to 28, box 8 shows 216, boxes 9 to 24 show 33 to 48 and boxes 25 to 28
    // show 211 to 214. Boxes 6, 7, 8 and 25 name no kind because they hold day counts and a code,
    // not amounts. The 7 before the table is the highest row in use.
    return {"datifiscali1",
            1,
            7,
            {
                // clang-format off
                {.index = 1, .row = 1, .column = 1, .caption = "Redditi tempo ind.", .width = 12, .entry = 22, .help = " Redditi di lavoro a tempo indeterminato ", .kind = kAmount},
                {.index = 2, .row = 1, .column = 2, .caption = "Redditi tempo det.", .width = 12, .entry = 23, .help = " Redditi di lavoro a tempo determinato ", .kind = kAmount},
                {.index = 3, .row = 1, .column = 3, .caption = "Redditi pensione", .width = 12, .entry = 24, .help = " Redditi di pensione ", .kind = kAmount},
                {.index = 4, .row = 1, .column = 4, .caption = "Altri redditi", .width = 12, .entry = 25, .help = " Altri redditi assimilati ", .kind = kAmount},
                {.index = 5, .row = 2, .column = 1, .caption = "Assegni coniuge", .width = 12, .entry = 26, .help = " Assegni corrisposti al coniuge ", .kind = kAmount},
                {.index = 6, .row = 2, .column = 2, .caption = "Giorni detrazioni", .width = 3, .entry = 27, .help = " Giorni detrazioni di lavoro "},
                {.index = 7, .row = 2, .column = 3, .caption = "Giorni pensione", .width = 3, .entry = 28, .help = " Giorni di pensione "},
                {.index = 8, .row = 2, .column = 4, .caption = "Giorni marittimi", .width = 3, .entry = 216, .help = " Giorni personale marittimi "},
                {.index = 9, .row = 3, .column = 1, .caption = "Ritenute IRPEF", .width = 12, .entry = 33, .help = " Ritenute Irpef ", .kind = kAmount},
                {.index = 10, .row = 3, .column = 2, .caption = "Add. reg. IRPEF", .width = 12, .entry = 34, .help = " Addizionale Regionale ", .kind = kAmount},
                {.index = 11, .row = 3, .column = 3, .caption = "Add. reg. A.Pre", .width = 12, .entry = 35, .help = " Addizionale Regionale Anno.Prec.trattenuta ", .kind = kAmount},
                {.index = 12, .row = 3, .column = 4, .caption = "Add. regionale rapporti cessati", .width = 12, .entry = 36, .help = " Addizionale Regionale rapporti cessati ", .kind = kAmount},
                {.index = 13, .row = 4, .column = 1, .caption = "Add.Com.Saldo Anno P.", .width = 12, .entry = 37, .help = " Addizionale Comunale Saldo Annp.prec. ", .kind = kAmount},
                {.index = 14, .row = 4, .column = 2, .caption = "Add.Com.Acconto Anno", .width = 12, .entry = 38, .help = " Addizionale Comunale Acconto ", .kind = kAmount},
                {.index = 15, .row = 4, .column = 3, .caption = "Add.Com.Saldo Anno", .width = 12, .entry = 39, .help = " Addizionale Comunale Saldo ", .kind = kAmount},
                {.index = 16, .row = 4, .column = 4, .caption = "Add.Com.Rapp. cessati Anno", .width = 12, .entry = 40, .help = " Addizionale Comunale Rapporti cessati ", .kind = kAmount},
                {.index = 17, .row = 5, .column = 1, .caption = "Add.Com.Acconto Anno succ.", .width = 12, .entry = 41, .help = " Addizionale Comunale Acconto Anno.succ. ", .kind = kAmount},
                {.index = 18, .row = 5, .column = 2, .caption = "Rit. IRPEF sospese", .width = 12, .entry = 42, .help = " Ritenute Irpef sospese ", .kind = kAmount},
                {.index = 19, .row = 5, .column = 3, .caption = "Add. reg. sospesa", .width = 12, .entry = 43, .help = " Addizionale Regionale sospesa ", .kind = kAmount},
                {.index = 20, .row = 5, .column = 4, .caption = "Add.reg.sospesa trattenute ", .width = 12, .entry = 44, .help = " Addizionale Regionale sospesa per trattenute ", .kind = kAmount},
                {.index = 21, .row = 6, .column = 1, .caption = " Acc.Add.Com.Sosp", .width = 12, .entry = 45, .help = " Addizionale Comunale Sospesa - Acconto ", .kind = kAmount},
                {.index = 22, .row = 6, .column = 2, .caption = "Add.Com.Sosp. Saldo", .width = 12, .entry = 46, .help = " Addizionale Comunale Sospesa - Saldo ", .kind = kAmount},
                {.index = 23, .row = 6, .column = 3, .caption = "Add.Com.Sospesa. Tratt. Saldo", .width = 12, .entry = 47, .help = " Addizionale Comunale Sospesa su Trattenute a Saldo ", .kind = kAmount},
                {.index = 24, .row = 6, .column = 4, .caption = "Add.Com.Sosp. Tratt.Acconto", .width = 12, .entry = 48, .help = " Addizionale Comunale Sospesa su Trattenute in Acconto ", .kind = kAmount},
                {.index = 25, .row = 7, .column = 1, .caption = "Codice premi di risultato", .width = 12, .entry = 211, .help = " Codice Premi di Risultato "},
                {.index = 26, .row = 7, .column = 2, .caption = "Premi sogg.imposta sostitutiva", .width = 12, .entry = 212, .help = " Premi di Risultato soggetti ad imposta sostitutiva", .kind = kAmount},
                {.index = 27, .row = 7, .column = 3, .caption = "Fringe Benefit", .width = 12, .entry = 213, .help = " Fringe Benefit ", .kind = kAmount},
                {.index = 28, .row = 7, .column = 4, .caption = "Imposta sostitutiva", .width = 12, .entry = 214, .help = " Imposta sostitutiva", .kind = kAmount},
                // clang-format on
            },
            {},
            keys(true),
            // clang-format off
            {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28}};
    // clang-format on
}

// Page 2: twelve rows, of which the first holds a single box. Here the index says nothing about
// the place: box 3 stands in row 7, box 22 in row 12 and box 47 in row 2, so a box is moved by its
// row and column and keeps its number. The numbers 1, 2, 3, 7, 8, 9, 10, 14 and 15 are used by
// computeDeductionTotals() below; giving one of them to another box would change the sum or
// overwrite the wrong box without a compile error.
TaxPageForm page2() {
    // Three cells hold two boxes each, a code of 3 characters and its amount of 12: boxes 27 and
    // 28, 29 and 30, 37 and 38. Both boxes of a pair give the same row and column, so the shape is
    // what tells them apart, and the amount has an empty caption because the code box carries the
    // one for the pair. In page3() the names code and amount stand for help texts instead.
    constexpr Shape code = Shape::Code, amount = Shape::Amount;
    // No entry number occurs twice in the tables of the three pages, so each box has an entry of
    // its own; a new box needs a number that none of them uses. Boxes 14 and 15 are 12 wide, the
    // same as kTotalWidth, so a padded total fills them exactly. The closing list has to name each
    // of the 48 boxes once and is kept by hand: a box moved to another row needs its number moved
    // there too. Designated initializers must follow the order of the members, which is why shape
    // stands before kind.
    return {"datifiscali2",
            2,
            12,
            {
                // clang-format off
                {.index = 1, .row = 1, .column = 1, .caption = "Imposta lorda", .width = 12, .entry = 150, .help = " Imposta lorda ", .kind = kAmount},
                {.index = 2, .row = 2, .column = 1, .caption = "Detrazione carichi di famiglia", .width = 12, .entry = 151, .help = " Detrazioni per carichi di famiglia ", .kind = kAmount},
                {.index = 3, .row = 7, .column = 1, .caption = "Irpef trattenuta post conguaglio", .width = 12, .entry = 152, .help = " Detrazioni per famiglie numerose ", .kind = kAmount},
                {.index = 4, .row = 11, .column = 2, .caption = "Erogazioni con figli a carico", .width = 12, .entry = 153, .help = " Credito riconosciuto per famiglie numerose ", .kind = kAmount},
                {.index = 5, .row = 11, .column = 3, .caption = "Bonus Carburanti", .width = 12, .entry = 154, .help = " Credito non riconosciuto per famiglie numerose ", .kind = kAmount},
                {.index = 6, .row = 12, .column = 2, .caption = "Somme restituite al netto ritenute", .width = 12, .entry = 155, .help = " Credito recuperato per famiglie numerose ", .kind = kAmount},
                {.index = 7, .row = 2, .column = 2, .caption = "Detr.lav.dipendente pensione e assimilati", .width = 12, .entry = 156, .help = " Detrazioni per lavoro dipendente ", .kind = kAmount},
                {.index = 8, .row = 12, .column = 3, .caption = "Trattamento integrativo speciale", .width = 12, .entry = 179, .help = " Ulteriore Detrazioni (Bonus) ", .kind = kAmount},
                {.index = 9, .row = 3, .column = 1, .caption = "Totale detrazione per oneri", .width = 12, .entry = 157, .help = " Detrazioni per oneri ", .kind = kAmount},
                {.index = 10, .row = 3, .column = 2, .caption = "Detrazione canoni locazione", .width = 12, .entry = 158, .help = " Detrazioni per canoni di locazione ", .kind = kAmount},
                {.index = 11, .row = 3, .column = 3, .caption = "Credito riconos. per canoni", .width = 12, .entry = 159, .help = " Credito riconosciuto per canoni di locazione ", .kind = kAmount},
                {.index = 12, .row = 3, .column = 4, .caption = "Credito non riconosciuto", .width = 12, .entry = 160, .help = " Credito non riconosciuto per canoni di locazione ", .kind = kAmount},
                {.index = 13, .row = 4, .column = 1, .caption = "Credito recuperato", .width = 12, .entry = 161, .help = " Credito per canoni di locazione recuperato ", .kind = kAmount},
                {.index = 14, .row = 4, .column = 2, .caption = "Totale detrazioni", .width = 12, .entry = 162, .help = " Totale detrazioni ", .kind = kAmount},
                {.index = 15, .row = 4, .column = 3, .caption = "Imposta netta", .width = 12, .entry = 122, .help = " Imposta Netta ", .kind = kAmount},
                {.index = 16, .row = 4, .column = 4, .caption = "Credito imposte estero", .width = 12, .entry = 163, .help = " Credito per Imposte pagate all'Estero ", .kind = kAmount},
                {.index = 17, .row = 5, .column = 1, .caption = "Codice stato estero", .width = 3, .entry = 164, .help = " Codice Stato Estero "},
                {.index = 18, .row = 5, .column = 2, .caption = "Anno di percezione", .width = 4, .entry = 165, .help = " Anno percezione reddito "},
                {.index = 19, .row = 5, .column = 3, .caption = "Reddito prodotto estero", .width = 12, .entry = 166, .help = " Reddito prodotto all'Estero ", .kind = kAmount},
                {.index = 20, .row = 5, .column = 4, .caption = "Imposta estera", .width = 12, .entry = 167, .help = " Imposta Estera definitiva ", .kind = kAmount},
                {.index = 21, .row = 6, .column = 1, .caption = "Irpef da trattenere post conguaglio", .width = 12, .entry = 226, .help = " Irpef da trattenere post conguaglio ", .kind = kAmount},
                {.index = 22, .row = 12, .column = 1, .caption = "Ind.disoccupaz. NASPI", .width = 12, .entry = 227, .help = " Irpef trattenuta post conguaglio ", .kind = kAmount},
                {.index = 23, .row = 6, .column = 2, .caption = "Irpef da versare all'Erario", .width = 12, .entry = 228, .help = " Irpef da versare all'Erario da parte del dipendente ", .kind = kAmount},
                {.index = 24, .row = 6, .column = 3, .caption = "Applicazione magg.ritenuta ", .width = 1, .entry = 229, .help = " Applicazione maggior ritenuta (barrare) ", .kind = kMark},
                {.index = 25, .row = 6, .column = 4, .caption = "Casi particolari", .width = 2, .entry = 230, .help = " Casi particolari (vedi istruzioni)"},
                {.index = 26, .row = 11, .column = 1, .caption = "Erogaz. in natura", .width = 12, .entry = 231, .help = " Erogazioni in natura ", .kind = kAmount},
                {.index = 27, .row = 8, .column = 1, .caption = "Cod.onere", .width = 3, .entry = 138, .help = " Codice onere ", .shape = code},
                {.index = 28, .row = 8, .column = 1, .caption = "", .width = 12, .entry = 139, .help = " Importo onere ", .shape = amount, .kind = kAmount},
                {.index = 29, .row = 8, .column = 2, .caption = "Cod.onere", .width = 3, .entry = 140, .help = " Codice onere ", .shape = code},
                {.index = 30, .row = 8, .column = 2, .caption = "", .width = 12, .entry = 141, .help = " Importo onere ", .shape = amount, .kind = kAmount},
                {.index = 31, .row = 7, .column = 3, .caption = "Prev.complementare", .width = 4, .entry = 176, .help = " Previdenza complementare "},
                {.index = 32, .row = 7, .column = 4, .caption = "Contr.Prev.compl. dedotti", .width = 12, .entry = 177, .help = " Contributi dedotti Prev.compl. ", .kind = kAmount},
                {.index = 33, .row = 8, .column = 4, .caption = "Contr.Prev.compl. non dedotti", .width = 12, .entry = 178, .help = " Contributi non dedotti Prev.compl. ", .kind = kAmount},
                {.index = 34, .row = 7, .column = 2, .caption = "Data iscrizione al Fondo", .width = 8, .entry = 180, .help = " Data iscrizione al Fondo - ggmmaaaa ", .kind = kDate},
                {.index = 35, .row = 9, .column = 4, .caption = "Codice fiscale Fondo", .width = 16, .entry = 190, .help = " Codice fiscale Fondo ", .save = kUpper},
                {.index = 36, .row = 8, .column = 3, .caption = "Totale Oneri Deducibili", .width = 12, .entry = 193, .help = " Totale oneri deducibili esclusi reddito ", .kind = kAmount},
                {.index = 37, .row = 9, .column = 1, .caption = "Cod.onere", .width = 3, .entry = 194, .help = " Codice onere ", .shape = code},
                {.index = 38, .row = 9, .column = 1, .caption = "", .width = 12, .entry = 195, .help = " Importo onere ", .shape = amount, .kind = kAmount},
                {.index = 39, .row = 9, .column = 2, .caption = "Somme restituite", .width = 12, .entry = 200, .help = " Somme retituite ", .kind = kAmount},
                {.index = 40, .row = 9, .column = 3, .caption = "Residuo Anno Prec.", .width = 12, .entry = 201, .help = " Residuo anno precedente ", .kind = kAmount},
                {.index = 41, .row = 10, .column = 1, .caption = "Somme rest.non escluse dai redditi", .width = 12, .entry = 202, .help = " Somme restituite non escluse ", .kind = kAmount},
                {.index = 42, .row = 10, .column = 2, .caption = "Contributi versati a fini ass.No reddito", .width = 12, .entry = 203, .help = " Contributi versati Enti esclusi reddito", .kind = kAmount},
                {.index = 43, .row = 10, .column = 3, .caption = "Contributi versati a fini ass.SI reddito", .width = 12, .entry = 204, .help = " Contributi versati Enti compresi nel reddito ", .kind = kAmount},
                {.index = 44, .row = 10, .column = 4, .caption = "Codice fiscale Ente", .width = 16, .entry = 205, .help = " Codice fiscale Ente ", .save = kUpper},
                {.index = 45, .row = 11, .column = 4, .caption = "Assicurazioni Sanitarie", .width = 1, .entry = 206, .help = " Assicurazioni sanitarie ", .kind = kMark},
                {.index = 46, .row = 2, .column = 4, .caption = "Codice fiscale Oper.Straordinarie", .width = 16, .entry = 293, .help = " Codice fiscale operazioni straordinarie", .save = kUpper},
                {.index = 47, .row = 2, .column = 3, .caption = "Codice", .width = 1, .entry = 294, .help = " Vedi istruzioni "},
                // The save never stored it: shown only.
                {.index = 48, .row = 12, .column = 4, .caption = "Anno apertura successione Arr.AP", .width = 4, .entry = 255, .help = "", .readOnly = true},
                // clang-format on
            },
            {},
            keys(false),
            // Row by row, each from the left.
            // clang-format off
            {1,
             2, 7, 47, 46,
             9, 10, 11, 12,
             13, 14, 15, 16,
             17, 18, 19, 20,
             21, 23, 24, 25,
             3, 34, 31, 32,
             27, 28, 29, 30, 36, 33,
             37, 38, 39, 40, 35,
             41, 42, 43, 44,
             26, 4, 5, 45,
             22, 6, 8, 48}};
    // clang-format on
}

// Page 3: boxes 1 to 30 show entries 263 to 292, boxes 31 to 49 entries 232
// to 250.
TaxPageForm page3() {
    // On page 3 the entry follows from the index: index + 262 up to box 30 and index + 201 from
    // box 31 on, so box 30 shows 292 and box 31 shows 232. Rows 8, 12 and 14 are not full, with
    // two, one and two boxes. Each heading in the list after the boxes names the row it belongs
    // to, so inserting a row means renumbering the headings as well. They also tell repeated
    // captions apart: boxes 25 to 30 and 44 to 49 have the same six captions, under the headings
    // of rows 7 and 13.
    constexpr const char* amount = " Indicare l'importo";
    // Shown for boxes 7, 21, 34 and 36. These texts are help only and decide nothing about how a
    // box is read; that comes from its kind. Boxes 39 and 40 show the amount text but name no
    // kind, and box 41 shows it with the kind of a rate.
    constexpr const char* code = " Indicare il codice - Vedi istruzioni";
    // Used by boxes 6 and 43, which are both 16 wide and saved in capitals; the length in the text
    // and the width in the table have to agree. All three texts are literals, which live as long
    // as the program, so the form may hold on to the pointers after this function returns.
    constexpr const char* fiscal = " Codice Fiscale 16 caratteri";
    // clang-format off
    return {"datifiscali3",
            3,
            14,
            {
                {.index = 1, .row = 1, .column = 1, .caption = "Redditi erog. altri sogg. 1", .width = 12, .entry = 263, .help = amount, .kind = kAmount},
                {.index = 2, .row = 1, .column = 2, .caption = "Redditi erog. altri sogg. 2", .width = 12, .entry = 264, .help = amount, .kind = kAmount},
                {.index = 3, .row = 1, .column = 3, .caption = "Redditi erog. altri sogg. 3", .width = 12, .entry = 265, .help = amount, .kind = kAmount},
                {.index = 4, .row = 1, .column = 4, .caption = "Redditi erog. altri sogg. 4", .width = 12, .entry = 266, .help = amount, .kind = kAmount},
                {.index = 5, .row = 2, .column = 1, .caption = "Redditi erog. altri sogg. 5", .width = 12, .entry = 267, .help = amount, .kind = kAmount},
                {.index = 6, .row = 2, .column = 2, .caption = "Codice Fiscale", .width = 16, .entry = 268, .help = fiscal, .save = kUpper},
                {.index = 7, .row = 2, .column = 3, .caption = "Causa", .width = 2, .entry = 269, .help = code, .shape = Shape::Narrow, .captionWidth = 37},
                {.index = 8, .row = 2, .column = 4, .caption = "Reddito cong.punto 1", .width = 12, .entry = 270, .help = amount, .kind = kAmount},
                {.index = 9, .row = 3, .column = 1, .caption = "Reddito cong.punto 2", .width = 12, .entry = 271, .help = amount, .kind = kAmount},
                {.index = 10, .row = 3, .column = 2, .caption = "Reddito cong.punto 3", .width = 12, .entry = 272, .help = amount, .kind = kAmount},
                {.index = 11, .row = 3, .column = 3, .caption = "Reddito cong.punto 4", .width = 12, .entry = 273, .help = amount, .kind = kAmount},
                {.index = 12, .row = 3, .column = 4, .caption = "Reddito cong.punto 5", .width = 12, .entry = 274, .help = amount, .kind = kAmount},
                {.index = 13, .row = 4, .column = 1, .caption = "Ritenute", .width = 12, .entry = 275, .help = amount, .kind = kAmount},
                {.index = 14, .row = 4, .column = 2, .caption = "Addizionale regionale", .width = 12, .entry = 276, .help = amount, .kind = kAmount},
                {.index = 15, .row = 4, .column = 3, .caption = "Acconto addiz. com.", .width = 12, .entry = 277, .help = amount, .kind = kAmount},
                {.index = 16, .row = 4, .column = 4, .caption = "Saldo addiz. comunale", .width = 12, .entry = 278, .help = amount, .kind = kAmount},
                {.index = 17, .row = 5, .column = 1, .caption = "Ritenute sospese", .width = 12, .entry = 279, .help = amount, .kind = kAmount},
                {.index = 18, .row = 5, .column = 2, .caption = "Addizionale reg. sospesa", .width = 12, .entry = 280, .help = amount, .kind = kAmount},
                {.index = 19, .row = 5, .column = 3, .caption = "Acc. add. com. sospesa", .width = 12, .entry = 281, .help = amount, .kind = kAmount},
                {.index = 20, .row = 5, .column = 4, .caption = "Saldo addiz. com. sospesa", .width = 12, .entry = 282, .help = amount, .kind = kAmount},
                {.index = 21, .row = 6, .column = 1, .caption = "Codice redditi esenti", .width = 2, .entry = 283, .help = code},
                {.index = 22, .row = 6, .column = 2, .caption = "Ammontare redditi esenti", .width = 12, .entry = 284, .help = "", .kind = kAmount},
                {.index = 23, .row = 6, .column = 3, .caption = "Codice redditi esenti", .width = 2, .entry = 285, .help = ""},
                {.index = 24, .row = 6, .column = 4, .caption = "Ammontare redditi esenti", .width = 12, .entry = 286, .help = "", .kind = kAmount},
                {.index = 25, .row = 7, .column = 1, .caption = "Quota esente", .width = 12, .entry = 287, .help = "", .kind = kAmount},
                {.index = 26, .row = 7, .column = 2, .caption = "Quota imponibile", .width = 12, .entry = 288, .help = "", .kind = kAmount},
                {.index = 27, .row = 7, .column = 3, .caption = "Ritenute IRPEF", .width = 12, .entry = 289, .help = "", .kind = kAmount},
                {.index = 28, .row = 7, .column = 4, .caption = "Add.Reg.le", .width = 12, .entry = 290, .help = amount, .kind = kAmount},
                {.index = 29, .row = 8, .column = 1, .caption = "Ritenute IRPEF sosp.", .width = 12, .entry = 291, .help = amount, .kind = kAmount},
                {.index = 30, .row = 8, .column = 2, .caption = "Add.Reg.le sospesa", .width = 12, .entry = 292, .help = amount, .kind = kAmount},
                {.index = 31, .row = 9, .column = 1, .caption = "Totale redditi", .width = 12, .entry = 232, .help = amount, .kind = kAmount},
                {.index = 32, .row = 9, .column = 2, .caption = "Totale riten. IRPEF", .width = 12, .entry = 233, .help = amount, .kind = kAmount},
                {.index = 33, .row = 9, .column = 3, .caption = "Irpef sospesa", .width = 12, .entry = 234, .help = amount, .kind = kAmount},
                {.index = 34, .row = 9, .column = 4, .caption = "Causale", .width = 3, .entry = 235, .help = code},
                {.index = 35, .row = 10, .column = 1, .caption = "Redditi", .width = 12, .entry = 236, .help = amount, .kind = kAmount},
                {.index = 36, .row = 10, .column = 2, .caption = "Titolo", .width = 3, .entry = 237, .help = code},
                {.index = 37, .row = 10, .column = 3, .caption = "Ritenute IRPEF", .width = 12, .entry = 238, .help = amount, .kind = kAmount},
                {.index = 38, .row = 10, .column = 4, .caption = "Rit.Irpef sospesa", .width = 12, .entry = 239, .help = amount, .kind = kAmount},
                {.index = 39, .row = 11, .column = 1, .caption = "Anni partec.", .width = 2, .entry = 240, .help = amount},
                {.index = 40, .row = 11, .column = 2, .caption = "Mesi partec.", .width = 2, .entry = 241, .help = amount},
                {.index = 41, .row = 11, .column = 3, .caption = "Aliquota", .width = 6, .entry = 242, .help = amount, .kind = kRate},
                {.index = 42, .row = 11, .column = 4, .caption = "Anticipaz. reintegrate", .width = 12, .entry = 243, .help = amount, .kind = kAmount},
                {.index = 43, .row = 12, .column = 1, .caption = "Cod.fiscale Sostituto", .width = 16, .entry = 244, .help = fiscal, .save = kUpper},
                {.index = 44, .row = 13, .column = 1, .caption = "Quota esente", .width = 12, .entry = 245, .help = amount, .kind = kAmount},
                {.index = 45, .row = 13, .column = 2, .caption = "Quota imponibile", .width = 12, .entry = 246, .help = amount, .kind = kAmount},
                {.index = 46, .row = 13, .column = 3, .caption = "Ritenute IRPEF", .width = 12, .entry = 247, .help = amount, .kind = kAmount},
                {.index = 47, .row = 13, .column = 4, .caption = "Add.Reg.le", .width = 12, .entry = 248, .help = amount, .kind = kAmount},
                {.index = 48, .row = 14, .column = 1, .caption = "Ritenute IRPEF sosp.", .width = 12, .entry = 249, .help = amount, .kind = kAmount},
                {.index = 49, .row = 14, .column = 2, .caption = "Add.Reg.le sospesa", .width = 12, .entry = 250, .help = amount, .kind = kAmount},
            },
            {{1, "Redditi Erogati da Altri Soggetti"},
             {6, "Redditi Esenti"},
             {7, "Lavori Socialmente Utili"},
             {9, "Redditi Assoggettati a ritenuta a titolo di imposta"},
             {13, "Lavori Socialmente Utili-Rit.Tit.d'imposta"}},
            {kit::BoxEntry::Help, kit::PageKeys::None},
            {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
             26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49}};
    // clang-format on
}

}  // namespace

// The table is built anew for every page object, so nothing changed in one page's form reaches
// another.
datifiscali1::datifiscali1(QWidget* parent) : TaxPage(parent, page1()) {
    // Set before the call below, which would otherwise run with the default of the flag. Pages 2
    // and 3 do not set it.
    setsCurrentEmployee = true;
    // The values are the page before and its label, the page after and its label, a flag and a
    // callback. Page 1 has no page before it, hence the null pointer, and nothing to compute,
    // hence the empty callback. The page names here are the first values of the forms above, so
    // renaming a page means changing both places.
    openAtCurrentEmployee({nullptr, "Pagina 1", "datifiscali2", "Pagina 2", true, {}});
}

datifiscali2::datifiscali2(QWidget* parent) : TaxPage(parent, page2()) {
    // The middle page, so both neighbours are named, and the only one with a callback. The lambda
    // is handed over here and not run by this constructor itself. It captures this and must not be
    // called once the page is gone. The name inside it finds the member function, not the free
    // function of the same name in this namespace.
    openAtCurrentEmployee(
        {"datifiscali1", "Pagina 1", "datifiscali3", "Pagina 3", true, [this]() { computeDeductionTotals(); }});
}

// Runs in a fixed order: test whether a save is possible, bring the boxes to their stored form,
// compute, write the two results, save. Any of the two early returns leaves boxes 14 and 15 with
// the texts they had and saves nothing.
void datifiscali2::computeDeductionTotals() {
    // A save that cannot be made changes no box, 14 and 15 included; then the
    // amounts in their stored form, so that "1.234,56" counts as typed.
    if (saveRefused()) return;
    storeTypedForms();
    // The qualified name is needed, since the plain one would find this member function. Box 1 is
    // the gross tax; the six others are the deductions in the order the function documents, and
    // boxes 4, 5 and 6 are left out of the sum. With 1000 in box 1, 200 in box 2, 950 in box 7 and
    // zeros elsewhere, the sum of 1150 is cut to 1000 and the net is 0. The array takes six texts:
    // a seventh would not compile, but a missing one would, and would count as an empty text.
    const DeductionTotals t =
        taxdata::computeDeductionTotals(text(1), {text(2), text(3), text(7), text(8), text(9), text(10)});
    // A refusal comes with both totals empty, so it has to be tested before the boxes are written;
    // otherwise they would be blanked. The conversion to stored forms has already happened by now
    // and is not undone.
    if (!t.refusal.empty()) {
        platform::notice(t.refusal);
        return;
    }
    // The text comes padded to 12 characters, so a shorter total leaves no remains of a longer
    // one: "250.25" arrives with six blanks behind it.
    setText(14, t.total);
    // The net belongs to the total just written: for a gross of 1000.5 and a total of 250.25 it is
    // "750.25". Write both or neither, or the page shows a pair that does not add up to the gross
    // tax.
    setText(15, t.net);
    // Comes last, so that the two new totals are in their boxes when the save starts. Nothing here
    // puts the earlier texts back afterwards, whatever the outcome of the save.
    saveWithConfirmation();
}

// The last page of the three: the null pointer says that no page follows, both labels are empty
// and there is no callback. The flag is false here and true on the other two pages, which are also
// the ones whose forms ask for the full set of page keys.
datifiscali3::datifiscali3(QWidget* parent) : TaxPage(parent, page3()) {
    // Back to page 2 only; recp and recs are there and do nothing.
    openAtCurrentEmployee({"datifiscali2", "", nullptr, "", false, {}});
}

}  // namespace taxdata
