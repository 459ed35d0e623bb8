/*
 * Fills the page's boxes from the frontespizio table, checks the code in box 6 and writes the
 * boxes back through a fresh read of the records. The take-over goes another way: it changes table
 * slots directly inside a rewrite callback and shows the boxes again only at the end. The pickers
 * work in pairs, one routine filling the shared pick list and another cutting the chosen row into
 * the boxes and clearing the list. The ATECO picker puts two lists in sequence, the section first
 * and then its codes, so its second step depends on the row chosen in the first.
 */
#include "m770/substitute.h"

#include "archive/tables.h"
#include "shell/siblings.h"
#include "store/checks.h"
#include "store/confirm.h"
#include "store/picklist.h"
#include "store/recordstore.h"
#include "store/state.h"
#include "store/text.h"

namespace m770 {

// Built on the first call and returned by reference, so every caller sees the same list. The first
// number of an entry is the box its combo belongs to. Each choice carries its code before the
// equals sign; the codes of Combo4 go from 3 to 5, so a row's position cannot stand in for its
// code.
const std::vector<ComboDecl>& substituteCombos() {
    // clang-format off
    static const std::vector<ComboDecl> combos = {
        {"Combo1", "Tipo dichiarazione", 1, 20, {"N=Normale", "I=Integrativa", "C=Correttiva"}},
        {"Combo2", "Sesso", 10, 20, {"M=Maschile", "F=Femminile"}},
        {"Combo3",
         "Stato società",
         14,
         20,
         {"1=Soggetto in normale attivita'", "2=Soggetto in liquidazione per cessazione attivita'",
          "3=Soggetto in fallimento o liquidazione coatta amm.va", "4=Soggetto estinto"}},
        {"Combo4",
         "Situazione",
         17,
         50,
         {"1=Periodo con inizio di liquid.per cess.attivita',fall.,liq.coatta amm.",
          "2=Periodi successivi a quello di fallimento o messa in liquidazione'",
          "3=Periodo in cui ha avuto termine la liquidazione per cess.fall.liq.amm.",
          "5=Periodo di trasformazione da soggetto IRPEG a non soggetto e viceversa",
          "6=Periodo normale di imposta"}},
    };
    // clang-format on
    return combos;
}

void loadSubstitutePage(SubstitutePage& page, std::span<const shell::BoxRow> rows) {
    // The result goes into the page because the function returns nothing; the boxes are filled
    // after a failed read too.
    page.readOk = loadFrontespizioTable(page.table, LegalNature::FromRecord1);
    shell::showBoxes(rows, slotsOf(page.table), page.tx);
}

// Boxes other than 6, and firm types other than "D" and "S", pass unchanged with true. The firm
// type comes from the table and not from a box.
bool leaveSubstituteBox(SubstitutePage& page, int index) {
    if (index != 6) return true;
    Boxes& tx = page.tx;
    const std::string firm = store::upper(page.table[2]);
    if (firm == "D") {
        const bool ok = checkFiscalCodeBox(tx, 6);
        // Independent of the check's answer: whatever birth data the code yields is shown, and
        // with none boxes 7 to 10 keep their contents.
        if (const auto birth = birthOf(tx[6])) {
            tx[10] = birth->sex;
            // A code may give sex and date but no comune; the comune and province already shown
            // then stay.
            if (birth->hasComune()) {
                tx[7] = birth->comune;
                tx[8] = birth->province;
            }
            tx[9] = birth->date;
        }
        return ok;
    }
    if (firm == "S") {
        const std::string text = store::upper(tx[6]);
        // The check sees the whole text, before the cut to 11 characters below.
        const bool ok = store::checkVatNumber(text);
        // The number takes 11 characters and five blanks fill it up to 16: "01234567890" is
        // followed by five blanks. This happens after a failed check as well.
        tx[6] = store::mid(text, 1, 11) + store::blanks(5);
        // A company has no sex or birth data, so these boxes are blanked, each at its own width:
        // 1, 24, 2 and 8.
        tx[10] = store::blanks(1);
        tx[7] = store::blanks(24);
        tx[8] = store::blanks(2);
        tx[9] = store::blanks(8);
        return ok;
    }
    return true;
}

bool saveSubstitutePage(SubstitutePage& page, std::span<const shell::BoxRow> rows) {
    // What a page opened on top saved meanwhile is in the file: start from it.
    return rewriteFrontespizio(page, LegalNature::FromRecord1, rows);
}

// Declining the confirm box returns before any file is touched. After it the slots are set in two
// rounds, each ending in a write: the agent's own data, then the representative's.
bool takeSubstituteData(SubstitutePage& page, std::span<const shell::BoxRow> rows) {
    if (!store::confirmModify()) return false;
    FrontTable& t = page.table;
    // Both writes start from the records as the file holds them and keep them
    // held against another instance's save until the last one.
    // The sex, birth comune with its province, and birth date a fiscal code
    // gives, into their slots (the comune only where the table names it).
    const auto putBirth = [&t](const std::string& code, size_t sex, size_t comune, size_t province, size_t date) {
        const auto birth = birthOf(code);
        // Without birth data in the code the four slots stay as they were.
        if (!birth) return;
        t[sex] = birth->sex;
        if (birth->hasComune()) {
            t[comune] = birth->comune;
            t[province] = birth->province;
        }
        t[date] = birth->date;
    };
    const bool ok = rewriteFrontespizio(t, LegalNature::FromRecord1, [&] {
        // The take-over brings the company's legal nature, blank or not.
        t[56] = t[49];
        if (store::upper(t[2]) == "D") {
            const std::string code = store::upper(t[3]);
            // The answer does not stop the take-over: the code is stored in capitals either way,
            // and putBirth uses what it yields.
            store::checkFiscalCode(code);
            t[3] = code;
            putBirth(code, 54, 51, 52, 53);
        } else {
            // Every firm type except "D" comes here, a blank one included. The birth date becomes
            // eight zeros in the table, where the box exit shows eight blanks.
            t[54] = store::blanks(1);
            t[51] = store::blanks(24);
            t[52] = store::blanks(2);
            t[53] = "00000000";
            t[55] = "1";
            t[57] = "6";
        }
        t[58] = "00000000";
        t[59] = "00000000";
        // Slot 92 is set before the first write, and the second round reads the representative's
        // code from it.
        t[92] = t[9];
        t[108] = t[20];
        t[84] = "2";
        // First write; a failure ends the rewrite here, before the representative is looked at.
        if (!saveFrontespizioRecords(t)) return false;
        const std::string representative = store::trim(store::upper(t[92]));
        // With no representative named the first write completes the take-over, and slots 60 to
        // 67, 88 and 93 to 95 are left alone.
        if (representative.empty()) return true;
        store::checkFiscalCode(representative);
        // The code was trimmed for the empty test and the check; fit brings it back to the slot's
        // width.
        t[92] = store::fit(representative, slotWidth(92));
        putBirth(representative, 60, 62, 63, 61);
        // Nothing in the table supplies slots 64 to 67, so they are blanked rather than left with
        // an earlier representative's data.
        t[64] = store::blanks(4);
        t[65] = t[66] = t[67] = store::blanks(24);
        t[88] = t[39];
        t[93] = t[12];
        t[94] = t[13];
        t[95] = t[10];
        return saveFrontespizioRecords(t);
    });
    // Runs after success and failure alike. The boxes below are filled from the table in memory
    // and need no open file.
    store::closeAllChannels();
    if (ok) shell::showBoxes(rows, slotsOf(t), page.tx);
    return ok;
}

// The leading letter is the key that buildAtecoCodePick compares with each table entry's section,
// so it must stay the first character of its row.
const std::vector<std::string>& atecoSections() {
    static const std::vector<std::string> rows = {
        "A AGRICOLTURA, SILVICOLTURA E PESCA",
        "B ESTRAZIONE DI MINERALI DA CAVE E MINIERE",
        "C ATTIVITITA' MANIFATTURIERE",
        "D FORNITURA DI ENERGIA ELETTRICA, GAS, VAPORE E ARIA CONDIZIONATA",
        "E FORNITURA DI ACQUA,RETI FOGNARIE,ATTIVITA' DI GESTIONE DEI RIFIUTI",
        "F COSTRUZIONI",
        "G COMMERCIO ALL'INGROSSO E AL DETTAGLIO; RIPARAZIONE DI AUTOVEICOLI E MOTOCICLI",
        "H TRASPORTO E MAGAZZINAGGIO",
        "I ATTIVITA'DEI SERVIZI DI ALLOGGIO E DI RISTORAZIONE",
        "J SERVIZI DI INFORMAZIONE E COMUNICAZIONE",
        "K ATTIVITA' FINANZIARIE E ASSICURATIVE",
        "L ATTIVITA' IMMOBILIARI",
        "M ATTIVITA' PROFESSIONALI, SCIENTIFICHE E TECNICHE",
        "N NOLEGGIO, AGENZIE DI VIAGGIO, SERVIZI DI SUPPORTO ALLE IMPRESE",
        "O AMMINISTRAZIONE PUBBLICA E DIFESA; ASSICURAZIONE SOCIALE OBBLIGATORIA",
        "P ISTRUZIONE",
        "Q SANITA' E ASSISTENZA SOCIALE",
        "R ATTIVITA' ARTISTICHE, SPORTIVE, DI INTRATTENIMENTO E DIVERTIMENTO",
        "S ALTRE ATTIVITA' DI SERVIZI",
        "T ATTIVITA' DI FAMIGLIE E CONVIVENZE COME DATORI DI LAVORO PERSONALE DOMESTICO;PRODUZIONE",
        "U ORGANIZZAZIONI ED ORGANISMI EXTRATERRITORIALI",
    };
    return rows;
}

void buildAtecoSectionPick() { store::fillPickList(atecoSections()); }

bool buildAtecoCodePick(const store::Picked& chosen) {
    if (!chosen) return false;
    const std::string section = store::upper(store::mid(chosen->text, 1, 1));
    std::vector<std::string> rows;
    // Rows keep the table's order. A section without entries gives an empty list and still returns
    // true.
    for (const archive::Ateco& entry : archive::readAtecoTable())
        if (entry.section == section) rows.push_back(entry.code + " " + entry.description);
    store::fillPickList(rows);
    return true;
}

bool applyAtecoCodeChoice(SubstitutePage& page, const store::Picked& choice) {
    if (!choice) return false;
    // Rows were built as code, blank, description, so the first six characters hold the code.
    // After a cancel neither the box nor the list is touched.
    page.tx[13] = store::mid(choice->text, 1, 6);
    store::clearPickList();
    return true;
}

// Fixed columns: the code in characters 1 and 2, a blank, the description from character 4.
// One-digit codes are padded to keep this, because applyNaturaGiuridicaChoice cuts by position: "2
// S.R.L." gives "2 " and "S.R.L.".
const std::vector<std::string>& naturaGiuridicaRows() {
    static const std::vector<std::string> rows = {
        "   Nessun dato",
        "1  Soc.in accomandita per azioni",
        "2  S.R.L.",
        "3  S.P.A.",
        "4  Soc.coop.e consorzi reg.pref.",
        "5  Altre societa cooperative",
        "6  Mutue assicuratrici",
        "7  Consorzi pers.giuridica",
        "8  Associazioni riconosciute",
        "9  Fondazioni",
        "10 Altri enti pers.giuridica",
        "11 Consorzi senza pers.giurid.",
        "12 Associazioni non ric.-comitati",
        "13 Altre organ.senza pers.giurida",
        "14 Enti pubblici economici",
        "15 Enti pubblici non economici",
        "16 Casse mutue e fondi prev.",
        "17 Opere pie e soc.mutuo soccorso",
        "18 Enti ospedalieri",
        "19 Enti di previd.ass.sociale",
        "20 Aziende autonome cure sogg.tur.",
        "21 Aziende regionali prov.e consorzi",
        "22 Societa,org.enti cost.estero",
        "23 Societa' semplici irreg.fatto",
        "24 S.N.C.",
        "25 S.A.S.",
        "26 Societa' di armamento",
        "27 Associazioni tra artisti e profess.",
        "28 Aziende coniugali",
        "29 GEIE",
        "30 Sog.non res.-Societa semplici irreg.fatto",
        "31 Sog.non res.-Societa'in nome collettivo",
        "32 Sog.non res.-S.A.S.",
        "33 Sog.non res.-Societa' di armamento",
        "34 Sog.non res.-Associazioni tra professionisti",
        "35 Sog.non res.-Societa'in accomandita per azioni",
        "36 Sog.non res.-S.R.L.",
        "37 Sog.non res.-S.P.A.",
        "38 Sog.non res.-Consorzi",
        "39 Sog.non res.-Altri enti ed istituti",
        "40 Sog.non res.-Assoc.riconosciute e non",
        "41 Sog.non res.-Fondazioni",
        "42 Sog.non res.-Opere pie e soc.mutuo soccorso",
        "43 Sog.non res.-Altre organizz.di persone e beni",
        "50 S.P.A.aziende speciali e consorzi",
        "51 Condomini",
        "52 Imprese individuali artigiane",
        "53 Imprese individuali commerciali",
        "54 Enti ecclesiastici",
        "55 Lavoratori Autonomi professionisti",
        "56 Altri lavoratori Autonomi",
        "90 Organi,amministrazioni Stato/Comuni/Prov etcc",
    };
    return rows;
}

void buildNaturaGiuridicaPick() { store::fillPickList(naturaGiuridicaRows()); }

bool applyNaturaGiuridicaChoice(SubstitutePage& page, const store::Picked& choice) {
    if (!choice) return false;
    // The "Nessun dato" row counts as a choice: it puts two blanks into the box.
    page.tx[15] = store::mid(choice->text, 1, 2);
    // At most 40 characters are kept: row 90 loses its final " etcc".
    page.carica = store::mid(choice->text, 4, 40);
    store::clearPickList();
    return true;
}

bool startPreviousYearCredits() { return shell::startSiblingProgram(shell::Role::PreviousYearCredits); }

}  // namespace m770
