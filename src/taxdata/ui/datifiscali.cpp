#include "taxdata/ui/datifiscali.h"

#include "platform/messages.h"
#include "taxdata/totals.h"

namespace taxdata {
namespace {

kit::Variant keys(bool digitFilter) {
    kit::Variant v{kit::BoxEntry::Help, kit::PageKeys::FullQuickSave};
    v.padOnExit = true;
    v.digitFilter = digitFilter;
    return v;
}

// Page 1: seven rows of four boxes, box i at row (i - 1) / 4 + 1.
TaxPageForm page1() {
    struct Row {
        const char* caption;
        int width, entry;
        const char* help;
    };
    static const Row rows[] = {
        {"Redditi tempo ind.", 12, 22, " Redditi di lavoro a tempo indeterminato "},
        {"Redditi tempo det.", 12, 23, " Redditi di lavoro a tempo determinato "},
        {"Redditi pensione", 12, 24, " Redditi di pensione "},
        {"Altri redditi", 12, 25, " Altri redditi assimilati "},
        {"Assegni coniuge", 12, 26, " Assegni corrisposti al coniuge "},
        {"Giorni detrazioni", 3, 27, " Giorni detrazioni di lavoro "},
        {"Giorni pensione", 3, 28, " Giorni di pensione "},
        {"Giorni marittimi", 3, 216, " Giorni personale marittimi "},
        {"Ritenute IRPEF", 12, 33, " Ritenute Irpef "},
        {"Add. reg. IRPEF", 12, 34, " Addizionale Regionale "},
        {"Add. reg. A.Pre", 12, 35, " Addizionale Regionale Anno.Prec.trattenuta "},
        {"Add. regionale rapporti cessati", 12, 36, " Addizionale Regionale rapporti cessati "},
        {"Add.Com.Saldo Anno P.", 12, 37, " Addizionale Comunale Saldo Annp.prec. "},
        {"Add.Com.Acconto Anno", 12, 38, " Addizionale Comunale Acconto "},
        {"Add.Com.Saldo Anno", 12, 39, " Addizionale Comunale Saldo "},
        {"Add.Com.Rapp. cessati Anno", 12, 40, " Addizionale Comunale Rapporti cessati "},
        {"Add.Com.Acconto Anno succ.", 12, 41, " Addizionale Comunale Acconto Anno.succ. "},
        {"Rit. IRPEF sospese", 12, 42, " Ritenute Irpef sospese "},
        {"Add. reg. sospesa", 12, 43, " Addizionale Regionale sospesa "},
        {"Add.reg.sospesa trattenute ", 12, 44, " Addizionale Regionale sospesa per trattenute "},
        {" Acc.Add.Com.Sosp", 12, 45, " Addizionale Comunale Sospesa - Acconto "},
        {"Add.Com.Sosp. Saldo", 12, 46, " Addizionale Comunale Sospesa - Saldo "},
        {"Add.Com.Sospesa. Tratt. Saldo", 12, 47, " Addizionale Comunale Sospesa su Trattenute a Saldo "},
        {"Add.Com.Sosp. Tratt.Acconto", 12, 48, " Addizionale Comunale Sospesa su Trattenute in Acconto "},
        {"Codice premi di risultato", 12, 211, " Codice Premi di Risultato "},
        {"Premi sogg.imposta sostitutiva", 12, 212, " Premi di Risultato soggetti ad imposta sostitutiva"},
        {"Fringe Benefit", 12, 213, " Fringe Benefit "},
        {"Imposta sostitutiva", 12, 214, " Imposta sostitutiva"},
    };
    TaxPageForm f{"datifiscali1", 1, 7, {}, {}, keys(true)};
    int i = 0;
    for (const Row& r : rows) {
        f.boxes.push_back({i + 1, i / 4 + 1, i % 4 + 1, r.caption, r.width, r.entry, r.help});
        ++i;
    }
    return f;
}

TaxPageForm page2() {
    constexpr Shape code = Shape::Code, amount = Shape::Amount;
    return {"datifiscali2",
            2,
            12,
            {
                {1, 1, 1, "Imposta lorda", 12, 150, " Imposta lorda "},
                {2, 2, 1, "Detrazione carichi di famiglia", 12, 151, " Detrazioni per carichi di famiglia "},
                {3, 7, 1, "Irpef trattenuta post conguaglio", 12, 152, " Detrazioni per famiglie numerose "},
                {4, 11, 2, "Erogazioni con figli a carico", 12, 153, " Credito riconosciuto per famiglie numerose "},
                {5, 11, 3, "Bonus Carburanti", 12, 154, " Credito non riconosciuto per famiglie numerose "},
                {6, 12, 2, "Somme restituite al netto ritenute", 12, 155, " Credito recuperato per famiglie numerose "},
                {7, 2, 2, "Detr.lav.dipendente pensione e assimilati", 12, 156, " Detrazioni per lavoro dipendente "},
                {8, 12, 3, "Trattamento integrativo speciale", 12, 179, " Ulteriore Detrazioni (Bonus) "},
                {9, 3, 1, "Totale detrazione per oneri", 12, 157, " Detrazioni per oneri "},
                {10, 3, 2, "Detrazione canoni locazione", 12, 158, " Detrazioni per canoni di locazione "},
                {11, 3, 3, "Credito riconos. per canoni", 12, 159, " Credito riconosciuto per canoni di locazione "},
                {12, 3, 4, "Credito non riconosciuto", 12, 160, " Credito non riconosciuto per canoni di locazione "},
                {13, 4, 1, "Credito recuperato", 12, 161, " Credito per canoni di locazione recuperato "},
                {14, 4, 2, "Totale detrazioni", 12, 162, " Totale detrazioni "},
                {15, 4, 3, "Imposta netta", 12, 122, " Imposta Netta "},
                {16, 4, 4, "Credito imposte estero", 12, 163, " Credito per Imposte pagate all'Estero "},
                {17, 5, 1, "Codice stato estero", 3, 164, " Codice Stato Estero "},
                {18, 5, 2, "Anno di percezione", 4, 165, " Anno percezione reddito "},
                {19, 5, 3, "Reddito prodotto estero", 12, 166, " Reddito prodotto all'Estero "},
                {20, 5, 4, "Imposta estera", 12, 167, " Imposta Estera definitiva "},
                {21, 6, 1, "Irpef da trattenere post conguaglio", 12, 226, " Irpef da trattenere post conguaglio "},
                {22, 12, 1, "Ind.disoccupaz. NASPI", 12, 227, " Irpef trattenuta post conguaglio "},
                {23, 6, 2, "Irpef da versare all'Erario", 12, 228,
                 " Irpef da versare all'Erario da parte del dipendente "},
                {24, 6, 3, "Applicazione magg.ritenuta ", 1, 229, " Applicazione maggior ritenuta (barrare) "},
                {25, 6, 4, "Casi particolari", 2, 230, " Casi particolari (vedi istruzioni)"},
                {26, 11, 1, "Erogaz. in natura", 12, 231, " Erogazioni in natura "},
                {27, 8, 1, "Cod.onere", 3, 138, " Codice onere ", code},
                {28, 8, 1, "", 12, 139, " Importo onere ", amount},
                {29, 8, 2, "Cod.onere", 3, 140, " Codice onere ", code},
                {30, 8, 2, "", 12, 141, " Importo onere ", amount},
                {31, 7, 3, "Prev.complementare", 4, 176, " Previdenza complementare "},
                {32, 7, 4, "Contr.Prev.compl. dedotti", 12, 177, " Contributi dedotti Prev.compl. "},
                {33, 8, 4, "Contr.Prev.compl. non dedotti", 12, 178, " Contributi non dedotti Prev.compl. "},
                {34, 7, 2, "Data iscrizione al Fondo", 8, 180, " Data iscrizione al Fondo - ggmmaaaa "},
                {35, 9, 4, "Codice fiscale Fondo", 16, 190, " Codice fiscale Fondo "},
                {36, 8, 3, "Totale Oneri Deducibili", 12, 193, " Totale oneri deducibili esclusi reddito "},
                {37, 9, 1, "Cod.onere", 3, 194, " Codice onere ", code},
                {38, 9, 1, "", 12, 195, " Importo onere ", amount},
                {39, 9, 2, "Somme restituite", 12, 200, " Somme retituite "},
                {40, 9, 3, "Residuo Anno Prec.", 12, 201, " Residuo anno precedente "},
                {41, 10, 1, "Somme rest.non escluse dai redditi", 12, 202, " Somme restituite non escluse "},
                {42, 10, 2, "Contributi versati a fini ass.No reddito", 12, 203,
                 " Contributi versati Enti esclusi reddito"},
                {43, 10, 3, "Contributi versati a fini ass.SI reddito", 12, 204,
                 " Contributi versati Enti compresi nel reddito "},
                {44, 10, 4, "Codice fiscale Ente", 16, 205, " Codice fiscale Ente "},
                {45, 11, 4, "Assicurazioni Sanitarie", 1, 206, " Assicurazioni sanitarie "},
                {46, 2, 4, "Codice fiscale Oper.Straordinarie", 16, 293, " Codice fiscale operazioni straordinarie"},
                {47, 2, 3, "Codice", 1, 294, " Vedi istruzioni "},
                // The save never stored it: shown only.
                {48, 12, 4, "Anno apertura successione Arr.AP", 4, 255, "", Shape::Plain, true},
            },
            {},
            keys(false)};
}

// Page 3: boxes 1 to 30 show entries 263 to 292, boxes 31 to 49 entries 232
// to 250.
TaxPageForm page3() {
    constexpr const char* amount = " Indicare l'importo";
    constexpr const char* code = " Indicare il codice - Vedi istruzioni";
    constexpr const char* fiscal = " Codice Fiscale 16 caratteri";
    struct Row {
        int row, column;
        const char* caption;
        int width;
        const char* help;
        Shape shape;
    };
    static const Row rows[] = {
        {1, 1, "Redditi erog. altri sogg. 1", 12, amount, Shape::Plain},
        {1, 2, "Redditi erog. altri sogg. 2", 12, amount, Shape::Plain},
        {1, 3, "Redditi erog. altri sogg. 3", 12, amount, Shape::Plain},
        {1, 4, "Redditi erog. altri sogg. 4", 12, amount, Shape::Plain},
        {2, 1, "Redditi erog. altri sogg. 5", 12, amount, Shape::Plain},
        {2, 2, "Codice Fiscale", 16, fiscal, Shape::Plain},
        {2, 3, "Causa", 2, code, Shape::Narrow},
        {2, 4, "Reddito cong.punto 1", 12, amount, Shape::Plain},
        {3, 1, "Reddito cong.punto 2", 12, amount, Shape::Plain},
        {3, 2, "Reddito cong.punto 3", 12, amount, Shape::Plain},
        {3, 3, "Reddito cong.punto 4", 12, amount, Shape::Plain},
        {3, 4, "Reddito cong.punto 5", 12, amount, Shape::Plain},
        {4, 1, "Ritenute", 12, amount, Shape::Plain},
        {4, 2, "Addizionale regionale", 12, amount, Shape::Plain},
        {4, 3, "Acconto addiz. com.", 12, amount, Shape::Plain},
        {4, 4, "Saldo addiz. comunale", 12, amount, Shape::Plain},
        {5, 1, "Ritenute sospese", 12, amount, Shape::Plain},
        {5, 2, "Addizionale reg. sospesa", 12, amount, Shape::Plain},
        {5, 3, "Acc. add. com. sospesa", 12, amount, Shape::Plain},
        {5, 4, "Saldo addiz. com. sospesa", 12, amount, Shape::Plain},
        {6, 1, "Codice redditi esenti", 2, code, Shape::Plain},
        {6, 2, "Ammontare redditi esenti", 12, "", Shape::Plain},
        {6, 3, "Codice redditi esenti", 2, "", Shape::Plain},
        {6, 4, "Ammontare redditi esenti", 12, "", Shape::Plain},
        {7, 1, "Quota esente", 12, "", Shape::Plain},
        {7, 2, "Quota imponibile", 12, "", Shape::Plain},
        {7, 3, "Ritenute IRPEF", 12, "", Shape::Plain},
        {7, 4, "Add.Reg.le", 12, amount, Shape::Plain},
        {8, 1, "Ritenute IRPEF sosp.", 12, amount, Shape::Plain},
        {8, 2, "Add.Reg.le sospesa", 12, amount, Shape::Plain},
        {9, 1, "Totale redditi", 12, amount, Shape::Plain},
        {9, 2, "Totale riten. IRPEF", 12, amount, Shape::Plain},
        {9, 3, "Irpef sospesa", 12, amount, Shape::Plain},
        {9, 4, "Causale", 3, code, Shape::Plain},
        {10, 1, "Redditi", 12, amount, Shape::Plain},
        {10, 2, "Titolo", 3, code, Shape::Plain},
        {10, 3, "Ritenute IRPEF", 12, amount, Shape::Plain},
        {10, 4, "Rit.Irpef sospesa", 12, amount, Shape::Plain},
        {11, 1, "Anni partec.", 2, amount, Shape::Plain},
        {11, 2, "Mesi partec.", 2, amount, Shape::Plain},
        {11, 3, "Aliquota", 6, amount, Shape::Plain},
        {11, 4, "Anticipaz. reintegrate", 12, amount, Shape::Plain},
        {12, 1, "Cod.fiscale Sostituto", 16, fiscal, Shape::Plain},
        {13, 1, "Quota esente", 12, amount, Shape::Plain},
        {13, 2, "Quota imponibile", 12, amount, Shape::Plain},
        {13, 3, "Ritenute IRPEF", 12, amount, Shape::Plain},
        {13, 4, "Add.Reg.le", 12, amount, Shape::Plain},
        {14, 1, "Ritenute IRPEF sosp.", 12, amount, Shape::Plain},
        {14, 2, "Add.Reg.le sospesa", 12, amount, Shape::Plain},
    };
    TaxPageForm f{"datifiscali3",
                  3,
                  14,
                  {},
                  {{1, "Redditi Erogati da Altri Soggetti"},
                   {6, "Redditi Esenti"},
                   {7, "Lavori Socialmente Utili"},
                   {9, "Redditi Assoggettati a ritenuta a titolo di imposta"},
                   {13, "Lavori Socialmente Utili-Rit.Tit.d'imposta"}},
                  {kit::BoxEntry::Help, kit::PageKeys::None}};
    int i = 1;
    for (const Row& r : rows) {
        f.boxes.push_back({i, r.row, r.column, r.caption, r.width, i <= 30 ? i + 262 : i + 201, r.help, r.shape});
        ++i;
    }
    return f;
}

}  // namespace

datifiscali1::datifiscali1(QWidget* parent) : TaxPage(parent, page1()) {
    setsCurrentEmployee = true;
    openAtCurrentEmployee({nullptr, "Pagina 1", "datifiscali2", "Pagina 2", true, {}});
}

datifiscali2::datifiscali2(QWidget* parent) : TaxPage(parent, page2()) {
    openAtCurrentEmployee({"datifiscali1", "Pagina 1", "datifiscali3", "Pagina 3", true,
                           [this]() { computeDeductionTotals(); }});
}

void datifiscali2::computeDeductionTotals() {
    // A save that cannot be made leaves boxes 14 and 15 as they were.
    if (saveRefused()) return;
    const DeductionTotals t =
        taxdata::computeDeductionTotals(text(1), {text(2), text(3), text(7), text(8), text(9), text(10)});
    if (!t.refusal.empty()) {
        platform::notice(t.refusal);
        return;
    }
    setText(14, t.total);
    setText(15, t.net);
    saveWithConfirmation();
}

datifiscali3::datifiscali3(QWidget* parent) : TaxPage(parent, page3()) {
    // Back to page 2 only; recp and recs are there and do nothing.
    openAtCurrentEmployee({"datifiscali2", "", nullptr, "", false, {}});
}

}  // namespace taxdata
