#pragma once
// Payees and a withholding agent whose names, addresses and e-mail fill their
// fields, every other entry dense, and the check that a print of them stays
// legible as a viewer lays it out: no two texts of one line come within a
// millimetre.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "archive/cuheader.h"
#include "archive/employee.h"
#include "archive/selfemployed.h"
#include "platform/pdffixture.h"
#include "print/printfixture.h"
#include "store/text.h"

namespace legible {

using print_fixture::Values;

// Each text cut to the width of its entry's field, which it fills: long ones.
template <typename FieldOf>
void fill(Values& v, FieldOf fieldOf, std::initializer_list<std::pair<int, const char*>> texts) {
    for (const auto& [n, text] : texts) {
        const int width = fieldOf(n).width;
        const std::string t = store::fit(text, width);
        EXPECT_NE(t.back(), ' ') << "entry " << n << " does not fill its " << width << " characters";
        v[n] = t;
    }
}

// Company record 1: every field dense, the names, the addresses and the two
// e-mails full, a quadro CT.
inline Values fullFront() {
    const auto field = [](int n) { return archive::cuHeaderField(n); };
    Values f;
    for (int n = 1; n <= 49; ++n) f[n] = print_fixture::denseValue(n, field(n).width);
    f[1] = "2";
    f[3] = "RSSMRA80A01H501U";
    f[16] = "X";
    f[22] = "15032024";
    f[26] = "20032024";
    fill(f, field,
         {{5, "IMPRESA COSTRUZIONI MERIDIONALI"},
          {6, "GENERALI E FORNITURE EDILI"},
          {7, "081234567890"},
          {8, "ufficio.personale@costruzionisud.it"},
          {12, "DELLA ROVERE MONTEFELTRO"},
          {13, "MARIA GIOVANNA ELISABETTA"},
          {27, "412000"},
          {28, "SAN GIOVANNI IN PERSICETO"},
          {29, "BO"},
          {30, "40017"},
          {31, "VIA DELLA REPUBBLICA 1234"},
          {41, "segreteria.intermediario@studiocommerciale.it"}});
    return f;
}

// The registry entries 1 to 21 that both payee records share.
template <typename FieldOf>
void fullPayeeNames(Values& a, FieldOf field) {
    a[1] = "BNCGNN80A01H501Z";
    a[5] = "01021980";
    fill(a, field,
         {{2, "BIANCHI DE MEDICI SANSEVERINO"},
          {3, "GIOVANNI MARIA FRANCESCO"},
          {6, "SAN GIOVANNI IN PERSICETO"},
          {11, "CASTELNUOVO DI GARFAGNANA"},
          {14, "MONTECCHIO MAGGIORE VICENTINO"},
          {18, "SAINT JEAN DE LUZ PYRENEES ATLANTIQUES"},
          {19, "AVENUE DES CHAMPS ELYSEES 1234 ESCALIER B"}});
}

// An employee record: every entry dense, the names and addresses full.
inline std::string fullEmployee() {
    Values a;
    fullPayeeNames(a, [](int n) { return archive::employeeField(n); });
    a[29] = "01032023";
    a[30] = "31122023";
    a[180] = "01062023";
    a[441] = "12345678901";
    a[461] = "15032023";
    a[462] = "31122023";
    return print_fixture::denseEmployee(a);
}

// A self-employed record: every field dense, the names and addresses full.
inline std::string fullSelfEmployed() {
    const auto field = [](int n) { return archive::selfEmployedField(n); };
    Values a;
    for (int n = 1; n <= 55; ++n) a[n] = print_fixture::denseValue(n, field(n).width);
    fullPayeeNames(a, field);
    return print_fixture::selfEmployedRecord(a);
}

constexpr double kMillimetre = 72 / 25.4;  // in points

// On no page of the file do two texts of one line come within 1 mm of each
// other: as drawn (from where a text starts to show to its last character
// that shows, Courier being 0.6 of the size wide; baselines less than 2 mm
// apart are one line), and as a viewer lays the words out (boxes that share
// some height are one line; words of one text stand a blank apart, at least
// 6 points). The viewer alone would take two texts run into each other for
// one word. The mark of the template beneath is not the print's.
inline void expectLinesApart(const std::filesystem::path& file) {
    int pairs = 0;
    const auto pages = pdffixture::printedPages(file);
    ASSERT_FALSE(pages.empty()) << file;
    for (size_t n = 0; n < pages.size(); ++n) {
        struct Ink {
            double from, to, y;
            std::string text;
        };
        std::vector<Ink> inks;
        for (const auto& d : pages[n].texts) {
            const size_t first = d.text.find_first_not_of(' '), last = d.text.find_last_not_of(' ');
            if (first == std::string::npos) continue;
            const double em = 0.6 * d.size;
            inks.push_back(
                {d.x + em * static_cast<double>(first), d.x + em * static_cast<double>(last + 1), d.y, d.text});
        }
        for (const Ink& a : inks)
            for (const Ink& b : inks) {
                if (&a == &b || b.from < a.from || std::abs(a.y - b.y) >= 2 * kMillimetre) continue;
                ++pairs;
                EXPECT_GE(b.from - a.to, kMillimetre - 0.01)
                    << "page " << n + 1 << ": \"" << a.text << "\" then \"" << b.text << "\"";
            }
    }
    std::vector<pdffixture::Word> words;
    for (const auto& w : pdffixture::popplerWords(file))
        if (w.yMin < 28 * 72 / 2.54) words.push_back(w);  // the mark stands at 29 cm
    ASSERT_FALSE(words.empty()) << file;
    for (const auto& w : words)
        for (const auto& v : words) {
            if (&w == &v || v.page != w.page || v.xMin < w.xMin || v.yMin >= w.yMax || w.yMin >= v.yMax) continue;
            ++pairs;
            EXPECT_GE(v.xMin - w.xMax, kMillimetre - 0.01)
                << "page " << w.page << ": \"" << w.text << "\" then \"" << v.text << "\" as laid out";
        }
    EXPECT_GT(pairs, 0);
}

}  // namespace legible
