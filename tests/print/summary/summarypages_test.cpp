// A dense employee (every entry a value of its own that does not read 0)
// printed over marked templates: pages 1 to 6 hold exactly the items of the
// certificate's page tables, at their places, sizes and texts; then the
// annotation lines, the choice pages and the provisional page 1.
#include <gtest/gtest.h>

#include "print/kit/printfiles.h"
#include "print/pagecheck.h"
#include "print/printfixture.h"
#include "print/summary/summaryfixture.h"
#include "print/summary/summaryprint.h"
#include "store/layout.h"

using namespace page_check;
using namespace print_fixture;
using testing_support::RecordingMessages;
using testing_support::TempRoot;

namespace {

// The two items that open pages 2 to 6: the fiscal code, whose x differs between pages (5.0 or
// 5.1), and a fixed text, since a source that starts with = is the text itself. They take indices
// 0 and 1 of a page's texts.
std::vector<Row> header(double codeX) { return {{codeX, 1.1, 10, "A1"}, {19.0, 1.1, 10, "=0 1"}}; }

// Rows hold x and y in centimetres from the top left, the size in points and the source of the
// text: A and B for the two tables of the employee, F for the front. They stand in the order in
// which the items are printed, and other tests pick items by index, so a row added or moved here
// shifts the indices they use.
std::vector<Row> page2Rows() {
    std::vector<Row> r = header(5.0);
    // clang-format off
    line(r, 3.5, 10, {{5.3, "A22"}, {8.9, "A23"}, {12.6, "A24"}, {16.2, "A25"}});
    // These are texts 6 to 12 of the page, so A29 is texts[9] and A30 is texts[10]. The prefix
    // sd21 sets the parts of a date apart: 31122023 becomes 31  12 2023.
    line(r, 5.1, 10,
         {{5.3, "A26"}, {8.9, "A27"}, {10.4, "A28"}, {12.0, "sd21:A29"}, {14.9, "sd21:A30"}, {18.0, "A31"},
          {19.0, "A32"}});
    line(r, 6.7, 10, {{8.9, "B119"}, {10.4, "B120"}});
    line(r, 7.5, 10, {{5.3, "A33"}, {8.2, "A34"}, {11.2, "A38"}, {14.2, "A39"}, {17.2, "A41"}});
    line(r, 8.7, 10, {{5.3, "A42"}, {8.2, "A43"}, {14.2, "A45"}, {17.2, "A46"}});
    // cc1 and cc2 take one character each from A121, the first and the second, into two boxes;
    // they are texts[24] and texts[25].
    line(r, 9.9, 10,
         {{5.6, "cc1:A121"}, {7.1, "cc2:A121"}, {9.3, "A57"}, {12.0, "A61"}, {14.6, "A66"}, {17.4, "A71"}});
    line(r, 11.0, 10, {{5.3, "A58"}, {7.9, "A62"}, {10.5, "A67"}, {13.2, "A72"}});
    line(r, 12.3, 10, {{5.3, "A79"}, {7.9, "A80"}, {10.5, "A82"}, {13.3, "A84"}, {15.9, "A85"}});
    line(r, 13.1, 10, {{5.3, "A87"}, {7.9, "A88"}, {10.5, "A89"}});
    line(r, 14.3, 10, {{5.3, "A105"}, {8.1, "A109"}, {11.0, "A114"}, {13.9, "A119"}});
    line(r, 15.5, 10, {{5.3, "A106"}, {8.1, "A110"}, {11.0, "A115"}, {13.9, "A120"}});
    line(r, 16.6, 10, {{5.3, "A127"}, {9.2, "A128"}, {13.1, "A130"}, {17.0, "A132"}});
    line(r, 17.45, 10, {{5.3, "A133"}, {9.2, "A135"}, {13.1, "A136"}, {17.0, "A137"}});
    line(r, 18.3, 10, {{5.2, "A138"}, {6.5, "A139"}, {9.1, "A140"}, {10.5, "A141"}});
    line(r, 20.2, 10, {{5.3, "A150"}, {9.1, "A151"}, {12.9, "A156"}});
    line(r, 21.1, 10, {{5.3, "A157"}, {9.1, "A158"}, {12.9, "A159"}, {16.7, "A160"}});
    line(r, 21.8, 10, {{5.3, "A161"}, {9.1, "A162"}, {12.9, "A122"}, {16.7, "A163"}});
    line(r, 22.6, 10, {{5.3, "A164"}, {9.1, "A165"}, {12.9, "A166"}, {16.7, "A167"}});
    line(r, 25.05, 10, {{5.3, "B121"}, {7.5, "B122"}, {11.1, "B123"}});
    // clang-format on
    return r;
}

std::vector<Row> page3Rows() {
    std::vector<Row> r = header(5.0);
    // clang-format off
    line(r, 2.7, 10, {{4.9, "A176"}, {6.5, "A177"}, {10.3, "A178"}, {17.1, "sd21:A180"}});
    line(r, 6.7, 10, {{5.3, "A193"}, {8.4, "A194"}, {9.8, "A195"}});
    line(r, 7.8, 10, {{5.3, "A202"}, {8.7, "A203"}, {12.1, "A204"}, {15.4, "A205"}, {18.5, "A206"}});
    line(r, 9.1, 10, {{17.4, "A226"}});
    line(r, 10.3, 10,
         {{5.5, "A228"}, {7.9, "A229"}, {8.9, "A230"}, {10.6, "A231"}, {12.7, "A153"}, {15.2, "A154"},
          {17.5, "A179"}});
    line(r, 11.5, 10, {{5.3, "A232"}, {9.1, "A233"}, {13.2, "A234"}});
    line(r, 12.7, 10, {{5.3, "A245"}, {9.1, "A246"}, {13.1, "A247"}, {16.6, "A248"}});
    line(r, 13.5, 10, {{5.3, "A249"}, {9.1, "A250"}});
    line(r, 14.7, 10, {{5.3, "A251"}, {9.1, "A252"}, {13.1, "A253"}, {16.9, "A254"}});
    line(r, 17.1, 10, {{5.3, "A263"}, {8.4, "A264"}, {11.4, "A265"}, {14.3, "A266"}, {17.3, "A267"}});
    line(r, 17.9, 10, {{5.3, "A268"}, {14.3, "A270"}, {17.3, "A271"}});
    line(r, 18.7, 10, {{5.3, "A272"}, {8.4, "A273"}, {11.4, "A274"}, {14.3, "A275"}});
    line(r, 19.5, 10, {{5.3, "A276"}, {8.4, "A277"}, {11.4, "A278"}});
    line(r, 20.6, 10, {{5.3, "A287"}, {9.0, "A288"}, {12.8, "A289"}, {16.5, "A290"}});
    // clang-format on
    return r;
}

std::vector<Row> page4Rows() {
    std::vector<Row> r = header(5.1);
    // clang-format off
    line(r, 2.75, 10, {{5.1, "A211"}, {7.1, "A212"}, {9.7, "A213"}, {17.9, "A214"}});
    line(r, 14.75, 10, {{5.5, "A295"}, {8.8, "A296"}, {15.2, "A297"}});
    line(r, 15.1, 10,
         {{5.5, "A298"}, {7.9, "A299"}, {8.8, "A300"}, {15.2, "A301"}, {16.4, "A303"}, {17.5, "A304"},
          {18.7, "A302"}});
    // From here each line takes the next eight fields, A305 to A312, then A313 to A320 and so on.
    // The right-hand columns break the count, as in the line above: the field after the one at
    // 15.2 is printed last, at 18.7, so the order is A309, A311, A312, A310.
    line(r, 15.45, 10,
         {{5.5, "A305"}, {6.6, "A306"}, {7.9, "A307"}, {8.8, "A308"}, {15.2, "A309"}, {16.4, "A311"},
          {17.5, "A312"}, {18.7, "A310"}});
    line(r, 15.8, 10,
         {{5.5, "A313"}, {6.6, "A314"}, {7.9, "A315"}, {8.8, "A316"}, {15.2, "A317"}, {16.4, "A319"},
          {17.5, "A320"}, {18.7, "A318"}});
    line(r, 16.2, 10,
         {{5.5, "A321"}, {6.6, "A322"}, {7.9, "A323"}, {8.8, "A324"}, {15.2, "A325"}, {16.4, "A327"},
          {17.5, "A328"}, {18.7, "A326"}});
    line(r, 16.6, 10,
         {{5.5, "A329"}, {6.6, "A330"}, {7.9, "A331"}, {8.8, "A332"}, {15.2, "A333"}, {16.4, "A335"},
          {17.5, "A336"}, {18.7, "A334"}});
    line(r, 17.0, 10,
         {{5.5, "A337"}, {6.6, "A338"}, {7.9, "A339"}, {8.8, "A340"}, {15.2, "A341"}, {16.4, "A343"},
          {17.5, "A344"}, {18.7, "A342"}});
    // The last line is split in three because A346 stands 0.05 lower than its neighbours; one call
    // per height keeps the items in print order.
    line(r, 17.4, 10, {{5.5, "A345"}});
    line(r, 17.45, 10, {{6.6, "A346"}});
    line(r, 17.4, 10,
         {{7.9, "A347"}, {8.8, "A348"}, {15.2, "A349"}, {16.4, "A351"}, {17.5, "A352"}, {18.7, "A350"}});
    // clang-format on
    return r;
}

std::vector<Row> page5Rows() {
    std::vector<Row> r = header(5.1);
    // clang-format off
    line(r, 2.8, 10,
         {{5.1, "A362"}, {8.4, "A363"}, {9.4, "A364"}, {11.4, "A365"}, {14.9, "A366"}, {17.9, "A367"}});
    // Twelve boxes 0.47 apart, shared by the two lines of cells: A369 to A380 on the first, A386
    // to A397 on the second.
    const double cells[] = {5.77, 6.24, 6.71, 7.18, 7.65, 8.12, 8.59, 9.06, 9.53, 10.00, 10.47, 10.94};
    line(r, 4.0, 10, {{5.1, "A368"}});
    for (int i = 0; i < 12; ++i) r.push_back({cells[i], 4.0, 10, "A" + std::to_string(369 + i)});
    line(r, 15.1, 10, {{5.5, "A381"}, {9.3, "A382"}, {13.2, "A383"}, {17.0, "A384"}});
    line(r, 16.3, 10, {{5.1, "A385"}});
    for (int i = 0; i < 12; ++i) r.push_back({cells[i], 16.3, 10, "A" + std::to_string(386 + i)});
    line(r, 16.3, 10, {{12.1, "B101"}, {14.1, "B102"}});
    // clang-format on
    return r;
}

std::vector<Row> page6Rows() {
    std::vector<Row> r = header(5.1);
    line(r, 7.15, 10, {{5.2, "A440"}});
    // Three calls for one height, since a call has one size and A441 is printed at 11 points. It
    // is texts[3] and has to stay between A440 and the rest. The prefix sp11 sets a blank after
    // each character.
    line(r, 7.15, 11, {{6.3, "sp11:A441"}});
    line(r, 7.15, 10, {{12.0, "jp2:A442+A443"}, {14.5, "jp1:A444+A445"}, {17.1, "A446"}, {19.1, "A447"}});
    line(r, 9.1, 10, {{5.3, "A448"}, {8.3, "A449"}, {11.3, "A450"}, {14.1, "A451"}, {17.0, "A452"}});
    line(r, 9.9, 10, {{5.3, "A453"}, {8.3, "A454"}, {11.3, "A455"}, {14.1, "A456"}, {17.0, "A457"}});
    line(r, 10.7, 10, {{5.3, "A458"}, {8.3, "A459"}, {11.3, "A460"}, {14.1, "B103"}});
    return r;
}

// The dense frontespizio: every field of record 1 its own value.
Values denseFront() {
    Values f;
    // The width comes from the layout, so each value is made for its own field; fields 3 and 26
    // are then overwritten with a fiscal code and a date.
    for (int n = 1; n <= 44; ++n) f[n] = denseValue(n, archive::cuHeaderField(n).width);
    f[3] = "RSSMRA80A01H501U";
    f[26] = "20032024";
    return f;
}

// Each call of printOne writes set 1 anew with a single employee, cuts front again and prints
// record 1, so a test may print several employees one after the other. The annotations method
// builds on it and reads the seventh page.
class SummaryPages : public summary_fixture::SummarySet {
protected:
    // The employee alone in the set, with the dense frontespizio.
    std::vector<pdffixture::PrintedPage> printOne(const std::string& employee, const std::string& choices = "N",
                                                  summary::Variant variant = summary::Variant::Summary) {
        set({employee}, denseFront());
        return print("1", "1", choices, variant);
    }

    // The annotation lines of an employee: text and y in centimetres.
    std::vector<std::pair<std::string, double>> annotations(const Values& a, const Values& b = {}) {
        // A copy, as the code is added to it: with a blank A1 the record would be passed over. The
        // emplace leaves an A1 given by the caller as it is.
        Values withCode = a;
        withCode.emplace(1, "BNCGNN80A01H501Z");
        const auto pages = printOne(employeeRecord(withCode, b));
        EXPECT_EQ(pages.size(), 7u);
        std::vector<std::pair<std::string, double>> lines;
        // ASSERT cannot be used in a function that returns a value, so the wrong count is reported
        // above and the function left here, before pages[6] is reached.
        if (pages.size() < 7) return lines;
        const auto& page = pages[6];
        EXPECT_EQ(page.marker, "cus724.pdf");
        // The header at 10 points, the fiscal code further right than on pages 4 to 6.
        EXPECT_NEAR(page.texts.at(0).x, xPoints(5.3), 0.1);
        EXPECT_NEAR(page.texts.at(0).y, yPoints(1.1), 0.1);
        EXPECT_EQ(page.texts.at(0).text, "BNCGNN80A01H501Z");
        EXPECT_EQ(page.texts.at(1).text, "0 1");
        EXPECT_DOUBLE_EQ(page.texts.at(1).size, 10);
        for (size_t n = 2; n < page.texts.size(); ++n) {
            const auto& t = page.texts[n];
            EXPECT_DOUBLE_EQ(t.size, 6);
            EXPECT_NEAR(t.x, xPoints(5.1), 0.1) << t.text;
            // PDF heights count from the bottom of an 842 point page: a line at y 771.13 is 70.87
            // points below the top, which is 2.5 cm.
            lines.push_back({t.text, (842.0 - t.y) * 2.54 / 72.0});
        }
        return lines;
    }
};

// clang-format off
const std::string kDense = denseEmployee({{1, "BNCGNN80A01H501Z"}, {5, "01021980"}, {29, "01032023"},
                                          {30, "31122023"}, {180, "01062023"}, {441, "1234567890A"}});
// clang-format on

TEST_F(SummaryPages, ADenseEmployeeFillsEveryItemOfPagesOneToSix) {
    const auto pages = printOne(kDense);
    EXPECT_TRUE(msgs.texts().empty());
    ASSERT_EQ(viewer.opened.size(), 1u);
    EXPECT_EQ(viewer.opened[0], root.native("c:\\vonk\\vk770\\2024\\cus2024-1.pdf"));

    // The wanted texts are cut from the same record. The front table is filled by printOne, so
    // that call has to come first, and a and b must live as long as t, which only points at them.
    store::FieldTable a{}, b{};
    store::cutFields(kDense, archive::employeeLayout(), a, b);
    const printkit::Tables t{&front, &a, &b};
    // clang-format off
    const std::vector<std::pair<std::string, std::vector<Row>>> want = {
        {"cus124.pdf", summaryFirstPageRows()}, {"cus224.pdf", page2Rows()}, {"cus324.pdf", page3Rows()},
        {"cus424.pdf", page4Rows()}, {"cus524.pdf", page5Rows()}, {"cus624.pdf", page6Rows()},
    };
    // clang-format on
    ASSERT_EQ(pages.size(), 7u);
    // Page 7 has no table of rows, as its lines depend on the employee; only its template is
    // checked here.
    EXPECT_EQ(pages[6].marker, "cus724.pdf");
    for (size_t n = 0; n < want.size(); ++n) expectPage(pages[n], want[n].first, want[n].second, t);
    EXPECT_EQ(pages[1].texts[10].text, "31  12 2023");
    EXPECT_EQ(pages[5].texts[3].text, "1 2 3 4 5 6 7 8 9 0 A ");
}

TEST_F(SummaryPages, BlanksZeroEndDatesAndCodesAsStored) {
    // An end of "00000000" prints blank, any other text as it stands; a
    // blank second character of A121 leaves its box empty; a pension code
    // without amounts is not printed.
    store::shared().fieldTable[30] = "shared";
    const auto pages = printOne(
        employeeRecord({{1, "BNCGNN80A01H501Z"}, {30, "00000000"}, {121, "1 "}, {176, "FP01"}, {22, "0"}, {27, "5"}}));
    // Eleven blanks, the length of a printed date with its gaps (2+2+2+1+4), so the item stays in
    // the page and the later indices hold.
    EXPECT_EQ(pages[1].texts[10].text, store::blanks(11));
    // A stored 0 is printed, padded to the 12 of its field, while the blank A23 beside it prints
    // 12 blanks.
    EXPECT_EQ(pages[1].texts[2].text, store::pad("0", 12));
    EXPECT_EQ(pages[1].texts[3].text, store::blanks(12));
    EXPECT_EQ(pages[1].texts[24].text, "1");
    EXPECT_EQ(pages[1].texts[25].text, " ");
    EXPECT_EQ(pages[2].texts[2].text, "    ");
    EXPECT_EQ(store::shared().fieldTable[30], "shared");  // the blanking is the run's own
    // The end date does not count as one on the annotations page.
    EXPECT_EQ(pages[6].texts[3].text, "   Data inizio rapporto   /  /     Giorni utili ai fini fiscali 5  ");
    // Only eight zeros count as no date; with one other character the text is printed, with the
    // gaps of a date.
    const auto other = printOne(employeeRecord({{1, "BNCGNN80A01H501Z"}, {30, "0000000x"}}));
    EXPECT_EQ(other[1].texts[10].text, "00  00 000x");
    // A start of "00000000" is no date either: blank on page 2 and in the
    // dates line.
    store::shared().fieldTable[29] = "shared";
    const auto start = printOne(employeeRecord({{1, "BNCGNN80A01H501Z"}, {29, "00000000"}, {27, "5"}}));
    EXPECT_EQ(start[1].texts[9].text, store::blanks(11));
    EXPECT_EQ(store::shared().fieldTable[29], "shared");
    EXPECT_EQ(start[6].texts[3].text, "   Data inizio rapporto   /  /     Giorni utili ai fini fiscali 5  ");
}

const char* const kAiIndefinite = "AI Informazioni: Lavoro dipendente a tempo indeterminato ";
const char* const kAiFixed = "AI Informazioni: Lavoro dipendente a tempo determinato ";
// Printed whatever the days are; the next two lines are added when the days in A27 are fewer than
// 365, and blank days read 0.
const char* const kAn = "AN La detrazione di lavoro spettante e' stata ragguagliata al periodo di lavoro nell'anno.";
const char* const kAn1 =
    "   Il percipiente puo' fruire della detrazione per l'intero anno in sede di dichiarazione dei redditi,";
const char* const kAn2 =
    "   sempreche' non sia gia'stata attribuita da altro datore di lavoro e risulti effettivamente spettante.";
const char* const kCf1 =
    "CF in caso di utilizzo della dichiarazione precompilata predisposta dall'Agenzia delle Entrate verificare i "
    "dati";
const char* const kCf2 =
    "    forniti dalla presente certificazione in quanto potrebbero essere non coincidenti a seguito di variazione";
const char* const kCf3 = "    della tresko avvenuta dopo il 16 Marzo.";

std::vector<std::string> textsOf(const std::vector<std::pair<std::string, double>>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(l.first);
    return out;
}

TEST_F(SummaryPages, AnnotationLinesOfAnEmployeeWithNoConditionTrue) {
    // A free line is a code of 2, a gap of 2 and a text of 70, here all blank. Seven of them close
    // the page even when unused: B87 to B93 give the codes and B94 to B100 the texts.
    const std::string freeLine = store::blanks(2 + 2 + 70);
    const std::string dates = "   Data inizio rapporto   /  /     Giorni utili ai fini fiscali ";
    auto lines = annotations({{27, "365"}});
    std::vector<std::string> want = {kAiIndefinite, dates + "365", kAn, kCf1, kCf2, kCf3};
    for (int k = 0; k < 7; ++k) want.push_back(freeLine);
    EXPECT_EQ(textsOf(lines), want);
    // Lines are 0.5 cm apart from 2.5 on, with no gap for those that are left out: 13 lines end at
    // 8.5, the 15 of the next print at 9.5.
    for (size_t n = 0; n < lines.size(); ++n) EXPECT_NEAR(lines[n].second, 2.5 + 0.5 * n, 0.004) << n;

    // Nothing at all: the days read 0, below a year, so the two AN lines follow.
    lines = annotations({});
    want = {kAiIndefinite, dates + "   ", kAn, kAn1, kAn2, kCf1, kCf2, kCf3};
    for (int k = 0; k < 7; ++k) want.push_back(freeLine);
    EXPECT_EQ(textsOf(lines), want);
    EXPECT_NEAR(lines.back().second, 9.5, 0.004);
}

TEST_F(SummaryPages, AnnotationLinesOfAnEmployeeWithEveryConditionTrue) {
    // A22 below A23 makes the term fixed, and A448 adds the TFR words. B17, B71 and B103 add up to
    // 1000.10 + 200.20 + 0.3 = 1200.60, printed as 1200,6 with a comma and no closing zero, while
    // A488 is printed as stored, 1200.50. B87 and B94 share the first free line; B88 has no text
    // beside it, and B100, without a code, fills the seventh.
    const auto lines = annotations(
        {{22, "1000"},
         {23, "2000"},
         {448, "10"},
         {381, "500"},
         {29, "01032023"},
         {30, "31122023"},
         {27, "300"},
         {488, "1200.50"},
         {166, "5000"},
         {163, "120"},
         {158, "300"},
         {160, "45.5"},
         {293, "RSSMRA80A01H501U"}},
        {{17, "1000.10"}, {71, "200.20"}, {103, "0.3"}, {87, "AB"}, {88, "CD"}, {94, "Prima nota"}, {100, "Ultima"}});
    const std::string free = "  " + store::blanks(2) + store::blanks(70);
    const std::vector<std::string> want = {
        std::string(kAiFixed) + "con maturazione TFR",
        "AI Informazioni: Collaborazione coordinata e continuativa ",
        "   Data inizio rapporto 01/03/2023 Data fine rapporto 31/12/2023 Giorni utili ai fini fiscali 300",
        kAn,
        kAn1,
        kAn2,
        "AL Cessazione lavoro: le addizionali Regionali e Comunali sono state interamente trattenute",
        "AC La detrazione per carichi di famiglia e' stata calcolata in relazione alla durata del rapporto di lavoro",
        "AY Importo TFR maturato al 31/12/2000 1200.50 Importo TFR maturato dal 01/01/2001 1200,6",
        "AD Dati relativi al reddito prodotto all'estero: Reddito 5000 credito per le imposte pagate all'estero " +
            store::pad("120", 12),
        "BG Dati relativi alle detrazioni per canoni di locazione : detrazione " + store::pad("300", 12),
        "BI In assenza di altri redditi il contribuente potra' chiedere il rimborso del credito di 45.5",
        "   in sede di dichiarazione dei redditi.",
        kCf1,
        kCf2,
        kCf3,
        "GI  Conguaglio IRPEF effettuato dal soggetto estinto.",
        "AB  " + store::pad("Prima nota", 70),
        "CD  " + store::blanks(70),
        free,
        free,
        free,
        free,
        "    " + store::pad("Ultima", 70),
    };
    EXPECT_EQ(textsOf(lines), want);
    ASSERT_EQ(lines.size(), 24u);
    for (size_t n = 0; n < lines.size(); ++n) EXPECT_NEAR(lines[n].second, 2.5 + 0.5 * n, 0.004) << n;
}

TEST_F(SummaryPages, EachAnnotationConditionAsWritten) {
    // An employee with no values gives 15 lines: the kind, the dates, three AN lines, three CF
    // lines and seven free ones. AY comes in after AN, at index 5, and pushes CF down; GI comes in
    // after CF, at index 8, where the first free line stands otherwise. So the line and the count
    // together show whether a line was added.
    struct Case {
        Values a, b;
        size_t line;       // the line looked at
        std::string text;  // what it holds
        size_t count;      // lines in all
    };
    // For the TFR words the sum decides: 10 and -10 in A448 and A449 leave them out. AY differs:
    // B17 at 10 brings the line even though -10 in B71 takes the sum to 0, and then nothing
    // follows the letters. A293 is measured without its leading blanks, so five blanks and eleven
    // characters bring GI, six blanks and ten do not.
    const std::string dates = "   Data inizio rapporto   /  /    ";
    // clang-format off
    const Case cases[] = {
        // The kind: fixed term only when A22 is below A23.
        {{{23, "1"}}, {}, 0, kAiFixed, 15},
        {{{22, "5"}, {23, "5"}}, {}, 0, kAiIndefinite, 15},
        {{{449, "0.01"}}, {}, 0, std::string(kAiIndefinite) + "con maturazione TFR", 15},
        {{{448, "10"}, {449, "-10"}}, {}, 0, kAiIndefinite, 15},
        // Character 4 of A121 alone: the end date is 10 blanks.
        {{{121, "   1"}}, {}, 1,
         dates + " Data fine rapporto " + store::blanks(10) + " Giorni utili ai fini fiscali    ", 17},
        {{{121, "   2"}}, {}, 1, dates + " Giorni utili ai fini fiscali    ", 15},
        {{{27, "364"}}, {}, 3, kAn1, 15},
        // AY stands on B17 and A488, whatever B71 and B103 hold.
        {{}, {{71, "500"}, {103, "500"}}, 5, kCf1, 15},
        {{{488, "1200.50"}}, {}, 5, "AY Importo TFR maturato al 31/12/2000 1200.50 ", 16},
        {{}, {{17, "0.5"}, {71, "1"}}, 5, "AY Importo TFR maturato dal 01/01/2001 1,5", 16},
        {{}, {{17, "10"}, {71, "-10"}}, 5, "AY ", 16},
        // GI: more than 10 characters after the leading blanks.
        {{{293, "RSSMRA80A01H501U"}}, {}, 8, "GI  Conguaglio IRPEF effettuato dal soggetto estinto.", 16},
        {{{293, "      0123456789"}}, {}, 8, store::blanks(74), 15},
        {{{293, "     01234567890"}}, {}, 8, "GI  Conguaglio IRPEF effettuato dal soggetto estinto.", 16},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto lines = textsOf(annotations(c.a, c.b));
        // Has to stop here on a wrong count, as c.line could lie past the end.
        ASSERT_EQ(lines.size(), c.count) << c.text;
        EXPECT_EQ(lines[c.line], c.text);
    }
}

TEST_F(SummaryPages, ChoicePagesAndTheProvisionalCertificate) {
    const auto pages = printOne(kDense, "s");
    ASSERT_EQ(pages.size(), 9u);
    store::FieldTable a{}, b{};
    store::cutFields(kDense, archive::employeeLayout(), a, b);
    const printkit::Tables t{&front, &a, &b};
    std::vector<Row> choice1;
    line(choice1, 5.5, 14, {{4.6, "F3"}});
    line(choice1, 8.0, 14, {{4.6, "A1"}});
    line(choice1, 9.7, 14, {{4.6, "A2"}, {11.8, "A3"}, {18.5, "A4"}});
    line(choice1, 11.2, 14, {{4.6, "sd21:A5"}, {8.6, "A6"}, {18.6, "A7"}});
    expectPage(pages[7], "cus1024.pdf", choice1, t);
    // The 16 characters of the code, each followed by a blank, the last one too.
    expectPage(pages[8], "cus1124.pdf", {{3.9, 1.3, 11, "=B N C G N N 8 0 A 0 1 H 5 0 1 Z "}}, t);

    // The provisional print: page 1 says 2024 and the title, nothing else differs.
    const auto provisional = printOne(kDense, "S", summary::Variant::Provisional);
    ASSERT_EQ(provisional.size(), 9u);
    // The year is the first text of page 1 and the title comes right after it, hence begin() + 1;
    // the rows behind are those of the summary.
    std::vector<Row> first = summaryFirstPageRows("=2024");
    first.insert(first.begin() + 1, {9.3, 3.1, 10, "=Certificazione Provvisoria"});
    expectPage(provisional[0], "cus124.pdf", first, t);
    // From the second page on the two prints must agree in text, place and size, compared without
    // a tolerance as both are drawn from the same values.
    for (size_t n = 1; n < pages.size(); ++n) {
        EXPECT_EQ(provisional[n].marker, pages[n].marker);
        // Both lists are indexed below, so unequal lengths have to end the test.
        ASSERT_EQ(provisional[n].texts.size(), pages[n].texts.size()) << n;
        for (size_t k = 0; k < pages[n].texts.size(); ++k) {
            EXPECT_EQ(provisional[n].texts[k].text, pages[n].texts[k].text);
            EXPECT_EQ(provisional[n].texts[k].x, pages[n].texts[k].x);
            EXPECT_EQ(provisional[n].texts[k].y, pages[n].texts[k].y);
            EXPECT_EQ(provisional[n].texts[k].size, pages[n].texts[k].size);
        }
    }
}

}  // namespace
