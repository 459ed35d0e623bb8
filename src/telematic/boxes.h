#pragma once
// Where the values of the telematic file are typed: for each entry the page
// and the caption of its box, so that a refusal tells the clerk which box
// to mend. The captions are the pages' own: a test opens every page named
// here and finds each caption on the box of its entry, and every box of
// those pages here.
#include <span>
#include <string>

#include "telematic/vocabulary.h"

namespace telematic {

// Whose entry it is.
enum class Holder : unsigned char {
    Frontespizio,    // a field of the frontespizio (F(n))
    Employee,        // an entry of the employee record (E(n), S(n))
    SelfEmployed,    // an entry of the self-employed record (E(n))
    EmployeeDialog,  // a box of the employee supply's window, for field F(n)
    SelfEmployedDialog,
};

// A page as a refusal names it.
struct PageName {
    const char* window;  // its window's name
    const char* title;   // part of its caption ("Dati fiscali")
    int number;          // its page number (0: none), in its caption or a "Pagina n/3" label
    bool frontespizio;   // one of the three pages of the frontespizio
};

// A box and the entry it holds.
struct BoxPlace {
    Holder holder;
    Src source;
    const PageName* page;
    int box;              // Tx(box)
    const char* caption;  // its label, Windows-1252
    const char* of = "";  // the label or heading it belongs to, where the page repeats the caption
    int row = 0;          // its row, where the page repeats a row's captions
};

// Every box known, each entry once on each page that shows it: the days
// are typed on two pages.
std::span<const BoxPlace> boxPlaces();
// The (first) box of an entry, if a page of the program holds it.
const BoxPlace* boxOf(Holder holder, Src source);
// How a refusal names a page: "Dati fiscali pagina 1", "frontespizio pagina
// 2 (Dati dell'Intermediario)".
std::string pageText(const PageName& page);

// The frontespizio fields a run took from the boxes of its window (bit n:
// field n), which a refusal names as those boxes.
using DialogFields = unsigned long long;
constexpr DialogFields dialogField(int field) { return DialogFields{1} << field; }

// Where a refused value is typed, as its message says it ("casella "Data di
// nascita" di Anagrafica dipendente pagina 1", "casella "Codice Bonus" riga 2
// di Dati rapporto di lavoro"), each of its boxes where two
// pages show it ("... e casella ... di ..."); for the entries a sibling
// program writes (the amounts of a self-employed payee, an employee's tax
// assistance, co.co.co, severance and annotations) that program; empty
// where neither holds the entry.
std::string whereTyped(Supply supply, Src source, DialogFields fromDialog);
// Whether an entry of the payee's record is edited by no page of the
// program and by no sibling program: it comes only from an import.
bool editedNowhere(Supply supply, Src source);

}  // namespace telematic
