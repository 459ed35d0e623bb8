/*
 * Builds the pages of the summary CU as tables of items placed by coordinates, and gives the order
 * in which an employee's pages come. The page functions name entries of the A, B and F tables, not
 * their values; conditions are tested against the Tables of the employee being drawn. summaryPages
 * makes the whole set once, and the sequences hold pointers into that one object. blankZeroDates
 * changes the cut table, so it has to run before the pages are drawn, while ceased only reads and
 * steers several annotation lines.
 */
#include "print/summary/summarypages.h"

#include "print/kit/formats.h"
#include "store/text.h"

namespace summary {
namespace {

using printkit::A;
using printkit::addLine;
using printkit::B;
using printkit::checked;
using printkit::columnLine;
using printkit::F;
using printkit::Format;
using printkit::formatted;
using printkit::Item;
using printkit::Page;
using printkit::piece;
using printkit::stored;
using printkit::Tables;
using printkit::valueAbove;

// The font of pages 1 to 7 and of their values.
constexpr double kSize = 10;
// The annotation lines.
constexpr double kLineSize = 6;

double valueOf(const Tables& t, printkit::Ref r) { return store::val(t.at(r)); }

// The comparison is strict: A(22) at 0 and A(23) at 15000 give a fixed term, while equal values,
// two zeros included, count as indefinite. As indefiniteTerm is the plain negation, exactly one of
// the two holds for an employee.
bool fixedTerm(const Tables& t) { return valueOf(t, A(22)) < valueOf(t, A(23)); }
bool indefiniteTerm(const Tables& t) { return !fixedTerm(t); }
// With A(30) at 0, ceased can hold only through character 4 of A(121). This case and the next
// split ceased in two, so one of them holds whenever ceased does.
bool ceasedWithoutEndDate(const Tables& t) { return ceased(t) && valueOf(t, A(30)) == 0; }
bool ceasedWithEndDate(const Tables& t) { return ceased(t) && valueOf(t, A(30)) != 0; }
// A substitute in an extraordinary operation is named by more than 10
// characters after the leading blanks.
bool extinctSubstitute(const Tables& t) { return store::trimLeft(t.at(A(293))).size() > 10; }

// The last two numbers go to SplitDate as the gaps after the day and after the month, so that the
// parts fall into the separate boxes of the form. Pages with another font size must pass it, as
// the default is kSize.
Item boxedDate(double x, double y, printkit::Ref entry, int afterDay, int afterMonth, double size = kSize) {
    return formatted(x, y, size, entry, Format::SplitDate, afterDay, afterMonth);
}

// Draws two entries as one item: Joined takes the gap between them, and the second entry is set
// afterwards because formatted accepts only one.
Item pair(double x, double y, printkit::Ref a, int between, printkit::Ref b, double size = kSize) {
    Item i = formatted(x, y, size, a, Format::Joined, between);
    i.second = b;
    return i;
}

// The condition given here governs the whole line, while each piece may carry its own as well. A
// piece therefore needs both to hold before it appears.
Item line(std::vector<Item> pieces, printkit::Condition when = {}) {
    return columnLine(kLineSize, std::move(pieces), std::move(when));
}

Item line(const char* text, printkit::Condition when = {}) { return line({piece(text)}, std::move(when)); }

// Common start of pages 2 to 7: the kit's employee header is put in first, and only the x of the
// code differs between the forms.
Page employeePage(const char* name, double codeX) {
    Page p{name, kSize, {}};
    printkit::addEmployeePageHeader(p.items, kSize, 1, 19.0, codeX);
    return p;
}

// Entry numbers do not always follow the order of the boxes: A(122), for instance, stands between
// A(162) and A(163). Check each entry against its own x and y before renumbering or moving
// anything.
Page page2() {
    Page p = employeePage("cus224.pdf", 5.0);
    auto& i = p.items;
    addLine(i, 3.5, kSize, {{A(22), 5.3}, {A(23), 8.9}, {A(24), 12.6}, {A(25), 16.2}});
    addLine(i, 5.1, kSize, {{A(26), 5.3}, {A(27), 8.9}, {A(28), 10.4}});
    // These are the two entries blankZeroDates treats: a date of eight zeros, once blanked, leaves
    // its boxes empty.
    i.push_back(boxedDate(12.0, 5.1, A(29), 2, 1));
    i.push_back(boxedDate(14.9, 5.1, A(30), 2, 1));
    addLine(i, 5.1, kSize, {{A(31), 18.0}, {A(32), 19.0}});
    addLine(i, 6.7, kSize, {{B(119), 8.9}, {B(120), 10.4}});
    addLine(i, 7.5, kSize, {{A(33), 5.3}, {A(34), 8.2}, {A(38), 11.2}, {A(39), 14.2}, {A(41), 17.2}});
    addLine(i, 8.7, kSize, {{A(42), 5.3}, {A(43), 8.2}, {A(45), 14.2}, {A(46), 17.2}});
    // A(121) holds several marks in one text. Its characters 1 and 2 get a box each here, and
    // character 4 is what ceased tests.
    i.push_back(formatted(5.6, 9.9, kSize, A(121), Format::CodeChar, 1));
    i.push_back(formatted(7.1, 9.9, kSize, A(121), Format::CodeChar, 2));
    addLine(i, 9.9, kSize, {{A(57), 9.3}, {A(61), 12.0}, {A(66), 14.6}, {A(71), 17.4}});
    addLine(i, 11.0, kSize, {{A(58), 5.3}, {A(62), 7.9}, {A(67), 10.5}, {A(72), 13.2}});
    addLine(i, 12.3, kSize, {{A(79), 5.3}, {A(80), 7.9}, {A(82), 10.5}, {A(84), 13.3}, {A(85), 15.9}});
    addLine(i, 13.1, kSize, {{A(87), 5.3}, {A(88), 7.9}, {A(89), 10.5}});
    addLine(i, 14.3, kSize, {{A(105), 5.3}, {A(109), 8.1}, {A(114), 11.0}, {A(119), 13.9}});
    addLine(i, 15.5, kSize, {{A(106), 5.3}, {A(110), 8.1}, {A(115), 11.0}, {A(120), 13.9}});
    addLine(i, 16.6, kSize, {{A(127), 5.3}, {A(128), 9.2}, {A(130), 13.1}, {A(132), 17.0}});
    addLine(i, 17.45, kSize, {{A(133), 5.3}, {A(135), 9.2}, {A(136), 13.1}, {A(137), 17.0}});
    addLine(i, 18.3, kSize, {{A(138), 5.2}, {A(139), 6.5}, {A(140), 9.1}, {A(141), 10.5}});
    addLine(i, 20.2, kSize, {{A(150), 5.3}, {A(151), 9.1}, {A(156), 12.9}});
    addLine(i, 21.1, kSize, {{A(157), 5.3}, {A(158), 9.1}, {A(159), 12.9}, {A(160), 16.7}});
    addLine(i, 21.8, kSize, {{A(161), 5.3}, {A(162), 9.1}, {A(122), 12.9}, {A(163), 16.7}});
    addLine(i, 22.6, kSize, {{A(164), 5.3}, {A(165), 9.1}, {A(166), 12.9}, {A(167), 16.7}});
    // The first row of the supplementary payment only, as the page has it.
    addLine(i, 25.05, kSize, {{B(121), 5.3}, {B(122), 7.5}, {B(123), 11.1}});
    return p;
}

Page page3() {
    Page p = employeePage("cus324.pdf", 5.0);
    auto& i = p.items;
    // clang-format off
    addLine(i, 2.7, kSize, {{A(176), 4.9}, {A(177), 6.5}, {A(178), 10.3}});
    i.push_back(boxedDate(17.1, 2.7, A(180), 2, 1));
    addLine(i, 6.7, kSize, {{A(193), 5.3}, {A(194), 8.4}, {A(195), 9.8}});
    addLine(i, 7.8, kSize, {{A(202), 5.3}, {A(203), 8.7}, {A(204), 12.1}, {A(205), 15.4}, {A(206), 18.5}});
    addLine(i, 9.1, kSize, {{A(226), 17.4}});
    // A(153), A(154) and A(179) come from other stretches of the table but share this row, so it
    // cannot be generated by counting up from A(228).
    addLine(i, 10.3, kSize,
            {{A(228), 5.5}, {A(229), 7.9}, {A(230), 8.9}, {A(231), 10.6}, {A(153), 12.7}, {A(154), 15.2},
             {A(179), 17.5}});
    addLine(i, 11.5, kSize, {{A(232), 5.3}, {A(233), 9.1}, {A(234), 13.2}});
    addLine(i, 12.7, kSize, {{A(245), 5.3}, {A(246), 9.1}, {A(247), 13.1}, {A(248), 16.6}});
    addLine(i, 13.5, kSize, {{A(249), 5.3}, {A(250), 9.1}});
    addLine(i, 14.7, kSize, {{A(251), 5.3}, {A(252), 9.1}, {A(253), 13.1}, {A(254), 16.9}});
    addLine(i, 17.1, kSize, {{A(263), 5.3}, {A(264), 8.4}, {A(265), 11.4}, {A(266), 14.3}, {A(267), 17.3}});
    addLine(i, 17.9, kSize, {{A(268), 5.3}, {A(270), 14.3}, {A(271), 17.3}});
    addLine(i, 18.7, kSize, {{A(272), 5.3}, {A(273), 8.4}, {A(274), 11.4}, {A(275), 14.3}});
    addLine(i, 19.5, kSize, {{A(276), 5.3}, {A(277), 8.4}, {A(278), 11.4}});
    addLine(i, 20.6, kSize, {{A(287), 5.3}, {A(288), 9.0}, {A(289), 12.8}, {A(290), 16.5}});
    // clang-format on
    return p;
}

Page page4() {
    Page p = employeePage("cus424.pdf", 5.1);
    auto& i = p.items;
    // clang-format off
    addLine(i, 2.75, kSize, {{A(211), 5.1}, {A(212), 7.1}, {A(213), 9.7}, {A(214), 17.9}});
    addLine(i, 14.75, kSize, {{A(295), 5.5}, {A(296), 8.8}, {A(297), 15.2}});
    addLine(i, 15.1, kSize,
            {{A(298), 5.5}, {A(299), 7.9}, {A(300), 8.8}, {A(301), 15.2}, {A(303), 16.4}, {A(304), 17.5},
             {A(302), 18.7}});
    // The rows are not evenly spaced, with steps of 0.35 and 0.4, so their heights are listed
    // instead of computed.
    const double rows[] = {15.45, 15.8, 16.2, 16.6, 17.0, 17.4};
    for (int k = 0; k < 6; ++k) {
        // Each child takes eight consecutive entries: the first row reads A(305) to A(312) and the
        // sixth, with b at 345, reads A(345) to A(352).
        const int b = 305 + 8 * k;
        const double y = rows[k];
        // The sixth child's over-21 mark sits a little lower, as on the form.
        const double over21 = k == 5 ? 17.45 : y;
        i.push_back(stored(5.5, y, kSize, A(b)));
        i.push_back(stored(6.6, over21, kSize, A(b + 1)));
        // The entry b + 5 is drawn furthest right, after b + 6 and b + 7, just as A(302) follows
        // A(304) in the row above these.
        addLine(i, y, kSize,
                {{A(b + 2), 7.9}, {A(b + 3), 8.8}, {A(b + 4), 15.2}, {A(b + 6), 16.4}, {A(b + 7), 17.5},
                 {A(b + 5), 18.7}});
    }
    // clang-format on
    return p;
}

Page page5() {
    Page p = employeePage("cus524.pdf", 5.1);
    auto& i = p.items;
    addLine(i, 2.8, kSize,
            {{A(362), 5.1}, {A(363), 8.4}, {A(364), 9.4}, {A(365), 11.4}, {A(366), 14.9}, {A(367), 17.9}});
    addLine(i, 4.0, kSize, {{A(368), 5.1}});
    // The run of marks is started from A(368) and repeats the y of that entry's own line, so the
    // two calls must be moved together. The same holds for A(385) below.
    printkit::addMarkRun(i, A(368), 5.3, 0.47, 4.0, kSize);
    addLine(i, 15.1, kSize, {{A(381), 5.5}, {A(382), 9.3}, {A(383), 13.2}, {A(384), 17.0}});
    addLine(i, 16.3, kSize, {{A(385), 5.1}});
    printkit::addMarkRun(i, A(385), 5.3, 0.47, 16.3, kSize);
    addLine(i, 16.3, kSize, {{B(101), 12.1}, {B(102), 14.1}});
    return p;
}

Page page6() {
    Page p = employeePage("cus624.pdf", 5.1);
    auto& i = p.items;
    i.push_back(stored(5.2, 7.15, kSize, A(440)));
    // The first 11 is the font size, one more than the rest of the page; the second belongs to the
    // Spaced format.
    i.push_back(formatted(6.3, 7.15, 11, A(441), Format::Spaced, 11));
    i.push_back(pair(12.0, 7.15, A(442), 2, A(443)));
    i.push_back(pair(14.5, 7.15, A(444), 1, A(445)));
    addLine(i, 7.15, kSize, {{A(446), 17.1}, {A(447), 19.1}});
    // The three loops fill a grid of five columns: A(448) to A(452), A(453) to A(457), then A(458)
    // to A(460). The fourth place of the last row goes to B(103), which also enters the TFR amount
    // in the annotations.
    const double xs[] = {5.3, 8.3, 11.3, 14.1, 17.0};
    for (int k = 0; k < 5; ++k) i.push_back(stored(xs[k], 9.1, kSize, A(448 + k)));
    for (int k = 0; k < 5; ++k) i.push_back(stored(xs[k], 9.9, kSize, A(453 + k)));
    for (int k = 0; k < 3; ++k) i.push_back(stored(xs[k], 10.7, kSize, A(458 + k)));
    i.push_back(stored(xs[3], 10.7, kSize, B(103)));
    return p;
}

Page annotations() {
    Page p = employeePage("cus724.pdf", 5.3);
    // The annotation lines carry no coordinates of their own; they are laid out by this column
    // setting, in the order they are pushed.
    p.column = {5.1, 2.0, 0.5};
    auto& i = p.items;
    // clang-format off
    i.push_back(line({piece("AI Informazioni: Lavoro dipendente a tempo determinato ", checked(fixedTerm)),
                      piece("AI Informazioni: Lavoro dipendente a tempo indeterminato ", checked(indefiniteTerm)),
                      piece("con maturazione TFR", valueAbove(A(448), 0, {A(449)}))}));
    i.push_back(line("AI Informazioni: Collaborazione coordinata e continuativa ", valueAbove(A(381), 0)));
    // The end date has three cases. Without a cessation neither label nor date is printed; with
    // one but no date, ten blanks take the room of a date such as 31/12/2024; otherwise A(30) is
    // printed. The days from A(27) close the line in each case.
    i.push_back(line({piece("   Data inizio rapporto "), piece(A(29), Format::SlashDate),
                      piece(" Data fine rapporto ", checked(ceased)),
                      piece(store::blanks(10), checked(ceasedWithoutEndDate)),
                      piece(A(30), Format::SlashDate, checked(ceasedWithEndDate)),
                      piece(" Giorni utili ai fini fiscali "), piece(A(27))}));
    i.push_back(line("AN La detrazione di lavoro spettante e' stata ragguagliata al periodo di lavoro nell'anno."));
    // One sentence is split over two lines, so both share this condition and appear or vanish
    // together; 200 days in A(27) bring both.
    const printkit::Condition partYear = printkit::valueBelow(A(27), 365);
    i.push_back(line("   Il percipiente puo' fruire della detrazione per l'intero anno in sede di dichiarazione "
                     "dei redditi,",
                     partYear));
    i.push_back(line("   sempreche' non sia gia'stata attribuita da altro datore di lavoro e risulti "
                     "effettivamente spettante.",
                     partYear));
    i.push_back(line("AL Cessazione lavoro: le addizionali Regionali e Comunali sono state interamente trattenute",
                     checked(ceased)));
    i.push_back(line("AC La detrazione per carichi di famiglia e' stata calcolata in relazione alla durata del "
                     "rapporto di lavoro",
                     checked(ceased)));
    // The line stands on B17 and A488; its amount from 2001 adds B17, B71 and B103.
    const printkit::Condition before2001 = valueAbove(A(488), 0);
    // With B(17) at 100, B(71) at 50 and B(103) at 25 the amount printed is 175. The condition of
    // the whole line looks at B(17) and A(488) alone, so a value in B(71) or B(103) does not bring
    // the line by itself.
    const printkit::Condition from2001 = valueAbove(B(17), 0, {B(71), B(103)});
    Item from2001Amount = piece(B(17), Format::PlainNumber, from2001);
    // The added entries must be set before the item goes into the line below, because the braced
    // list copies it and later changes would not reach the page.
    from2001Amount.plus = {B(71), B(103)};
    i.push_back(line({piece("AY "), piece("Importo TFR maturato al 31/12/2000 ", before2001),
                      piece(A(488), Format::RightTrimmed, before2001), piece(" ", before2001),
                      piece("Importo TFR maturato dal 01/01/2001 ", from2001), from2001Amount},
                     valueAbove(B(17), 0, {A(488)})));
    i.push_back(line({piece("AD Dati relativi al reddito prodotto all'estero: Reddito "),
                      piece(A(166), Format::RightTrimmed), piece(" credito per le imposte pagate all'estero "),
                      piece(A(163))},
                     valueAbove(A(166), 0)));
    i.push_back(line({piece("BG Dati relativi alle detrazioni per canoni di locazione : detrazione "), piece(A(158))},
                     valueAbove(A(158), 0)));
    i.push_back(line({piece("BI In assenza di altri redditi il contribuente potra' chiedere il rimborso del "
                            "credito di "),
                      piece(A(160), Format::RightTrimmed)},
                     valueAbove(A(160), 0)));
    // Ends the sentence begun by the BI line, and so repeats its condition on A(160).
    i.push_back(line("   in sede di dichiarazione dei redditi.", valueAbove(A(160), 0)));
    i.push_back(line("CF in caso di utilizzo della dichiarazione precompilata predisposta dall'Agenzia delle "
                     "Entrate verificare i dati"));
    i.push_back(line("    forniti dalla presente certificazione in quanto potrebbero essere non coincidenti a "
                     "seguito di variazione"));
    i.push_back(line("    della tresko avvenuta dopo il 16 Marzo."));
    i.push_back(line("GI  Conguaglio IRPEF effettuato dal soggetto estinto.", checked(extinctSubstitute)));
    // The seven free annotations: code, two blanks, text.
    for (int k = 1; k <= 7; ++k) {
        // Codes and texts lie in two adjoining blocks of seven: k = 1 joins B(87) with B(94), and
        // k = 7 joins B(93) with B(100).
        Item free = piece(B(86 + k), Format::Joined);
        free.a = 2;
        free.second = B(93 + k);
        i.push_back(line({free}));
    }
    // clang-format on
    return p;
}

Page choice1() {
    constexpr double s = 14;
    Page p{"cus1024.pdf", s, {}};
    auto& i = p.items;
    i.push_back(stored(4.6, 5.5, s, F(3)));
    i.push_back(stored(4.6, 8.0, s, A(1)));
    addLine(i, 9.7, s, {{A(2), 4.6}, {A(3), 11.8}, {A(4), 18.5}});
    // The size is passed here because boxedDate would otherwise fall back to 10 on a page set in
    // 14.
    i.push_back(boxedDate(4.6, 11.2, A(5), 2, 1, s));
    addLine(i, 11.2, s, {{A(6), 8.6}, {A(7), 18.6}});
    return p;
}

Page choice2() {
    constexpr double s = 11;
    return {"cus1124.pdf", s, {formatted(3.9, 1.3, s, A(1), Format::Spaced, 16)}};
}

// The braces fill SummaryPages by position. All values shown are pages, so two swapped ones would
// still compile and print in each other's place; keep this order equal to that of the fields.
SummaryPages makePages() {
    // clang-format off
    return {printkit::summaryFirstPage("2023"), printkit::summaryFirstPage("2024", "Certificazione Provvisoria"),
            page2(), page3(), page4(), page5(), page6(),
            annotations(), choice1(), choice2()};
    // clang-format on
}

// The steps keep the address of first, not a copy, so it must be a page inside the summaryPages
// object and not a temporary.
std::vector<printkit::PageStep> sequenceOf(const printkit::Page& first) {
    const SummaryPages& p = summaryPages();
    return {{&first}, {&p.page2}, {&p.page3}, {&p.page4}, {&p.page5}, {&p.page6}, {&p.annotations}};
}

}  // namespace

void blankZeroDates(store::FieldTable& a) {
    for (int entry : {29, 30}) {
        std::string& date = a[static_cast<size_t>(entry)];
        // Only a text of exactly eight zeros is replaced, and by eight blanks, so the entry keeps
        // its length. A real date, a single "0" or an empty text stays as it is.
        if (date == "00000000") date = store::blanks(8);
    }
}

// Either sign is enough: a "1" as character 4 of A(121), or an end date, since 31122024 in A(30)
// reads as a number above 0. A date blanked or zero leaves the decision to the code character.
bool ceased(const printkit::Tables& t) {
    return printkit::codeCharacter(t.at(A(121)), 4) == "1" || valueOf(t, A(30)) > 0;
}

const SummaryPages& summaryPages() {
    // The sequences point into this object, which is why it is a static that is built once and
    // returned by reference.
    static const SummaryPages pages = makePages();
    return pages;
}

const std::vector<printkit::PageStep>& employeeSequence(Variant variant) {
    // Both sequences are built on the first call, whichever variant is asked for. They differ only
    // in page 1, and a variant other than Provisional gets the summary one.
    static const std::vector<printkit::PageStep> summary = sequenceOf(summaryPages().page1);
    static const std::vector<printkit::PageStep> provisional = sequenceOf(summaryPages().page1Provisional);
    return variant == Variant::Provisional ? provisional : summary;
}

const std::vector<printkit::PageStep>& choiceSequence() {
    // The choice pages have a sequence of their own, so printing an employee's pages does not
    // bring them along.
    static const std::vector<printkit::PageStep> choices = {{&summaryPages().choice1}, {&summaryPages().choice2}};
    return choices;
}

}  // namespace summary
