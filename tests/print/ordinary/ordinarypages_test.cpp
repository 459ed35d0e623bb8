// A dense employee (every entry a value of its own that does not read 0)
// printed over marked templates: each page holds exactly the items of the
// certificate's page tables, at their places, sizes and texts.
#include <gtest/gtest.h>

#include <map>

#include "print/kit/printfiles.h"
#include "print/ordinary/ordinaryprint.h"
#include "print/pagecheck.h"
#include "print/printfixture.h"
#include "store/recordstore.h"

using namespace page_check;
using namespace print_fixture;
using testing_support::RecordingMessages;
using testing_support::TempRoot;

namespace {

// Gives the two items at the top of the employee's pages from the fourth on: field A1 and the
// module label. A row is x, y, size and a text rule, with positions in centimetres. In a rule "="
// marks literal text, F the frontespizio table, A and B the two employee tables, and a prefix such
// as sd21 the way the value is laid out.
std::vector<Row> header(double size, const char* label = "=0 1", double labelX = 19.0, double codeX = 5.3) {
    return {{codeX, 1.1, size, "A1"}, {labelX, 1.1, size, label}};
}

std::vector<Row> frontespizioRows() {
    std::vector<Row> r = {{12.0, 3.9, 11.2, "sp16:F3"}, {12.5, 5.1, 11.2, "=X"}};  // F1 reads 2
    line(r, 6.3, 10, {{4.9, "F3"}});
    line(r, 7.5, 10, {{4.9, "F5"}, {12.8, "F6"}});
    line(r, 8.7, 10, {{4.9, "F7"}, {9.1, "F8"}});
    line(r, 9.8, 10, {{4.9, "F9"}, {12.0, "F10"}});
    line(r, 10.4, 12, {{14.4, "sp11:F11"}});
    line(r, 11.0, 10, {{4.9, "F12"}, {12.8, "F13"}});
    // The nt rule gives a number after a blank: a field holding "12" prints " 12", and an empty
    // one " 0".
    line(r, 12.2, 10, {{5.4, "nt:F14"}, {9.4, "F16"}, {13.2, "F17"}});
    line(r, 13.4, 10, {{8.4, "F20"}});
    line(r, 14.2, 10, {{19.1, "F21"}});
    line(r, 15.0, 10, {{6.8, "sd12:F22"}, {13.4, "F23"}});
    return r;
}

// This page exists only when F16 holds X or x, and it then comes before each employee's pages.
// With the single employee of this test it appears once.
std::vector<Row> quadroCtRows() {
    std::vector<Row> r;
    const double s = 11.3;
    line(r, 5.5, s, {{4.8, "sp16:F3"}});
    line(r, 6.5, s, {{4.9, "F34"}, {10.0, "F8"}});
    line(r, 9.1, s, {{9.2, "F35"}, {17.2, "F37"}});
    line(r, 11.1, s, {{10.5, "F20"}, {17.4, "F38"}});
    line(r, 12.2, s, {{4.9, "F39"}, {10.2, "F41"}});
    line(r, 14.6, s, {{12.9, "F16"}});
    return r;
}

// The first of the employee's pages, mixing F and A fields. It does not use header(), since A1 has
// its own place here among the other data, at 5.1 by 10.2.
std::vector<Row> page3Rows() {
    std::vector<Row> r;
    line(r, 2.7, 10, {{17.0, "=2023"}});
    line(r, 5.4, 10, {{5.1, "F3"}, {9.8, "F5"}, {15.5, "F6"}});
    line(r, 6.6, 10, {{5.1, "F28"}, {11.5, "F29"}, {12.5, "F30"}, {14.0, "F31"}});
    // F8 starts at 9.8 and F27 at 16.5, so a long F8 has under 6.7 cm before it meets its
    // neighbour.
    line(r, 7.8, 10, {{5.1, "F7"}, {9.8, "F8"}, {16.5, "F27"}, {18.2, "F32"}});
    line(r, 10.2, 10, {{5.1, "A1"}, {9.8, "A2"}, {15.5, "A3"}});
    line(r, 11.4, 10,
         {{5.0, "A4"}, {5.7, "sd21:A5"}, {8.6, "A6"}, {13.0, "A7"}, {14.6, "A8"}, {15.8, "A9"}, {17.3, "A10"}});
    line(r, 12.6, 10, {{5.1, "A11"}, {15.4, "A12"}, {16.5, "A13"}});
    line(r, 13.8, 10, {{5.1, "A14"}, {15.5, "A15"}, {16.5, "A16"}});
    line(r, 15.0, 10, {{5.1, "F9"}});
    line(r, 16.1, 10, {{5.1, "A17"}, {9.8, "A18"}});
    line(r, 17.4, 10, {{5.1, "A19"}, {16.5, "A20"}, {18.2, "A21"}});
    // sd21 splits a date into day, two blanks, month, one blank and year: 20032024 prints as "20
    // 03 2024".
    line(r, 18.6, 10, {{5.1, "sd21:F26"}});
    return r;
}

// Follows the fields from A22 to A101, with gaps: A49 to A52, A73, A74 and A100 have no row on
// this page. A121 is drawn here too, out of sequence.
std::vector<Row> page4Rows() {
    std::vector<Row> r = header(10);
    line(r, 3.5, 10, {{5.3, "A22"}, {8.9, "A23"}, {12.6, "A24"}, {16.2, "A25"}});
    line(r, 5.1, 10, {{5.3, "A26"}, {8.9, "A27"}, {10.4, "A28"}});
    // Same height as the line before; the row is only split in two calls.
    line(r, 5.1, 10, {{12.0, "sd21:A29"}, {14.9, "sd21:A30"}, {17.7, "A31"}, {18.5, "A32"}});
    line(r, 7.5, 10, {{5.3, "A33"}, {8.2, "A34"}, {11.2, "A35"}, {14.2, "A36"}});
    line(r, 8.7, 10, {{5.3, "A37"}, {8.2, "A38"}, {11.2, "A39"}, {14.2, "A40"}, {17.2, "A41"}});
    line(r, 9.9, 10, {{5.3, "A42"}, {8.2, "A43"}, {11.2, "A44"}});
    line(r, 11.1, 10, {{5.3, "A45"}, {8.2, "A46"}, {11.2, "A47"}, {14.6, "A48"}});
    // cc1 and cc2 draw the first and second character of A121 as separate items, 2 cm apart.
    line(r, 11.9, 10, {{5.1, "A53"}, {7.1, "A54"}, {9.2, "cc1:A121"}, {11.2, "cc2:A121"}});
    line(r, 13.1, 10, {{5.3, "A55"}});
    // A56 sits 0.04 cm lower than its neighbours, so the row is cut into three calls that keep the
    // items in order from left to right.
    line(r, 13.14, 10, {{8.2, "A56"}});
    line(r, 13.1, 10, {{11.2, "A57"}, {14.6, "A58"}});
    line(r, 14.3, 10, {{5.3, "A59"}, {8.2, "A60"}, {11.2, "A61"}, {14.6, "A62"}, {17.9, "A63"}});
    line(r, 15.5, 10, {{5.3, "A64"}, {8.2, "A65"}, {11.2, "A66"}, {14.6, "A67"}, {17.9, "A68"}});
    line(r, 16.6, 10, {{5.3, "A69"}, {8.2, "A70"}, {11.2, "A71"}, {14.6, "A72"}});
    line(r, 17.9, 10, {{5.3, "A75"}, {8.8, "A76"}, {13.2, "A77"}, {16.8, "A78"}});
    line(r, 19.0, 10, {{5.3, "A79"}, {8.1, "A80"}, {10.2, "A81"}, {12.3, "A82"}, {14.9, "A83"}, {17.2, "A84"}});
    line(r, 20.3, 10, {{5.3, "A85"}, {8.5, "A86"}, {10.3, "A87"}, {13.9, "A88"}, {17.3, "A89"}});
    line(r, 21.5, 10, {{5.3, "A90"}, {8.4, "A91"}, {11.5, "A92"}});
    line(r, 22.7, 10, {{5.3, "A93"}, {8.4, "A94"}, {11.5, "A95"}});
    line(r, 23.5, 10, {{5.3, "A96"}, {8.4, "A97"}, {11.5, "A98"}, {14.5, "A99"}});
    line(r, 24.2, 10, {{5.3, "A101"}});
    return r;
}

// The module label stands at 18.9 here, not at the 19.0 that header() uses by default.
std::vector<Row> page5Rows() {
    std::vector<Row> r = header(10, "=0 1", 18.9);
    // clang-format off
    line(r, 2.7, 10, {{5.5, "A103"}, {8.6, "A104"}, {11.7, "A105"}, {15.1, "A106"}});
    line(r, 3.9, 10, {{5.5, "A107"}, {8.6, "A108"}, {11.7, "A109"}, {15.1, "A110"}, {18.2, "A111"}});
    line(r, 5.1, 10, {{5.5, "A112"}, {8.6, "A113"}, {11.7, "A114"}, {15.1, "A115"}, {18.2, "A116"}});
    line(r, 6.3, 10, {{5.5, "A117"}, {8.6, "A118"}, {11.7, "A119"}, {15.1, "A120"}});
    line(r, 7.5, 10, {{5.5, "A123"}, {8.9, "A124"}, {13.2, "A125"}, {16.6, "A126"}});
    line(r, 8.7, 10,
         {{5.5, "A127"}, {8.2, "A128"}, {10.6, "A129"}, {12.3, "A130"}, {15.0, "A131"}, {17.3, "A132"}});
    line(r, 9.9, 10, {{5.5, "A133"}, {8.4, "A134"}, {10.5, "A135"}, {13.9, "A136"}, {17.3, "A137"}});
    // A138 to A141 are printed again on the next page, at other places, so a change to these
    // fields shows on both pages.
    line(r, 10.7, 10, {{5.1, "A138"}, {6.4, "A139"}, {9.1, "A140"}, {10.5, "A141"}});
    line(r, 12.7, 10, {{5.5, "A150"}, {9.1, "A151"}, {13.2, "A156"}});
    line(r, 13.9, 10, {{5.5, "A157"}, {9.1, "A158"}, {13.2, "A159"}, {16.6, "A160"}});
    // A122 stands between A162 and A163, out of sequence.
    line(r, 15.1, 10, {{5.5, "A161"}, {9.1, "A162"}, {13.2, "A122"}, {16.6, "A163"}});
    line(r, 16.3, 10, {{5.5, "A164"}, {9.1, "A165"}, {13.2, "A166"}, {16.6, "A167"}});
    // The two last rows draw from the second table. B130 closes the first of them, ahead of B126
    // to B129 in the row below.
    line(r, 20.65, 10,
         {{5.2, "B121"}, {6.2, "B122"}, {9.7, "B123"}, {12.5, "B124"}, {15.5, "B125"}, {17.0, "B130"}});
    line(r, 21.85, 10, {{5.0, "B126"}, {6.2, "B127"}, {9.7, "B128"}, {12.5, "B129"}, {15.5, "B131"}});
    // clang-format on
    return r;
}

// Module 1 of the page that can repeat. The places of A256 to A262 near the foot are the ones
// moduleRows() fills with the values of modules 2 and 3.
std::vector<Row> page6Rows() {
    std::vector<Row> r = header(10);
    // clang-format off
    line(r, 3.1, 10, {{5.1, "A176"}, {7.3, "A177"}, {11.4, "A178"}, {17.1, "sd21:A180"}});
    line(r, 7.1, 10, {{5.5, "A190"}});
    // A138 to A141 again, as on the page before, set between A193 and A194.
    line(r, 8.3, 10,
         {{5.5, "A193"}, {8.6, "A138"}, {10.1, "A139"}, {12.5, "A140"}, {15.0, "A141"}, {16.3, "A194"},
          {17.8, "A195"}});
    line(r, 9.5, 10, {{5.5, "A200"}, {9.0, "A201"}, {11.9, "A202"}, {15.9, "A203"}});
    line(r, 10.7, 10, {{5.5, "A204"}, {8.5, "A205"}, {10.0, "A206"}});
    // A283 to A286 also appear on the next page, at 7.5 and with other x positions.
    line(r, 13.5, 10, {{5.0, "A283"}, {7.0, "A284"}, {8.3, "A285"}, {9.5, "A286"}});
    line(r, 14.7, 10, {{5.9, "A226"}, {8.9, "A152"}, {11.6, "A228"}, {13.5, "A229"}, {14.7, "A230"}});
    line(r, 15.9, 10,
         {{5.5, "A231"}, {9.0, "A153"}, {11.2, "A154"}, {13.8, "A155"}, {15.5, "A227"}, {17.4, "A179"}});
    line(r, 17.5, 10, {{5.9, "A232"}, {9.4, "A233"}, {13.5, "A234"}});
    line(r, 18.3, 10,
         {{5.0, "A235"}, {6.8, "A236"}, {9.5, "A237"}, {11.5, "A238"}, {14.5, "A239"}, {17.3, "A240"},
          {17.9, "A241"}});
    line(r, 19.5, 10, {{5.1, "A242"}, {6.6, "A243"}, {15.6, "A244"}});
    line(r, 20.7, 10, {{5.5, "A245"}, {9.0, "A246"}, {13.0, "A247"}, {16.9, "A248"}});
    line(r, 21.5, 10, {{5.5, "A249"}, {9.0, "A250"}});
    line(r, 23.4, 10, {{5.5, "A251"}, {9.3, "A252"}, {13.0, "A253"}, {16.8, "A254"}});
    line(r, 24.6, 10, {{12.9, "A255"}, {16.8, "A256"}});
    line(r, 25.8, 10, {{5.5, "A257"}, {9.3, "A258"}, {13.0, "A259"}, {16.8, "A260"}});
    line(r, 27.0, 10, {{5.5, "A261"}, {9.3, "A262"}});
    // clang-format on
    return r;
}

// A copy of page six for module 2 or 3: the two header items and seven amounts, nothing else of
// module 1. The seven take the places that A256 to A262 have in page6Rows(), so the two functions
// must move together.
std::vector<Row> moduleRows(int module) {
    // Module 2 covers B105 to B111 and module 3 B112 to B118. Any module other than 2 is taken as
    // 3.
    const int b = module == 2 ? 105 : 112;
    auto e = [b](int k) { return "B" + std::to_string(b + k); };
    std::vector<Row> r = header(10, module == 2 ? "=0 2" : "=0 3");
    r.push_back({16.8, 24.6, 10, e(0)});
    r.push_back({5.5, 25.8, 10, e(1)});
    r.push_back({9.3, 25.8, 10, e(2)});
    r.push_back({13.0, 25.8, 10, e(3)});
    r.push_back({16.8, 25.8, 10, e(4)});
    // e(5) is B110 for module 2 and B117 for module 3, the same fields that decide whether the
    // copy is printed at all: it needs a value above zero.
    r.push_back({5.5, 27.0, 10, e(5)});
    r.push_back({9.3, 27.0, 10, e(6)});
    return r;
}

// Continues at A263 right after the last field of page six, A262. Two rows break the sequence:
// A283 to A286 repeat that page, and A211 to A214 come from further back in the table.
std::vector<Row> page7Rows() {
    std::vector<Row> r = header(10);
    line(r, 3.1, 10, {{5.5, "A263"}, {8.5, "A264"}, {11.5, "A265"}, {14.5, "A266"}, {17.5, "A267"}});
    line(r, 3.9, 10, {{5.5, "A268"}, {12.6, "A269"}, {14.0, "A270"}, {17.0, "A271"}});
    line(r, 4.7, 10, {{5.5, "A272"}, {8.5, "A273"}, {11.5, "A274"}, {14.5, "A275"}});
    line(r, 5.5, 10, {{5.5, "A276"}, {8.5, "A277"}, {11.5, "A278"}});
    line(r, 6.4, 10, {{5.5, "A279"}, {8.5, "A280"}, {11.5, "A281"}, {14.5, "A282"}});
    line(r, 7.5, 10, {{5.1, "A283"}, {6.3, "A284"}, {8.6, "A285"}, {9.8, "A286"}});
    line(r, 8.7, 10, {{5.5, "A287"}, {9.3, "A288"}, {13.0, "A289"}, {16.8, "A290"}});
    line(r, 9.5, 10, {{5.5, "A291"}, {8.7, "A292"}});
    line(r, 10.7, 10, {{5.4, "A211"}, {7.2, "A212"}, {9.8, "A213"}, {17.8, "A214"}});
    line(r, 26.95, 10, {{5.5, "A293"}, {13.5, "A294"}});
    return r;
}

// A table of eight columns. The first two rows are written out because they lack some columns, and
// the six full rows below them are computed.
std::vector<Row> page8Rows() {
    std::vector<Row> r = header(10);
    // clang-format off
    line(r, 2.75, 10, {{5.5, "A295"}, {8.8, "A296"}, {15.2, "A297"}});
    line(r, 3.1, 10,
         {{5.5, "A298"}, {7.9, "A299"}, {8.8, "A300"}, {15.2, "A301"}, {16.4, "A303"}, {17.5, "A304"},
          {18.7, "A302"}});
    // Listed one by one because the spacing is uneven: 0.35 between rows, but 0.40 before the
    // last.
    const double ys[] = {3.45, 3.8, 4.15, 4.5, 4.85, 5.25};
    for (int j = 1; j <= 6; ++j) {
        // Each row takes eight consecutive fields: row 1 starts at A305, row 2 at A313, and row 6
        // at A345, ending with A352.
        const int e = 305 + 8 * (j - 1);
        // Each pair is an x position and an offset from the row's first field. The sixth field
        // (offset 5) is drawn last, at 18.7, after offsets 6 and 7. In row 2 this puts A318 at
        // 18.7, to the right of A319 and A320.
        const std::pair<double, int> cols[] = {{5.5, 0},  {6.6, 1},  {7.9, 2},  {8.8, 3},
                                               {15.2, 4}, {16.4, 6}, {17.5, 7}, {18.7, 5}};
        for (const auto& [x, k] : cols) r.push_back({x, ys[j - 1], 10, "A" + std::to_string(e + k)});
    }
    // clang-format on
    return r;
}

std::vector<Row> page9Rows() {
    std::vector<Row> r = header(10);
    line(r, 2.8, 10, {{5.0, "A362"}, {8.5, "A363"}, {9.6, "A364"}, {11.0, "A365"}, {14.4, "A366"}, {17.4, "A367"}});
    line(r, 3.9, 10, {{5.1, "A368"}});
    // Runs from A369 at 5.78 to A380 at 11.06. The marks are in size 9, while A368 before them is
    // in size 10.
    for (int k = 1; k <= 12; ++k) r.push_back({5.3 + 0.48 * k, 3.9, 9, "A" + std::to_string(368 + k)});
    line(r, 15.1, 9, {{5.4, "A381"}, {9.3, "A382"}, {13.2, "A383"}, {17.0, "A384"}});
    line(r, 16.2, 9, {{5.2, "A385"}});
    // The same step from a start 0.1 further right: A386 at 5.88 to A397 at 11.16.
    for (int k = 1; k <= 12; ++k) r.push_back({5.4 + 0.48 * k, 16.2, 9, "A" + std::to_string(385 + k)});
    line(r, 16.2, 9, {{12.1, "B101"}, {14.1, "B102"}});
    return r;
}

// All the data lies on one row at 7.0. The two jp1 items each draw a pair of fields as one text,
// so six items cover the eight fields A440 to A447.
std::vector<Row> page10Rows() {
    std::vector<Row> r = header(10);
    r.push_back({5.1, 7.0, 10, "A440"});
    // The only item of this page in size 11.1; the test gives A441 eleven digits to match the sp11
    // rule.
    r.push_back({6.2, 7.0, 11.1, "sp11:A441"});
    r.push_back({12.0, 7.0, 10, "jp1:A442+A443"});
    r.push_back({14.5, 7.0, 10, "jp1:A444+A445"});
    r.push_back({17.1, 7.0, 10, "A446"});
    r.push_back({19.2, 7.0, 10, "A447"});
    return r;
}

// The page where the employee's data passes from table A to table B.
std::vector<Row> page11Rows() {
    std::vector<Row> r = header(10);
    // clang-format off
    line(r, 3.5, 10, {{5.3, "A448"}, {8.3, "A449"}, {11.3, "A450"}, {14.1, "A451"}, {17.0, "A452"}});
    line(r, 4.3, 10, {{5.3, "A453"}, {8.3, "A454"}, {11.3, "A455"}, {14.1, "A456"}, {17.0, "A457"}});
    line(r, 5.1, 10, {{5.3, "A458"}, {8.3, "A459"}, {11.3, "A460"}});
    line(r, 6.6, 10,
         {{5.0, "sd22:A461"}, {7.9, "sd22:A462"}, {10.9, "A463"}, {13.8, "A464"}, {15.2, "A465"}, {16.1, "A466"}});
    // A496 and A497 are printed between A483 and A484, and A487 has no place in the row.
    line(r, 11.8, 10,
         {{5.0, "A482"}, {5.8, "A483"}, {6.9, "A496"}, {7.7, "A497"}, {8.6, "A484"}, {9.4, "A485"}, {10.2, "A486"},
          {11.8, "A488"}, {14.8, "A489"}, {17.2, "A490"}, {18.0, "A491"}, {18.6, "A492"}});
    // A500 is followed on the same row by B1, the start of the second table.
    line(r, 13.1, 10, {{5.2, "A493"}, {8.5, "A498"}, {10.3, "A499"}, {13.5, "A500"}, {15.2, "B1"}});
    line(r, 14.7, 10, {{5.2, "B2"}, {7.8, "B3"}, {9.3, "B4"}, {11.8, "B5"}, {14.1, "B6"}});
    line(r, 16.6, 10, {{4.8, "B7"}, {6.5, "B8"}, {8.6, "B9"}});
    line(r, 17.7, 10,
         {{5.0, "B10"}, {5.9, "B11"}, {7.7, "B12"}, {8.4, "B13"}, {10.3, "B14"}, {11.1, "B15"}, {11.9, "B16"},
          {14.5, "B17"}, {17.1, "B18"}});
    line(r, 19.0, 10, {{5.0, "B19"}, {5.5, "B20"}, {6.2, "B21"}, {7.7, "B22"}, {14.2, "B23"}, {16.2, "B24"}});
    line(r, 20.6, 10, {{5.2, "B25"}, {7.8, "B26"}, {9.0, "B27"}, {11.8, "B28"}, {14.8, "B29"}});
    // clang-format on
    return r;
}

// Field A1 stands at 5.0 instead of the usual 5.3. The page runs through B30 to B74 without a gap,
// and ends with B103 out of sequence.
std::vector<Row> page12Rows() {
    std::vector<Row> r = header(10, "=0 1", 19.0, 5.0);
    // clang-format off
    line(r, 3.0, 10, {{5.0, "B30"}, {6.9, "B31"}, {7.7, "B32"}, {11.8, "B33"}, {14.3, "B34"}, {16.9, "B35"}});
    line(r, 4.0, 10, {{5.0, "B36"}, {8.2, "B37"}, {14.5, "B38"}, {18.0, "B39"}});
    line(r, 5.8, 10,
         {{5.0, "B40"}, {5.8, "B41"}, {8.0, "B42"}, {10.0, "B43"}, {12.4, "B44"}, {14.3, "B45"}, {16.8, "B46"},
          {18.5, "B47"}});
    line(r, 7.55, 10, {{6.3, "B48"}, {8.3, "B49"}, {14.7, "B50"}, {17.5, "B51"}});
    line(r, 9.1, 10,
         {{6.1, "B52"}, {9.8, "B53"}, {11.0, "B54"}, {11.8, "B55"}, {13.2, "B56"}, {13.9, "B57"}, {16.0, "B58"}});
    line(r, 10.3, 10, {{6.1, "B59"}, {8.2, "B60"}, {11.3, "B61"}, {13.9, "B62"}, {16.9, "B63"}});
    line(r, 11.5, 10, {{6.1, "B64"}, {8.2, "B65"}, {11.3, "B66"}, {14.3, "B67"}, {17.3, "B68"}});
    line(r, 12.7, 10, {{6.1, "B69"}, {8.2, "B70"}, {11.3, "B71"}});
    line(r, 14.3, 10, {{6.1, "B72"}, {11.3, "B73"}, {16.9, "B74"}});
    line(r, 15.5, 10, {{6.1, "B103"}});
    // clang-format on
    return r;
}

// Nineteen items on a single row, B75 to B93. The whole page is in size 9, header included.
std::vector<Row> page13Rows() {
    std::vector<Row> r = header(9);
    // Steps of 0.7, with 0.8 after 8.6 and after 13.6, so the places are listed. The loop bound 19
    // must stay equal to the number of entries.
    const double xs[] = {5.8,  6.5,  7.2,  7.9,  8.6,  9.4,  10.1, 10.8, 11.5, 12.2,
                         12.9, 13.6, 14.4, 15.1, 15.8, 16.5, 17.2, 17.9, 18.6};
    for (int k = 0; k < 19; ++k) r.push_back({xs[k], 2.3, 9, "B" + std::to_string(75 + k)});
    return r;
}

// The dense frontespizio: every field of record 1 its own value, F1 "2",
// F16 "x" (quadro CT, in lower case).
Values denseFront() {
    Values f;
    // Fills all 49 fields at their layout width first; the assignments after it replace the ones
    // that need a certain form, such as dates, an 11-digit code or the F1 and F16 marks.
    for (int n = 1; n <= 49; ++n) f[n] = denseValue(n, archive::cuHeaderField(n).width);
    f[1] = "2";
    f[3] = "RSSMRA80A01H501U";
    f[11] = "01234567890";
    f[16] = "x";
    f[22] = "15032024";
    f[26] = "20032024";
    return f;
}

// Prints one employee and compares every page with the tables above. The expected texts are taken
// from the same records, cut again by the test, so the row tables hold field numbers and no
// values.
TEST(OrdinaryPages, ADenseEmployeeFillsEveryItemOfEveryPage) {
    TempRoot root;
    RecordingMessages msgs;
    FakeViewer viewer;
    writeTemplates(root, ordinaryTemplates());
    // clang-format off
    const std::string employee = denseEmployee({{1, "BNCGNN80A01H501Z"}, {5, "01021980"}, {29, "01032023"},
                                                {30, "31122023"}, {180, "01062023"}, {441, "12345678901"},
                                                {461, "15032023"}, {462, "31122023"}});
    // clang-format on
    writeSet(root, "1", companyRecord1(denseFront()), counters("1", 1, 0), {employee});
    chooseSet("1");
    printkit::FrontTable front{};
    // Must be the same company record that writeSet stored, as front serves both the print and the
    // comparison.
    archive::cutFrontespizio(companyRecord1(denseFront()), "", front);

    const auto run = ordinary::printOrdinaryCU(front, "1", "1", ordinary::ordinaryOutputPath());
    ASSERT_TRUE(run.written);
    EXPECT_EQ(run.payees, 1);
    ASSERT_EQ(viewer.opened.size(), 1u);
    EXPECT_EQ(viewer.opened[0], root.native("c:\\vonk\\vk770\\2024\\cuo2024-1.pdf"));
    EXPECT_TRUE(msgs.texts().empty());

    // The values the pages print: the record as cut (nothing of it reads 0).
    store::FieldTable a{}, b{};
    // Cuts the employee record into the two tables behind A and B, separately from the print, so
    // that the rules in the rows can be resolved.
    store::cutFields(employee, archive::employeeLayout(), a, b);
    const printkit::Tables t{&front, &a, &b};
    const auto pages = pdffixture::printedPages(viewer.opened[0]);
    // In print order: frontespizio, quadro CT, then 13 pages for the employee. These are the 11
    // templates plus two more copies of cuo624.pdf, one for module 2 and one for module 3.
    const std::vector<std::pair<std::string, std::vector<Row>>> want = {
        {"cuo124.pdf", frontespizioRows()}, {"cuo224.pdf", quadroCtRows()}, {"cuO324.pdf", page3Rows()},
        {"cuo424.pdf", page4Rows()},        {"cuo524.pdf", page5Rows()},    {"cuo624.pdf", page6Rows()},
        {"cuo624.pdf", moduleRows(2)},      {"cuo624.pdf", moduleRows(3)},  {"cuo724.pdf", page7Rows()},
        {"cuo824.pdf", page8Rows()},        {"cuo924.pdf", page9Rows()},    {"cuo1024.pdf", page10Rows()},
        {"cuo1124.pdf", page11Rows()},      {"cuo1224.pdf", page12Rows()},  {"cuo1324.pdf", page13Rows()},
    };
    // Stops the test on a different count, since the loop below indexes pages by the positions in
    // want.
    ASSERT_EQ(pages.size(), want.size());
    for (size_t n = 0; n < want.size(); ++n) expectPage(pages[n], want[n].first, want[n].second, t);
}

}  // namespace
