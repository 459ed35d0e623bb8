/*
 * Lays out the pages of the ordinary CU as data and clears zero entries before they are drawn.
 * Each page function names a template PDF, a type size and a list of items that tie entries of the
 * tables F, A and B to positions. makePages gathers the pages, ordinaryPages keeps the single set
 * for the whole program, and employeeSequence points into that set to give the order for one
 * payee, with conditions on three steps. blankZeroEntries works on the data instead: it changes
 * the table in place, so it has to run before the pages are drawn.
 */
#include "print/ordinary/ordinarypages.h"

#include "print/kit/formats.h"
#include "store/amount.h"
#include "store/text.h"

namespace ordinary {
namespace {

using printkit::A;
using printkit::addLine;
using printkit::B;
using printkit::F;
using printkit::Format;
using printkit::formatted;
using printkit::Item;
using printkit::Page;
using printkit::stored;
using printkit::When;

// The employee pages' font.
constexpr double kSize = 10;

// Replaces the entry with `width` blanks rather than an empty text. An entry that is already blank
// reads zero too and ends up at exactly that width.
void blankIfZero(std::string& entry, int width) {
    if (readsZero(entry)) entry = store::blanks(width);
}

// Both ends are included, and the entry number is the index itself, so the table must reach past
// `last`.
void blankRange(store::FieldTable& t, int first, int last) {
    for (int n = first; n <= last; ++n) {
        // Short codes, printed as cut; A121 is drawn by character ahead of
        // the blanked amounts of page 4, and nowhere after them.
        if (n == 63 || n == 68 || n == 111 || n == 116 || n == 121) continue;
        blankIfZero(t[static_cast<size_t>(n)], 1);
    }
}

// This page is no step of employeeSequence; it is reached only through ordinaryPages().
Page frontespizio() {
    Page p{"cuo124.pdf", 11.2, {}};
    auto& i = p.items;
    i.push_back(formatted(12.0, 3.9, 11.2, F(3), Format::Spaced, 16));
    printkit::addCommunicationMark(i, 11.2);
    i.push_back(stored(4.9, 6.3, 10, F(3)));
    // addLine takes the height once and then pairs of entry and horizontal place, the reverse of
    // stored and formatted, which start with the horizontal place. Here F5 goes to 4.9 and F6 to
    // 12.8, both at height 7.5.
    addLine(i, 7.5, 10, {{F(5), 4.9}, {F(6), 12.8}});
    addLine(i, 8.7, 10, {{F(7), 4.9}, {F(8), 9.1}});
    addLine(i, 9.8, 10, {{F(9), 4.9}, {F(10), 12.0}});
    i.push_back(formatted(14.4, 10.4, 12, F(11), Format::Spaced, 11));
    addLine(i, 11.0, 10, {{F(12), 4.9}, {F(13), 12.8}});
    i.push_back(formatted(5.4, 12.2, 10, F(14), Format::NumberText));
    addLine(i, 12.2, 10, {{F(16), 9.4}, {F(17), 13.2}});
    i.push_back(stored(8.4, 13.4, 10, F(20)));
    i.push_back(stored(19.1, 14.2, 10, F(21)));
    // The two numbers after SplitDate are not the same on every page: 1, 2 here, 2, 1 on pages 3,
    // 4 and 6, and 2, 2 on page 11. A date item copied between pages needs them checked against
    // its new place.
    i.push_back(formatted(6.8, 15.0, 10, F(22), Format::SplitDate, 1, 2));
    i.push_back(stored(13.4, 15.0, 10, F(23)));
    return p;
}

// Every item here comes from table F, so the page reads the same for each payee of a run.
Page quadroCt() {
    constexpr double s = 11.3;
    Page p{"cuo224.pdf", s, {}};
    auto& i = p.items;
    i.push_back(formatted(4.8, 5.5, s, F(3), Format::Spaced, 16));
    addLine(i, 6.5, s, {{F(34), 4.9}, {F(8), 10.0}});
    addLine(i, 9.1, s, {{F(35), 9.2}, {F(37), 17.2}});
    addLine(i, 11.1, s, {{F(20), 10.5}, {F(38), 17.4}});
    addLine(i, 12.2, s, {{F(39), 4.9}, {F(41), 10.2}});
    // The same entry decides whether the page is printed: employeeSequence takes it only when F16
    // is "X".
    i.push_back(stored(12.9, 14.6, s, F(16)));
    return p;
}

Page page3() {
    Page p{"cuO324.pdf", kSize, {}};
    auto& i = p.items;
    // Fixed text: no table entry feeds this year, so it changes only by editing it here.
    i.push_back(printkit::fixedText(17.0, 2.7, kSize, "2023"));
    addLine(i, 5.4, kSize, {{F(3), 5.1}, {F(5), 9.8}, {F(6), 15.5}});
    addLine(i, 6.6, kSize, {{F(28), 5.1}, {F(29), 11.5}, {F(30), 12.5}, {F(31), 14.0}});
    addLine(i, 7.8, kSize, {{F(7), 5.1}, {F(8), 9.8}, {F(27), 16.5}, {F(32), 18.2}});
    addLine(i, 10.2, kSize, {{A(1), 5.1}, {A(2), 9.8}, {A(3), 15.5}});
    i.push_back(stored(5.0, 11.4, kSize, A(4)));
    i.push_back(formatted(5.7, 11.4, kSize, A(5), Format::SplitDate, 2, 1));
    addLine(i, 11.4, kSize, {{A(6), 8.6}, {A(7), 13.0}, {A(8), 14.6}, {A(9), 15.8}, {A(10), 17.3}});
    addLine(i, 12.6, kSize, {{A(11), 5.1}, {A(12), 15.4}, {A(13), 16.5}});
    addLine(i, 13.8, kSize, {{A(14), 5.1}, {A(15), 15.5}, {A(16), 16.5}});
    // An F entry among the payee's own: the A numbering goes on from A16 to A17 around it.
    i.push_back(stored(5.1, 15.0, kSize, F(9)));
    addLine(i, 16.1, kSize, {{A(17), 5.1}, {A(18), 9.8}});
    addLine(i, 17.4, kSize, {{A(19), 5.1}, {A(20), 16.5}, {A(21), 18.2}});
    i.push_back(formatted(5.1, 18.6, kSize, F(26), Format::SplitDate, 2, 1));
    return p;
}

// Starts a page with the header items already in its list, ahead of what the caller adds.
// Arguments can be left out only from the right, so page 13 has to repeat 19.0, 5.3 and 1 just to
// pass its size of 9.
Page employeePage(const char* name, double labelX = 19.0, double codeX = 5.3, int module = 1, double size = kSize) {
    Page p{name, size, {}};
    printkit::addEmployeePageHeader(p.items, size, module, labelX, codeX);
    return p;
}

Page page4() {
    Page p = employeePage("cuo424.pdf");
    auto& i = p.items;
    // clang-format off
    addLine(i, 3.5, kSize, {{A(22), 5.3}, {A(23), 8.9}, {A(24), 12.6}, {A(25), 16.2}});
    addLine(i, 5.1, kSize, {{A(26), 5.3}, {A(27), 8.9}, {A(28), 10.4}});
    // A29 and A30 are drawn as split dates, which is why blankZeroEntries gives these two eight
    // blanks and not the single one of the amounts.
    i.push_back(formatted(12.0, 5.1, kSize, A(29), Format::SplitDate, 2, 1));
    i.push_back(formatted(14.9, 5.1, kSize, A(30), Format::SplitDate, 2, 1));
    addLine(i, 5.1, kSize, {{A(31), 17.7}, {A(32), 18.5}});
    // The rows from here to height 11.1 hold A33 to A48, the first range blankZeroEntries clears.
    // A53 and A54 on the row after them lie outside its ranges, so a zero there is printed as
    // stored.
    addLine(i, 7.5, kSize, {{A(33), 5.3}, {A(34), 8.2}, {A(35), 11.2}, {A(36), 14.2}});
    addLine(i, 8.7, kSize, {{A(37), 5.3}, {A(38), 8.2}, {A(39), 11.2}, {A(40), 14.2}, {A(41), 17.2}});
    addLine(i, 9.9, kSize, {{A(42), 5.3}, {A(43), 8.2}, {A(44), 11.2}});
    addLine(i, 11.1, kSize, {{A(45), 5.3}, {A(46), 8.2}, {A(47), 11.2}, {A(48), 14.6}});
    addLine(i, 11.9, kSize, {{A(53), 5.1}, {A(54), 7.1}});
    // One entry fills two places: its first character stands at 9.2 and its second at 11.2.
    // Clearing A121 as an amount would leave one blank for both, so blankRange passes over it.
    i.push_back(formatted(9.2, 11.9, kSize, A(121), Format::CodeChar, 1));
    i.push_back(formatted(11.2, 11.9, kSize, A(121), Format::CodeChar, 2));
    i.push_back(stored(5.3, 13.1, kSize, A(55)));
    i.push_back(stored(8.2, 13.14, kSize, A(56)));  // a little lower than its line, as on the form
    addLine(i, 13.1, kSize, {{A(57), 11.2}, {A(58), 14.6}});
    // A63 closes this row and A68 the next one; both are among the codes blankRange keeps, so they
    // can print a zero beside cleared amounts.
    addLine(i, 14.3, kSize, {{A(59), 5.3}, {A(60), 8.2}, {A(61), 11.2}, {A(62), 14.6}, {A(63), 17.9}});
    addLine(i, 15.5, kSize, {{A(64), 5.3}, {A(65), 8.2}, {A(66), 11.2}, {A(67), 14.6}, {A(68), 17.9}});
    addLine(i, 16.6, kSize, {{A(69), 5.3}, {A(70), 8.2}, {A(71), 11.2}, {A(72), 14.6}});
    addLine(i, 17.9, kSize, {{A(75), 5.3}, {A(76), 8.8}, {A(77), 13.2}, {A(78), 16.8}});
    addLine(i, 19.0, kSize,
            {{A(79), 5.3}, {A(80), 8.1}, {A(81), 10.2}, {A(82), 12.3}, {A(83), 14.9}, {A(84), 17.2}});
    addLine(i, 20.3, kSize, {{A(85), 5.3}, {A(86), 8.5}, {A(87), 10.3}, {A(88), 13.9}, {A(89), 17.3}});
    addLine(i, 21.5, kSize, {{A(90), 5.3}, {A(91), 8.4}, {A(92), 11.5}});
    addLine(i, 22.7, kSize, {{A(93), 5.3}, {A(94), 8.4}, {A(95), 11.5}});
    addLine(i, 23.5, kSize, {{A(96), 5.3}, {A(97), 8.4}, {A(98), 11.5}, {A(99), 14.5}});
    addLine(i, 24.2, kSize, {{A(101), 5.3}});
    // clang-format on
    return p;
}

Page page5() {
    Page p = employeePage("cuo524.pdf", 18.9);
    auto& i = p.items;
    addLine(i, 2.7, kSize, {{A(103), 5.5}, {A(104), 8.6}, {A(105), 11.7}, {A(106), 15.1}});
    addLine(i, 3.9, kSize, {{A(107), 5.5}, {A(108), 8.6}, {A(109), 11.7}, {A(110), 15.1}, {A(111), 18.2}});
    addLine(i, 5.1, kSize, {{A(112), 5.5}, {A(113), 8.6}, {A(114), 11.7}, {A(115), 15.1}, {A(116), 18.2}});
    // The row stops at A120 because A121 is already on page 4; A122 has its place further down,
    // between A162 and A163.
    addLine(i, 6.3, kSize, {{A(117), 5.5}, {A(118), 8.6}, {A(119), 11.7}, {A(120), 15.1}});
    addLine(i, 7.5, kSize, {{A(123), 5.5}, {A(124), 8.9}, {A(125), 13.2}, {A(126), 16.6}});
    addLine(i, 8.7, kSize,
            {{A(127), 5.5}, {A(128), 8.2}, {A(129), 10.6}, {A(130), 12.3}, {A(131), 15.0}, {A(132), 17.3}});
    addLine(i, 9.9, kSize, {{A(133), 5.5}, {A(134), 8.4}, {A(135), 10.5}, {A(136), 13.9}, {A(137), 17.3}});
    // A138 to A141 are printed again on page 6 at height 8.3, so a change to one of these entries
    // shows on both pages.
    addLine(i, 10.7, kSize, {{A(138), 5.1}, {A(139), 6.4}, {A(140), 9.1}, {A(141), 10.5}});
    addLine(i, 12.7, kSize, {{A(150), 5.5}, {A(151), 9.1}, {A(156), 13.2}});
    addLine(i, 13.9, kSize, {{A(157), 5.5}, {A(158), 9.1}, {A(159), 13.2}, {A(160), 16.6}});
    addLine(i, 15.1, kSize, {{A(161), 5.5}, {A(162), 9.1}, {A(122), 13.2}, {A(163), 16.6}});
    addLine(i, 16.3, kSize, {{A(164), 5.5}, {A(165), 9.1}, {A(166), 13.2}, {A(167), 16.6}});
    // blankZeroEntries is written for the A entries, so a zero in these B entries is printed as it
    // was cut. The two rows do not follow the numbering: B130 ends the first and B131 the second.
    addLine(i, 20.65, kSize,
            {{B(121), 5.2}, {B(122), 6.2}, {B(123), 9.7}, {B(124), 12.5}, {B(125), 15.5}, {B(130), 17.0}});
    addLine(i, 21.85, kSize, {{B(126), 5.0}, {B(127), 6.2}, {B(128), 9.7}, {B(129), 12.5}, {B(131), 15.5}});
    return p;
}

Page page6() {
    Page p = employeePage("cuo624.pdf");
    auto& i = p.items;
    // clang-format off
    addLine(i, 3.1, kSize, {{A(176), 5.1}, {A(177), 7.3}, {A(178), 11.4}});
    i.push_back(formatted(17.1, 3.1, kSize, A(180), Format::SplitDate, 2, 1));
    addLine(i, 7.1, kSize, {{A(190), 5.5}});
    addLine(i, 8.3, kSize,
            {{A(193), 5.5}, {A(138), 8.6}, {A(139), 10.1}, {A(140), 12.5}, {A(141), 15.0}, {A(194), 16.3},
             {A(195), 17.8}});
    addLine(i, 9.5, kSize, {{A(200), 5.5}, {A(201), 9.0}, {A(202), 11.9}, {A(203), 15.9}});
    addLine(i, 10.7, kSize, {{A(204), 5.5}, {A(205), 8.5}, {A(206), 10.0}});
    addLine(i, 13.5, kSize, {{A(283), 5.0}, {A(284), 7.0}, {A(285), 8.3}, {A(286), 9.5}});
    // Positions follow the form and not the entry numbers: A152 stands between A226 and A228,
    // while A227 is on the next row after A153 to A155.
    addLine(i, 14.7, kSize, {{A(226), 5.9}, {A(152), 8.9}, {A(228), 11.6}, {A(229), 13.5}, {A(230), 14.7}});
    addLine(i, 15.9, kSize,
            {{A(231), 5.5}, {A(153), 9.0}, {A(154), 11.2}, {A(155), 13.8}, {A(227), 15.5}, {A(179), 17.4}});
    addLine(i, 17.5, kSize, {{A(232), 5.9}, {A(233), 9.4}, {A(234), 13.5}});
    addLine(i, 18.3, kSize,
            {{A(235), 5.0}, {A(236), 6.8}, {A(237), 9.5}, {A(238), 11.5}, {A(239), 14.5}, {A(240), 17.3},
             {A(241), 17.9}});
    addLine(i, 19.5, kSize, {{A(242), 5.1}, {A(243), 6.6}, {A(244), 15.6}});
    addLine(i, 20.7, kSize, {{A(245), 5.5}, {A(246), 9.0}, {A(247), 13.0}, {A(248), 16.9}});
    addLine(i, 21.5, kSize, {{A(249), 5.5}, {A(250), 9.0}});
    addLine(i, 23.4, kSize, {{A(251), 5.5}, {A(252), 9.3}, {A(253), 13.0}, {A(254), 16.8}});
    // A256 opens the seven entries, up to A262, whose places moduleCopy reuses for the further
    // modules. Moving one of them means moving its counterpart there too.
    addLine(i, 24.6, kSize, {{A(255), 12.9}, {A(256), 16.8}});
    addLine(i, 25.8, kSize, {{A(257), 5.5}, {A(258), 9.3}, {A(259), 13.0}, {A(260), 16.8}});
    addLine(i, 27.0, kSize, {{A(261), 5.5}, {A(262), 9.3}});
    // clang-format on
    return p;
}

// Points 520 to 526 of module 2 (from B105) or module 3 (from B112), in the
// places of module 1's.
Page moduleCopy(int module, int b) {
    Page p = employeePage("cuo624.pdf", 19.0, 5.3, module);
    auto& i = p.items;
    // With b = 105 this row gets B105, the next B106 to B109 and the last B110 and B111. The
    // following module starts at 105 + 7 = 112 and ends at B118, so the two groups touch without
    // overlapping.
    addLine(i, 24.6, kSize, {{B(b), 16.8}});
    addLine(i, 25.8, kSize, {{B(b + 1), 5.5}, {B(b + 2), 9.3}, {B(b + 3), 13.0}, {B(b + 4), 16.8}});
    addLine(i, 27.0, kSize, {{B(b + 5), 5.5}, {B(b + 6), 9.3}});
    return p;
}

Page page7() {
    Page p = employeePage("cuo724.pdf");
    auto& i = p.items;
    addLine(i, 3.1, kSize, {{A(263), 5.5}, {A(264), 8.5}, {A(265), 11.5}, {A(266), 14.5}, {A(267), 17.5}});
    addLine(i, 3.9, kSize, {{A(268), 5.5}, {A(269), 12.6}, {A(270), 14.0}, {A(271), 17.0}});
    addLine(i, 4.7, kSize, {{A(272), 5.5}, {A(273), 8.5}, {A(274), 11.5}, {A(275), 14.5}});
    addLine(i, 5.5, kSize, {{A(276), 5.5}, {A(277), 8.5}, {A(278), 11.5}});
    addLine(i, 6.4, kSize, {{A(279), 5.5}, {A(280), 8.5}, {A(281), 11.5}, {A(282), 14.5}});
    // The same four entries, A283 to A286, also appear on page 6 at height 13.5, at other
    // horizontal places.
    addLine(i, 7.5, kSize, {{A(283), 5.1}, {A(284), 6.3}, {A(285), 8.6}, {A(286), 9.8}});
    addLine(i, 8.7, kSize, {{A(287), 5.5}, {A(288), 9.3}, {A(289), 13.0}, {A(290), 16.8}});
    addLine(i, 9.5, kSize, {{A(291), 5.5}, {A(292), 8.7}});
    addLine(i, 10.7, kSize, {{A(211), 5.4}, {A(212), 7.2}, {A(213), 9.8}, {A(214), 17.8}});
    // These two lie just past A292, where blankZeroEntries stops, so their zeros stay visible.
    addLine(i, 26.95, kSize, {{A(293), 5.5}, {A(294), 13.5}});
    return p;
}

Page page8() {
    Page p = employeePage("cuo824.pdf");
    auto& i = p.items;
    // clang-format off
    addLine(i, 2.75, kSize, {{A(295), 5.5}, {A(296), 8.8}, {A(297), 15.2}});
    // This row has the columns of the loop below except the one at 6.6, so it uses seven entries,
    // A298 to A304, where a loop row uses eight.
    addLine(i, 3.1, kSize,
            {{A(298), 5.5}, {A(299), 7.9}, {A(300), 8.8}, {A(301), 15.2}, {A(303), 16.4}, {A(304), 17.5},
             {A(302), 18.7}});
    // Listed rather than computed because the spacing is uneven: 0.35 between the first five rows,
    // then 0.40 from 4.85 to 5.25.
    const double rows[] = {3.45, 3.8, 4.15, 4.5, 4.85, 5.25};
    for (int j = 0; j < 6; ++j) {
        // Each row owns eight consecutive entries: j = 0 starts at A305 and j = 5 at A345, so the
        // last entry used is A352. Within a row e + 5 is drawn at the far right, after e + 6 and e
        // + 7, just as A302 follows A304 above.
        const int e = 305 + 8 * j;
        addLine(i, rows[j], kSize,
                {{A(e), 5.5}, {A(e + 1), 6.6}, {A(e + 2), 7.9}, {A(e + 3), 8.8}, {A(e + 4), 15.2}, {A(e + 6), 16.4},
                 {A(e + 7), 17.5}, {A(e + 5), 18.7}});
    }
    // clang-format on
    return p;
}

Page page9() {
    Page p = employeePage("cuo924.pdf");
    auto& i = p.items;
    // clang-format off
    addLine(i, 2.8, kSize, {{A(362), 5.0}, {A(363), 8.5}, {A(364), 9.6}, {A(365), 11.0}, {A(366), 14.4}, {A(367), 17.4}});
    addLine(i, 3.9, kSize, {{A(368), 5.1}});
    // From here on the page is at 9 points.
    printkit::addMarkRun(i, A(368), 5.3, 0.48, 3.9, 9);
    // The 9 is given item by item; the page itself still carries kSize from employeePage, so an
    // item added here with kSize would come out larger than its neighbours.
    addLine(i, 15.1, 9, {{A(381), 5.4}, {A(382), 9.3}, {A(383), 13.2}, {A(384), 17.0}});
    addLine(i, 16.2, 9, {{A(385), 5.2}});
    printkit::addMarkRun(i, A(385), 5.4, 0.48, 16.2, 9);
    addLine(i, 16.2, 9, {{B(101), 12.1}, {B(102), 14.1}});
    // clang-format on
    return p;
}

Page page10() {
    Page p = employeePage("cuo1024.pdf");
    auto& i = p.items;
    i.push_back(stored(5.1, 7.0, kSize, A(440)));
    i.push_back(formatted(6.2, 7.0, 11.1, A(441), Format::Spaced, 11));
    // Joined prints two entries as one text, but formatted takes only the first. The second is set
    // on a local item before push_back, which copies it into the list; the end date below is built
    // the same way.
    Item start = formatted(12.0, 7.0, kSize, A(442), Format::Joined, 1);
    start.second = A(443);
    i.push_back(start);
    Item end = formatted(14.5, 7.0, kSize, A(444), Format::Joined, 1);
    end.second = A(445);
    i.push_back(end);
    addLine(i, 7.0, kSize, {{A(446), 17.1}, {A(447), 19.2}});
    return p;
}

Page page11() {
    Page p = employeePage("cuo1124.pdf");
    auto& i = p.items;
    // clang-format off
    addLine(i, 3.5, kSize, {{A(448), 5.3}, {A(449), 8.3}, {A(450), 11.3}, {A(451), 14.1}, {A(452), 17.0}});
    addLine(i, 4.3, kSize, {{A(453), 5.3}, {A(454), 8.3}, {A(455), 11.3}, {A(456), 14.1}, {A(457), 17.0}});
    addLine(i, 5.1, kSize, {{A(458), 5.3}, {A(459), 8.3}, {A(460), 11.3}});
    i.push_back(formatted(5.0, 6.6, kSize, A(461), Format::SplitDate, 2, 2));
    i.push_back(formatted(7.9, 6.6, kSize, A(462), Format::SplitDate, 2, 2));
    // A463 and A464 are the last entries blankZeroEntries clears; from A465 onwards a zero is
    // printed as stored.
    addLine(i, 6.6, kSize, {{A(463), 10.9}, {A(464), 13.8}, {A(465), 15.2}, {A(466), 16.1}});
    addLine(i, 11.8, kSize,
            {{A(482), 5.0}, {A(483), 5.8}, {A(496), 6.9}, {A(497), 7.7}, {A(484), 8.6}, {A(485), 9.4},
             {A(486), 10.2}, {A(488), 11.8}, {A(489), 14.8}, {A(490), 17.2}, {A(491), 18.0}, {A(492), 18.6}});
    // The row crosses from one table to the other: A500 is its last A entry and B1 continues it at
    // 15.2.
    addLine(i, 13.1, kSize, {{A(493), 5.2}, {A(498), 8.5}, {A(499), 10.3}, {A(500), 13.5}, {B(1), 15.2}});
    addLine(i, 14.7, kSize, {{B(2), 5.2}, {B(3), 7.8}, {B(4), 9.3}, {B(5), 11.8}, {B(6), 14.1}});
    addLine(i, 16.6, kSize, {{B(7), 4.8}, {B(8), 6.5}, {B(9), 8.6}});
    addLine(i, 17.7, kSize,
            {{B(10), 5.0}, {B(11), 5.9}, {B(12), 7.7}, {B(13), 8.4}, {B(14), 10.3}, {B(15), 11.1}, {B(16), 11.9},
             {B(17), 14.5}, {B(18), 17.1}});
    addLine(i, 19.0, kSize, {{B(19), 5.0}, {B(20), 5.5}, {B(21), 6.2}, {B(22), 7.7}, {B(23), 14.2}, {B(24), 16.2}});
    addLine(i, 20.6, kSize, {{B(25), 5.2}, {B(26), 7.8}, {B(27), 9.0}, {B(28), 11.8}, {B(29), 14.8}});
    // clang-format on
    return p;
}

Page page12() {
    Page p = employeePage("cuo1224.pdf", 19.0, 5.0);  // the fiscal code stands further left here
    auto& i = p.items;
    // clang-format off
    addLine(i, 3.0, kSize, {{B(30), 5.0}, {B(31), 6.9}, {B(32), 7.7}, {B(33), 11.8}, {B(34), 14.3}, {B(35), 16.9}});
    addLine(i, 4.0, kSize, {{B(36), 5.0}, {B(37), 8.2}, {B(38), 14.5}, {B(39), 18.0}});
    addLine(i, 5.8, kSize,
            {{B(40), 5.0}, {B(41), 5.8}, {B(42), 8.0}, {B(43), 10.0}, {B(44), 12.4}, {B(45), 14.3}, {B(46), 16.8},
             {B(47), 18.5}});
    addLine(i, 7.55, kSize, {{B(48), 6.3}, {B(49), 8.3}, {B(50), 14.7}, {B(51), 17.5}});
    addLine(i, 9.1, kSize,
            {{B(52), 6.1}, {B(53), 9.8}, {B(54), 11.0}, {B(55), 11.8}, {B(56), 13.2}, {B(57), 13.9}, {B(58), 16.0}});
    addLine(i, 10.3, kSize, {{B(59), 6.1}, {B(60), 8.2}, {B(61), 11.3}, {B(62), 13.9}, {B(63), 16.9}});
    addLine(i, 11.5, kSize, {{B(64), 6.1}, {B(65), 8.2}, {B(66), 11.3}, {B(67), 14.3}, {B(68), 17.3}});
    addLine(i, 12.7, kSize, {{B(69), 6.1}, {B(70), 8.2}, {B(71), 11.3}});
    addLine(i, 14.3, kSize, {{B(72), 6.1}, {B(73), 11.3}, {B(74), 16.9}});
    // B103 follows B74 here because the entries between them are placed elsewhere: B75 to B93 fill
    // page 13, and B101 and B102 stand on page 9.
    addLine(i, 15.5, kSize, {{B(103), 6.1}});
    // clang-format on
    return p;
}

Page page13() {
    constexpr double s = 9;
    Page p = employeePage("cuo1324.pdf", 19.0, 5.3, 1, s);
    const double xs[] = {5.8,  6.5,  7.2,  7.9,  8.6,  9.4,  10.1, 10.8, 11.5, 12.2,
                         12.9, 13.6, 14.4, 15.1, 15.8, 16.5, 17.2, 17.9, 18.6};
    // Nineteen entries, B75 to B93, one for each place in xs. The 19 is written out apart from the
    // array, so adding or removing a place means changing both.
    for (int k = 0; k < 19; ++k) p.items.push_back(stored(xs[k], 2.3, s, B(75 + k)));
    return p;
}

OrdinaryPages makePages() {
    // clang-format off
    return {frontespizio(), quadroCt(), page3(), page4(), page5(), {page6(), moduleCopy(2, 105), moduleCopy(3, 112)},
            page7(), page8(), page9(), page10(), page11(), page12(), page13()};
    // clang-format on
}

}  // namespace

bool readsZero(const std::string& entry) {
    // The view points into `entry` and is used only while that text is alive. An entry with a
    // letter or any other sign that cannot belong to a number, such as "X", is then never taken
    // for zero.
    const std::string_view t = store::trimmed(entry);
    if (t.find_first_not_of("0123456789+-.,") != std::string_view::npos) return false;
    // Most entries settle at a glance: one that opens with a digit other than
    // 0 reads at least 1, one without such a digit reads 0.
    if (!t.empty() && t[0] >= '1' && t[0] <= '9') return false;
    // A blank entry, "0,00" and a lone "-" all end here as zero, without any conversion.
    if (t.find_first_of("123456789") == std::string_view::npos) return true;
    // Sibling programs write amounts with a decimal comma: "0,50" is not zero.
    if (t.find(',') != std::string_view::npos && t.find('.') == std::string_view::npos) {
        // Works on a copy, so the stored entry keeps its comma: "0,50" is converted as "0.50" and
        // is not zero.
        std::string pointed(t);
        for (char& c : pointed)
            if (c == ',') c = '.';
        return store::Amount::of(pointed).value() == 0;
    }
    // What reaches this point has a digit from 1 to 9 but does not open with one, such as "-12" or
    // "0.50", so only a conversion can settle it.
    return store::Amount::of(t).value() == 0;
}

// Running it twice changes nothing more, since blanks read zero and are replaced by the same
// blanks.
void blankZeroEntries(store::FieldTable& a) {
    blankIfZero(a[29], 8);
    blankIfZero(a[30], 8);
    blankRange(a, 33, 48);
    // Runs from the row at 13.1 on page 4 through pages 5 and 6 to A292 on page 7, apart from the
    // five entries blankRange keeps. Entries with letters inside the range survive, because
    // readsZero refuses them.
    blankRange(a, 55, 292);
    blankRange(a, 448, 464);
}

const OrdinaryPages& ordinaryPages() {
    // Built on the first call and kept until the program ends, so the addresses of the pages stay
    // good. employeeSequence relies on this, as it stores pointers and not copies.
    static const OrdinaryPages pages = makePages();
    return pages;
}

const std::vector<printkit::PageStep>& employeeSequence() {
    static const std::vector<printkit::PageStep> sequence = [] {
        const OrdinaryPages& p = ordinaryPages();
        // A step without a condition is always taken. The two module copies depend on one point
        // each, the sixth of its group: B110 is 105 + 5 and B117 is 112 + 5, in the place A261 has
        // for module 1. With B110 at 0 the page of module 2 is left out, even if B105 holds a
        // value.
        return std::vector<printkit::PageStep>{
            {&p.quadroCt, {When::UpperIs, F(16), 0, "X"}},
            {&p.page3},
            {&p.page4},
            {&p.page5},
            {&p.page6[0]},
            {&p.page6[1], {When::ValueAbove, B(110), 0}},
            {&p.page6[2], {When::ValueAbove, B(117), 0}},
            {&p.page7},
            {&p.page8},
            {&p.page9},
            {&p.page10},
            {&p.page11},
            {&p.page12},
            {&p.page13},
        };
    }();
    return sequence;
}

}  // namespace ordinary
