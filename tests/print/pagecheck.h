#pragma once
// The pages of a print checked against their tables written as data: each row
// a place, a size and what it shows ("A22", "F3", "B121", "=2023" for a fixed
// text, "sp16:F3" spaced code, "sd21:A5" split date 2/1, "cc1:A121" a code
// character, "nt:F14" number text, "jp1:A442+A443" a pair with one blank,
// "jp2:A442+A443" with two, "dp1:F53" the day of a date, "dp2" its month,
// "dp3" its year).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "print/kit/formats.h"
#include "print/kit/pagetable.h"
#include "print/printfixture.h"

namespace page_check {

struct Row {
    double x, y, size;
    std::string what;
};

inline printkit::Ref refOf(const std::string& e) {
    const int n = std::stoi(e.substr(1));
    return e[0] == 'F' ? printkit::F(n) : e[0] == 'A' ? printkit::A(n) : printkit::B(n);
}

inline std::string expected(const std::string& what, const printkit::Tables& t) {
    if (what[0] == '=') return what.substr(1);
    const size_t colon = what.find(':');
    if (colon == std::string::npos) return t.at(refOf(what));
    const std::string f = what.substr(0, colon), e = what.substr(colon + 1);
    if (f.rfind("jp", 0) == 0) {
        const size_t plus = e.find('+');
        return printkit::joinedPair(t.at(refOf(e.substr(0, plus))), std::stoi(f.substr(2)),
                                    t.at(refOf(e.substr(plus + 1))));
    }
    const std::string v = t.at(refOf(e));
    if (f == "nt") return printkit::signedNumberText(store::val(v));
    if (f.rfind("sp", 0) == 0) return printkit::spacedCode(v, std::stoi(f.substr(2)));
    if (f.rfind("sd", 0) == 0) return printkit::splitDate(v, f[2] - '0', f[3] - '0');
    if (f.rfind("cc", 0) == 0) return printkit::codeCharacter(v, std::stoi(f.substr(2)));
    if (f.rfind("dp", 0) == 0) {
        const printkit::DateParts p = printkit::dateParts(v);
        return f[2] == '1' ? p.day : f[2] == '2' ? p.month : p.year;
    }
    ADD_FAILURE() << "unknown format " << what;
    return {};
}

// What each row draws: its text at its size, or, where that would come within
// the gap of the next row of its line that shows (the nearest right of it
// whose text begins to show after its leading blanks), the text the kit fits
// to that room (printkit::fitToRoom, checked on its own). The rows of one
// line share their y, but for a row set a millimetre lower or so.
inline std::vector<printkit::Fitted> drawnRows(const std::vector<Row>& rows, const printkit::Tables& t) {
    std::vector<printkit::Fitted> drawn;
    for (const Row& r : rows) drawn.push_back({r.size, expected(r.what, t)});
    const auto shows = [](const std::string& s) { return s.find_first_not_of(' '); };
    for (size_t n = 0; n < rows.size(); ++n) {
        if (shows(drawn[n].text) == std::string::npos) continue;
        double room = -1;
        for (size_t m = 0; m < rows.size(); ++m) {
            const size_t lead = shows(drawn[m].text);
            if (rows[m].x <= rows[n].x || std::abs(rows[m].y - rows[n].y) > 0.1 || lead == std::string::npos) continue;
            const double start = rows[m].x + static_cast<double>(lead) * 0.6 * rows[m].size * 2.54 / 72 - rows[n].x;
            if (room < 0 || start < room) room = start;
        }
        if (room >= 0) drawn[n] = printkit::fitToRoom(drawn[n].text, rows[n].size, room);
    }
    return drawn;
}

// Every row at its place (within 0.1 point), size and text, in table order,
// and nothing else on the page.
inline void expectPage(const pdffixture::PrintedPage& page, const std::string& templateName,
                       const std::vector<Row>& rows, const printkit::Tables& t) {
    EXPECT_EQ(page.marker, templateName);
    ASSERT_EQ(page.texts.size(), rows.size()) << templateName;
    const std::vector<printkit::Fitted> drawn = drawnRows(rows, t);
    for (size_t n = 0; n < rows.size(); ++n) {
        const auto& got = page.texts[n];
        const Row& r = rows[n];
        EXPECT_NEAR(got.x, print_fixture::xPoints(r.x), 0.1) << templateName << " " << r.what;
        EXPECT_NEAR(got.y, print_fixture::yPoints(r.y), 0.1) << templateName << " " << r.what;
        EXPECT_DOUBLE_EQ(got.size, drawn[n].size) << templateName << " " << r.what;
        EXPECT_EQ(got.text, drawn[n].text) << templateName << " " << r.what;
    }
}

// Rows of one line: {x, what} pairs at one y and size.
inline void line(std::vector<Row>& rows, double y, double size,
                 std::initializer_list<std::pair<double, const char*>> cells) {
    for (const auto& [x, what] : cells) rows.push_back({x, y, size, what});
}

// Page 1 of the summary certificate, of employees and of self-employed payees.
inline std::vector<Row> summaryFirstPageRows(const char* year = "=2023") {
    std::vector<Row> r = {{17.0, 2.7, 10, year}};
    line(r, 5.1, 10, {{5.1, "F3"}, {9.8, "F5"}, {15.5, "F6"}});
    line(r, 5.9, 10, {{5.1, "F28"}, {11.5, "F29"}, {12.5, "F30"}, {14.0, "F31"}});
    line(r, 6.7, 10, {{5.1, "F7"}, {9.8, "F8"}, {16.5, "F27"}, {18.2, "F32"}});
    line(r, 7.5, 10, {{5.1, "A1"}, {9.8, "A2"}, {15.5, "A3"}});
    line(r, 8.7, 10,
         {{5.0, "A4"}, {5.8, "sd12:A5"}, {8.6, "A6"}, {12.9, "A7"}, {15.7, "A8"}, {17.1, "A9"}, {18.5, "A10"}});
    line(r, 9.9, 10, {{5.1, "A11"}, {15.4, "A12"}, {16.5, "A13"}});
    line(r, 11.1, 10, {{5.1, "A14"}, {15.5, "A15"}, {16.5, "A16"}});
    line(r, 12.3, 10, {{5.1, "F9"}});
    line(r, 13.4, 10, {{5.1, "A17"}, {9.8, "A18"}});
    line(r, 14.6, 10, {{5.1, "A19"}, {16.5, "A20"}, {18.2, "A21"}});
    line(r, 15.9, 10, {{5.1, "sd21:F26"}});
    return r;
}

}  // namespace page_check
