// The Modello 770 print read back from "770out.pdf": which pages come for
// the boxes ticked, every item of every page at its place, size and text
// (the pages' tables transcribed here as data), and the rows file as the
// print leaves it, byte for byte.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

#include "archive/files.h"
#include "m770/print770.h"
#include "print/pagecheck.h"
#include "print/printfixture.h"
#include "store/channels.h"
#include "store/config.h"
#include "store/recordstore.h"
#include "support/processes.h"

using namespace page_check;
using namespace print_fixture;
using testing_support::RecordingMessages;
using testing_support::TempRoot;

namespace {

// The code is part of the archive file names: 12 gives FCU12.024 for the company file.
const std::string kCode = "12";
const char* const kOutput = "c:\\vonk\\vk770\\2024\\770out.pdf";
// clang-format off
const std::vector<std::string> kTemplates = {"fr0124.pdf", "fr0224.pdf", "fr0324.pdf", "st0124.pdf", "ST0224.pdf",
                                             "sv0124.pdf", "sx0124.pdf", "sx0224.pdf"};
// clang-format on

std::string counters(int rowLimit) { return "$350  50  " + store::pad(std::to_string(rowLimit), 4); }

// Text right-aligned in 12 characters, as the cells read.
std::string cell(const std::string& visible) { return store::blanks(12 - static_cast<int>(visible.size())) + visible; }

// Slots 1 to 109 of the frontespizio as the test wrote them.
store::FieldTable frontOf(const Values& v) {
    // The expected field table: each value cut or padded to its field's width, blanks for a slot
    // not given. Slot 49 stays an empty string because the print does not take the legal nature
    // from there.
    store::FieldTable t{};
    for (int n = 1; n <= 109; ++n) {
        if (n == 49) continue;
        const int width = archive::front770Field(n).width;
        auto it = v.find(n);
        t[static_cast<size_t>(n)] = store::fit(it == v.end() ? "" : it->second, width);
    }
    return t;
}

// Every slot a value of its own; the marks' conditions all hold.
Values denseFront() {
    Values v;
    // Starts with a distinct value in each slot, so a field printed in the wrong place shows. The
    // slots the print interprets, such as dates, sex and codes, then get real values. The
    // lower-case c and f also show that slots 50 and 60 are accepted in either case.
    for (int n = 1; n <= 109; ++n)
        if (n != 49) v[n] = denseValue(n, archive::front770Field(n).width);
    v[3] = "01234567890";
    v[50] = "c";
    v[53] = "01021980";
    v[54] = "M";
    v[58] = "15032020";
    v[59] = "16042021";
    v[60] = "f";
    v[61] = "17051970";
    v[86] = "05032024";
    v[90] = "RSSMRA80A01H501U";
    v[91] = "07";
    return v;
}

// The part of the values that falls in the given slots, so writeCompany can split one table
// between record 1 and record 3.
Values only(const Values& v, int first, int last) {
    Values out;
    for (const auto& [n, t] : v)
        if (n >= first && n <= last) out[n] = t;
    return out;
}

// ---- Withholding rows, written as the sibling program leaves them ----------

struct RowSpec {
    std::string kind;  // row field 11
    int k = 0;         // tells the row's values apart
    // Empty means the default made from k: row 7 has "7.5".
    std::string amount = "";
    std::string mark = " ";
    bool active = true;
};

// The last two digits: 7 gives "07", 112 gives "12" and 300 gives "00".
std::string two(int n) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", n % 100);
    return b;
}
// Runs from 01 to 12 as k grows: 1 gives "02", 11 gives "12" and 12 wraps round to "01".
std::string monthOf(int k) { return two(k % 12 + 1); }
std::string amountOf(const RowSpec& r) { return r.amount.empty() ? std::to_string(r.k) + ".5" : r.amount; }

// Builds one record of 300 bytes. put overwrites from a position counted from 1 and keeps the
// length, as long as the text ends within the record.
std::string rowRecord(const RowSpec& r) {
    std::string rec(300, ' ');
    auto put = [&](int pos, const std::string& text) { rec.replace(static_cast<size_t>(pos - 1), text.size(), text); };
    // "$" marks a record in use, "#" one that is not. The print skips the second kind and leaves
    // it untouched.
    put(1, r.active ? "$" : "#");
    put(2, two(r.k));
    put(4, "2023");
    put(8, store::fit(amountOf(r), 12));
    // The first character is the flag: odd rows have 1, which is printed, even rows 0, which comes
    // out blank.
    put(20, std::string(r.k % 2 ? "1" : "0") + "ABCDEFGHIJK");
    // This field and the next are amounts the print leaves alone, so they must come back as plain
    // "99" and "98", not as cells.
    put(32, store::fit("99", 12));
    put(44, store::fit("98", 12));
    put(56, store::fit("1500", 12));
    put(68, store::fit("0", 12));
    // The inner blank is deliberate: the print must read this as 1500 and make the cell "1500.00".
    put(80, store::fit("1 500", 12));
    // Four one-character fields at 92 to 95; the kind stands at 93, between the A and the B.
    put(92, "A" + r.kind + "B" + std::to_string(r.k % 10));
    put(96, store::fit("CODE" + std::to_string(r.k), 10));
    // The widths add up so that the print mark falls at position 127: four for 1040, one for Z,
    // two each for the day and the month, four for the year and eight letters fill 106 to 126.
    put(106, "1040Z16" + monthOf(r.k) + "2023SEVENTEE" + r.mark);
    // What no field owns: a pattern of its own for each record, NULs too.
    for (int p = 128; p <= 300; ++p)
        rec[static_cast<size_t>(p - 1)] = p % 17 ? static_cast<char>('a' + (r.k + p) % 26) : '\0';
    return rec;
}

// The cell the print makes of a row's amount.
std::string cellOf(const RowSpec& r) {
    // Knows just the amounts these tests use. 1E9 would need the thirteen characters of
    // 1000000000.00, one more than a cell holds, so its text stays as read; a zero becomes a blank
    // cell.
    const std::string a = amountOf(r);
    if (a == "-12.5") return cell("-12.50");
    if (a == "1E9") return store::fit(a, 12);  // too wide for a cell: as read
    if (a == "0") return store::blanks(12);
    return cell(std::to_string(r.k) + ".50");
}

// Kinds 1, 2 and 3 go on the ST, ST part II and SV pages.
bool printedKind(const std::string& kind) { return kind == "1" || kind == "2" || kind == "3"; }

// The record after the print: amounts as cells, the mark set for the kinds
// printed, everything else as it was.
std::string rowAfter(const RowSpec& r) {
    std::string rec = rowRecord(r);
    // A record not in use comes back byte for byte, even with an old X in it.
    if (!r.active) return rec;
    // Rows in use get their cells even when their kind is not printed. The offsets are one below
    // the field positions 8, 56, 68 and 80.
    rec.replace(7, 12, cellOf(r));
    rec.replace(55, 12, cell("1500.00"));
    rec.replace(67, 12, store::blanks(12));
    rec.replace(79, 12, cell("1500.00"));
    // A kind that is not printed gets a blank here, so an old X on such a row is cleared, not
    // kept.
    rec[126] = printedKind(r.kind) ? 'X' : ' ';
    return rec;
}

// ---- The row pages' tables -------------------------------------------------

// Lines of rows 1 to 12: ST, ST part II and SV.
// clang-format off
const double kRowY[3][12][2] = {
    {{6.7, 7.9}, {8.8, 9.6}, {10.5, 11.3}, {12.2, 13}, {13.9, 14.7}, {15.6, 16.4}, {17.3, 18.1}, {19, 19.8},
     {20.7, 21.5}, {22.4, 23.2}, {24.1, 24.9}, {25.8, 26.6}},
    {{2.8, 4.1}, {4.9, 5.8}, {6.6, 7.5}, {8.3, 9.2}, {10, 10.9}, {11.7, 12.6}, {13.4, 14.3}, {15.1, 16},
     {16.8, 17.7}, {18.5, 19.4}, {20.2, 21.1}, {21.9, 22.8}},
    {{6.7, 8}, {8.8, 9.6}, {10.5, 11.3}, {12.2, 13}, {13.9, 14.7}, {15.6, 16.4}, {17.3, 18.1}, {19, 19.8},
     {20.7, 21.5}, {22.4, 23.2}, {24.1, 24.9}, {25.8, 26.6}},
};
// clang-format on

// The texts of one row at place n of its page, kind index 0 to 2.
void addRowRows(std::vector<Row>& rows, int kind, int n, const RowSpec& r) {
    // A row takes two lines on the page: the amounts on the first, the codes and dates on the
    // second. The place n counts from 1.
    const double y1 = kRowY[kind][n - 1][0], y2 = kRowY[kind][n - 1][1];
    // Picks the x of the page in hand, as the same texts stand at slightly different places on the
    // three forms.
    auto pick = [kind](double st, double st2, double sv) { return kind == 0 ? st : kind == 1 ? st2 : sv; };
    // A text starting with "=" is literal. Entries such as F3 name a slot of the front table.
    rows.push_back({pick(5, 4.9, 5), y1, 10, "=" + two(r.k)});
    rows.push_back({pick(6, 5.9, 5.8), y1, 10, "=2023"});
    rows.push_back({7.4, y1, 10, "=" + cellOf(r)});
    rows.push_back({pick(10.2, 10.5, 10.3), y1, 10, "=" + cell("1500.00")});
    rows.push_back({pick(13.1, 13.6, 13.2), y1, 10, "=" + store::blanks(12)});
    rows.push_back({pick(15.1, 16.6, 15.9), y1, 10, "=" + cell("1500.00")});
    rows.push_back({4.8, y2, 10, "=A"});
    rows.push_back({pick(6, 6.9, 6.1), y2, 10, "=" + store::fit("CODE" + std::to_string(r.k), 10)});
    rows.push_back({pick(9.2, 9.2, 9.1), y2, 10, "=1040"});
    // Only ST part II shows this field, so its rows have fifteen texts and those of the other two
    // pages fourteen.
    if (kind == 1) rows.push_back({10.7, y2, 10, "=B" + std::to_string(r.k % 10)});
    rows.push_back({pick(10.7, 12.3, 10.9), y2, 10, "=16"});
    rows.push_back({pick(11.6, 13.2, 11.8), y2, 10, "=" + monthOf(r.k)});
    rows.push_back({pick(12.4, 13.9, 12.5), y2, 10, "=2023"});
    rows.push_back({pick(14.5, 15.6, 14.8), y2, 10, r.k % 2 ? "=1" : "= "});
    rows.push_back({pick(16.6, 17, 16.8), y2, 10, "=ABCDEFGHIJK"});
}

// The texts a row page has even without rows: two on ST part II, four on the other two. The module
// is the page's number within its own kind.
std::vector<Row> rowHeader(int kind, int module) {
    const std::string m = "=" + std::to_string(module);
    if (kind == 1) return {{12.4, 1, 10, m}, {5, 1, 10, "F3"}};
    // Only the first ST page has these two texts lower, at 5.4.
    const double y = kind == 0 && module == 1 ? 5.4 : 5;
    return {{9.1, 2.4, 12, "sp16:F3"}, {16.7, 4, 12, m}, {kind == 2 ? 11.4 : 11, y, 10, "F90"}, {19.1, y, 10, "F91"}};
}

// ---- Fixture ---------------------------------------------------------------

class Print770 : public ::testing::Test {
protected:
    // Tests change front or record4 and then call writeCompany again, because the print reads the
    // files and not these members.
    TempRoot root;
    RecordingMessages msgs;
    FakeViewer viewer;
    Values front = denseFront();
    // Left empty, the company file ends after record 3.
    std::string record4;

    void SetUp() override { writeTemplates(root, kTemplates); }

    // Writes the company file whole: record 1 from slots 1 to 48, the counters padded to a record
    // of 1200, record 3 from slots 50 to 109, then record4. The row limit goes in the counters and
    // tells the print how many rows to read.
    void writeCompany(int rowLimit) {
        const std::string file = companyRecord1(only(front, 1, 48)) + store::pad(counters(rowLimit), 1200) +
                                 companyRecord3(only(front, 50, 109)) + record4;
        root.write(archive::companyFile(kCode), file);
        root.write(archive::kCurrentCodeFile, "$" + kCode);
    }
    void writeRows(const std::vector<RowSpec>& specs) {
        std::string file;
        for (const RowSpec& r : specs) file += rowRecord(r);
        root.write(archive::withholdingFile(kCode), file);
    }
    std::string rows() const { return root.read(archive::withholdingFile(kCode)); }

    // Runs the whole path: opens the print, writes the PDF and reads its pages back. Pass false
    // for written when the print is expected to fail; there are then no pages to read and the
    // result is empty.
    std::vector<pdffixture::PrintedPage> print(m770::Sections sections = {}, bool written = true) {
        // A test may print several times, and the check below expects the one opening of this run.
        viewer.opened.clear();
        auto start = m770::open770Print();
        EXPECT_TRUE(start.has_value());
        // EXPECT_TRUE does not end the function, so an empty start must leave here before it is
        // dereferenced.
        if (!start) return {};
        const m770::Run770 run = m770::print770(*start, sections);
        EXPECT_EQ(run.written, written);
        if (!written) return {};
        EXPECT_EQ(viewer.opened, std::vector<std::filesystem::path>{root.native(kOutput)});
        return pdffixture::printedPages(root.native(kOutput));
    }
};

// With an eleven-digit code, blank F55 and F57 become 1 and 6, which with 24 between them read
// "1246"; given values stay, as in "3242". A personal code of sixteen characters blanks all three.
// An empty code behaves like the eleven digits.
TEST_F(Print770, TheLoadCutsBothRecordsWithTheSubstituteCodeRule) {
    // clang-format off
    struct Case {
        const char* code;
        const char* f55;
        const char* f57;
        bool active;
        const char* want;  // F55, F56, F57
    } cases[] = {
        {"01234567890", " ", " ", true, "1246"},   {"01234567890", "3", "2", true, "3242"},
        {"RSSMRA80A01H501U", "3", "2", true, "    "}, {"", "3", "2", true, "3242"},
        {"01234567890", " ", " ", false, "    "},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        front[3] = c.code;
        front[49] = "99";  // the print takes the legal nature of record 3
        front[55] = c.f55;
        front[56] = "24";
        front[57] = c.f57;
        writeCompany(100);
        // This file stops after the counters, so there is no record 3. Unlike writeCompany it puts
        // slot 49 into record 1, and that 99 must not turn up in F56, which is expected blank.
        if (!c.active) root.write(archive::companyFile(kCode), companyRecord1(only(front, 1, 49)) + counters(100));
        const auto start = m770::open770Print();
        ASSERT_TRUE(start);
        EXPECT_EQ(start->front[55] + start->front[56] + start->front[57], c.want);
        EXPECT_EQ(start->rowLimit, 100);
        EXPECT_EQ(start->outputPath, kOutput);
        EXPECT_EQ(start->front[5], store::fit(front[5], 24));
        // Slots 5 and 6 are each brought to 24 characters, so the shared name is 48 long with
        // inner padding kept.
        EXPECT_EQ(store::shared().substituteName, store::fit(front[5], 24) + store::fit(front[6], 24));
        EXPECT_EQ(store::shared().currentEmployee, 1);
        EXPECT_FALSE(store::isOpen(store::channel::kPageFile));
        // F108 comes from record 3, so it is checked only where that record was written.
        if (c.active) {
            EXPECT_EQ(start->front[108], store::fit(front[108], 16));
        }
    }

    // No set: told, nothing made.
    root.write(archive::kCurrentCodeFile, "$13");
    msgs.clear();
    EXPECT_FALSE(m770::open770Print());
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{"Devi prima selezionare la CU su cui lavorare"});
    EXPECT_FALSE(root.exists(archive::companyFile("13")));
    EXPECT_FALSE(root.exists(archive::withholdingFile("13")));
}

TEST_F(Print770, PageSequenceOfTheBoxesTicked) {
    // A row limit of 0 shows that the ST, ST part II and SV forms come out even with no rows.
    writeCompany(0);
    using S = m770::Sections;
    struct Case {
        S sections;
        std::vector<std::string> markers;
    } cases[] = {
        {{}, kTemplates},
        {{true, false, false}, {"fr0124.pdf", "fr0224.pdf", "fr0324.pdf"}},
        {{false, true, false}, {"st0124.pdf", "ST0224.pdf", "sv0124.pdf"}},
        {{false, false, true}, {"sx0124.pdf", "sx0224.pdf"}},
        {{false, false, false}, {""}},  // one blank page
    };
    // The default Sections print everything, and the groups keep their order whichever are ticked:
    // frontespizio, row pages, SX.
    for (const Case& c : cases) EXPECT_EQ(markers(print(c.sections)), c.markers);
    EXPECT_FALSE(root.exists(archive::withholdingFile(kCode)));  // no rows file: none made
    EXPECT_TRUE(print({false, false, false})[0].texts.empty());
}

TEST_F(Print770, FrontespizioPagesHoldEveryItemOfTheirTables) {
    writeCompany(0);
    const auto pages = print({true, false, false});
    ASSERT_EQ(pages.size(), 3u);
    const store::FieldTable f = frontOf(front);
    // Holds pointers to the table, so f has to outlive t.
    const printkit::Tables t{&f};

    // The first page carries one text and none of the fields.
    expectPage(pages[0], "fr0124.pdf", {{1.1, 4.2, 10, "=Originale"}}, t);

    // Each call to line adds the texts of one line: its height, the type size, then pairs of x and
    // text. The dp1, dp2 and dp3 entries are the day, month and year of a date, 01, 02 and 1980
    // for F53, each at its own x.
    std::vector<Row> p2;
    // clang-format off
    line(p2, 1.2, 10, {{4.6, "F3"}});
    line(p2, 2.3, 10, {{5.7, "=X"}, {19.1, "=X"}});  // "c", and F87 above 0
    line(p2, 3.7, 10, {{4.8, "F5"}, {12.8, "F6"}});
    line(p2, 5, 10,
         {{4.8, "F51"}, {12.7, "F52"}, {14.3, "dp1:F53"}, {15.4, "dp2:F53"}, {16.5, "dp3:F53"}, {18.2, "=X"}});
    line(p2, 5.9, 10, {{2.1, "F77"}});
    line(p2, 6.3, 10, {{4.8, "F3"}, {12.7, "F27"}, {15.1, "F7"}});
    line(p2, 7.6, 10, {{4.8, "F8"}});
    line(p2, 9.2, 10, {{5.2, "F55"}, {6.9, "F56"}, {9, "F57"}});
    line(p2, 10.5, 10,
         {{4.8, "F92"}, {11.1, "F95"}, {12.6, "dp1:F58"}, {13.7, "dp2:F58"}, {14.7, "dp3:F58"}, {16.6, "dp1:F59"},
          {17.6, "dp2:F59"}, {18.5, "dp3:F59"}});
    line(p2, 11.8, 10, {{4.8, "F93"}, {12.8, "F94"}, {19.4, "=X"}});  // "f"
    line(p2, 13, 10, {{4.5, "dp1:F61"}, {5.5, "dp2:F61"}, {6.6, "dp3:F61"}, {8.4, "F62"}, {18.36, "F63"}});
    line(p2, 14.3, 10, {{4.8, "F64"}, {7.2, "F65"}, {13.9, "F66"}});
    line(p2, 15.6, 10, {{4.8, "F67"}, {10.5, "F88"}, {14.5, "F11"}});
    line(p2, 16.8, 10, {{14.7, "F109"}, {15.6, "F68"}, {16.5, "F69"}, {17.4, "F70"}});
    line(p2, 17.7, 10, {{2.2, "F98"}, {4.5, "F72"}, {6.1, "F73"}, {19.3, "F71"}});
    line(p2, 18.9, 10, {{4.8, "F74"}, {12.4, "F99"}, {13.9, "F100"}});
    line(p2, 19.4, 10, {{2.2, "F101"}});
    line(p2, 19.8, 10, {{4.8, "F105"}, {12.4, "F106"}, {13.9, "F107"}});
    line(p2, 20.5, 10, {{19.4, "F85"}});
    line(p2, 21.9, 10, {{2.2, "F76"}});
    line(p2, 21.5, 10, {{7.4, "F77"}});
    line(p2, 22.3, 10, {{4.5, "F78"}, {6.2, "F79"}});
    line(p2, 23.2, 10, {{4.5, "F80"}, {6.2, "F81"}});
    line(p2, 24, 10, {{4.5, "F82"}, {6.2, "F83"}});
    // clang-format on
    expectPage(pages[1], "fr0224.pdf", p2, t);

    // clang-format off
    std::vector<Row> p3 = {{4.6, 1.2, 10, "F3"},       {14, 2.4, 10, "F20"},      {19.1, 3.2, 10, "F84"},
                           {19.1, 4.2, 10, "F85"},     {6.5, 4.9, 10, "dp1:F86"}, {7.2, 4.9, 10, "dp2:F86"},
                           {8, 4.9, 10, "dp3:F86"},    {5.3, 7, 10, "F103"}};
    // clang-format on
    expectPage(pages[2], "fr0324.pdf", p3, t);
}

TEST_F(Print770, FrontespizioMarksFollowTheirConditions) {
    // The texts drawn at the places of the marks, for each case.
    auto marks = [](const pdffixture::PrintedPage& p) {
        std::string out;
        // clang-format off
        const std::pair<double, double> at[] = {{5.7, 2.3}, {8.2, 2.3}, {19.1, 2.3}, {14.3, 5},
                                                {18.2, 5},  {19.4, 5},  {18.2, 11.8}, {19.4, 11.8}};
        // clang-format on
        for (auto [x, y] : at) {
            bool found = false;
            // Compared in points with a tolerance of a tenth, since the places read back from a
            // PDF are rounded.
            for (const auto& d : p.texts) found |= std::abs(d.x - xPoints(x)) < 0.1 && std::abs(d.y - yPoints(y)) < 0.1;
            out += found ? "1" : "0";
        }
        return out;
    };
    struct Case {
        const char* f50;
        const char* f87;
        const char* f53;
        const char* f54;
        const char* f60;
        // The third case shows that a birth date of zeros also drops the substitute's M. The
        // fourth has an x for the events, which does not count as above 0. In the last a
        // lower-case m in slot 54 marks nothing, while slot 60 takes both cases.
        const char* want;  // C, I, events, date of birth, M, F, representative M, F
    } cases[] = {
        {"c", "1", "01021980", "M", "M", "10111010"}, {"i", "0", "01021980", "F", "m", "01010110"},
        {"N", "", "00000000", "M", "f", "00000001"},  {" ", "x", "", "F", "", "00000000"},
        {"C", "2", "01021980", "m", "F", "10110001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        front[50] = c.f50;
        front[87] = c.f87;
        front[53] = c.f53;
        front[54] = c.f54;
        front[60] = c.f60;
        writeCompany(0);
        // Index 1 is the second frontespizio page, which carries these marks.
        EXPECT_EQ(marks(print({true, false, false})[1]), c.want);
    }
    // A field table of blanks: three pages, no mark, the commitment date's pieces drawn as blanks.
    front.clear();
    writeCompany(0);
    const auto pages = print({true, false, false});
    EXPECT_EQ(marks(pages[1]), "00000000");
    // The full page has 65 texts. Without the four marks and the twelve pieces of the dates in
    // F53, F58, F59 and F61, 49 remain.
    EXPECT_EQ(pages[1].texts.size(), 49u);  // no date of birth, appointment or bankruptcy date
    EXPECT_EQ(pages[2].texts.size(), 8u);
    // The fifth text is the day of the date in F86. Unlike the dates of the second page, it is
    // drawn even when blank.
    EXPECT_EQ(pages[2].texts[4].text, "  ");
}

TEST_F(Print770, RowPagesTwelveRowsEachAndTheRowsFileAfterwards) {
    // 13 ST rows, 12 ST part II rows and no SV row, interleaved with rows of
    // no kind printed and records not in use; one ST row past the limit.
    std::vector<RowSpec> specs;
    for (int i = 1; i <= 13; ++i) {
        RowSpec st{"1", i};
        // The odd amounts cover a negative number, one too wide for a cell and, among the kind 2
        // rows, a zero.
        if (i == 2) st.amount = "-12.5";
        if (i == 4) st.amount = "1E9";
        if (i == 6) st.mark = "X";  // a mark of an earlier print
        specs.push_back(st);
        // Kind 2 rows count from 101, so their codes differ from those of the ST rows beside them.
        if (i <= 12) specs.push_back({"2", 100 + i, i == 5 ? "0" : ""});
        if (i == 3) specs.push_back({"1", 300, "", " ", false});
        // In use but of a kind not printed: its old X must go, while the row with an X added at i
        // == 9 is not in use and must keep it.
        if (i == 5) specs.push_back({"4", 200, "", "X"});
        if (i == 7) specs.push_back({" ", 201});
        if (i == 9) specs.push_back({"3", 301, "", "X", false});
    }
    // The limit is taken before the last row is added: 13 and 12 rows plus the 4 extra make 29, so
    // row 30 lies past it.
    const int limit = static_cast<int>(specs.size());
    specs.push_back({"1", 99});
    writeRows(specs);
    writeCompany(limit);

    const auto pages = print({false, true, false});
    ASSERT_EQ(markers(pages), (std::vector<std::string>{"st0124.pdf", "st0124.pdf", "ST0224.pdf", "sv0124.pdf"}));
    const store::FieldTable f = frontOf(front);
    const printkit::Tables t{&f};
    // The rows expected on one kind of page, in file order, leaving out those not in use.
    auto rowsOf = [&](const std::string& kind) {
        std::vector<RowSpec> out;
        for (int n = 0; n < limit; ++n)
            if (specs[static_cast<size_t>(n)].active && specs[static_cast<size_t>(n)].kind == kind)
                out.push_back(specs[static_cast<size_t>(n)]);
        return out;
    };
    const std::vector<RowSpec> st = rowsOf("1"), st2 = rowsOf("2");
    ASSERT_EQ(st.size(), 13u);
    ASSERT_EQ(st2.size(), 12u);
    std::vector<Row> page = rowHeader(0, 1);
    for (int n = 1; n <= 12; ++n) addRowRows(page, 0, n, st[static_cast<size_t>(n - 1)]);
    expectPage(pages[0], "st0124.pdf", page, t);
    page = rowHeader(0, 2);
    // The thirteenth row moves to place 1 of a second ST page, whose header says 2.
    addRowRows(page, 0, 1, st[12]);
    expectPage(pages[1], "st0124.pdf", page, t);
    page = rowHeader(1, 1);
    for (int n = 1; n <= 12; ++n) addRowRows(page, 1, n, st2[static_cast<size_t>(n - 1)]);
    expectPage(pages[2], "ST0224.pdf", page, t);
    // With no SV row in use, the form still comes with its header texts alone.
    expectPage(pages[3], "sv0124.pdf", rowHeader(2, 1), t);

    std::string want;
    for (int n = 0; n < limit; ++n) want += rowAfter(specs[static_cast<size_t>(n)]);
    // The row past the limit keeps its raw amounts and its blank mark.
    want += rowRecord(specs.back());
    EXPECT_EQ(rows(), want);
    // A second print clears and sets the marks again: the same file.
    print({false, true, false});
    EXPECT_EQ(rows(), want);

    // Thirteen SV rows: two SV pages, the ST and ST part II pages restart at 1.
    specs.clear();
    for (int i = 1; i <= 13; ++i) specs.push_back({"3", i});
    // The company file still allows 29 rows and this file has 13, so the print must also cope with
    // a limit past the end of the file.
    writeRows(specs);
    const auto sv = print({false, true, false});
    ASSERT_EQ(markers(sv), (std::vector<std::string>{"st0124.pdf", "ST0224.pdf", "sv0124.pdf", "sv0124.pdf"}));
    expectPage(sv[0], "st0124.pdf", rowHeader(0, 1), t);
    expectPage(sv[1], "ST0224.pdf", rowHeader(1, 1), t);
    page = rowHeader(2, 2);
    addRowRows(page, 2, 1, specs[12]);
    expectPage(sv[3], "sv0124.pdf", page, t);
    // Four header texts and fourteen for each of the twelve rows, 172 in all.
    EXPECT_EQ(sv[2].texts.size(), 4u + 12 * 14);
}

// Row 1 stands at its own lines; rows 2 to 12 at theirs as drawn in single
// precision, which decides the third decimal of a few places in the file.
TEST(Print770Rows, RowLinesPastTheFirstInSinglePrecision) {
    for (int kind = 0; kind < 3; ++kind) {
        const printkit::Page page = m770::rowPage(m770::kRowKinds[static_cast<size_t>(kind)], 1);
        ASSERT_TRUE(page.rows);
        ASSERT_EQ(page.rows->lines.size(), 12u);
        for (int n = 0; n < 12; ++n)
            for (int k = 0; k < 2; ++k) {
                // An example: 8.8 passed through float comes back as about 8.80000019, so an exact
                // comparison with the double 8.8 would fail from the second row on. The first row
                // must match the double as written.
                const double want = kRowY[kind][n][k];
                EXPECT_EQ(page.rows->lines[static_cast<size_t>(n)].at(static_cast<size_t>(k)),
                          n == 0 ? want : static_cast<double>(static_cast<float>(want)))
                    << kind << " " << n << " " << k;
            }
    }
}

TEST_F(Print770, NoRowToPrintLeavesTheRowsFileAsItWas) {
    // With limit 0 no record is read; with limit 1 only the first, which is not in use. The second
    // is printable but past both limits, so even its amounts must not be turned into cells.
    const std::string file = rowRecord({"1", 1, "", " ", false}) + rowRecord({"1", 2});
    for (int limit : {0, 1}) {
        SCOPED_TRACE(limit);
        root.write(archive::withholdingFile(kCode), file);
        writeCompany(limit);
        const auto pages = print({false, true, false});
        ASSERT_EQ(markers(pages), (std::vector<std::string>{"st0124.pdf", "ST0224.pdf", "sv0124.pdf"}));
        // Only header texts: two on ST part II, four on ST and SV.
        for (const auto& p : pages) EXPECT_EQ(p.texts.size(), p.marker == "ST0224.pdf" ? 2u : 4u);
        EXPECT_EQ(rows(), file);
    }
}

TEST_F(Print770, AFailedPrintNeitherMarksTheRowsNorOpensTheViewer) {
    writeRows({{"1", 1}, {"2", 2}});
    const std::string before = rows();
    writeCompany(2);
    // A folder with something in it stands where the PDF should go, so the file cannot be written
    // there.
    std::filesystem::create_directories(root.native(kOutput) / "busy");
    msgs.clear();
    // False tells the helper to expect a failed write.
    print({}, false);
    EXPECT_TRUE(viewer.opened.empty());
    // The rows are compared whole: neither a mark nor a cell may have been written.
    EXPECT_EQ(rows(), before);
    ASSERT_FALSE(msgs.shown.empty());
    EXPECT_EQ(msgs.shown.back().kind, testing_support::Shown::Critical);
    EXPECT_EQ(msgs.shown.back().text, std::string("Impossibile scrivere il file: ") + kOutput + root.onDisk(kOutput));
}

// An archive that can be read but not written (a read-only share, a copy
// from removable media) prints whole; only the marks of the rows are not
// written, and the print says so.
TEST_F(Print770, AReadOnlyArchivePrintsWholeAndSaysTheRowsWereNotMarked) {
    writeRows({{"1", 1}, {"2", 2}});
    writeCompany(2);
    const std::string rowsBefore = rows(), companyBefore = root.read(archive::companyFile(kCode));
    const std::string rowsPath = archive::withholdingFile(kCode);
    for (const bool folderToo : {false, true}) {
        SCOPED_TRACE(folderToo);
        // Removes the PDF of the pass before, so the pages read at the end come from this one.
        std::filesystem::remove(root.native(kOutput));
        ::chmod(root.native(archive::companyFile(kCode)).c_str(), 0444);
        ::chmod(root.native(rowsPath).c_str(), 0444);
        const auto folder = root.native(store::dataFolder());
        // The second pass also forbids making or renaming files in the folder, which a read-only
        // file alone does not prevent. The mode is restored after the run.
        if (folderToo) ::chmod(folder.c_str(), 0555);
        // Permission bits do not hold back the superuser, so the print runs as a plain user. Each
        // check returns its own number, and the single assertion outside then tells which one
        // failed.
        const int result = testing_support::asPlainUser([&] {
            msgs.clear();
            const auto start = m770::open770Print();
            if (!start) return 2;
            if (start->front[5] != store::fit(front[5], 24) || start->rowLimit != 2) return 3;
            // Opening a read-only archive has to be silent; the messages are due only when the
            // marks cannot be written.
            if (!msgs.shown.empty()) return 4;
            const m770::Run770 run = m770::print770(*start, {});
            // The two results are separate: the PDF is written although the rows are not.
            if (!run.written || run.rowsWritten) return 5;
            if (viewer.opened != std::vector<std::filesystem::path>{root.native(kOutput)}) return 6;
            if (msgs.texts() !=
                std::vector<std::string>{
                    "Errore tipo  70 nell'apertura del  file binario" + rowsPath + root.onDisk(rowsPath),
                    "Le righe delle ritenute stampate non sono state segnate nel file " + rowsPath +
                        root.onDisk(rowsPath)})
                return 7;
            return 0;
        });
        ::chmod(folder.c_str(), 0755);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(rows(), rowsBefore);
        EXPECT_EQ(root.read(archive::companyFile(kCode)), companyBefore);
        // All eight forms must be there, so the failed marking cost no page.
        EXPECT_EQ(markers(pdffixture::printedPages(root.native(kOutput))),
                  (std::vector<std::string>{"fr0124.pdf", "fr0224.pdf", "fr0324.pdf", "st0124.pdf", "ST0224.pdf",
                                            "sv0124.pdf", "sx0124.pdf", "sx0224.pdf"}));
    }
}

// A company record 1 that cannot be read gives no print: it is said, no file
// is written and no viewer asked.
TEST_F(Print770, AnUnreadableFrontespizioIsSaidAndNothingIsPrinted) {
    writeCompany(2);
    ::chmod(root.native(archive::companyFile(kCode)).c_str(), 0);
    // Written out in full rather than built with companyFile, which pins the path the user is
    // shown.
    const std::string path = "c:\\vonk\\vk770\\2024\\dati\\FCU12.024";
    const int result = testing_support::asPlainUser([&] {
        msgs.clear();
        viewer.opened.clear();
        if (m770::open770Print()) return 2;
        // Two messages in order: the store's error on opening the file, then the print's own,
        // which says that nothing was printed.
        if (msgs.texts() !=
            std::vector<std::string>{
                "Errore tipo  70 nell'apertura del  file binario" + path + root.onDisk(path),
                "Impossibile leggere il frontespizio nel file " + path + ": stampa non eseguita" + root.onDisk(path)})
            return 3;
        return viewer.opened.empty() ? 0 : 4;
    });
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(root.exists(kOutput));
}

// What the sibling program saves in the rows file while the print is under
// way (here while a missing template is told) stays: each row is read again
// before it is marked, and a printed cell goes only where the file still
// holds the text the print read.
TEST_F(Print770, ASaveOfTheRowsDuringThePrintStays) {
    // The absent form makes the print show a message halfway, and that message is the moment used
    // to change the rows file.
    std::filesystem::remove(root.native("c:\\vonk\\vk770\\2024\\sx0124.pdf"));
    const std::vector<RowSpec> specs = {{"1", 1}, {"1", 2}, {"2", 3}};
    writeRows(specs);
    writeCompany(3);
    // Overwrites text in one record of the whole file, both counted from 1: record 2, position 32
    // is offset 331.
    auto putAt = [](std::string& file, int record, int pos, const std::string& text) {
        file.replace(static_cast<size_t>((record - 1) * 300 + pos - 1), text.size(), text);
    };
    msgs.onShown = [&](const testing_support::Shown& m) {
        // Other messages must not trigger the change.
        if (m.text.rfind("Modello di stampa mancante", 0) != 0) return;
        std::string file = rows();
        putAt(file, 1, 56, store::fit("2000", 12));  // a printed amount
        putAt(file, 2, 32, store::fit("77", 12));    // a field the print leaves
        putAt(file, 3, 8, store::fit("5.25", 12));   // a printed amount
        putAt(file, 3, 200, "Q");                    // beyond the fields
        root.write(archive::withholdingFile(kCode), file);
    };
    // The helper still expects a written PDF: the missing form is reported but does not stop the
    // print.
    print({});
    // The hook captures locals of this test by reference, so it is removed once the print is over.
    msgs.onShown = nullptr;
    // Each row gets its mark and its cells, then the texts saved meanwhile replace what they
    // covered. The 2000 stays as plain text and does not become "2000.00".
    std::string want = rowAfter(specs[0]) + rowAfter(specs[1]) + rowAfter(specs[2]);
    putAt(want, 1, 56, store::fit("2000", 12));
    putAt(want, 2, 32, store::fit("77", 12));
    putAt(want, 3, 8, store::fit("5.25", 12));
    putAt(want, 3, 200, "Q");
    EXPECT_EQ(rows(), want);
}

// The rows are marked all or none: on a full disk (a file-size limit) the
// rows file stays byte for byte as it was.
TEST_F(Print770, TheRowsAreMarkedAllOrNone) {
    std::vector<RowSpec> specs;
    for (int i = 1; i <= 28; ++i) specs.push_back({i % 3 ? "1" : "3", i});
    // Writes the 28 rows whole; the file is then cut to 8200 bytes, 27 full records and the first
    // 100 bytes of the last.
    writeRows(specs);
    // The last record ends after its kind: its marking lengthens the file.
    std::string file = rows().substr(0, 27 * 300 + 100);
    root.write(archive::withholdingFile(kCode), file);
    // Reads, prepares, marks and writes the rows without making a PDF. It returns 2 when fewer
    // rows come back than were written, 1 when the write is refused and 0 when it is done.
    const auto marked = [&] {
        std::vector<archive::StoredRow> rowsRead = archive::readWithholdingRows(kCode, 28);
        if (rowsRead.size() != 28) return 2;
        for (archive::StoredRow& r : rowsRead) {
            m770::prepareRow(r.fields);
            r.fields[archive::kPrintMarkField] = "X";
        }
        return archive::writeWithholdingRows(kCode, rowsRead) ? 0 : 1;
    };
    // At the present size, the 27 whole records would fit and only the last mark would not. The
    // write must be refused and leave those 27 unchanged too.
    EXPECT_EQ(testing_support::underFileSizeLimit(file.size(), marked), 1);
    EXPECT_TRUE(rows() == file) << "the rows file changed";
    // The mark stands at position 127 and the last record ends at 100, so 27 more bytes are
    // exactly enough.
    EXPECT_EQ(testing_support::underFileSizeLimit(file.size() + 27, marked), 0);
    const std::string after = rows();
    ASSERT_EQ(after.size(), file.size() + 27);
    for (int n = 0; n < 28; ++n) EXPECT_EQ(after[static_cast<size_t>(n * 300 + 126)], 'X') << n;
}

TEST_F(Print770, QuadroSxPagesHoldEveryItemOfTheirTables) {
    // The table the pages are compared with, filled in step with the record written to disk.
    store::FieldTable sx{};
    const std::pair<int, const char*> codes[] = {{18, "AB"}, {19, "C"}, {20, "D"}, {21, "EFGHIJ"},
                                                 {22, "K"},  {35, "L"}, {36, "M"}, {37, "N"}};
    std::string rec4 = "$" + std::string(1199, ' ');
    auto put = [&](int pos, const std::string& text) { rec4.replace(static_cast<size_t>(pos - 1), text.size(), text); };
    // Seventeen amounts of twelve characters from position 2 to 205. The codes of slots 18 to 22
    // follow from 206, and slot 23 starts at 217, right after them.
    for (int j = 1; j <= 17; ++j) put(12 * j - 10, store::fit(std::to_string(j) + ".5", 12));
    for (int j = 23; j <= 34; ++j) put(12 * j - 59, store::fit(std::to_string(j) + ".5", 12));
    for (int j = 38; j <= 76; ++j) put(12 * j - 92, store::fit(std::to_string(j) + ".5", 12));
    // Fills all 76 slots with cells such as "1.50"; the loop over the codes then replaces the
    // eight that hold text.
    for (int j = 1; j <= 76; ++j) sx[static_cast<size_t>(j)] = cell(std::to_string(j) + ".50");
    int pos = 206;
    for (auto [j, text] : codes) {
        // The second group of codes comes after the amounts of slots 23 to 34, which end at 360.
        if (j == 35) pos = 361;
        put(pos, text);
        pos += static_cast<int>(std::string(text).size());
        sx[static_cast<size_t>(j)] = text;
    }
    record4 = rec4;
    writeCompany(0);
    const auto pages = print({false, false, true});
    ASSERT_EQ(pages.size(), 2u);
    const store::FieldTable f = frontOf(front);
    const printkit::Tables t{&f, &sx};

    // The sp16 entry prints the code with its characters spaced out. Slots such as 12 and 45 to 76
    // are in the record but in neither page's table.
    std::vector<Row> p1 = {{9.1, 2.5, 11.9, "sp16:F3"}, {16.8, 4.2, 10, "=1"}};
    line(p1, 6.3, 10, {{4.3, "A1"}, {7.1, "A3"}});
    line(p1, 7.5, 10, {{7.1, "A7"}});
    line(p1, 8.8, 10, {{4.3, "A2"}, {7.1, "A16"}});
    line(p1, 10.1, 10, {{4.3, "A13"}, {7.1, "A11"}, {12.1, "A17"}});
    line(p1, 11.75, 10, {{4.3, "A4"}, {7.1, "A8"}, {9.6, "A14"}, {12.1, "A5"}, {14.7, "A9"}, {17.2, "A10"}});
    line(p1, 12.6, 10, {{6.8, "A35"}, {9.3, "A36"}, {11.9, "A37"}});
    line(p1, 13.1, 10, {{14.7, "A38"}, {17.2, "A39"}});
    line(p1, 13.5, 10, {{14.7, "A40"}, {17.2, "A41"}});
    line(p1, 14.75, 10, {{8, "A42"}, {11, "A43"}, {17.2, "A44"}});
    line(p1, 28.7, 10, {{7.1, "A26"}, {14.7, "A28"}, {17.2, "A29"}});
    expectPage(pages[0], "sx0124.pdf", p1, t);

    std::vector<Row> p2 = {{3.8, 1.1, 10, "F3"}, {12.2, 1.1, 10, "=1"}};
    line(p2, 2.5, 10, {{7.9, "A22"}, {9.9, "A18"}, {11.9, "A19"}, {13.7, "A21"}, {15.9, "A20"}, {16.4, "A23"}});
    line(p2, 3.3, 10, {{16.4, "A24"}});
    line(p2, 4.6, 10, {{7, "A6"}, {9.6, "A30"}, {12.1, "A31"}, {14.9, "A32"}, {17.2, "A15"}});
    line(p2, 5.4, 10, {{7, "A33"}, {9.6, "A34"}});
    expectPage(pages[1], "sx0224.pdf", p2, t);

    // Record 4 not in use, or not there at all: the headers and blank boxes.
    for (const std::string& r : {"#" + rec4.substr(1), std::string()}) {
        // The first pass writes the same data under the sign of a record not in use, so none of it
        // may be printed. The second ends the file after record 3.
        record4 = r;
        writeCompany(0);
        const auto blank = print({false, false, true});
        ASSERT_EQ(blank.size(), 2u);
        std::string visible;
        for (const auto& p : blank)
            for (const auto& d : p.texts)
                if (!store::isBlank(d.text)) visible += store::trim(d.text) + "|";
        // What is left is the substitute code, spaced on the first page and plain on the second,
        // each followed by its page number 1.
        EXPECT_EQ(visible, "0 1 2 3 4 5 6 7 8 9 0|1|01234567890|1|");
        // The boxes are still drawn as blank texts, so the count equals that of the full page.
        EXPECT_EQ(blank[0].texts.size(), p1.size());
    }
}

}  // namespace
