/*
 * Tells a user where a value of the telematic supply can be corrected. One constant table ties
 * each source element, taken together with its holder, to a page, a box number and a caption;
 * boxOf returns the first match, while whereTyped words every match as Italian text. When no box
 * matches, whereTyped falls back on number ranges that lead to a sibling program and names that
 * program by its menu button. Nothing here keeps state between calls. Table order matters, and
 * captions carry accented letters as single bytes, so the texts built from them are not UTF-8.
 */
#include "telematic/boxes.h"

#include <algorithm>

#include "shell/menus.h"
#include "store/text.h"

namespace telematic {
namespace {

using H = Holder;

// The members are the window's name, its title, its page number and whether it belongs to the
// frontespizio. The table rows point at these constants, so they stand before it and at namespace
// scope. On this page the box number equals the field number.
constexpr PageName kBascu{"bascu", "Dati sostituto", 1, true};
// Numbers its boxes on from the first frontespizio page, 18 to 23, then 39 and 41, so a box number
// occurs once across the three pages. Fields 21 and 22 have rows for the two dialogs as well,
// under other holders.
constexpr PageName kInter{"inter", "Dati dell'Intermediario", 2, true};
// Fields 33 to 38. Fields such as 32 or 40 have no row on any frontespizio page, and whereTyped
// answers with an empty text for them.
constexpr PageName kQuact{"quact", "Quadro CT", 3, true};
// Page number 0 makes pageText give the title alone. Fields 21 and 22 stand in boxes 8 and 9 here,
// so field and box numbers differ, unlike on the frontespizio.
constexpr PageName kCreatel{"createl", "Creazione Telematico CU", 0, false};
// Has the same title as the employee window, so the user reads the same text for both; the holder
// keeps their rows apart.
constexpr PageName kCreatel2{"createl2", "Creazione Telematico CU", 0, false};
// Box numbers follow the page and element numbers the record, and the two part after box 7: box 8
// holds element 51, box 9 element 50, box 14 element 8 and box 18 element 14. Neither can be
// derived from the other.
constexpr PageName kAnagrafica1{"anagrafica1", "Anagrafica dipendente", 1, false};
// Elements 17 to 21 in boxes of the same numbers. Box 17 also exists on the first page, with
// element 11, so a box number means something only together with its page.
constexpr PageName kAnagrafica2{"anagrafica2", "Anagrafica dipendente", 2, false};
// Elements 22 to 28 are in boxes 1 to 7, 216 in box 8, 33 to 48 in boxes 9 to 24, and 211 to 214
// in boxes 25 to 28.
constexpr PageName kDatifiscali1{"datifiscali1", "Dati fiscali", 1, false};
// Boxes 14 and 15, the totals that conferma computes, hold elements 162 and 122. Element 122 lies
// inside the range that siblingOf gives to the tax assistance program, so its row here is what
// makes whereTyped name this page.
constexpr PageName kDatifiscali2{"datifiscali2", "Dati fiscali", 2, false};
// The elements jump back partway: boxes 1 to 30 hold 263 to 292, boxes 31 to 49 hold 232 to 250.
constexpr PageName kDatifiscali3{"datifiscali3", "Dati fiscali", 3, false};
// From element 305 on, each further child takes eight elements: 305 to 312, 313 to 320 and so on
// up to 352. Seven of them fill consecutive boxes, starting at 11, 18, 25 and so on; the second
// one, 306 for the first of these children, sits apart in boxes 54 to 59.
constexpr PageName kFamiliari{"familiari", "Gestione familiari a carico", 0, false};
// Elements 362 to 380 fill boxes 1 to 19, and 440 to 447 the later ones, with no row for box 21.
// Of the gap between, siblingOf covers 381 to 397 and editedNowhere 398 to 439, so the three split
// 362 to 447 without overlap.
constexpr PageName kDatiprev{"datiprev", "Dati Previdenziali INPS/INAIL", 0, false};
// The one page that draws on the second source, elements 121 to 131, next to entry elements.
// Elements 27 and 216 stand here as well as on the first tax page, and equal bonus captions are
// told apart by row 1 or 2.
constexpr PageName kDatibonus{"datibonus", "Dati rapporto di lavoro", 0, false};
// Belongs to the self-employed holder, whose element numbers have their own meaning: element 27 is
// "Record percettore" here but a count of days for an employee. Box and element numbers are equal
// on this page and the next.
constexpr PageName kAnagrafica3{"anagrafica3", "Anagrafica lavoro autonomo", 1, false};
constexpr PageName kAnagrafica4{"anagrafica4", "Anagrafica lavoro autonomo", 2, false};

// clang-format off
constexpr BoxPlace kPlaces[] = {
    // the commitment, when the run takes it from its window
    {H::EmployeeDialog, F(21), &kCreatel, 8, "Tipo Impegno"},
    {H::EmployeeDialog, F(22), &kCreatel, 9, "Data Impegno"},
    {H::SelfEmployedDialog, F(21), &kCreatel2, 8, "Tipo Impegno"},
    {H::SelfEmployedDialog, F(22), &kCreatel2, 9, "Data Impegno"},
    {H::Frontespizio, F(1), &kBascu, 1, "Tipo comunicazione"},
    {H::Frontespizio, F(2), &kBascu, 2, "Tipo ditta"},
    {H::Frontespizio, F(3), &kBascu, 3, "Codice fiscale"},
    {H::Frontespizio, F(4), &kBascu, 4, "Tipo certificazione"},
    {H::Frontespizio, F(5), &kBascu, 5, "Cognome\\Nome Denominazione"},
    {H::Frontespizio, F(6), &kBascu, 6, "Cognome\\Nome Denominazione"},
    {H::Frontespizio, F(7), &kBascu, 7, "N\xB0 Telefono"},
    {H::Frontespizio, F(8), &kBascu, 8, "Indirizzo email"},
    {H::Frontespizio, F(9), &kBascu, 9, "Codice fiscale ", "Dati del rappresentante"},
    {H::Frontespizio, F(10), &kBascu, 10, "Codice carica", "Dati del rappresentante"},
    {H::Frontespizio, F(11), &kBascu, 11, "Codice fiscale societ\xE0 \\ ente", "Dati del rappresentante"},
    {H::Frontespizio, F(12), &kBascu, 12, "Cognome", "Dati del rappresentante"},
    {H::Frontespizio, F(13), &kBascu, 13, "Nome", "Dati del rappresentante"},
    {H::Frontespizio, F(14), &kBascu, 14, "N\xB0 certificazioni lavoro dip."},
    {H::Frontespizio, F(15), &kBascu, 15, "N\xB0 certificazioni lavoro aut."},
    {H::Frontespizio, F(16), &kBascu, 16, "Quadro CT"},
    {H::Frontespizio, F(17), &kBascu, 17, "Firma comunicazione"},
    {H::Frontespizio, F(24), &kBascu, 24, "Procedura"},
    {H::Frontespizio, F(25), &kBascu, 25, "Codice ditta paghe"},
    {H::Frontespizio, F(26), &kBascu, 26, "Data Consegna CU"},
    {H::Frontespizio, F(27), &kBascu, 27, "Codice attivit\xE0"},
    {H::Frontespizio, F(28), &kBascu, 28, "Comune domicilio fiscale"},
    {H::Frontespizio, F(29), &kBascu, 29, "Provincia"},
    {H::Frontespizio, F(30), &kBascu, 30, "CAP"},
    {H::Frontespizio, F(31), &kBascu, 31, "Indirizzo"},
    {H::Frontespizio, F(44), &kBascu, 44, "Codice ditta contabilit\xE0"},
    {H::Frontespizio, F(45), &kBascu, 45, "Cod.fiscale Operazioni Straordinarie"},
    {H::Frontespizio, F(46), &kBascu, 46, "Eventi eccezionali"},
    {H::Frontespizio, F(47), &kBascu, 47, "Seleziona CU"},
    {H::Frontespizio, F(49), &kBascu, 49, "Nat.Giu"},
    {H::Frontespizio, F(18), &kInter, 18, "Codice Intermediario"},
    {H::Frontespizio, F(19), &kInter, 19, "Tipo Fornitore"},
    {H::Frontespizio, F(20), &kInter, 20, "Codice fiscale intermediario"},
    {H::Frontespizio, F(21), &kInter, 21, "Predisposta da"},
    {H::Frontespizio, F(22), &kInter, 22, "Data impegno"},
    {H::Frontespizio, F(23), &kInter, 23, "Firma"},
    {H::Frontespizio, F(39), &kInter, 39, "Cellulare Intermediario"},
    {H::Frontespizio, F(41), &kInter, 41, "Email Intermediario"},
    {H::Frontespizio, F(33), &kQuact, 33, "Tipo Scelta A/B"},
    {H::Frontespizio, F(34), &kQuact, 34, "Cellulare D.L."},
    {H::Frontespizio, F(35), &kQuact, 35, "Utente Fisconline"},
    {H::Frontespizio, F(36), &kQuact, 36, "Utente Entratel"},
    {H::Frontespizio, F(37), &kQuact, 37, "Codice Sede  Entratel"},
    {H::Frontespizio, F(38), &kQuact, 38, "Codice Sede Entratel"},
    {H::Employee, E(1), &kAnagrafica1, 1, "Codice Fiscale"},
    {H::Employee, E(2), &kAnagrafica1, 2, "Cognome"},
    {H::Employee, E(3), &kAnagrafica1, 3, "Nome"},
    {H::Employee, E(4), &kAnagrafica1, 4, "Sesso"},
    {H::Employee, E(5), &kAnagrafica1, 5, "Data di nascita"},
    {H::Employee, E(6), &kAnagrafica1, 6, "Comune di nascita"},
    {H::Employee, E(7), &kAnagrafica1, 7, "Prov.", "Comune di nascita"},
    {H::Employee, E(51), &kAnagrafica1, 8, "Archivio paghe"},
    {H::Employee, E(50), &kAnagrafica1, 9, "Record dipendente"},
    {H::Employee, E(8), &kAnagrafica1, 14, "Categorie Particolari"},
    {H::Employee, E(9), &kAnagrafica1, 15, "Eventi Eccezionali"},
    {H::Employee, E(10), &kAnagrafica1, 16, "Esclusione"},
    {H::Employee, E(11), &kAnagrafica1, 17, "Comune domicilio fiscale al 01 Gennaio 2023"},
    {H::Employee, E(14), &kAnagrafica1, 18, "Comune domicilio fiscale al 01 Gennaio 2024"},
    {H::Employee, E(12), &kAnagrafica1, 19, "Prov.", "Comune domicilio fiscale al 01 Gennaio 2023"},
    {H::Employee, E(13), &kAnagrafica1, 20, "Codice comune", "Comune domicilio fiscale al 01 Gennaio 2023"},
    {H::Employee, E(15), &kAnagrafica1, 21, "Prov.", "Comune domicilio fiscale al 01 Gennaio 2024"},
    {H::Employee, E(16), &kAnagrafica1, 22, "Codice comune", "Comune domicilio fiscale al 01 Gennaio 2024"},
    {H::Employee, E(17), &kAnagrafica2, 17, "Codice Fiscale estero"},
    {H::Employee, E(18), &kAnagrafica2, 18, "Localit\xE0 di residenza estera"},
    {H::Employee, E(19), &kAnagrafica2, 19, "Via e n\xB0 civico"},
    {H::Employee, E(20), &kAnagrafica2, 20, "Non residenti Ziradiduv"},
    {H::Employee, E(21), &kAnagrafica2, 21, "Codice Stato estero"},
    {H::SelfEmployed, E(1), &kAnagrafica3, 1, "Codice Fiscale"},
    {H::SelfEmployed, E(2), &kAnagrafica3, 2, "Cognome"},
    {H::SelfEmployed, E(3), &kAnagrafica3, 3, "Nome"},
    {H::SelfEmployed, E(4), &kAnagrafica3, 4, "Sesso"},
    {H::SelfEmployed, E(5), &kAnagrafica3, 5, "Data di nascita"},
    {H::SelfEmployed, E(6), &kAnagrafica3, 6, "Comune di nascita"},
    {H::SelfEmployed, E(7), &kAnagrafica3, 7, "Prov.", "Comune di nascita"},
    {H::SelfEmployed, E(11), &kAnagrafica3, 11, "Comune domicilio fiscale al 01 Gennaio 2023"},
    {H::SelfEmployed, E(12), &kAnagrafica3, 12, "Prov.", "Comune domicilio fiscale al 01 Gennaio 2023"},
    {H::SelfEmployed, E(13), &kAnagrafica3, 13, "Codice comune", "Comune domicilio fiscale al 01 Gennaio 2023"},
    {H::SelfEmployed, E(14), &kAnagrafica3, 14, "Comune domicilio fiscale al 01 Gennaio 2024"},
    {H::SelfEmployed, E(15), &kAnagrafica3, 15, "Prov.", "Comune domicilio fiscale al 01 Gennaio 2024"},
    {H::SelfEmployed, E(16), &kAnagrafica3, 16, "Codice comune", "Comune domicilio fiscale al 01 Gennaio 2024"},
    {H::SelfEmployed, E(20), &kAnagrafica3, 20, "Tipo soggetto"},
    {H::SelfEmployed, E(27), &kAnagrafica3, 27, "Record percettore"},
    {H::SelfEmployed, E(17), &kAnagrafica4, 17, "Codice Fiscale estero"},
    {H::SelfEmployed, E(18), &kAnagrafica4, 18, "Localit\xE0 di residenza estera"},
    {H::SelfEmployed, E(19), &kAnagrafica4, 19, "Via e n\xB0 civico"},
    {H::SelfEmployed, E(21), &kAnagrafica4, 21, "Codice Stato estero"},
    {H::Employee, E(22), &kDatifiscali1, 1, "Redditi tempo ind."},
    {H::Employee, E(23), &kDatifiscali1, 2, "Redditi tempo det."},
    {H::Employee, E(24), &kDatifiscali1, 3, "Redditi pensione"},
    {H::Employee, E(25), &kDatifiscali1, 4, "Altri redditi"},
    {H::Employee, E(26), &kDatifiscali1, 5, "Assegni coniuge"},
    {H::Employee, E(27), &kDatifiscali1, 6, "Giorni detrazioni"},
    {H::Employee, E(28), &kDatifiscali1, 7, "Giorni pensione"},
    {H::Employee, E(216), &kDatifiscali1, 8, "Giorni marittimi"},
    {H::Employee, E(33), &kDatifiscali1, 9, "Ritenute IRPEF"},
    {H::Employee, E(34), &kDatifiscali1, 10, "Add. reg. IRPEF"},
    {H::Employee, E(35), &kDatifiscali1, 11, "Add. reg. A.Pre"},
    {H::Employee, E(36), &kDatifiscali1, 12, "Add. regionale rapporti cessati"},
    {H::Employee, E(37), &kDatifiscali1, 13, "Add.Com.Saldo Anno P."},
    {H::Employee, E(38), &kDatifiscali1, 14, "Add.Com.Acconto Anno"},
    {H::Employee, E(39), &kDatifiscali1, 15, "Add.Com.Saldo Anno"},
    {H::Employee, E(40), &kDatifiscali1, 16, "Add.Com.Rapp. cessati Anno"},
    {H::Employee, E(41), &kDatifiscali1, 17, "Add.Com.Acconto Anno succ."},
    {H::Employee, E(42), &kDatifiscali1, 18, "Rit. IRPEF sospese"},
    {H::Employee, E(43), &kDatifiscali1, 19, "Add. reg. sospesa"},
    {H::Employee, E(44), &kDatifiscali1, 20, "Add.reg.sospesa trattenute"},
    {H::Employee, E(45), &kDatifiscali1, 21, "Acc.Add.Com.Sosp"},
    {H::Employee, E(46), &kDatifiscali1, 22, "Add.Com.Sosp. Saldo"},
    {H::Employee, E(47), &kDatifiscali1, 23, "Add.Com.Sospesa. Tratt. Saldo"},
    {H::Employee, E(48), &kDatifiscali1, 24, "Add.Com.Sosp. Tratt.Acconto"},
    {H::Employee, E(211), &kDatifiscali1, 25, "Codice premi di risultato"},
    {H::Employee, E(212), &kDatifiscali1, 26, "Premi sogg.imposta sostitutiva"},
    {H::Employee, E(213), &kDatifiscali1, 27, "Fringe Benefit"},
    {H::Employee, E(214), &kDatifiscali1, 28, "Imposta sostitutiva"},
    {H::Employee, E(150), &kDatifiscali2, 1, "Imposta lorda"},
    {H::Employee, E(151), &kDatifiscali2, 2, "Detrazione carichi di famiglia"},
    {H::Employee, E(152), &kDatifiscali2, 3, "Irpef trattenuta post conguaglio"},
    {H::Employee, E(153), &kDatifiscali2, 4, "Erogazioni con figli a carico"},
    {H::Employee, E(154), &kDatifiscali2, 5, "Bonus Carburanti"},
    {H::Employee, E(155), &kDatifiscali2, 6, "Somme restituite al netto ritenute"},
    {H::Employee, E(156), &kDatifiscali2, 7, "Detr.lav.dipendente pensione e assimilati"},
    {H::Employee, E(179), &kDatifiscali2, 8, "Trattamento integrativo speciale"},
    {H::Employee, E(157), &kDatifiscali2, 9, "Totale detrazione per oneri"},
    {H::Employee, E(158), &kDatifiscali2, 10, "Detrazione canoni locazione"},
    {H::Employee, E(159), &kDatifiscali2, 11, "Credito riconos. per canoni"},
    {H::Employee, E(160), &kDatifiscali2, 12, "Credito non riconosciuto"},
    {H::Employee, E(161), &kDatifiscali2, 13, "Credito recuperato"},
    {H::Employee, E(162), &kDatifiscali2, 14, "Totale detrazioni"},
    {H::Employee, E(122), &kDatifiscali2, 15, "Imposta netta"},
    {H::Employee, E(163), &kDatifiscali2, 16, "Credito imposte estero"},
    {H::Employee, E(164), &kDatifiscali2, 17, "Codice stato estero"},
    {H::Employee, E(165), &kDatifiscali2, 18, "Anno di percezione"},
    {H::Employee, E(166), &kDatifiscali2, 19, "Reddito prodotto estero"},
    {H::Employee, E(167), &kDatifiscali2, 20, "Imposta estera"},
    {H::Employee, E(226), &kDatifiscali2, 21, "Irpef da trattenere post conguaglio"},
    {H::Employee, E(227), &kDatifiscali2, 22, "Ind.disoccupaz. NASPI"},
    {H::Employee, E(228), &kDatifiscali2, 23, "Irpef da versare all'Erario"},
    {H::Employee, E(229), &kDatifiscali2, 24, "Applicazione magg.ritenuta"},
    {H::Employee, E(230), &kDatifiscali2, 25, "Casi particolari"},
    {H::Employee, E(231), &kDatifiscali2, 26, "Erogaz. in natura"},
    {H::Employee, E(138), &kDatifiscali2, 27, "Cod.onere"},
    {H::Employee, E(139), &kDatifiscali2, 28, "Importo onere"},
    {H::Employee, E(140), &kDatifiscali2, 29, "Cod.onere"},
    {H::Employee, E(141), &kDatifiscali2, 30, "Importo onere"},
    {H::Employee, E(176), &kDatifiscali2, 31, "Prev.complementare"},
    {H::Employee, E(177), &kDatifiscali2, 32, "Contr.Prev.compl. dedotti"},
    {H::Employee, E(178), &kDatifiscali2, 33, "Contr.Prev.compl. non dedotti"},
    {H::Employee, E(180), &kDatifiscali2, 34, "Data iscrizione al Fondo"},
    {H::Employee, E(190), &kDatifiscali2, 35, "Codice fiscale Fondo"},
    {H::Employee, E(193), &kDatifiscali2, 36, "Totale Oneri Deducibili"},
    {H::Employee, E(194), &kDatifiscali2, 37, "Cod.onere"},
    {H::Employee, E(195), &kDatifiscali2, 38, "Importo onere"},
    {H::Employee, E(200), &kDatifiscali2, 39, "Somme restituite"},
    {H::Employee, E(201), &kDatifiscali2, 40, "Residuo Anno Prec."},
    {H::Employee, E(202), &kDatifiscali2, 41, "Somme rest.non escluse dai redditi"},
    {H::Employee, E(203), &kDatifiscali2, 42, "Contributi versati a fini ass.No reddito"},
    {H::Employee, E(204), &kDatifiscali2, 43, "Contributi versati a fini ass.SI reddito"},
    {H::Employee, E(205), &kDatifiscali2, 44, "Codice fiscale Ente"},
    {H::Employee, E(206), &kDatifiscali2, 45, "Assicurazioni Sanitarie"},
    {H::Employee, E(293), &kDatifiscali2, 46, "Codice fiscale Oper.Straordinarie"},
    {H::Employee, E(294), &kDatifiscali2, 47, "Codice"},
    {H::Employee, E(255), &kDatifiscali2, 48, "Anno apertura successione Arr.AP"},
    {H::Employee, E(263), &kDatifiscali3, 1, "Redditi erog. altri sogg. 1"},
    {H::Employee, E(264), &kDatifiscali3, 2, "Redditi erog. altri sogg. 2"},
    {H::Employee, E(265), &kDatifiscali3, 3, "Redditi erog. altri sogg. 3"},
    {H::Employee, E(266), &kDatifiscali3, 4, "Redditi erog. altri sogg. 4"},
    {H::Employee, E(267), &kDatifiscali3, 5, "Redditi erog. altri sogg. 5"},
    {H::Employee, E(268), &kDatifiscali3, 6, "Codice Fiscale"},
    {H::Employee, E(269), &kDatifiscali3, 7, "Causa"},
    {H::Employee, E(270), &kDatifiscali3, 8, "Reddito cong.punto 1"},
    {H::Employee, E(271), &kDatifiscali3, 9, "Reddito cong.punto 2"},
    {H::Employee, E(272), &kDatifiscali3, 10, "Reddito cong.punto 3"},
    {H::Employee, E(273), &kDatifiscali3, 11, "Reddito cong.punto 4"},
    {H::Employee, E(274), &kDatifiscali3, 12, "Reddito cong.punto 5"},
    {H::Employee, E(275), &kDatifiscali3, 13, "Ritenute"},
    {H::Employee, E(276), &kDatifiscali3, 14, "Addizionale regionale"},
    {H::Employee, E(277), &kDatifiscali3, 15, "Acconto addiz. com."},
    {H::Employee, E(278), &kDatifiscali3, 16, "Saldo addiz. comunale"},
    {H::Employee, E(279), &kDatifiscali3, 17, "Ritenute sospese"},
    {H::Employee, E(280), &kDatifiscali3, 18, "Addizionale reg. sospesa"},
    {H::Employee, E(281), &kDatifiscali3, 19, "Acc. add. com. sospesa"},
    {H::Employee, E(282), &kDatifiscali3, 20, "Saldo addiz. com. sospesa"},
    {H::Employee, E(283), &kDatifiscali3, 21, "Codice redditi esenti"},
    {H::Employee, E(284), &kDatifiscali3, 22, "Ammontare redditi esenti"},
    {H::Employee, E(285), &kDatifiscali3, 23, "Codice redditi esenti"},
    {H::Employee, E(286), &kDatifiscali3, 24, "Ammontare redditi esenti"},
    {H::Employee, E(287), &kDatifiscali3, 25, "Quota esente"},
    {H::Employee, E(288), &kDatifiscali3, 26, "Quota imponibile"},
    {H::Employee, E(289), &kDatifiscali3, 27, "Ritenute IRPEF"},
    {H::Employee, E(290), &kDatifiscali3, 28, "Add.Reg.le"},
    {H::Employee, E(291), &kDatifiscali3, 29, "Ritenute IRPEF sosp."},
    {H::Employee, E(292), &kDatifiscali3, 30, "Add.Reg.le sospesa"},
    {H::Employee, E(232), &kDatifiscali3, 31, "Totale redditi"},
    {H::Employee, E(233), &kDatifiscali3, 32, "Totale riten. IRPEF"},
    {H::Employee, E(234), &kDatifiscali3, 33, "Irpef sospesa"},
    {H::Employee, E(235), &kDatifiscali3, 34, "Causale"},
    {H::Employee, E(236), &kDatifiscali3, 35, "Redditi"},
    {H::Employee, E(237), &kDatifiscali3, 36, "Titolo"},
    {H::Employee, E(238), &kDatifiscali3, 37, "Ritenute IRPEF"},
    {H::Employee, E(239), &kDatifiscali3, 38, "Rit.Irpef sospesa"},
    {H::Employee, E(240), &kDatifiscali3, 39, "Anni partec."},
    {H::Employee, E(241), &kDatifiscali3, 40, "Mesi partec."},
    {H::Employee, E(242), &kDatifiscali3, 41, "Aliquota"},
    {H::Employee, E(243), &kDatifiscali3, 42, "Anticipaz. reintegrate"},
    {H::Employee, E(244), &kDatifiscali3, 43, "Cod.fiscale Sostituto"},
    {H::Employee, E(245), &kDatifiscali3, 44, "Quota esente"},
    {H::Employee, E(246), &kDatifiscali3, 45, "Quota imponibile"},
    {H::Employee, E(247), &kDatifiscali3, 46, "Ritenute IRPEF"},
    {H::Employee, E(248), &kDatifiscali3, 47, "Add.Reg.le"},
    {H::Employee, E(249), &kDatifiscali3, 48, "Ritenute IRPEF sosp."},
    {H::Employee, E(250), &kDatifiscali3, 49, "Add.Reg.le sospesa"},
    {H::Employee, E(295), &kFamiliari, 1, "Coniuge 1 - relazione parentela"},
    {H::Employee, E(296), &kFamiliari, 2, "Coniuge 1 - codice fiscale"},
    {H::Employee, E(297), &kFamiliari, 3, "Coniuge 1 - mesi a carico"},
    {H::Employee, E(298), &kFamiliari, 4, "Primo figlio 2 - relazione parentela"},
    {H::Employee, E(300), &kFamiliari, 5, "Primo figlio 2 - codice fiscale"},
    {H::Employee, E(301), &kFamiliari, 6, "Primo figlio 2 - mesi a carico"},
    {H::Employee, E(302), &kFamiliari, 7, "Primo figlio 2 - mesi detrazione figli maggiori minori di 21 anni"},
    {H::Employee, E(303), &kFamiliari, 8, "Primo figlio 2 - percentuale detrazione"},
    {H::Employee, E(304), &kFamiliari, 9, "Primo figlio 2 - detrazione 100% affidamento"},
    {H::Employee, E(299), &kFamiliari, 10, "Primo figlio 2 - disabile"},
    {H::Employee, E(305), &kFamiliari, 11, "Altro figlio 3 - relazione parentela"},
    {H::Employee, E(308), &kFamiliari, 12, "Altro figlio 3 - codice fiscale"},
    {H::Employee, E(309), &kFamiliari, 13, "Altro figlio 3 - mesi a carico"},
    {H::Employee, E(310), &kFamiliari, 14, "Altro figlio 3 - mesi detrazione figli maggiori minori di 21 anni"},
    {H::Employee, E(311), &kFamiliari, 15, "Altro figlio 3 - percentuale detrazione"},
    {H::Employee, E(312), &kFamiliari, 16, "Altro figlio 3 - detrazione 100% affidamento"},
    {H::Employee, E(307), &kFamiliari, 17, "Altro figlio 3 - disabile"},
    {H::Employee, E(313), &kFamiliari, 18, "Altro figlio 4 - relazione parentela"},
    {H::Employee, E(316), &kFamiliari, 19, "Altro figlio 4 - codice fiscale"},
    {H::Employee, E(317), &kFamiliari, 20, "Altro figlio 4 - mesi a carico"},
    {H::Employee, E(318), &kFamiliari, 21, "Altro figlio 4 - mesi detrazione figli maggiori minori di 21 anni"},
    {H::Employee, E(319), &kFamiliari, 22, "Altro figlio 4 - percentuale detrazione"},
    {H::Employee, E(320), &kFamiliari, 23, "Altro figlio 4 - detrazione 100% affidamento"},
    {H::Employee, E(315), &kFamiliari, 24, "Altro figlio 4 - disabile"},
    {H::Employee, E(321), &kFamiliari, 25, "Altro figlio 5 - relazione parentela"},
    {H::Employee, E(324), &kFamiliari, 26, "Altro figlio 5 - codice fiscale"},
    {H::Employee, E(325), &kFamiliari, 27, "Altro figlio 5 - mesi a carico"},
    {H::Employee, E(326), &kFamiliari, 28, "Altro figlio 5 - mesi detrazione figli maggiori minori di 21 anni"},
    {H::Employee, E(327), &kFamiliari, 29, "Altro figlio 5 - percentuale detrazione"},
    {H::Employee, E(328), &kFamiliari, 30, "Altro figlio 5 - detrazione 100% affidamento"},
    {H::Employee, E(323), &kFamiliari, 31, "Altro figlio 5 - disabile"},
    {H::Employee, E(329), &kFamiliari, 32, "Altro figlio 6 - relazione parentela"},
    {H::Employee, E(332), &kFamiliari, 33, "Altro figlio 6 - codice fiscale"},
    {H::Employee, E(333), &kFamiliari, 34, "Altro figlio 6 - mesi a carico"},
    {H::Employee, E(334), &kFamiliari, 35, "Altro figlio 6 - mesi detrazione figli maggiori minori di 21 anni"},
    {H::Employee, E(335), &kFamiliari, 36, "Altro figlio 6 - percentuale detrazione"},
    {H::Employee, E(336), &kFamiliari, 37, "Altro figlio 6 - detrazione 100% affidamento"},
    {H::Employee, E(331), &kFamiliari, 38, "Altro figlio 6 - disabile"},
    {H::Employee, E(337), &kFamiliari, 39, "Altro figlio 7 - relazione parentela"},
    {H::Employee, E(340), &kFamiliari, 40, "Altro figlio 7 - codice fiscale"},
    {H::Employee, E(341), &kFamiliari, 41, "Altro figlio 7 - mesi a carico"},
    {H::Employee, E(342), &kFamiliari, 42, "Altro figlio 7 - mesi detrazione figli maggiori minori di 21 anni"},
    {H::Employee, E(343), &kFamiliari, 43, "Altro figlio 7 - percentuale detrazione"},
    {H::Employee, E(344), &kFamiliari, 44, "Altro figlio 7 - detrazione 100% affidamento"},
    {H::Employee, E(339), &kFamiliari, 45, "Altro figlio 7 - disabile"},
    {H::Employee, E(345), &kFamiliari, 46, "Altro figlio 8 - relazione parentela"},
    {H::Employee, E(348), &kFamiliari, 47, "Altro figlio 8 - codice fiscale"},
    {H::Employee, E(349), &kFamiliari, 48, "Altro figlio 8 - mesi a carico"},
    {H::Employee, E(350), &kFamiliari, 49, "Altro figlio 8 - mesi detrazione figli maggiori minori di 21 anni"},
    {H::Employee, E(351), &kFamiliari, 50, "Altro figlio 8 - percentuale detrazione"},
    {H::Employee, E(352), &kFamiliari, 51, "Altro figlio 8 - detrazione 100% affidamento"},
    {H::Employee, E(347), &kFamiliari, 52, "Altro figlio 8 - disabile"},
    {H::Employee, E(361), &kFamiliari, 53, "Detrazione spettante per famiglie numerose (%)"},
    {H::Employee, E(306), &kFamiliari, 54, "Altro figlio 3 - altro"},
    {H::Employee, E(314), &kFamiliari, 55, "Altro figlio 4 - altro"},
    {H::Employee, E(322), &kFamiliari, 56, "Altro figlio 5 - altro"},
    {H::Employee, E(330), &kFamiliari, 57, "Altro figlio 6 - altro"},
    {H::Employee, E(338), &kFamiliari, 58, "Altro figlio 7 - altro"},
    {H::Employee, E(346), &kFamiliari, 59, "Altro figlio 8 - altro"},
    {H::Employee, E(362), &kDatiprev, 1, "Matricola azienda"},
    {H::Employee, E(363), &kDatiprev, 2, "INPS"},
    {H::Employee, E(364), &kDatiprev, 3, "Altro ente"},
    {H::Employee, E(365), &kDatiprev, 4, "Imponibile previd."},
    {H::Employee, E(366), &kDatiprev, 5, "Imponibile IVS"},
    {H::Employee, E(367), &kDatiprev, 6, "Contributi dipendente"},
    {H::Employee, E(368), &kDatiprev, 7, "Modelli EMENS: tutti"},
    {H::Employee, E(369), &kDatiprev, 8, "Escluso il mese Gen"},
    {H::Employee, E(370), &kDatiprev, 9, "Escluso il mese Feb"},
    {H::Employee, E(371), &kDatiprev, 10, "Escluso il mese Mar"},
    {H::Employee, E(372), &kDatiprev, 11, "Escluso il mese Apr"},
    {H::Employee, E(373), &kDatiprev, 12, "Escluso il mese Mag"},
    {H::Employee, E(374), &kDatiprev, 13, "Escluso il mese Giu"},
    {H::Employee, E(375), &kDatiprev, 14, "Escluso il mese Lug"},
    {H::Employee, E(376), &kDatiprev, 15, "Escluso il mese Ago"},
    {H::Employee, E(377), &kDatiprev, 16, "Escluso il mese Set"},
    {H::Employee, E(378), &kDatiprev, 17, "Escluso il mese Ott"},
    {H::Employee, E(379), &kDatiprev, 18, "Escluso il mese Nov"},
    {H::Employee, E(380), &kDatiprev, 19, "Escluso il mese Dic"},
    {H::Employee, E(440), &kDatiprev, 20, "Qualifica"},
    {H::Employee, E(441), &kDatiprev, 22, "PAT"},
    {H::Employee, E(442), &kDatiprev, 23, "Data inizio: giorno"},
    {H::Employee, E(443), &kDatiprev, 24, "Data inizio: mese"},
    {H::Employee, E(444), &kDatiprev, 25, "Data fine: giorno"},
    {H::Employee, E(445), &kDatiprev, 26, "Data fine: mese"},
    {H::Employee, E(446), &kDatiprev, 27, "Codice comune", "Sezione INAIL"},
    {H::Employee, E(447), &kDatiprev, 28, "Pers. viagg."},
    {H::Employee, E(29), &kDatibonus, 1, "Data inizio"},
    {H::Employee, E(30), &kDatibonus, 2, "Data fine"},
    // the days, on this page too
    {H::Employee, E(27), &kDatibonus, 3, "GG. detrazioni fiscali"},
    {H::Employee, E(216), &kDatibonus, 4, "GG detrazioni (marittimi)"},
    {H::Employee, E(31), &kDatibonus, 5, "In forza al 31\\12"},
    {H::Employee, E(32), &kDatibonus, 6, "Periodi particolari"},
    {H::Employee, S(121), &kDatibonus, 7, "Codice Bonus", "", 1},
    {H::Employee, S(122), &kDatibonus, 8, "Bonus erogato", "", 1},
    {H::Employee, S(123), &kDatibonus, 9, "Bonus non erogato", "", 1},
    {H::Employee, S(124), &kDatibonus, 10, "Bonus recuperato", "", 1},
    {H::Employee, S(126), &kDatibonus, 11, "Codice Bonus", "", 2},
    {H::Employee, S(127), &kDatibonus, 12, "Bonus erogato", "", 2},
    {H::Employee, S(128), &kDatibonus, 13, "Bonus non erogato", "", 2},
    {H::Employee, S(131), &kDatibonus, 14, "Codice fiscale sostituto"},
    {H::Employee, E(168), &kDatibonus, 15, "Tipo rapporto"},
    {H::Employee, S(125), &kDatibonus, 16, "Bonus da recuperare", "", 1},
    {H::Employee, S(129), &kDatibonus, 17, "Bonus recuperato", "", 2},
    {H::Employee, S(130), &kDatibonus, 18, "Bonus da recuperare", "", 2},
};
// clang-format on

// The sibling program that writes an entry no page holds, if one does.
shell::Role siblingOf(Supply supply, Src source) {
    // A field source leaves both false and so ends in None, whatever its number.
    const bool first = source.from == From::Entry, second = source.from == From::Second;
    // The ranges include both ends and know nothing of the table, so an element with a box of its
    // own can still fall inside one; callers have to ask the table first. Element 27 of a
    // self-employed payee is such a case, since it satisfies n >= 22 and yet has a box.
    const int n = source.n;
    // The amounts of a self-employed payee.
    if (supply == Supply::SelfEmployed)
        return first && n >= 22 ? shell::Role::SelfEmployedTaxDataEntry : shell::Role::None;
    // Elements 51 and 138, just outside, have boxes; 122, inside, has one as well.
    if (first && n >= 52 && n <= 137) return shell::Role::TaxAssistanceEntry;
    if (first && n >= 381 && n <= 397) return shell::Role::CoCoCoEntry;
    // This program writes to both sources, so element 1 of the second source belongs to it while
    // element 1 of the entry is a box.
    if ((first && n >= 448 && n <= 500) || (second && n >= 1 && n <= 74)) return shell::Role::TfrEntry;
    // Starts right after the range above ends at 74. From 101 to 120 nothing matches and the
    // answer is None; from 121 to 131 the table has rows.
    if (second && n >= 75 && n <= 100) return shell::Role::AnnotationsEntry;
    return shell::Role::None;
}

// How a refusal names the program: its button on the section menu.
std::string writtenWith(shell::SectionMenu menu, shell::Role program) {
    // The wording is taken from the menu itself, so a renamed button or section changes the text
    // without a change here. A button captioned A in a section captioned B gives: scritto con "A"
    // del "B". The first matching button wins.
    const shell::MenuForm& form = shell::sectionMenu(menu);
    for (const shell::MenuButton& b : form.buttons)
        if (b.program == program) return std::string("scritto con \"") + b.caption + "\" del \"" + form.caption + "\"";
    // The section has no button for the program. whereTyped passes this empty text on, where it
    // reads like an unknown place.
    return {};
}

}  // namespace

// The view covers a constant array that lives as long as the program, so callers may keep it. The
// order of the rows counts for elements with two boxes. In a new caption, a digit or a letter a to
// f must not directly follow a \x escape, since C++ would read it as part of the escape.
std::span<const BoxPlace> boxPlaces() { return kPlaces; }

// Holder, source kind and number must all agree, for the same number occurs under several of them:
// element 1 is "Codice Fiscale" for an employee, while field 1 is "Tipo comunicazione". The result
// points into the constant table, is not the caller's to free, and is null when no row matches.
const BoxPlace* boxOf(Holder holder, Src source) {
    // Stops at the first row. For employee element 27 that is box 6 of the first tax page, since
    // its row precedes the one on "Dati rapporto di lavoro"; moving rows could change which page a
    // caller gets.
    const auto* p = std::find_if(std::begin(kPlaces), std::end(kPlaces), [&](const BoxPlace& b) {
        return b.holder == holder && b.source.from == source.from && b.source.n == source.n;
    });
    return p == std::end(kPlaces) ? nullptr : p;
}

// A frontespizio page puts its number before the title, other numbered pages after it, and a page
// with number 0 shows none. Examples are "frontespizio pagina 2 (Dati dell'Intermediario)", "Dati
// fiscali pagina 3" and "Gestione familiari a carico".
std::string pageText(const PageName& page) {
    const std::string number = "pagina " + std::to_string(page.number);
    if (page.frontespizio) return "frontespizio " + number + " (" + page.title + ")";
    return page.number > 0 ? std::string(page.title) + " " + number : std::string(page.title);
}

// Settles the holder, collects the matching boxes, else looks for the sibling program, else gives
// an empty text, which the caller has to be ready for. fromDialog marks the fields whose value
// came from the run's own window, and it matters for field sources alone.
std::string whereTyped(Supply supply, Src source, DialogFields fromDialog) {
    const bool employee = supply == Supply::Employee;
    Holder holder = employee ? Holder::Employee : Holder::SelfEmployed;
    if (source.from == From::None) return {};
    if (source.from == From::Field) {
        // fromDialog is a set of bits, one per field. The range test comes first, so dialogField
        // is called with 0 to 63 and nothing else; a number outside counts as not typed in the
        // dialog.
        const bool typed = source.n >= 0 && source.n < 64 && (fromDialog & dialogField(source.n)) != 0;
        // Field 21 of an employee supply, marked in fromDialog, gives casella "Tipo Impegno" di
        // Creazione Telematico CU; unmarked, it gives casella "Predisposta da" di frontespizio
        // pagina 2 (Dati dell'Intermediario). The dialogs have rows for fields 21 and 22 alone, so
        // another marked field finds no box and ends in an empty text.
        holder = !typed ? Holder::Frontespizio : employee ? Holder::EmployeeDialog : Holder::SelfEmployedDialog;
    }
    // Each box of the entry, the first page's first: a value typed on two
    // pages is mended on either.
    std::string where;
    // Goes through the whole table, where boxOf would stop at the first box. Employee element 27
    // gives casella "Giorni detrazioni" di Dati fiscali pagina 1 e casella "GG. detrazioni
    // fiscali" di Dati rapporto di lavoro. Captions are trimmed because one may end in a blank, as
    // "Codice fiscale " of field 9 does.
    for (const BoxPlace& box : kPlaces) {
        if (box.holder != holder || box.source.from != source.from || box.source.n != source.n) continue;
        where += (where.empty() ? "casella \"" : " e casella \"") + store::trim(box.caption) + "\"";
        // Names the group a box belongs to, which tells equal captions apart. Employee elements 7,
        // 12 and 15 are all "Prov."; element 7 reads casella "Prov." di "Comune di nascita" di
        // Anagrafica dipendente pagina 1. The pointer is dereferenced, so a row without a group
        // needs an empty string, not null.
        if (*box.of) where += " di \"" + std::string(box.of) + "\"";
        // Rows count from 1, and 0 means none. Second-source elements 121 and 126 share the
        // caption "Codice Bonus" and read riga 1 and riga 2.
        if (box.row > 0) where += " riga " + std::to_string(box.row);
        where += " di " + pageText(*box.page);
    }
    // A box wins over a program: without this return, employee element 122 would be sent to the
    // tax assistance program and not to "Imposta netta".
    if (!where.empty()) return where;
    if (source.from == From::Field) return {};
    // None must not reach writtenWith, which would compare it like any program. The supply picks
    // the menu section in which the program's button is looked for.
    if (const shell::Role program = siblingOf(supply, source); program != shell::Role::None)
        return writtenWith(employee ? shell::SectionMenu::Employee : shell::SectionMenu::SelfEmployed, program);
    return {};
}

// Marks employee values that are known to have no place for typing. False is no promise of a
// place: entry element 49 gives false here and an empty text from whereTyped.
bool editedNowhere(Supply supply, Src source) {
    // The table is asked before the ranges, so giving one of those elements a box turns the answer
    // to false without touching the numbers below. A self-employed supply gives false for every
    // source.
    if (supply != Supply::Employee || boxOf(Holder::Employee, source)) return false;
    // Both ranges fill gaps beside those of siblingOf: 398 follows its 397 and 439 precedes
    // element 440, which has a box; 101 follows its 100 and 120 precedes element 121, which has
    // one too. A change to the ranges there needs a look here.
    return (source.from == From::Entry && source.n >= 398 && source.n <= 439) ||
           (source.from == From::Second && source.n >= 101 && source.n <= 120);
}

}  // namespace telematic
