// Records D and G of employees, and D and H of self-employed payees, whose
// every entry holds a value of its own (in the second of each, codes shorter
// than their fields), compared pair by pair with the pairs the file must
// carry, in order; and the totals the reports print for them.
#include <gtest/gtest.h>

#include <map>

#include "archive/employee.h"
#include "archive/selfemployed.h"
#include "store/checks.h"
#include "telematic/employeepairs.h"
#include "telematic/employeerun.h"
#include "telematic/fixtures.h"
#include "telematic/runfixture.h"
#include "telematic/selfemployedrun.h"
#include "telematic/values.h"

using namespace telematic;
using namespace telematic_fixtures;
using store::blanks;
using store::pad;

namespace {

// Pads n with zeros and keeps the leading characters when n has more digits than the width: 42 in
// five places gives "00042", while 1234 in three would give "123". lastDigits cuts at the other
// end, so the two differ once n is longer than its field. denseValue comes here for the widths its
// switch does not list.
std::string digitsOf(int n, int width) {
    return leftPadded(std::to_string(n), width, '0').substr(0, static_cast<size_t>(width));
}
// Keeps the end of the number, so entry 297 in two places is "97" and entry 7 is "07". Padding
// comes first so that the string has at least `width` characters; without it the start position,
// an unsigned subtraction, would wrap for a short n.
std::string lastDigits(int n, int width) {
    const std::string d = leftPadded(std::to_string(n), width, '0');
    return d.substr(d.size() - static_cast<size_t>(width));
}

// A day of the calendar that carries n (ddmmyyyy), of 2023 (of 2022 in the
// second table).
std::string dayOf(bool second, int n) {
    // The day stays within 1 to 28, so it exists in any month, and the month within 1 to 12. Entry
    // 29 gives day 1 + 1 and month 1 + 1, "02022023" in the first table. Values repeat after 28 *
    // 12 = 336 entries, so entries 336 apart in one table share a day.
    return lastDigits(1 + n % 28, 2) + lastDigits(1 + n / 28 % 12, 2) + (second ? "2022" : "2023");
}
// A person's fiscal code that carries n, with its check character.
std::string fiscalCodeOf(bool second, int n) {
    // Twelve fixed characters and three digits make fifteen, and the check character completes the
    // sixteen. The twelfth character tells the tables apart, H for the first and S for the second,
    // so a code read from the wrong table does not match. The digits are distinct for n below
    // 1000.
    const std::string code = (second ? "RSSMRA80A01S" : "RSSMRA80A01H") + lastDigits(n, 3);
    return code + store::fiscalCheckChar(code);
}

// The value of entry n of a table by its width: amounts n.5 (second table
// 2000+n .25; .25 alone in six places), marks "X", the last digits of n for
// codes and counts (or, `shortCodes`, "7": a value shorter than its field,
// so that every pad width shows), days and fiscal codes that carry n.
std::string denseValue(bool second, int n, int width, bool shortCodes = false) {
    // The width alone picks the kind of value, so a field whose width changes in the layout gets
    // another kind of value here, and the expected pairs must follow. Fields that accept less than
    // their width suggests are set again by denseEmployee and densePayee.
    switch (width) {
        case 1: return "X";
        case 2:
        case 3:
        case 4:
        case 10:
        // Full codes take the end of n, which keeps neighbouring entries different: 138 and 139 in
        // two places are "38" and "39". The single "7" shows what padding does, since a full code
        // would look the same whether it was padded or not.
        case 11: return shortCodes ? "7" : lastDigits(n, width);
        // The fraction tells the tables apart here, as entry 54 is 54.5 in the first and 54.25 in
        // the second. Both fractions are exact in binary, so sums over them bring no error of
        // their own.
        case 6: return std::to_string(n) + (second ? ".25" : ".5");
        case 8: return dayOf(second, n);
        // Adding 2000 keeps a second-table amount away from the first-table amount with the same
        // number: entry 22 is 22.5 in one and 2022.25 in the other.
        case 12: return second ? std::to_string(2000 + n) + ".25" : std::to_string(n) + ".5";
        case 16: return fiscalCodeOf(second, n);
        // Longer than the sixteen characters of a pair's value, so that the text must go on in a
        // second pair. For entry 6 the first pair holds "LUOGO NUMERO 6 E" and the next, under the
        // same code, "+STESO".
        case 24: return "LUOGO NUMERO " + std::to_string(n) + " ESTESO";
        // These widths take no notice of shortCodes, so both dense employees hold the same value
        // in such a field.
        default: return digitsOf(n, width);
    }
}

// Fills the whole layout first and then replaces the entries that accept just certain values, so
// the replacements must come after the loop. An entry changed here needs the same change in
// expectedD or expectedG, and in the short-code maps if it differs between the two employees.
// Monthly marks alternate "X" and "N" from the first month, which the file shows as 101010101010.
Employee denseEmployee(bool shortCodes = false) {
    Employee e;
    for (const store::Field& f : archive::employeeLayout())
        e.put(f, denseValue(f.table == store::Table::Second, f.slot, f.width, shortCodes));
    // Provinces are two letters, "EE" abroad.
    // clang-format off
    e.set(1, shortCodes ? "VRDLGU75C03F205H" : "RSSMRA80A01H501U").set(2, "ROSSI").set(3, "MARIO").set(4, "M")
        .set(5, "01011980").set(7, shortCodes ? "EE" : "RM").set(12, "MI").set(15, "TO").set(10, "1").set(32, "3")
        .set(53, "7").set(176, "1").set(230, "A").set(235, "7").set(237, "B").set(315, "N").set(322, "N").set(323, "N").set(327, "C")
        .set(362, shortCodes ? "7" : "1234567362").set(368, "N").set(385, "N").set(440, "2").set(490, "B");
    // clang-format on
    for (int m = 0; m < 12; ++m) e.set(369 + m, m % 2 ? "N" : "X").set(386 + m, m % 2 ? "N" : "X");
    // A family row counts its months up to 12 and its percentage up to 100:
    // those that would pass them carry n % 12 and n % 100 + .5.
    for (const int n : {297, 301, 302, 309, 310, 317, 318, 325, 326, 333, 334, 341, 342, 349, 350})
        if (!shortCodes && n % 100 > 12) e.set(n, lastDigits(n % 12, 2));
    // Entry 303 becomes 3.5 and is expected as a(3), not a(303). Entry 327 would fit the step of
    // eight but is left out: it holds the letter "C", and its row is expected to carry DB605B07 in
    // place of an A07 amount. This runs for both employees, so the short-code map has no change
    // for these amounts.
    for (const int n : {303, 311, 319, 335, 343, 351}) e.set(n, std::to_string(n % 100) + ".5");
    // The INAIL period is a day and its month of the calendar: its days carry
    // 1 + n % 28, its months 1 + n % 12.
    if (!shortCodes)
        for (const int n : {442, 444}) e.set(n, lastDigits(1 + n % 28, 2)).set(n + 1, lastDigits(1 + (n + 1) % 12, 2));
    // The letters and small numbers set here appear as they are in the expected pairs: entry 3 is
    // the "C" of DF001850, and entries 121 and 126 open the two supplementary-payment rows with 1
    // and 3.
    e.second(3, "C")
        .second(19, "A")
        .second(20, "4")
        .second(21, "5")
        .second(22, "22.25")
        .second(26, "B")
        .second(55, "A")
        .second(57, "B")
        .second(121, "1")
        .second(126, "3");
    return e;
}

// The values of the pairs: amounts of entry n of the first (a) and the
// second (b) table, any amount, right-aligned codes, dates, fiscal codes.
std::string money(const std::string& whole, const std::string& cents) {
    // Thirteen places, a comma and two cents make the sixteen characters of a value, so `cents`
    // must have two digits. money("22", "50") is eleven blanks and then "22,50".
    return leftPadded(whole, 13, ' ') + "," + cents;
}
// Matches an n.5 amount of denseValue, in the six-place fields as well as the twelve-place ones.
// Where an entry was set by hand, the argument is the amount's whole part and not the entry
// number, as a(3) for entry 303.
std::string a(int n) { return money(std::to_string(n), "50"); }
// Fits the twelve-place fields of the second table only. A six-place one has no 2000 added, so its
// row is written with money, as money("16", "25") for DF001860.
std::string b(int n) { return money(std::to_string(2000 + n), "25"); }
// Adds blanks but no zeros: the caller writes the zeros the field is expected to have, so r("007")
// demands three places and r("7") demands a bare digit.
std::string r(const std::string& code) { return leftPadded(code, 16, ' '); }
// Eight blanks and the eight digits of the day fill the sixteen places. It takes first-table days,
// whose year is 2023.
std::string d(int n) { return blanks(8) + dayOf(false, n); }
std::string fc(int n) { return fiscalCodeOf(false, n); }
// Differs from fc in the twelfth character and therefore in the check character too, so a row
// taken from the other table's entry of the same number fails.
std::string fc2(int n) { return fiscalCodeOf(true, n); }
// How a marked entry appears in the file: the "X" stored in the archive becomes a right-aligned 1.
// An entry holding "N", such as 368, has no row at all in the expected pairs.
const std::string X = blanks(15) + "1";

// Order counts, since expectRows compares by position. The DA001 rows describe the payer and do
// not depend on the employee. A code listed twice is a long text continued with "+". Alignment is
// part of the check: DA002008 is the left-aligned "08", while DA002009 is right-aligned through r.
const Pairs& expectedD() {
    // clang-format off
    static const Pairs p = {
        {"DA001001", "01234567897"}, {"DA001002", "ALFA SRL"}, {"DA001004", "MILANO"}, {"DA001005", "MI"},
        {"DA001006", "20100"}, {"DA001007", "VIA ROMA 1"}, {"DA001008", "0612345678"}, {"DA001009", "INFO@ALFA.IT"},
        {"DA001010", "620100"},
        {"DA002001", "RSSMRA80A01H501U"}, {"DA002002", "ROSSI"}, {"DA002003", "MARIO"}, {"DA002004", "M"},
        {"DA002005", blanks(8) + "01011980"}, {"DA002006", "LUOGO NUMERO 6 E"}, {"DA002006", "+STESO"},
        {"DA002007", "RM"}, {"DA002008", "08"}, {"DA002009", r("09")}, {"DA002010", r("1")},
        {"DA002011", r("021")}, {"DA002020", "LUOGO NUMERO 11 "}, {"DA002020", "+ESTESO"}, {"DA002021", "MI"},
        {"DA002022", "0013"}, {"DA002024", "LUOGO NUMERO 14 "}, {"DA002024", "+ESTESO"}, {"DA002025", "TO"},
        {"DA002026", "0016"}, {"DA002040", fc(17)}, {"DA002041", "LUOGO NUMERO 18 "}, {"DA002041", "+ESTESO"},
        {"DA002042", "LUOGO NUMERO 19 "}, {"DA002042", "+ESTESO"}, {"DA002043", X}, {"DA002044", r("021")},
        {"DA003001", blanks(8) + "15032024"}, {"DA003002", X},
    };
    // clang-format on
    return p;
}

// Follows the order of the file, not of the entries: DB001368 takes entry 179 between entries 156
// and 157. Some entries serve two codes, as 152 does for DB001363 and DB001470, so a changed entry
// may need two rows changed. DB001573 is a sum, 231.5 + 213.5 = 445.00. DC001093 joins day and
// month: 1 + 442 % 28 = 23 and 1 + 443 % 12 = 12 give "2312".
const Pairs& expectedG() {
    // clang-format off
    static const Pairs p = {
        // incomes and days
        {"DB001001", a(22)}, {"DB001002", a(23)}, {"DB001003", a(24)}, {"DB001004", a(25)}, {"DB001005", a(26)},
        {"DB001006", r("027")}, {"DB001008", d(29)}, {"DB001009", d(30)}, {"DB001010", X}, {"DB001011", r("3")},
        // withholdings and surcharges
        {"DB001021", a(33)}, {"DB001022", a(34)}, {"DB001023", a(35)}, {"DB001024", a(36)}, {"DB001025", a(37)},
        {"DB001026", a(38)}, {"DB001027", a(39)}, {"DB001028", a(40)}, {"DB001029", a(41)},
        // tax assistance
        {"DB001051", "7"}, {"DB001052", X}, {"DB001054", r("1")}, {"DB001055", r("2")},
        {"DB001061", a(55)}, {"DB001062", a(56)}, {"DB001063", a(57)}, {"DB001064", a(58)},
        {"DB001071", a(59)}, {"DB001072", a(60)}, {"DB001073", a(61)}, {"DB001074", a(62)}, {"DB001075", r("63")},
        {"DB001081", a(64)}, {"DB001082", a(65)}, {"DB001083", a(66)}, {"DB001084", a(67)}, {"DB001085", "0068"},
        {"DB001091", a(69)}, {"DB001092", a(70)}, {"DB001093", a(71)}, {"DB001094", a(72)},
        {"DB001106", a(75)}, {"DB001107", a(76)}, {"DB001111", a(77)}, {"DB001112", a(78)},
        {"DB001121", a(79)}, {"DB001122", a(80)}, {"DB001123", X}, {"DB001124", a(82)}, {"DB001125", "0083"},
        {"DB001126", a(84)}, {"DB001127", a(85)}, {"DB001128", X},
        {"DB001141", a(90)}, {"DB001142", a(91)}, {"DB001143", a(92)},
        {"DB001151", a(93)}, {"DB001152", a(94)}, {"DB001153", a(95)},
        {"DB001261", a(103)}, {"DB001262", a(104)}, {"DB001263", a(105)}, {"DB001264", a(106)},
        {"DB001271", a(107)}, {"DB001272", a(108)}, {"DB001273", a(109)}, {"DB001274", a(110)}, {"DB001275", r("11")},
        {"DB001281", a(112)}, {"DB001282", a(113)}, {"DB001283", a(114)}, {"DB001284", a(115)},
        {"DB001291", a(117)}, {"DB001292", a(118)}, {"DB001293", a(119)}, {"DB001294", a(120)},
        {"DB001306", a(123)}, {"DB001307", a(124)}, {"DB001311", a(125)}, {"DB001312", a(126)},
        {"DB001321", a(127)}, {"DB001322", a(128)}, {"DB001323", X}, {"DB001324", a(130)}, {"DB001325", "0131"},
        {"DB001326", a(132)}, {"DB001327", a(133)}, {"DB001328", X},
        // charges, tax, deductions and credits
        {"DB001341", r("138")}, {"DB001342", a(139)}, {"DB001343", r("140")}, {"DB001344", a(141)},
        {"DB001361", a(150)}, {"DB001362", a(151)}, {"DB001363", a(152)}, {"DB001365", a(154)}, {"DB001366", a(155)},
        {"DB001367", a(156)}, {"DB001368", a(179)}, {"DB001369", a(157)}, {"DB001370", a(158)}, {"DB001371", a(159)},
        {"DB001372", a(160)}, {"DB001373", a(161)}, {"DB001374", a(162)}, {"DB001375", a(122)}, {"DB001376", a(163)},
        {"DB001377", r("164")}, {"DB001378", money("165", "00")}, {"DB001379", a(166)}, {"DB001380", a(167)},
        // the two supplementary-payment rows
        {"DB001390", r("1")}, {"DB001391", b(122)}, {"DB001392", b(123)}, {"DB001393", b(124)}, {"DB001394", b(125)},
        {"DB001397", r("3")}, {"DB001398", b(127)}, {"DB001399", b(128)}, {"DB001400", b(129)}, {"DB001403", fc2(131)},
        // complementary pension and deductible charges
        {"DB001411", r("1")}, {"DB001412", a(177)}, {"DB001413", a(178)}, {"DB001415", d(180)}, {"DB001425", fc(190)},
        {"DB001431", a(193)}, {"DB001432", r("19")}, {"DB001433", a(195)},
        {"DB001438", a(200)}, {"DB001439", a(201)}, {"DB001440", a(202)}, {"DB001441", a(203)}, {"DB001442", a(204)},
        {"DB001443", fc(205)}, {"DB001444", X},
        // further withholding data
        {"DB001451", a(207)}, {"DB001453", a(209)}, {"DB001454", a(210)}, {"DB001458", r("216")},
        {"DB001469", a(226)}, {"DB001470", a(152)}, {"DB001471", a(228)}, {"DB001472", X}, {"DB001473", "A"},
        {"DB001474", a(231)}, {"DB001475", a(153)}, {"DB001476", a(154)}, {"DB001477", a(155)}, {"DB001478", a(227)},
        {"DB001479", a(179)},
        // income taxed at source
        {"DB001481", a(232)}, {"DB001482", a(233)}, {"DB001483", a(234)}, {"DB001484", r("7")}, {"DB001485", a(236)},
        {"DB001486", "B"}, {"DB001487", a(238)}, {"DB001A89", r("40")}, {"DB001B89", r("41")}, {"DB001490", r("242")},
        {"DB001491", a(243)}, {"DB001495", fc(244)}, {"DB001496", a(245)}, {"DB001497", a(246)}, {"DB001498", a(247)},
        {"DB001499", a(248)}, {"DB001500", a(249)}, {"DB001501", a(250)},
        {"DB001511", a(251)}, {"DB001512", a(252)}, {"DB001513", a(253)}, {"DB001514", a(254)}, {"DB001519", r("255")},
        {"DB001520", a(256)}, {"DB001521", a(257)}, {"DB001522", a(258)}, {"DB001523", a(259)}, {"DB001524", a(260)},
        {"DB001525", r("261")}, {"DB001526", fc(262)},
        // other payers, exempt income, socially useful works
        {"DB001531", a(263)}, {"DB001532", a(264)}, {"DB001533", a(265)}, {"DB001534", a(266)}, {"DB001535", a(267)},
        {"DB001536", fc(268)}, {"DB001537", r("69")}, {"DB001538", a(270)}, {"DB001539", a(271)}, {"DB001540", a(272)},
        {"DB001541", a(273)}, {"DB001542", a(274)}, {"DB001543", a(275)}, {"DB001544", a(276)}, {"DB001545", a(277)},
        {"DB001546", a(278)}, {"DB001547", a(279)}, {"DB001548", a(280)}, {"DB001549", a(281)}, {"DB001550", a(282)},
        {"DB001551", r("83")}, {"DB001552", a(284)}, {"DB001553", r("85")}, {"DB001554", a(286)},
        {"DB001561", a(287)}, {"DB001562", a(288)}, {"DB001563", a(289)}, {"DB001564", a(290)}, {"DB001565", a(291)},
        {"DB001566", a(292)},
        // performance bonuses (entry 231 and entry 213 together) and extraordinary operations
        {"DB001571", r("2")}, {"DB001572", a(212)}, {"DB001573", money("445", "00")}, {"DB001576", a(214)},
        {"DB001681", fc(293)}, {"DB001682", X},
        // family members
        {"DB601001", X}, {"DB601004", fc(296)}, {"DB601005", r("09")},
        {"DB602001", "F"}, {"DB602004", fc(300)}, {"DB602005", r("01")}, {"DB602A07", a(3)}, {"DB602008", X},
        {"DB602010", r("02")},
        {"DB603001", "D"}, {"DB603004", fc(308)}, {"DB603005", r("09")}, {"DB603A07", a(11)}, {"DB603008", X},
        {"DB603010", r("10")},
        {"DB604001", "A"}, {"DB604004", fc(316)}, {"DB604005", r("05")}, {"DB604A07", a(19)}, {"DB604008", X},
        {"DB604010", r("06")},
        {"DB605001", "F"}, {"DB605004", fc(324)}, {"DB605005", r("01")}, {"DB605B07", "C"}, {"DB605008", X},
        {"DB605010", r("02")},
        {"DB606001", "D"}, {"DB606004", fc(332)}, {"DB606005", r("09")}, {"DB606A07", a(35)}, {"DB606008", X},
        {"DB606010", r("10")},
        {"DB607001", "D"}, {"DB607004", fc(340)}, {"DB607005", r("05")}, {"DB607A07", a(43)}, {"DB607008", X},
        {"DB607010", r("06")},
        {"DB608001", "D"}, {"DB608004", fc(348)}, {"DB608005", r("01")}, {"DB608A07", a(51)}, {"DB608008", X},
        {"DB608010", r("02")},
        // social security
        {"DC001001", r("1234567362")}, {"DC001002", X}, {"DC001003", X}, {"DC001004", a(365)}, {"DC001005", a(366)},
        {"DC001006", a(367)}, {"DC001008", "    101010101010"},
        {"DC001045", a(381)}, {"DC001046", a(382)}, {"DC001047", a(383)}, {"DC001048", a(384)},
        {"DC001050", "    101010101010"}, {"DC001051", "01"}, {"DC001052", fc2(102)},
        {"DC001091", "2"}, {"DC001092", r("00000000441")}, {"DC001093", r("2312")}, {"DC001094", r("2502")},
        {"DC001095", "0446"}, {"DC001096", X},
        // severance
        {"DF001801", a(448)}, {"DF001802", a(449)}, {"DF001803", a(450)}, {"DF001804", a(451)}, {"DF001805", a(452)},
        {"DF001806", a(453)}, {"DF001807", a(454)}, {"DF001808", r("455")}, {"DF001809", a(456)}, {"DF001810", a(457)},
        {"DF001811", a(458)}, {"DF001812", a(459)}, {"DF001813", a(460)}, {"DF001814", d(461)}, {"DF001815", d(462)},
        {"DF001816", a(463)}, {"DF001817", r("464")}, {"DF001818", X}, {"DF001819", fc(466)},
        {"DF001A35", r("82")}, {"DF001B35", r("83")}, {"DF001A36", r("96")}, {"DF001B36", r("97")},
        {"DF001A37", r("84")}, {"DF001B37", r("85")}, {"DF001838", a(486)}, {"DF001839", a(488)}, {"DF001840", a(489)},
        {"DF001841", "B"}, {"DF001842", r("91")}, {"DF001843", r("92")}, {"DF001844", a(493)}, {"DF001845", r("498")},
        {"DF001846", a(499)}, {"DF001847", a(500)}, {"DF001848", b(1)}, {"DF001849", b(2)}, {"DF001850", "C"},
        {"DF001851", b(4)}, {"DF001852", r("5")}, {"DF001853", fc2(6)},
        {"DF001854", X}, {"DF001855", X}, {"DF001856", fc2(9)}, {"DF001A57", r("10")}, {"DF001B57", r("11")},
        {"DF001A58", r("12")}, {"DF001B58", r("13")}, {"DF001A59", r("14")}, {"DF001B59", r("15")},
        {"DF001860", money("16", "25")}, {"DF001861", b(17)}, {"DF001862", money("1995", "00")}, {"DF001863", "A"},
        {"DF001864", r("4")}, {"DF001865", r("5")}, {"DF001866", money("22", "25")}, {"DF001867", r("23")},
        {"DF001868", b(24)}, {"DF001869", b(25)}, {"DF001870", "B"}, {"DF001871", b(27)}, {"DF001872", r("28")},
        {"DF001873", fc2(29)}, {"DF001894", b(52)}, {"DF001895", X}, {"DF001A96", money("54", "25")},
        {"DF001B96", "A"}, {"DF001A97", money("56", "25")}, {"DF001B97", "B"},
        {"DF001899", b(59)}, {"DF001900", b(60)}, {"DF001901", b(61)}, {"DF001902", b(62)}, {"DF001903", b(63)},
        {"DF001904", b(64)}, {"DF001905", b(65)}, {"DF001906", b(66)}, {"DF001907", b(67)}, {"DF001908", b(68)},
        {"DF001909", b(69)}, {"DF001910", b(70)}, {"DF001911", b(71)}, {"DF001915", fc2(72)}, {"DF001916", fc2(73)},
        {"DF001917", r("2074")}, {"DF001920", b(103)},
        // annotations
        {"DN001001", "75"}, {"DN001002", "76"}, {"DN001003", "77"}, {"DN001004", "78"}, {"DN001005", "79"},
        {"DN001006", "80"}, {"DN001007", "81"}, {"DN001008", "82"}, {"DN001009", "83"}, {"DN001010", "84"},
        {"DN001011", "85"}, {"DN001012", "86"}, {"DN001013", "87"}, {"DN001014", "88"}, {"DN001015", "89"},
        {"DN001016", "90"}, {"DN001017", "91"}, {"DN001018", "92"}, {"DN001019", "93"},
    };
    // clang-format on
    return p;
}

// Seven neighbouring entries of the second table: five amounts, a code and a fiscal code.
// module(105) runs from 2105,25 to the fiscal code of 111, and module(112) starts right after it.
// The codes are those of a block that module 1 also has, so the module number in the record's
// prefix is what tells them apart.
Pairs module(int first) {
    // clang-format off
    return {{"DB001520", b(first)},     {"DB001521", b(first + 1)}, {"DB001522", b(first + 2)},
            {"DB001523", b(first + 3)}, {"DB001524", b(first + 4)}, {"DB001525", r(std::to_string(first + 5))},
            {"DB001526", fc2(first + 6)}};
    // clang-format on
}

// The pairs `p` with the values of `changed` in place of their own, by code
// ("absent": the pair is not written).
Pairs with(const Pairs& p, const std::map<std::string, std::string>& changed) {
    // Goes through `p`, so the order is kept and a change whose code `p` lacks has no effect; that
    // lets one map serve module 1 and the smaller modules. A change applies to each pair with its
    // code, so "absent" on DA002006 removes both halves of the split text.
    Pairs r;
    for (const auto& [code, value] : p) {
        const auto c = changed.find(code);
        if (c == changed.end())
            r.emplace_back(code, value);
        else if (c->second != "absent")
            r.emplace_back(code, c->second);
    }
    return r;
}

// The pairs of the dense employee whose codes hold "7": each code left-padded
// to its width, a code of 2 or more characters not sent.
const std::map<std::string, std::string>& shortCodesD() {
    // clang-format off
    static const std::map<std::string, std::string> m = {
        {"DA002001", "VRDLGU75C03F205H"}, {"DA002007", "EE"}, {"DA002008", "7"}, {"DA002009", r("7")},
        {"DA002011", r("007")}, {"DA002022", "7"}, {"DA002026", "7"},
        {"DA002044", r("007")},
    };
    // clang-format on
    return m;
}
// Changes against expectedG for the employee whose codes are "7". The number of zeros pins each
// field's width: r("007") for three places, r("0000000007") for ten. Entry 165 is a code printed
// as an amount, so it becomes 7,00. The same map also changes DB001525 in modules 2 and 3.
const std::map<std::string, std::string>& shortCodesG() {
    // The lambda runs once, on the first call, and lets the repeated rows be added by loops before
    // the map becomes const.
    static const std::map<std::string, std::string> m = [] {
        // clang-format off
        std::map<std::string, std::string> c = {
            {"DB001006", r("007")}, {"DB001075", r("07")}, {"DB001085", "absent"}, {"DB001125", "absent"},
            {"DB001275", r("07")}, {"DB001325", "absent"}, {"DB001341", r("7")}, {"DB001343", r("7")},
            {"DB001377", r("007")}, {"DB001378", money("7", "00")}, {"DB001432", r("7")}, {"DB001458", r("007")},
            {"DB001A89", r("7")}, {"DB001B89", r("07")}, {"DB001519", r("7")}, {"DB001525", r("7")},
            {"DB001537", r("7")}, {"DB001551", r("7")}, {"DB001553", r("7")},
            {"DB601005", r("07")}, {"DB602005", r("07")}, {"DB602010", r("07")},
            {"DC001001", r("0000000007")}, {"DC001051", "7"}, {"DC001092", r("00000000007")},
            {"DC001093", r("0707")}, {"DC001094", r("0707")}, {"DC001095", "7"},
            {"DF001A35", r("7")}, {"DF001B35", r("07")}, {"DF001A36", r("7")}, {"DF001B36", r("07")},
            {"DF001A37", r("7")}, {"DF001B37", r("07")}, {"DF001842", r("7")}, {"DF001843", r("7")},
            {"DF001845", r("7")}, {"DF001852", r("7")}, {"DF001A57", r("7")}, {"DF001B57", r("07")},
            {"DF001A58", r("7")}, {"DF001B58", r("07")}, {"DF001A59", r("07")}, {"DF001B59", r("07")},
            {"DF001817", r("7")}, {"DF001867", r("7")}, {"DF001872", r("7")},
        };
        // clang-format on
        for (int row = 3; row <= 8; ++row) {
            // Family rows 3 to 8 repeat the same two columns, so their keys are built, from
            // DB603005 to DB608010. Rows 1 and 2 are written out above because row 1 has no column
            // 010.
            c["DB60" + std::to_string(row) + "005"] = r("07");
            c["DB60" + std::to_string(row) + "010"] = r("07");
        }
        // Annotations are codes of two characters.
        for (int n = 1; n <= 19; ++n) c["DN0010" + lastDigits(n, 2)] = "absent";
        return c;
    }();
    return m;
}

// Row by row, so that a difference names its row.
void expectRows(const Pairs& got, const Pairs& want) {
    // The wanted pairs go through padded first, so the tables can give short texts such as "MI"
    // without their trailing blanks.
    const Pairs w = padded(want);
    // Runs to the longer of the two lists, so a missing or surplus pair at the end fails as well.
    // A pair lost in the middle shifts those after it and makes them fail too, so the first row
    // reported is the one to look at.
    for (size_t i = 0; i < std::max(got.size(), w.size()); ++i) {
        const auto row = [](const Pairs& p, size_t k) {
            // Past the end of the shorter list the row reads "none", which keeps the index within
            // bounds and shows which side has no pair.
            return k < p.size() ? p[k].first + "|" + p[k].second : "none";
        };
        // EXPECT and not ASSERT, so that one run lists the differing rows together.
        EXPECT_EQ(row(got, i), row(w, i)) << "row " << i + 1;
    }
}

// Ties the shared run fixture to the employees' supply. The test uses the inherited root, msgs,
// request(), file() and report.
class Golden : public SupplyRun {
protected:
    Golden() : SupplyRun("TCU724", "rept7.txt", createTelematicEmployees) {}
};

// The records of each payee of a file: its record D and the records that
// follow it, up to the next D or Z.
std::vector<std::vector<std::string>> byPayee(const std::vector<std::string>& recs) {
    // Records before the first D, here A and B, belong to no payee and are dropped because the
    // list is still empty.
    std::vector<std::vector<std::string>> payees;
    for (const std::string& rec : recs) {
        // Opens the new group before the record is stored, so that D is element 0 of its own
        // payee.
        if (rec[0] == 'D') payees.emplace_back();
        // Stops before storing, so the closing record does not count as one of the last payee's.
        // expectDenseEmployee finds modules 2 and 3 from the end of the list and would otherwise
        // look one record too far.
        if (rec[0] == 'Z') break;
        if (!payees.empty()) payees.back().push_back(rec);
    }
    return payees;
}

// Record D, module 1 with its continuation records (each full but the
// last), then modules 2 and 3 of a dense employee.
void expectDenseEmployee(const std::vector<std::string>& recs, const std::string& fiscalCode, int progressive,
                         const std::map<std::string, std::string>& changedD,
                         const std::map<std::string, std::string>& changedG) {
    // Record D, at least one record of module 1, and modules 2 and 3. With fewer, the subtraction
    // and the indexes below would go out of range. A failed ASSERT leaves this function alone, so
    // the test still goes on to the next employee.
    ASSERT_GE(recs.size(), 4u);
    // Sixteen characters of fiscal code and five of progressive number, for example
    // "RSSMRA80A01H501U00001".
    EXPECT_EQ(recs[0].substr(25, 21), fiscalCode + leftPadded(std::to_string(progressive), 5, '0'));
    expectRows(pairsOf(recs[0]), with(expectedD(), changedD));
    // Index of the module 2 record, found from the end because the number of module 1 records
    // depends on how many pairs there are. With 8 records it is 6: module 1 takes records 1 to 5,
    // and module 3 is record 7.
    const size_t modules = recs.size() - 2;
    Pairs g;
    for (size_t i = 1; i < modules; ++i) {
        SCOPED_TRACE(i);
        // Continuation records repeat the same prefix, module number 1 included. The pairs are
        // gathered only after this holds, so those of another module are not mixed in.
        ASSERT_EQ(recs[i].substr(0, 89), dataPrefix('G', "01234567897", 1, fiscalCode, progressive));
        if (i + 1 < modules) {
            // Seventy-five pairs of an eight-character code and a sixteen-character value take
            // 1800 characters. The last record of the module is exempt, as it holds what is left.
            EXPECT_EQ(pairsOf(recs[i]).size(), 75u);
        }
        // The pairs are joined across records before they are compared, so the expected table need
        // not know where a record ends.
        for (const auto& p : pairsOf(recs[i])) g.push_back(p);
    }
    expectRows(g, with(expectedG(), changedG));
    EXPECT_EQ(recs[modules].substr(0, 89), dataPrefix('G', "01234567897", 2, fiscalCode, progressive));
    // Module 2 takes second-table entries 105 to 111. Passing changedG is what turns DB001525 from
    // 110 into 7 for the short-code employee.
    expectRows(pairsOf(recs[modules]), with(module(105), changedG));
    EXPECT_EQ(recs[modules + 1].substr(0, 89), dataPrefix('G', "01234567897", 3, fiscalCode, progressive));
    // Entries 112 to 118, the seven that follow those of module 2.
    expectRows(pairsOf(recs[modules + 1]), with(module(112), changedG));
}

// Two dense employees: the second's codes hold "7", so that every pad width
// is pinned by a row.
TEST_F(Golden, EveryPairOfTwoDenseEmployeesAndEveryTotalOfTheirReport) {
    // Company entry 14 is "2", in step with the two employees placed in the set. The order given
    // here is the order of the progressive numbers checked below.
    makeSet(root, company().set(14, "2").text(), {denseEmployee().text(), denseEmployee(true).text()});
    // Emptied after the set is made, so that what msgs holds afterwards comes from the run.
    msgs.clear();
    // Stops the test if the run does not complete, as the file and report read next depend on it.
    ASSERT_EQ(createTelematicEmployees(request()), RunEnd::Completed);
    const auto recs = file();
    expectAcceptedFile(recs);
    std::string types;
    // One letter per record, which shows the file's outline at a glance. The check on the first
    // three letters also ensures that back() is not called on an empty string.
    for (const std::string& rec : recs) types += rec[0];
    ASSERT_EQ(types.substr(0, 3), "ABD");
    EXPECT_EQ(types.back(), 'Z');
    const auto payees = byPayee(recs);
    // Needed before payees[0] and payees[1] are used.
    ASSERT_EQ(payees.size(), 2u);
    {
        SCOPED_TRACE("dense");
        // Empty maps: this employee must match the expected tables as they stand.
        expectDenseEmployee(payees[0], "RSSMRA80A01H501U", 1, {}, {});
    }
    {
        SCOPED_TRACE("short codes");
        // Same tables with the short-code changes laid over them, and progressive number 2 since
        // it comes second in the set.
        expectDenseEmployee(payees[1], "VRDLGU75C03F205H", 2, shortCodesD(), shortCodesG());
    }

    // Each report line with the total of its entries, rounded amounts summed
    // over the two employees, whose amounts are the same.
    const std::string report = root.read(this->report);
    // clang-format off
    const std::pair<const char*, const char*> lines[] = {
        {"Numero Dipendenti              ", "2"},
        {"Totale Redditi                 ", "192"},        // 22.5 + 23.5 + 24.5 + 25.5, twice
        {"Ritenute Irpef Lav.dip.        ", "67"},
        {"Addizionale Regionale          ", "69"},
        {"Addizionale Comunale           ", "156"},        // 38.5 + 39.5, twice
        {"                 di cui Acconto", "77"},
        {"Addiz.Comunale Acc.Anno Success", "83"},
        {"Addizionale Regionale A.P.     ", "71"},
        {"Addizionale Comunale A.P.      ", "75"},
        {"Importi trattenuti Ass.fiscale ", "4314"},       // entries 55, 59, 64 ... 133: 22 of them
        {"Importi rimborsati Ass.fiscale ", "1396"},       // 56, 60, 65, 70, 104, 108, 113, 118
        {"Totale detrazioni Irpef        ", "325"},
        {"Bonus erogato                  ", "8499"},       // second 122 and 127
        {"Redditi a Tassazione separata  ", "1008"},       // 251.5 + 252.5
        {"Redditi erogati da terzi       ", "2655"},       // 263.5 to 267.5
        {"Imponibile Previdenziale INPS  ", "731"},
        {"Compensi Collaboratori         ", "763"},
        {"TFR dell'anno erogato          ", "897"},
        {"TFR di anni precedenti         ", "899"},
        {"Ritenute Irpef TFR dell'anno   ", "903"},
        {"Ritenute Irpef TFR anni preced.", "907"},
        {"Rivalutazioni del TFR          ", "4142,5"},     // second 71
    };
    // clang-format on
    for (const auto& [label, total] : lines)
        EXPECT_NE(report.find(std::string(label) + " " + total + " \r\n"), std::string::npos) << label << total;
}

// The self-employed counterpart of denseEmployee: fills the entries by width, then replaces those
// that must be consistent. Entry 22 is 103.5 because 103.5 - 23.5 - 24.5 = 55.5, the value put in
// entry 25, and the withholdings add up to 26.5 + 28.5 = 55, just under it. Changing one of these
// amounts means adjusting the others, the expected rows and the report totals.
Payee densePayee(bool shortCodes = false) {
    Payee p;
    // Numbers go from 1 to 55 and the values are built as for the first table, so amounts end in
    // .5 and days fall in 2023.
    for (int n = 1; n <= 55; ++n) {
        const store::Field& f = archive::selfEmployedField(n);
        p.put(f, denseValue(false, n, f.width, shortCodes));
    }
    // The second is a company, whose code has 11 digits; provinces are two
    // letters, the code of point 29 has its check digit.
    // clang-format off
    p.set(1, shortCodes ? "01987654322" : "BNCGPP70A01F205F").set(2, "BIANCHI").set(3, "GIUSEPPE").set(4, "M")
        .set(5, "01011970").set(20, shortCodes ? "1" : "0").set(7, "RM").set(12, "MI").set(15, "TO")
        .set(40, "12345678903");
    // clang-format on
    if (shortCodes) p.set(53, "2023");  // a year has its four digits
    // The fee less what is not taxed (23.5 and 24.5) is the taxable amount,
    // which the withholdings (26.5 and 28.5) do not pass.
    p.set(22, "103.5").set(25, "55.5");
    return p;
}

// Like expectedD for the payer and the addresses, but without codes DA002008 to DA002011 and
// DA002043, which the employees' record has.
const Pairs& expectedPayeeD() {
    // clang-format off
    static const Pairs p = {
        {"DA001001", "01234567897"}, {"DA001002", "ALFA SRL"}, {"DA001004", "MILANO"}, {"DA001005", "MI"},
        {"DA001006", "20100"}, {"DA001007", "VIA ROMA 1"}, {"DA001008", "0612345678"}, {"DA001009", "INFO@ALFA.IT"},
        {"DA001010", "620100"},
        {"DA002001", "BNCGPP70A01F205F"}, {"DA002002", "BIANCHI"}, {"DA002003", "GIUSEPPE"}, {"DA002004", "M"},
        {"DA002005", blanks(8) + "01011970"}, {"DA002006", "LUOGO NUMERO 6 E"}, {"DA002006", "+STESO"},
        {"DA002007", "RM"}, {"DA002020", "LUOGO NUMERO 11 "}, {"DA002020", "+ESTESO"}, {"DA002021", "MI"},
        {"DA002022", "0013"}, {"DA002024", "LUOGO NUMERO 14 "}, {"DA002024", "+ESTESO"}, {"DA002025", "TO"},
        {"DA002026", "0016"}, {"DA002040", fc(17)}, {"DA002041", "LUOGO NUMERO 18 "}, {"DA002041", "+ESTESO"},
        {"DA002042", "LUOGO NUMERO 19 "}, {"DA002042", "+ESTESO"}, {"DA002044", r("021")},
        {"DA003001", blanks(8) + "15032024"}, {"DA003002", X},
    };
    // clang-format on
    return p;
}

// Arguments of a() are amounts, not always entry numbers: AU001004 is the 103.5 put in entry 22,
// and AU001008 is the 55.5 put in entry 25. AU001006, by contrast, is the code of entry 55. Entry
// 27 has no row, so AU001010 follows with entry 28.
const Pairs& expectedPayeeH() {
    // clang-format off
    static const Pairs p = {
        {"AU001001", "52"}, {"AU001002", r("0053")}, {"AU001003", X}, {"AU001004", a(103)}, {"AU001005", a(23)},
        {"AU001006", r("55")}, {"AU001007", a(24)}, {"AU001008", a(55)}, {"AU001009", a(26)}, {"AU001010", a(28)},
        {"AU001011", a(29)}, {"AU001012", a(30)}, {"AU001013", a(31)}, {"AU001014", a(32)}, {"AU001015", a(33)},
        {"AU001016", a(34)}, {"AU001017", a(35)}, {"AU001018", a(36)}, {"AU001019", a(37)}, {"AU001020", a(38)},
        {"AU001021", a(39)}, {"AU001029", "12345678903"}, {"AU001030", "LUOGO NUMERO 41 "}, {"AU001030", "+ESTESO"},
        {"AU001032", "0000000042"}, {"AU001033", "0043"}, {"AU001034", a(44)}, {"AU001035", a(45)}, {"AU001036", X},
        {"AU001037", a(47)}, {"AU001038", a(48)}, {"AU001039", a(49)},
    };
    // clang-format on
    return p;
}

// The same shared fixture for the self-employed supply, with its own supply code, report name and
// run function.
class SelfEmployedGolden : public SupplyRun {
protected:
    SelfEmployedGolden() : SupplyRun("CUA724", "repa7.txt", createTelematicSelfEmployed) {}
};

// Two dense payees: the second's codes hold "7", so that every pad width is
// pinned by a row.
TEST_F(SelfEmployedGolden, EveryPairOfTwoDensePayeesAndEveryTotalOfTheirReport) {
    // The count of payees goes in company entry 15 here, where the employees' test uses entry 14.
    makeSelfEmployedSet(root, company().set(15, "2").text(), {densePayee().text(), densePayee(true).text()});
    msgs.clear();
    ASSERT_EQ(createTelematicSelfEmployed(request()), RunEnd::Completed);
    const auto recs = file();
    expectAcceptedFile(recs);
    // A, B, then D and H for each of the two payees, then Z. Each payee's pairs fit in a single H,
    // so the fixed indexes 2 to 5 used below are in range.
    ASSERT_EQ(recs.size(), 7u);
    ASSERT_EQ(recs[2][0], 'D');
    expectRows(pairsOf(recs[2]), expectedPayeeD());
    ASSERT_EQ(recs[3][0], 'H');
    expectRows(pairsOf(recs[3]), expectedPayeeH());

    ASSERT_EQ(recs[4][0], 'D');
    // An eleven-digit code is followed by five blanks to fill its sixteen places, so the
    // progressive number still starts at the same position.
    EXPECT_EQ(recs[4].substr(25, 21), "01987654322     00002");
    // A company: no birth data.
    expectRows(pairsOf(recs[4]), with(expectedPayeeD(), {{"DA002001", "01987654322     "},
                                                         {"DA002004", "absent"},
                                                         {"DA002005", "absent"},
                                                         {"DA002006", "absent"},
                                                         {"DA002007", "absent"},
                                                         {"DA002022", "7"},
                                                         {"DA002026", "7"},
                                                         {"DA002044", r("007")}}));
    ASSERT_EQ(recs[5][0], 'H');
    // Left-aligned codes of ten and four places are not sent when they hold just "7", while the
    // two-place AU001001 is. AU001002 is the year that densePayee keeps at four digits.
    expectRows(pairsOf(recs[5]), with(expectedPayeeH(), {{"AU001001", "7"},
                                                         {"AU001002", r("2023")},
                                                         {"AU001006", r("7")},
                                                         {"AU001032", "absent"},
                                                         {"AU001033", "absent"}}));

    // The same amounts twice.
    const std::string report = root.read(this->report);
    // Each total is one entry taken twice: 207 is 103.5 + 103.5, and 111 is 55.5 + 55.5. The
    // halves add up to whole numbers, so no decimals are printed.
    const std::pair<const char*, const char*> lines[] = {
        {"Totale ammontare lordo        :", "207"}, {"Somme non sogg.rit.reg.convenz:", "47"},
        {"Altre somme non sogg.ritenute :", "49"},  {"Totale Imponibile IRPEF       :", "111"},
        {"Ritenue a titolo di acconto   :", "53"},  {"Ritenue a titolo di imposta   :", "57"},
        {"Contributi prev.li Sogg.erog. :", "89"},  {"Contributi prev.li Percettore :", "91"},
        {"Totale spese rimborsate       :", "77"},  {"Totale ritenute rimborsate    :", "79"},
    };
    // The line end is part of the text searched for, so a longer number that begins with the same
    // digits, such as 2070 for 207, does not pass. Unlike in the employees' report, no blank
    // stands between the total and the line end.
    for (const auto& [label, total] : lines)
        EXPECT_NE(report.find(std::string(label) + " " + total + "\r\n"), std::string::npos) << label << total;
}

}  // namespace
