/*
 * Turns one employee's entries and the frontespizio into the code and value pairs of records C, D
 * and G. Fixed layouts stand in constexpr tables whose row order is the order of the pairs; what a
 * table cannot express (day count, family rows, summed bonus amounts) is written by hand between
 * them. The record G rules rewrite entries in the RecordView itself, so they have to run before
 * the append functions, which read the same entries again. Refused values pass through the kit's
 * opens and attempt, so that one bad entry does not end the rest of the record. Amount rows marked
 * total(n) feed the QuadratureTotals the caller passes along.
 */
#include "telematic/employeepairs.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "store/amount.h"
#include "store/text.h"
#include "telematic/certificatepairs.h"
#include "telematic/gates.h"
#include "telematic/pairtable.h"
#include "telematic/values.h"

namespace telematic {
namespace {

using F_ = Format;
using W = When;

// ---- Record C ----------------------------------------------------------------

constexpr PairRow kQuadroCtHead[] = {
    text("CT001001", F(3)),
    row("CT001002", F(34), F_::Phone),
    row("CT001003", F(8), F_::LongText),
};
// clang-format off
constexpr PairRow kQuadroCtSectionB[] = {
    fiscal("CT003001", F(20)),
    text("CT003002", F(38)),
    row("CT003003", F(39), F_::Phone),
    row("CT003004", F(41), F_::LongText),
    checkbox("CT003005", kConstant),
};
// clang-format on

// ---- Record D ----------------------------------------------------------------

constexpr PairRow kCertificateHead[] = {
    text("DA002001", E(1)),
    row("DA002002", E(2), F_::LongText),
    row("DA002003", E(3), F_::LongText),
    row("DA002004", E(4), F_::Sex),
};
// Kept apart from kCertificateHead because appendCertificatePairs puts its confirm question
// between the two tables: rows moved from here to the head would be appended before the answer is
// known.
constexpr PairRow kCertificateBody[] = {
    date("DA002005", E(5)),
    row("DA002006", E(6), F_::LongText),
    row("DA002007", E(7), F_::Province),
    text("DA002008", E(8), W::NotBlank),
    slice(coded("DA002009", E(9), F_::BlankPadded, 2, W::Positive), 1, 2, true),
    arg(coded("DA002010", E(10), F_::RightAligned, 1, W::OneOf), "12"),
    // DA002011 comes before DA002020, whose continuations stand right
    // after their first element.
    coded("DA002011", E(21), F_::Digits, 3, W::Positive),
    row("DA002020", E(11), F_::LongText),
    row("DA002021", E(12), F_::Province),
    text("DA002022", E(13)),
    row("DA002024", E(14), F_::LongText),
    row("DA002025", E(15), F_::Province),
    text("DA002026", E(16)),
};
// Sent only with a foreign state code (entry 21).
// clang-format off
constexpr PairRow kForeignResidence[] = {
    row("DA002040", E(17), F_::LongText),
    row("DA002041", E(18), F_::LongText),
    row("DA002042", E(19), F_::LongText),
    checkbox("DA002043", E(20), W::IsX),
    coded("DA002044", E(21), F_::Digits, 3),
};
// clang-format on
// ---- Record G: tax data ------------------------------------------------------

// clang-format off
constexpr PairRow kIncomes[] = {
    amount("DB001001", E(22), total(2)), amount("DB001002", E(23), total(2)),
    amount("DB001003", E(24), total(2)), amount("DB001004", E(25), total(2)),
    amount("DB001005", E(26)),
};
// clang-format on
constexpr PairRow kEmploymentDates[] = {
    date("DB001008", E(29), W::Positive),
    date("DB001009", E(30), W::Positive),
    checkbox("DB001010", E(31), W::IsX),
};
// clang-format off
constexpr PairRow kWithholdingsToCredits[] = {
    amount("DB001021", E(33), total(3)),
    amount("DB001022", E(34), total(4)),
    amount("DB001023", E(35), total(5)),
    amount("DB001024", E(36)),
    amount("DB001025", E(37), total(6)),
    amount("DB001026", E(38), total(7) | total(22)),
    amount("DB001027", E(39), total(7)),
    amount("DB001028", E(40)),
    amount("DB001029", E(41), total(8)),
    // tax assistance
    row("DB001051", E(53), F_::Trimmed, W::NotBlank),
    checkbox("DB001052", E(54), W::IsX),
    slice(coded("DB001054", E(121), F_::RightAligned, 1, W::Positive), 1, 1),
    slice(coded("DB001055", E(121), F_::RightAligned, 1, W::Positive), 2, 1),
    amount("DB001061", E(55), total(9)), amount("DB001062", E(56), total(10)),
    amount("DB001063", E(57)), amount("DB001064", E(58)),
    amount("DB001071", E(59), total(9)), amount("DB001072", E(60), total(10)),
    amount("DB001073", E(61)), amount("DB001074", E(62)),
    coded("DB001075", E(63), F_::ZeroPaddedCode, 2, W::NotBlank),
    amount("DB001081", E(64), total(9)), amount("DB001082", E(65), total(10)),
    amount("DB001083", E(66)), amount("DB001084", E(67)),
    length(row("DB001085", E(68), F_::Trimmed, W::TrimmedAtLeast), 2),
    amount("DB001091", E(69), total(9)), amount("DB001092", E(70), total(10)),
    amount("DB001093", E(71)), amount("DB001094", E(72)),
    amount("DB001106", E(75), total(9)), amount("DB001107", E(76)),
    amount("DB001111", E(77), total(9)), amount("DB001112", E(78)),
    amount("DB001121", E(79), total(9)), amount("DB001122", E(80), total(9)),
    checkbox("DB001123", E(81), W::IsX),
    amount("DB001124", E(82), total(9)),
    length(row("DB001125", E(83), F_::Trimmed, W::TrimmedAtLeast), 2),
    amount("DB001126", E(84), total(9)), amount("DB001127", E(85), total(9)),
    checkbox("DB001128", E(86), W::IsX),
    amount("DB001141", E(90)), amount("DB001142", E(91)), amount("DB001143", E(92)),
    amount("DB001151", E(93)), amount("DB001152", E(94)), amount("DB001153", E(95)),
    amount("DB001261", E(103), total(9)), amount("DB001262", E(104), total(10)),
    amount("DB001263", E(105)), amount("DB001264", E(106)),
    amount("DB001271", E(107), total(9)), amount("DB001272", E(108), total(10)),
    amount("DB001273", E(109)), amount("DB001274", E(110)),
    coded("DB001275", E(111), F_::ZeroPaddedCode, 2, W::Positive),
    amount("DB001281", E(112), total(9)), amount("DB001282", E(113), total(10)),
    amount("DB001283", E(114)), amount("DB001284", E(115)),
    // DB001285 (entry 116) is never written.
    amount("DB001291", E(117), total(9)), amount("DB001292", E(118), total(10)),
    amount("DB001293", E(119)), amount("DB001294", E(120)),
    amount("DB001306", E(123), total(9)), amount("DB001307", E(124)),
    amount("DB001311", E(125), total(9)), amount("DB001312", E(126)),
    amount("DB001321", E(127), total(9)), amount("DB001322", E(128), total(9)),
    checkbox("DB001323", E(129), W::IsX),
    amount("DB001324", E(130), total(9)),
    length(row("DB001325", E(131), F_::Trimmed, W::TrimmedAtLeast), 2),
    amount("DB001326", E(132), total(9)), amount("DB001327", E(133), total(9)),
    checkbox("DB001328", E(134), W::IsX),
    // charges, tax, deductions and credits
    integer("DB001341", E(138)), amount("DB001342", E(139)),
    integer("DB001343", E(140)), amount("DB001344", E(141)),
    amount("DB001361", E(150)), amount("DB001362", E(151)), amount("DB001363", E(152)),
    amount("DB001365", E(154)), amount("DB001366", E(155)), amount("DB001367", E(156)),
    amount("DB001368", E(179)), amount("DB001369", E(157)), amount("DB001370", E(158)),
    amount("DB001371", E(159)), amount("DB001372", E(160)), amount("DB001373", E(161)),
    amount("DB001374", E(162), total(11)), amount("DB001375", E(122)), amount("DB001376", E(163)),
    coded("DB001377", E(164), F_::ZeroPadded, 3, W::Positive),
    amount("DB001378", E(165)), amount("DB001379", E(166)), amount("DB001380", E(167)),
};
// The row's code may have been rewritten to "2" by applyBonusCodeDefault before this table is
// read. That rule relies on the paid amount standing in the entry right after the code: 121 and
// 122 here, 126 and 127 in the second row. The paid amounts of both rows go to total 12.
constexpr PairRow kFirstBonusRow[] = {
    coded("DB001390", S(121), F_::RightAligned, 1, W::Positive),
    amount("DB001391", S(122), total(12)), amount("DB001392", S(123)),
    amount("DB001393", S(124)), amount("DB001394", S(125)),
};
// Its code and paid amount follow the same rule as the first row's, but the rows after them
// differ: this one has two further amounts and a fiscal code, so the two tables cannot be one
// layout with shifted entries.
constexpr PairRow kSecondBonusRow[] = {
    coded("DB001397", S(126), F_::RightAligned, 1, W::Positive),
    amount("DB001398", S(127), total(12)), amount("DB001399", S(128)), amount("DB001400", S(129)),
    fiscal("DB001403", S(131)),
};
// Entries 152, 154, 155 and 179 already stand in kWithholdingsToCredits and are sent here again
// under other codes: entry 152, for one, is both DB001363 and DB001470. A change to how such an
// entry is read therefore concerns two pairs. No row of this table feeds a total.
constexpr PairRow kPensionToWithholdings[] = {
    length(coded("DB001411", E(176), F_::BlankPadded, 1, W::TrimmedLength), 1),
    amount("DB001412", E(177)), amount("DB001413", E(178)),
    date("DB001415", E(180), W::Positive),
    fiscal("DB001425", E(190)),
    amount("DB001431", E(193)),
    slice(coded("DB001432", E(194), F_::BlankPadded, 2, W::Positive), 1, 2, true),
    amount("DB001433", E(195)),
    amount("DB001438", E(200)), amount("DB001439", E(201)), amount("DB001440", E(202)),
    amount("DB001441", E(203)), amount("DB001442", E(204)),
    fiscal("DB001443", E(205)),
    checkbox("DB001444", E(206), W::IsX),
    amount("DB001451", E(207)), amount("DB001453", E(209)), amount("DB001454", E(210)),
    coded("DB001458", E(216), F_::ZeroPadded, 3, W::Positive),
    amount("DB001469", E(226)), amount("DB001470", E(152)), amount("DB001471", E(228)),
    checkbox("DB001472", E(229), W::IsX),
    arg(row("DB001473", E(230), F_::Trimmed, W::TrimmedOneOf), "AB"),
    amount("DB001474", E(231)), amount("DB001475", E(153)), amount("DB001476", E(154)),
    amount("DB001477", E(155)), amount("DB001478", E(227)), amount("DB001479", E(179)),
};
// Stands outside the income block, so it is sent even when incomeBlockSkipped holds. Entries 251
// and 252 both go to total 13, and entries 263 to 267 all go to total 14. Codes DB001520 to
// DB001526 come back in kModule2 and kModule3 with entries of the second table.
constexpr PairRow kTaxedAtSourceToOtherPayers[] = {
    amount("DB001481", E(232)), amount("DB001482", E(233)), amount("DB001483", E(234)),
    length(coded("DB001484", E(235), F_::BlankPadded, 1, W::TrimmedLength), 1),
    amount("DB001485", E(236)),
    length(row("DB001486", E(237), F_::Trimmed, W::TrimmedLength), 1),
    amount("DB001487", E(238)),
    coded("DB001A89", E(240), F_::BlankPadded, 2, W::Positive),
    coded("DB001B89", E(241), F_::ZeroPadded, 2, W::Positive),
    integer("DB001490", E(242)),
    amount("DB001491", E(243)),
    fiscal("DB001495", E(244)),
    amount("DB001496", E(245)), amount("DB001497", E(246)), amount("DB001498", E(247)),
    amount("DB001499", E(248)), amount("DB001500", E(249)), amount("DB001501", E(250)),
    amount("DB001511", E(251), total(13)), amount("DB001512", E(252), total(13)),
    amount("DB001513", E(253)), amount("DB001514", E(254)),
    integer("DB001519", E(255)),
    amount("DB001520", E(256)), amount("DB001521", E(257)), amount("DB001522", E(258)),
    amount("DB001523", E(259)), amount("DB001524", E(260)),
    integer("DB001525", E(261)),
    fiscal("DB001526", E(262)),
    amount("DB001531", E(263), total(14)), amount("DB001532", E(264), total(14)),
    amount("DB001533", E(265), total(14)), amount("DB001534", E(266), total(14)),
    amount("DB001535", E(267), total(14)),
};
// clang-format on
// Behind the other-payer gate (entry 268 not blank).
// clang-format off
constexpr PairRow kOtherPayer[] = {
    fiscal("DB001536", E(268)),
    integer("DB001537", E(269)),
    amount("DB001538", E(270)), amount("DB001539", E(271)), amount("DB001540", E(272)),
    amount("DB001541", E(273)), amount("DB001542", E(274)), amount("DB001543", E(275)),
    amount("DB001544", E(276)), amount("DB001545", E(277)), amount("DB001546", E(278)),
    amount("DB001547", E(279)), amount("DB001548", E(280)), amount("DB001549", E(281)),
    amount("DB001550", E(282)),
    integer("DB001551", E(283)), amount("DB001552", E(284)),
    integer("DB001553", E(285)), amount("DB001554", E(286)),
    amount("DB001561", E(287)), amount("DB001562", E(288)), amount("DB001563", E(289)),
    amount("DB001564", E(290)), amount("DB001565", E(291)), amount("DB001566", E(292)),
};
// clang-format on
constexpr PairRow kExtraordinaryOperations[] = {
    fiscal("DB001681", E(293)),
    checkbox("DB001682", E(294), W::IsX),
};

// ---- Record G: social security -----------------------------------------------

constexpr PairRow kInps[] = {
    coded("DC001001", E(362), F_::Digits, 10),
    checkbox("DC001002", E(363), W::IsX),
    checkbox("DC001003", E(364), W::IsX),
    amount("DC001004", E(365), total(15)),
    amount("DC001005", E(366)),
    amount("DC001006", E(367)),
};
// The months of the INPS data, when not every period is marked.
constexpr PairRow kInpsMonths[] = {
    row("DC001008", E(369), F_::MonthFlags),
};
// clang-format off
constexpr PairRow kCollaborator[] = {
    amount("DC001045", E(381), total(21)),
    amount("DC001046", E(382)), amount("DC001047", E(383)), amount("DC001048", E(384)),
};
// clang-format on
constexpr PairRow kCollaboratorMonths[] = {
    row("DC001050", E(386), F_::MonthFlags),
    text("DC001051", S(101)),
    fiscal("DC001052", S(102)),
};
// Appended only when the kInailPat gate opens. The two dates are sent as day and month, and
// entries 443 and 445, next to them, are not read by this table.
constexpr PairRow kInail[] = {
    text("DC001091", E(440), W::FirstNotBlank),
    coded("DC001092", E(441), F_::Digits, 11),
    row("DC001093", E(442), F_::DayMonth, W::Positive),
    row("DC001094", E(444), F_::DayMonth, W::Positive),
    // A cadastral code begins with a letter: it is sent when it is there.
    text("DC001095", E(446), W::NotBlank),
    arg(checkbox("DC001096", E(447), W::FirstIs), "X"),
};

// ---- Record G: severance and annotations -------------------------------------

// clang-format off
constexpr PairRow kSeverance[] = {
    amount("DF001801", E(448), total(16)), amount("DF001802", E(449), total(17)),
    amount("DF001803", E(450)),            amount("DF001804", E(451), total(18)),
    amount("DF001805", E(452)),            amount("DF001806", E(453), total(19)),
    amount("DF001807", E(454)),            integer("DF001808", E(455)),
    amount("DF001809", E(456)),            amount("DF001810", E(457)),
    amount("DF001811", E(458)),            amount("DF001812", E(459)),
    amount("DF001813", E(460)),
    date("DF001814", E(461), W::Positive), date("DF001815", E(462), W::Positive),
    amount("DF001816", E(463)),            integer("DF001817", E(464)),
    arg(checkbox("DF001818", E(465), W::FirstIs), "X"),
    fiscal("DF001819", E(466)),
};
// clang-format on
// Severance group 1, behind entry 488.
// clang-format off
constexpr PairRow kSeveranceGroup1[] = {
    integer("DF001A35", E(482)), coded("DF001B35", E(483), F_::ZeroPadded, 2, W::Positive),
    integer("DF001A36", E(496)), coded("DF001B36", E(497), F_::ZeroPadded, 2, W::Positive),
    integer("DF001A37", E(484)), coded("DF001B37", E(485), F_::ZeroPadded, 2, W::Positive),
    amount("DF001838", E(486)),  amount("DF001839", E(488)),  amount("DF001840", E(489)),
    arg(text("DF001841", E(490), W::OneOf), "ABC"),
    integer("DF001842", E(491)), integer("DF001843", E(492)),
    amount("DF001844", E(493)),  integer("DF001845", E(498)),
    amount("DF001846", E(499)),  amount("DF001847", E(500)),
    amount("DF001848", S(1)),    amount("DF001849", S(2)),
    arg(text("DF001850", S(3), W::OneOf), "ABC"),
    amount("DF001851", S(4)),    integer("DF001852", S(5)),
    fiscal("DF001853", S(6)),
};
// clang-format on
// Severance group 2, behind second entry 17.
// clang-format off
constexpr PairRow kSeveranceGroup2[] = {
    checkbox("DF001854", S(7), W::IsX), checkbox("DF001855", S(8), W::IsX),
    fiscal("DF001856", S(9)),
    integer("DF001A57", S(10)), coded("DF001B57", S(11), F_::ZeroPadded, 2, W::Positive),
    integer("DF001A58", S(12)), coded("DF001B58", S(13), F_::ZeroPadded, 2, W::Positive),
    coded("DF001A59", S(14), F_::ZeroPadded, 2, W::Positive),
    coded("DF001B59", S(15), F_::ZeroPadded, 2, W::Positive),
    amount("DF001860", S(16)), amount("DF001861", S(17)), amount("DF001862", S(18)),
    arg(text("DF001863", S(19), W::OneOf), "ABC"),
    integer("DF001864", S(20)), integer("DF001865", S(21)),
    amount("DF001866", S(22)), integer("DF001867", S(23)),
    amount("DF001868", S(24)), amount("DF001869", S(25)),
    arg(text("DF001870", S(26), W::OneOf), "ABC"),
    amount("DF001871", S(27)), integer("DF001872", S(28)),
    fiscal("DF001873", S(29)),
    amount("DF001894", S(52)),
    checkbox("DF001895", S(53), W::IsX),
    amount("DF001A96", S(54)),
    arg(row("DF001B96", S(55), F_::Trimmed, W::TrimmedOneOf), "AB"),
    amount("DF001A97", S(56)),
    arg(row("DF001B97", S(57), F_::Trimmed, W::TrimmedOneOf), "AB"),
    amount("DF001899", S(59)), amount("DF001900", S(60)), amount("DF001901", S(61)),
    amount("DF001902", S(62)), amount("DF001903", S(63)), amount("DF001904", S(64)),
    amount("DF001905", S(65)), amount("DF001906", S(66)), amount("DF001907", S(67)),
    amount("DF001908", S(68)), amount("DF001909", S(69)), amount("DF001910", S(70)),
    amount("DF001911", S(71), total(20)),
    fiscal("DF001915", S(72)), fiscal("DF001916", S(73)),
    integer("DF001917", S(74)),
    amount("DF001920", S(103)),
};
// clang-format on

constexpr PairRow annotation(const char* code, int second) {
    // The condition looks at the trimmed text with a length of 2, so all annotation rows share one
    // rule and differ in code and entry alone. The numbers run in step: DN001001 reads second
    // entry 75 and DN001019 reads 93, that is 74 plus the last two digits of the code.
    return length(row(code, S(second), F_::Trimmed, W::TrimmedLength), 2);
}
// clang-format off
constexpr PairRow kAnnotations[] = {
    annotation("DN001001", 75), annotation("DN001002", 76), annotation("DN001003", 77),
    annotation("DN001004", 78), annotation("DN001005", 79), annotation("DN001006", 80),
    annotation("DN001007", 81), annotation("DN001008", 82), annotation("DN001009", 83),
    annotation("DN001010", 84), annotation("DN001011", 85), annotation("DN001012", 86),
    annotation("DN001013", 87), annotation("DN001014", 88), annotation("DN001015", 89),
    annotation("DN001016", 90), annotation("DN001017", 91), annotation("DN001018", 92),
    annotation("DN001019", 93),
};
// clang-format on

// ---- Record G: modules 2 and 3 -----------------------------------------------

// clang-format off
constexpr PairRow kModule2[] = {
    amount("DB001520", S(105)), amount("DB001521", S(106)), amount("DB001522", S(107)),
    amount("DB001523", S(108)), amount("DB001524", S(109)), integer("DB001525", S(110)),
    fiscal("DB001526", S(111)),
};
// Same codes in the same order as kModule2, each read seven entries further on: DB001520 from 112
// instead of 105, DB001526 from 118 instead of 111. A row added to one module belongs in the other
// at the same place if the two are to keep one layout.
constexpr PairRow kModule3[] = {
    amount("DB001520", S(112)), amount("DB001521", S(113)), amount("DB001522", S(114)),
    amount("DB001523", S(115)), amount("DB001524", S(116)), integer("DB001525", S(117)),
    fiscal("DB001526", S(118)),
};
// clang-format on

bool mark(std::string_view s) { return s == "X"; }
// Looser than mark: "X1" passes here and fails there. The empty test comes first, as an empty text
// has no first character to read. The comparison is case-sensitive, which is why appendPercentage
// asks for both 'C' and 'c'.
bool firstIs(std::string_view s, char c) { return !s.empty() && s[0] == c; }

// Day cap: more than 365 days count as 365. Days below zero, or that are no
// count, are refused where they are sent, and the rules after this one still
// apply.
void applyDayCap(store::RecordView& e) {
    // The reading is inspected by kind instead of being refused, so a text that is no count leaves
    // the entry untouched for appendTaxDataPairs to refuse. "400" becomes "365"; "365" and
    // anything lower stay as typed. As the record itself is rewritten, the later reading of entry
    // 27 sees the capped value.
    const CountReading days = readCount(e[27]);
    if (days.kind == CountReading::Kind::Number && days.count.value > 365) e.rewrite(store::Table::First, 27, "365");
}

// Bonus-code default: with employment income, a blank code and nothing paid,
// the row's code (second entry `code`, paid in second entry `code` + 1)
// becomes "2" (not recognised).
// `income` is read at the first blank code and kept for the second.
void applyBonusCodeDefault(store::RecordView& e, int code, std::optional<bool>& income) {
    // The blank code first: the amounts are read only for it.
    if (e.second(code) != " ") return;
    // An empty optional means not read yet, so a result of false is kept too and the second row
    // does not add the two incomes again. amountIn refuses a text that is no amount, which ends
    // the rule before any code is changed.
    if (!income) income = amountIn("DB001001", e[22], E(22)) + amountIn("DB001002", e[23], E(23)) > 0;
    // The field code serves to name the paid amount in a refusal. It has to match the table row
    // that sends the same entry: DB001391 for second entry 122, DB001398 for 127.
    const char* paid = code == 121 ? "DB001391" : "DB001398";
    // With an income of 20000, a blank code in 121 and 0 in 122, the code becomes "2"; with 80 in
    // 122 it stays blank. Without income the paid amount is not read at all, so it cannot be
    // refused here.
    if (*income && amountIn(paid, e.second(code + 1), S(code + 1)) == 0) e.rewrite(store::Table::Second, code, "2");
}

// The rows of the values of the gate list that the run reads here.
constexpr PairRow kSpecialPeriodRow = rowOf(kSpecialPeriod);
// Made from the gate list's own entry, so the condition that opens the group and the field that
// sends the code cannot drift apart.
constexpr PairRow kPerformanceBonusCodeRow = rowOf(kPerformanceBonusCode);

// Performance-bonus code: entry 211 counts by its first character.
// A code below zero is refused before its sign would be all that is left.
void applyPerformanceBonusCode(store::RecordView& e) {
    // The source comes from the gate list, so the check, the rewriting and the later reading all
    // speak of the same entry.
    const Src code = kPerformanceBonusCode.source;
    // Has to come before the cut to one character: "-1" would be left as "-", and the refusal
    // could no longer show the number that was typed.
    refuseBelowZero(kPerformanceBonusCode.field, e[code.n], code);
    // Positions count from 1, so this keeps the first character: "12" becomes "1". The group's
    // gate and the pair DB001571's reading in appendTaxDataPairs then both work on the shortened
    // code.
    e.rewrite(store::Table::First, code.n, store::mid(e[code.n], 1, 1));
}

// Performance-bonus group: sent when 211, 212 or 213 is above 0; the code,
// a count, is read whatever the amounts say.
bool performanceBonusGroup(const store::RecordView& e) {
    // Entry 213 is read only when 212 is not above 0. The code's condition is worked out in a
    // statement of its own below, since inside one || expression a positive amount would leave it
    // unread and a bad code unrefused at the gate.
    const bool amounts = amountIn("DB001572", e[212], E(212)) > 0 || amountIn("DB001573", e[213], E(213)) > 0;
    const bool code = conditionHolds(kPerformanceBonusCodeRow, Sources{&e, nullptr});
    return code || amounts;
}

// Severance cap: the capped amount of second entry 18 never takes second 17
// beyond what second 22 leaves, and nothing when it leaves nothing.
void applySeveranceCap(store::RecordView& e) {
    // All three amounts are read before anything is rewritten, so a refusal of any of them leaves
    // second entry 18 as it was typed.
    const double gate = amountIn("DF001861", e.second(17), S(17)), capped = amountIn("DF001862", e.second(18), S(18)),
                 other = amountIn("DF001866", e.second(22), S(22));
    // With 1000 in second 17, 800 in 18 and 500 in 22, 1000 is less than 1300 and entry 18 becomes
    // 500. With 300 in second 17 the difference would be -200, which std::max turns into 0. When
    // the sum just reaches second 17 the typed text stays as it is.
    if (gate < capped + other) e.rewrite(store::Table::Second, 18, store::shortestDecimal(std::max(gate - other, 0.0)));
}

// The code of field `field` ("001", "A07"...) of family row `row` (1 to 8).
struct FamilyCode {
    // Eight characters with no terminator, so the text must be used through the conversion below,
    // which gives the length, and not as a C string. The view points into this object: a temporary
    // FamilyCode lasts for the call it is passed to, and a view kept longer needs a named one, as
    // in appendPercentage.
    char text[8];
    operator std::string_view() const { return {text, sizeof text}; }
};
// familyCode(3, "005") gives "DB603005". The row becomes a single digit, so it must stay below 10;
// the array reference makes the compiler insist on a literal of exactly three characters plus its
// terminator.
FamilyCode familyCode(int row, const char (&field)[4]) {
    return {{'D', 'B', '6', '0', static_cast<char>('0' + row), field[0], field[1], field[2]}};
}

// The months of a family row (entry `entry`), read once for the gate and
// for the value: a count, of which a year has twelve, sent above 0. Nothing
// when not sent, or refused.
std::optional<Count> monthsSent(RecordKit& kit, std::string_view code, const store::RecordView& e, int entry) {
    // Declared outside the lambda so that the count read for the gate is also the one returned,
    // and the entry is not read and refused a second time for its value.
    std::optional<Count> months;
    const bool sent = kit.opens([&] {
        months = countIn(code, e[entry], E(entry));
        // Thrown inside opens, which keeps the refusal and leaves the gate closed: "12" is sent,
        // "13" is refused and its pair left out.
        if (months && months->value > 12) throw RefusedValue(std::string(code), aboveLimit(e[entry], 12), E(entry));
        return months && months->value > 0;
    });
    // The gate's answer decides, not whether months holds a value: after a 0 or a refused 13 the
    // optional is filled, yet nothing may be sent.
    return sent ? months : std::nullopt;
}

// A deduction percentage (entry `entry`): "C" as a letter, in either case,
// otherwise an amount, which as a share of the deduction is at most 100.
void appendPercentage(RecordKit& kit, int row, const store::RecordView& e, int entry) {
    // One entry feeds two fields. A text that begins with C goes to B07 as "C", whatever follows
    // the letter; any other goes to A07 as an amount. So a row carries at most one of the two.
    const std::string_view percentage = e[entry];
    if (firstIs(percentage, 'C') || firstIs(percentage, 'c')) {
        kit.appendPair(familyCode(row, "B07"), "C");
        return;
    }
    // The entry is given to attempt because neither amountIn nor RefusedValue names it inside the
    // lambda; without it a refusal could not tell which box holds the percentage.
    kit.attempt(E(entry), [&] {
        const FamilyCode code = familyCode(row, "A07");
        // Rounded before the comparison, so that the limit is applied to the share as an amount: a
        // text a hair above 100 that rounds to 100 passes.
        const double share = store::roundAmount(amountIn(code, percentage));
        // A value that is not finite is not judged against 100 here; it goes on to appendAmount
        // with the text as typed.
        if (std::isfinite(share) && share > 100) throw RefusedValue(std::string(code), aboveLimit(percentage, 100));
        kit.appendAmount(code, percentage);
    });
}

}  // namespace

// The head rows are sent in both cases; then field 33 chooses between section B and the pairs of
// section A, which exclude each other.
void appendQuadroCtPairs(RecordKit& kit, const Frontespizio& f) {
    appendFrontespizioRows(kit, kQuadroCtHead, f);
    // Any value but "B", a blank too, takes the first branch. There the mark in field 35 wins:
    // CT002001 is sent and field 37 is not read, so a text left in it does no harm to the record.
    // Without the mark field 37 goes out as CT002002.
    if (f[33] != "B") {
        if (mark(f[35]))
            kit.appendPair("CT002001", checkboxValue());
        else
            kit.attempt(F(37), [&] { kit.appendText("CT002002", f[37]); });
    } else {
        appendFrontespizioRows(kit, kQuadroCtSectionB, f);
    }
}

// Returns false only when confirm answers no. By then the substitute's pairs and the certificate
// head are already in the kit and this function does not take them back, so the caller has to deal
// with the part-filled record.
bool appendCertificatePairs(RecordKit& kit, const Frontespizio& f, const store::RecordView& e,
                            const std::function<bool()>& confirm) {
    const Sources src{&e, &f};
    appendSubstitutePairs(kit, f);
    appendTable<kCertificateHead>(kit, src, nullptr);
    // An empty function means there is nothing to ask and the certificate goes on. The question
    // comes after the head, so the payee's fiscal code and name have been read by the time it is
    // put.
    if (confirm && !confirm()) return false;
    appendTable<kCertificateBody>(kit, src, nullptr);
    // The gate and the last row of the table look at the same entry 21, which kCertificateBody has
    // also sent as DA002011.
    if (opens(kit, kEmployeeForeignState, src)) appendTable<kForeignResidence>(kit, src, nullptr);
    appendReleaseAndSignaturePairs(kit, f);
    return true;
}

// True means that the income block, from DB001001 to DB001479, is left out. The rules and
// appendTaxDataPairs both ask here, so the entries that are adjusted and the block that is sent
// follow one test. It can throw, as the two incomes are read as amounts: call it within the kit's
// opens or be ready for the refusal.
bool incomeBlockSkipped(const store::RecordView& e) {
    // The value of the two texts side by side, as the rule has always read
    // it; only for a payee of type 2, and of two amounts that read whole.
    if (e[10] != "2") return false;
    // The results are dropped on purpose: the two calls are there to refuse a text that is no
    // amount before the joined text is valued.
    amountIn("DB001001", e[22], E(22));
    amountIn("DB001002", e[23], E(23));
    const std::string_view a = e[22], b = e[23];
    // Joins the texts without allocating in the common case; when both together pass 64 characters
    // the line below builds a string instead. The result is the same either way.
    char joined[64];
    if (a.size() + b.size() > sizeof joined) return store::val(std::string(a).append(b)) == 0;
    // The inner copy returns the position just after the first text, where the second begins. "0"
    // and "0" give "00", which is 0, so the block is skipped; "0" and "5" give "05", which is 5,
    // so it is sent.
    std::copy(b.begin(), b.end(), std::copy(a.begin(), a.end(), joined));
    return store::val(std::string_view(joined, a.size() + b.size())) == 0;
}

namespace {

// Nothing is adjusted for a block that will not be sent. The optional lives for one record: it
// carries the income from the first bonus row to the second and must not outlast the record it was
// read from.
void applyIncomeRules(store::RecordView& e) {
    if (incomeBlockSkipped(e)) return;
    applyDayCap(e);
    std::optional<bool> income;
    applyBonusCodeDefault(e, 121, income);
    applyBonusCodeDefault(e, 126, income);
}

// The cap applies only with something in second entry 17, the entry behind severance group 2. With
// 0 there the typed amount in second 18 is left alone and is not read.
void applySeveranceRule(store::RecordView& e) {
    if (amountIn("DF001861", e.second(17), S(17)) > 0) applySeveranceCap(e);
}

// No rule reads an entry that another one rewrites, so their order decides which refusal comes
// first and not the values. A new rule that depends on a rewritten entry has to stand after the
// one that rewrites it.
constexpr RecordGRule kRecordGRules[] = {applyIncomeRules, applyPerformanceBonusCode, applySeveranceRule};

}  // namespace

// Lets a caller run the rules one at a time, each with its own handling of a refusal.
std::span<const RecordGRule> recordGRules() { return kRecordGRules; }

// Runs straight through: a refusal thrown by one rule leaves the rules after it unapplied, while
// the rewriting done by those before it stays in the record.
void applyRecordGRules(store::RecordView& e) {
    for (const RecordGRule rule : kRecordGRules) rule(e);
}

void appendTaxDataPairs(RecordKit& kit, const store::RecordView& e, QuadratureTotals& totals) {
    const Sources src{&e, nullptr};
    ValueBuffer text;
    // The test may refuse one of the two incomes; opens then keeps the gate closed and the work
    // goes on at kTaxedAtSourceToOtherPayers.
    if (kit.opens([&] { return !incomeBlockSkipped(e); })) {
        appendTable<kIncomes>(kit, src, &totals);
        // The days refused say nothing more, and the rows after them are read.
        std::optional<Count> days;
        // The count is kept in an optional outside the attempt, because both the pair and the
        // special period below depend on it. Refused or missing days count as 0: no DB001006 is
        // sent, but the special period is still looked at.
        kit.attempt([&] { days = countIn("DB001006", e[27], E(27)); });
        const long long dayCount = days ? days->value : 0;
        // Padded to three digits: 45 days are sent as "045". The buffer is shared with the
        // performance-bonus code below, so a formatted value has to be appended before the next
        // one is made.
        if (dayCount > 0) kit.appendPair("DB001006", zeroPadded(days->digits, 3, text));
        appendTable<kEmploymentDates>(kit, src, &totals);
        // A full year leaves the special period out. The row does not belong to any of the tables
        // around it because of this condition, and it is passed as a span of one.
        if (dayCount < 365) appendRows(kit, {&kSpecialPeriodRow, 1}, src, &totals);
        appendTable<kWithholdingsToCredits>(kit, src, &totals);
        appendTable<kFirstBonusRow>(kit, src, &totals);
        appendTable<kSecondBonusRow>(kit, src, &totals);
        appendTable<kPensionToWithholdings>(kit, src, &totals);
    }
    appendTable<kTaxedAtSourceToOtherPayers>(kit, src, &totals);
    // The other payer's rows go with its fiscal code, which their first row
    // refuses when it is not one.
    if (opens(kit, kOtherPayerCode, src)) appendTable<kOtherPayer>(kit, src, &totals);
    // This group and the tables on either side of it do not depend on the income block, so they
    // are sent for a record whose incomes are skipped.
    if (kit.opens([&] { return performanceBonusGroup(e); })) {
        // Written with the group, 0 too; its gate has refused a code that
        // is no number.
        kit.attempt(kPerformanceBonusCode.source, [&] {
            const Src at = kPerformanceBonusCode.source;
            const std::optional<Count> code = countIn(kPerformanceBonusCode.field, e[at.n], at);
            if (code) kit.appendPair(kPerformanceBonusCode.field, rightAligned(code->digits, 1, text));
        });
        // The entry that goes with a bonus amount is read first; a sum too
        // large for the file is said of the entry whose amount is larger.
        for (const BonusAmount& b : kPerformanceBonusAmounts)
            kit.attempt([&] {
                // A zero in b.with means the amount has no companion entry, and 0 is added in its
                // place.
                const double with = b.with ? amountIn(b.code, e[b.with], E(b.with)) : 0;
                const double own = amountIn(b.code, e[b.entry], E(b.entry));
                // With 30 in the companion and 50 in the entry itself, 80 is sent and a refusal
                // would name the entry itself; with 50 and 30 it would name the companion. Equal
                // amounts go to the entry itself, as the comparison is strict.
                readFrom(E(b.with && with > own ? b.with : b.entry), [&] { kit.appendAmount(b.code, with + own); });
            });
    }
    appendTable<kExtraordinaryOperations>(kit, src, &totals);
}

// The marks are tested from weakest to strongest and each overwrites the one before: relation and
// over21 both marked give 'A', and a disabled mark gives 'D' whatever the others say. The order of
// the tests is the rule, so they cannot be rearranged.
char relationLetter(std::string_view relation, std::string_view over21, std::string_view disabled) {
    char letter = 'F';  // also when no mark is set: the rows are children's rows
    if (mark(relation)) letter = 'F';
    if (mark(over21)) letter = 'A';
    if (mark(disabled)) letter = 'D';
    return letter;
}

void appendFamilyPairs(RecordKit& kit, const store::RecordView& e) {
    ValueBuffer text;
    // Spouse row.
    if (firstIs(e[295], 'X')) {
        // The spouse's row is opened by its mark, so it is sent even without months. The
        // children's rows are opened by their months instead: with none, neither the letter nor
        // the fiscal code is sent.
        kit.appendPair("DB601001", checkboxValue());
        kit.attempt(E(296), [&] { kit.appendFiscalCode("DB601004", e[296]); });
        // Months are a count: none is not sent.
        if (const auto months = monthsSent(kit, "DB601005", e, 297))
            kit.appendPair("DB601005", zeroPadded(months->digits, 2, text));
    }
    // First-child row.
    if (const auto months = monthsSent(kit, "DB602005", e, 301)) {
        kit.appendPair("DB602001", mark(e[298]) ? "F" : "D");
        // Refused on its own: a bad fiscal code is kept by the kit, and the row's months and
        // percentage are still appended after it.
        kit.attempt(E(300), [&] { kit.appendFiscalCode("DB602004", e[300]); });
        kit.appendPair("DB602005", zeroPadded(months->digits, 2, text));
        appendPercentage(kit, 2, e, 303);
        if (firstIs(e[304], 'X')) kit.appendPair("DB602008", checkboxValue());
    }
    // These months are a count apart from DB602005 and have a gate of their own, so they can be
    // sent when the rest of the row is not.
    if (const auto months = monthsSent(kit, "DB602010", e, 302))
        kit.appendPair("DB602010", zeroPadded(months->digits, 2, text));
    // Other-child rows 3 to 8.
    for (int r = 3; r <= 8; ++r) {
        // Each row takes eight entries in a run: row 3 starts at 305, row 4 at 313 and row 8 at
        // 345, ending at 352. From b on they hold the three marks, the fiscal code, the two counts
        // of months, the percentage and the last mark.
        const int b = 305 + 8 * (r - 3);
        if (const auto months = monthsSent(kit, familyCode(r, "005"), e, b + 4)) {
            const char letter = relationLetter(e[b], e[b + 1], e[b + 2]);
            // The view covers one local character, with the length given because no terminator
            // follows it.
            kit.appendPair(familyCode(r, "001"), std::string_view(&letter, 1));
            kit.attempt(E(b + 3), [&] { kit.appendFiscalCode(familyCode(r, "004"), e[b + 3]); });
            kit.appendPair(familyCode(r, "005"), zeroPadded(months->digits, 2, text));
            appendPercentage(kit, r, e, b + 6);
            if (firstIs(e[b + 7], 'X')) kit.appendPair(familyCode(r, "008"), checkboxValue());
        }
        if (const auto months = monthsSent(kit, familyCode(r, "010"), e, b + 5))
            kit.appendPair(familyCode(r, "010"), zeroPadded(months->digits, 2, text));
    }
}

void appendSocialSecurityPairs(RecordKit& kit, const store::RecordView& e, QuadratureTotals& totals) {
    const Sources src{&e, nullptr};
    if (opens(kit, kInpsNumber, src)) {
        appendTable<kInps>(kit, src, &totals);
        // The whole-period mark and the months exclude each other: with an X as first character of
        // entry 368 the months are not read, so whatever is typed in them is neither sent nor
        // refused.
        if (firstIs(e[368], 'X'))
            kit.appendPair("DC001007", checkboxValue());
        else
            appendTable<kInpsMonths>(kit, src, &totals);
    }
    // The three groups have separate gates, and one that is closed or refused does not keep the
    // next from being sent.
    if (opens(kit, kCollaboratorPay, src)) {
        appendTable<kCollaborator>(kit, src, &totals);
        if (firstIs(e[385], 'X'))
            kit.appendPair("DC001049", checkboxValue());
        else
            appendTable<kCollaboratorMonths>(kit, src, &totals);
    }
    if (opens(kit, kInailPat, src)) appendTable<kInail>(kit, src, &totals);
}

// The first table has no gate of its own, each row deciding for itself; the two groups open
// independently. Second entry 18 must already have been through the severance cap, as DF001862
// sends it as it stands in the record.
void appendSeverancePairs(RecordKit& kit, const store::RecordView& e, QuadratureTotals& totals) {
    const Sources src{&e, nullptr};
    appendTable<kSeverance>(kit, src, &totals);
    if (opens(kit, kSeveranceGroup1Gate, src)) appendTable<kSeveranceGroup1>(kit, src, &totals);
    if (opens(kit, kSeveranceGroup2Gate, src)) appendTable<kSeveranceGroup2>(kit, src, &totals);
}

// No totals are passed because the table holds no amount rows; an amount row with a total added to
// it would need them.
void appendAnnotationPairs(RecordKit& kit, const store::RecordView& e) {
    appendTable<kAnnotations>(kit, Sources{&e, nullptr}, nullptr);
}

// Looks at the entries whatever the gates say, so an amount in a block that would not be sent
// still counts. The frontespizio is null here, which works because the listed rows that read it
// are no amount rows; an amount row on a frontespizio field would break this.
bool employeeHasAmounts(const store::RecordView& e) {
    // The tables of record G and those before it, which hold no amount row.
    if (holdsAnyAmount(employeePairTables(), Sources{&e, nullptr})) return true;
    // The performance-bonus amounts, which no amount row reads.
    for (const BonusAmount& b : kPerformanceBonusAmounts)
        if (holdsAmount(e[b.entry])) return true;
    return false;
}

// Any module number but 2 is taken as 3. The answer comes from the same gate list as the other
// blocks and is meant to be asked before appendExtraModulePairs, which does not test the gate
// itself.
bool extraModuleSent(const store::RecordView& e, int module) {
    return conditionHolds(rowOf(module == 2 ? kModule2Gate : kModule3Gate), Sources{&e, nullptr});
}

// Both modules use codes that kTaxedAtSourceToOtherPayers also sends, so they cannot go into the
// same module as those rows without repeating a code. Their amounts feed no total.
void appendExtraModulePairs(RecordKit& kit, const store::RecordView& e, int module) {
    if (module == 2)
        appendTable<kModule2>(kit, Sources{&e, nullptr}, nullptr);
    else
        appendTable<kModule3>(kit, Sources{&e, nullptr}, nullptr);
}

// employeeHasAmounts walks this list, so a table with amount rows that is left out of it would
// have its amounts overlooked. The pairs written by hand, such as the days and the family rows,
// are not in it, nor are the single rows made with rowOf.
std::span<const NamedTable> employeePairTables() {
    // Static, because the span returned points into the array and has to stay valid after the
    // call.
    static constexpr NamedTable tables[] = {
        {"kQuadroCtHead", kQuadroCtHead},
        {"kQuadroCtSectionB", kQuadroCtSectionB},
        {"kCertificateHead", kCertificateHead},
        {"kCertificateBody", kCertificateBody},
        {"kForeignResidence", kForeignResidence},
        {"kIncomes", kIncomes},
        {"kEmploymentDates", kEmploymentDates},
        {"kWithholdingsToCredits", kWithholdingsToCredits},
        {"kFirstBonusRow", kFirstBonusRow},
        {"kSecondBonusRow", kSecondBonusRow},
        {"kPensionToWithholdings", kPensionToWithholdings},
        {"kTaxedAtSourceToOtherPayers", kTaxedAtSourceToOtherPayers},
        {"kOtherPayer", kOtherPayer},
        {"kExtraordinaryOperations", kExtraordinaryOperations},
        {"kInps", kInps},
        {"kInpsMonths", kInpsMonths},
        {"kCollaborator", kCollaborator},
        {"kCollaboratorMonths", kCollaboratorMonths},
        {"kInail", kInail},
        {"kSeverance", kSeverance},
        {"kSeveranceGroup1", kSeveranceGroup1},
        {"kSeveranceGroup2", kSeveranceGroup2},
        {"kAnnotations", kAnnotations},
        {"kModule2", kModule2},
        {"kModule3", kModule3},
    };
    return tables;
}

}  // namespace telematic
