/*
 * Draws page tables into real PDF files under a temporary root and reads the files back to check
 * the place, size and text of what was printed. A test fills the front, first and second field
 * tables, describes a page as a list of items, and lets drawPage look the entries up, test the
 * conditions and format the texts. The later tests cover how a text shrinks or is cut to keep
 * clear of the next one on its line, and how a sequence of pages copes with a missing template.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "platform/pdfwriter.h"
#include "print/kit/pagetable.h"
#include "print/kit/printfiles.h"
#include "print/pagecheck.h"
#include "print/printfixture.h"

using namespace printkit;
using namespace print_fixture;
using testing_support::RecordingMessages;
using testing_support::TempRoot;

namespace {

class PageTables : public ::testing::Test {
protected:
    TempRoot root;
    RecordingMessages msgs;
    store::FieldTable front{}, first{}, second{};
    // Holds pointers to the three arrays above, so an entry changed by a test is seen by the next
    // drawPage without rebuilding anything.
    Tables tables{&front, &first, &second};
    const std::string out = "c:\\vonk\\vk770\\2024\\prova.pdf";

    // Draws all the pages into one document and parses the saved file, so EndDoc has to come
    // before the read. The check on it is an EXPECT because a gtest ASSERT cannot be used in a
    // function that returns a value.
    std::vector<pdffixture::PrintedPage> print(const std::vector<Page>& pages) {
        platform::PdfWriter pdf;
        beginDocument(pdf, out);
        for (const Page& p : pages) drawPage(pdf, p, tables);
        EXPECT_TRUE(pdf.EndDoc());
        return pdffixture::printedPages(root.native(out));
    }
};

TEST_F(PageTables, ItemsAtTheirPlacesSizesAndTexts) {
    writeTemplates(root, {"cuo424.pdf"});
    front[1] = "2";
    front[3] = "RSSMRA80A01H501U";
    first[1] = "ABCDEF";
    first[2] = "0.00";
    first[5] = "01032023";
    first[6] = "7";
    first[7] = "12";
    second[9] = "03";

    Page page{"cuo424.pdf", 10, {}};
    auto& i = page.items;
    i.push_back(formatted(12.0, 3.9, 11.2, F(3), Format::Spaced, 16));
    addCommunicationMark(i, 11.2);
    addEmployeePageHeader(i, 10, 2, 18.9);
    i.push_back(stored(5.0, 4.0, 10, A(2)));
    i.push_back(stored(5.0, 4.5, 10, A(2)));
    i.push_back(formatted(5.7, 11.4, 10, A(5), Format::SplitDate, 2, 1));
    // A joined item takes its second entry from another table: A(6) "7", a gap of 1 and B(9) "03"
    // make "7 03".
    Item pair = formatted(12.0, 7.0, 11.1, A(6), Format::Joined, 1);
    pair.second = B(9);
    i.push_back(pair);
    i.push_back(formatted(9.2, 11.9, 11.1, A(7), Format::CodeChar, 2));
    i.push_back(formatted(5.4, 12.2, 9, A(7), Format::NumberText));
    Item hidden = fixedText(1, 1, 9, "never");
    // The comparison is strict: B(9) holds "03", which is 3 and not above 3, so the text must be
    // absent from the expected rows.
    hidden.when = {When::ValueAbove, B(9), 3};
    i.push_back(hidden);
    addMarkRun(i, A(368), 5.3, 0.48, 3.9, 9);

    const auto pages = print({page});
    ASSERT_EQ(pages.size(), 1u);
    std::vector<page_check::Row> want = {
        {12.0, 3.9, 11.2, "=R S S M R A 8 0 A 0 1 H 5 0 1 U "},
        {12.5, 5.1, 11.2, "=X"},  // F1 = 2
        {5.3, 1.1, 10, "=ABCDEF"},
        {18.9, 1.1, 10, "=0 2"},
        {5.0, 4.0, 10, "=0.00"},
        {5.0, 4.5, 10, "=0.00"},  // drawn again as it was: a page only reads its tables
        {5.7, 11.4, 10, "=01  03 2023"},
        {12.0, 7.0, 11.1, "=7 03"},
        {9.2, 11.9, 11.1, "=2"},
        {5.4, 12.2, 9, "= 12"},
    };
    // The run's base is one step before its first mark: mark k stands at 5.3 + 0.48 * k and shows
    // entry 368 + k, so the marks run from A(369) at 5.78 to A(380) at 11.06.
    for (int k = 1; k <= 12; ++k)
        want.push_back({static_cast<float>(5.3 + 0.48 * k), 3.9, 9, "A" + std::to_string(368 + k)});
    page_check::expectPage(pages[0], "cuo424.pdf", want, tables);
    EXPECT_NEAR(pages[0].texts.back().x, xPoints(11.06), 0.1);

    // A viewer lays the texts out where the table says.
    const auto words = pdffixture::popplerWords(root.native(out));
    // Without this flag the loop would pass even if the viewer found no such word at all.
    bool found = false;
    for (const auto& w : words) {
        if (w.text != "ABCDEF") continue;
        found = true;
        EXPECT_NEAR(w.xMin, xPoints(5.3), 0.1);
    }
    EXPECT_TRUE(found);
}

// A condition written as a function gets the whole set of tables, not one entry; checked() wraps
// it for use in an item.
bool firstIsX(const Tables& t) { return t.at(A(1)) == "X"; }

TEST_F(PageTables, ColumnLinesTakeTheNextPlaceOnlyWhenDrawn) {
    writeTemplates(root, {"cuo724.pdf"});
    first[1] = "X";
    first[2] = "364";
    first[3] = "1000.1";
    second[4] = "200.2";
    second[5] = "0.3";
    Page page{"cuo724.pdf", 10, {fixedText(19, 1.1, 10, "0 1")}};
    // The three numbers are the column's x, the height before its first line and the step: the
    // first line drawn stands at 2.0 + 0.5 = 2.5, the next at 3.0.
    page.column = {5.1, 2.0, 0.5};
    auto& i = page.items;
    // Each piece has its own condition and a dropped piece leaves no gap: 364 is not below 364 but
    // is below 365, so "a" and "c" print as "ac".
    i.push_back(columnLine(6, {piece("a"), piece("b", valueBelow(A(2), 364)), piece("c", valueBelow(A(2), 365))}));
    // The condition adds the extra entries to A(3): 1000.1 + 200.2 + 0.3 is 1200.6, not above
    // 5000. The line is left out and the next one moves up to 3.0.
    i.push_back(columnLine(6, {piece("never")}, valueAbove(A(3), 5000, {B(4), B(5)})));
    Item sum = piece(A(3), Format::PlainNumber);
    // The piece needs its own list of entries to add; the one in the line's condition only decides
    // whether the line is drawn.
    sum.plus = {B(4), B(5)};
    i.push_back(columnLine(6, {piece("T "), sum}, valueAbove(A(3), 1200.5, {B(4), B(5)})));
    // B(9) was never filled and an empty entry counts as 0, so this line is drawn, with its two
    // pieces run together as "X364".
    i.push_back(columnLine(6, {piece(A(1), Format::Stored, checked(firstIsX)), piece(A(2), Format::RightTrimmed)},
                           valueIs(B(9), 0)));
    // An item placed by its own coordinates takes no place in the column, so it could stand
    // anywhere in the list.
    i.push_back(fixedText(1, 27, 6, "outside"));

    const auto pages = print({page});
    ASSERT_EQ(pages.size(), 1u);
    page_check::expectPage(pages[0], "cuo724.pdf",
                           {{19, 1.1, 10, "=0 1"},
                            {5.1, 2.5, 6, "=ac"},
                            {5.1, 3.0, 6, "=T 1200,6"},  // at most 15 digits, a decimal comma
                            {5.1, 3.5, 6, "=X364"},
                            {1, 27, 6, "=outside"}},
                           tables);
}

TEST_F(PageTables, RowItemsOncePerRowOnTheirLinesOverTheRowInHand) {
    writeTemplates(root, {"st0124.pdf"});
    front[3] = "X";
    const std::array<std::string, 5> rows[] = {
        {"", "01", "15032023", "1ABCDEFGHIJK", "5"},
        {"", "02", "1503", "0XYZ", "0"},
        {"", "03", "", "", "9"},  // past the lines: not drawn
    };
    printkit::RowBand band;
    // Sets the x and the line number after the item is built, so the x given to stored() or
    // formatted() is overwritten and the y is kept as an offset from the line.
    auto add = [&](double x, int line, Item i) {
        i.x = x;
        i.line = line;
        band.items.push_back(std::move(i));
    };
    add(1, 1, stored(0, 0, 10, R(1)));
    add(2, 1, formatted(0, 0.5, 10, R(2), Format::DatePart, 1));
    add(3, 1, formatted(0, 0, 10, R(2), Format::DatePart, 3));
    Item code = formatted(0, 0, 9, R(3), Format::CodeDigit, 1);
    // Tested against the row in hand: R(4) is "5" in the first row and "0" in the second, so the
    // code digit shows only once.
    code.when = valueAbove(R(4), 0);
    add(4, 2, code);
    add(5, 2, formatted(0, 0, 9, R(3), Format::Part, 2, 11));
    add(6, 2, stored(0, 0, 9, F(3)));
    band.lines = {{3, 4}, {6, 7.25}};
    Page page{"st0124.pdf", 12, {fixedText(1, 1, 12, "head")}};
    // The page holds a pointer to the band, which must stay alive until drawPage has returned.
    page.rows = &band;
    std::vector<RowSource> source(std::begin(rows), std::end(rows));

    platform::PdfWriter pdf;
    beginDocument(pdf, out);
    drawPage(pdf, page, tables, source);
    ASSERT_TRUE(pdf.EndDoc());
    EXPECT_TRUE(tables.row.empty());  // the row in hand is let go
    const auto pages = pdffixture::printedPages(root.native(out));
    ASSERT_EQ(pages.size(), 1u);
    page_check::expectPage(pages[0], "st0124.pdf",
                           {{1, 1, 12, "=head"},
                            {1, 3, 10, "=01"},
                            {2, 3.5, 10, "=15"},
                            {3, 3, 10, "=2023"},
                            {4, 4, 9, "=1"},
                            {5, 4, 9, "=ABCDEFGHIJK"},  // drawn cut at 6 points, before the "X" at 6
                            {6, 4, 9, "=X"},
                            {1, 6, 10, "=02"},
                            {2, 6.5, 10, "=15"},
                            {3, 6, 10, "="},
                            {5, 7.25, 9, "=XYZ"},
                            {6, 7.25, 9, "=X"}},
                           tables);
    // Outside a page's rows an Rn entry reads as nothing.
    EXPECT_EQ(textOf(stored(0, 0, 10, R(1)), tables), "");
}

// A Courier character is 0.6 of its size wide, and 1 mm of the room is kept free. The size shrinks
// until the text fits, rounded down to thousandths, and stops at 6 points, where the text is cut
// instead. The e-mail has 6.7 - 0.1 = 6.6 cm, or 187.09 points, for 35 characters: 187.09 / 21
// gives 8.908.
TEST(FitToRoom, FitsShrinksOrIsCutAtSixPoints) {
    const std::string email = "ufficio.personale@costruzionisud.it";  // 35 characters
    const double tenAtTen = 60 * 2.54 / 72;                           // 10 characters at 10 points, in cm
    struct Case {
        std::string text;
        double size, room;
        double wantSize;
        std::string wantText;
    };
    // clang-format off
    const Case cases[] = {
        {"ABCDEFGHIJ", 10, tenAtTen + 0.1, 10, "ABCDEFGHIJ"},            // ends just 1 mm before
        {"ABCDEFGHIJ     ", 10, tenAtTen + 0.1, 10, "ABCDEFGHIJ     "},  // trailing blanks show nothing
        {std::string("ABCDEFGHIJ\0\0", 12), 10, tenAtTen + 0.1, 10, std::string("ABCDEFGHIJ\0\0", 12)},
        {"ABCDEFGHIJ", 10, tenAtTen + 0.09, 9.952, "ABCDEFGHIJ"},
        {email, 10, 16.5 - 9.8, 8.908, email},                          // the e-mail before the activity code
        {"ABCDEFGHIJ", 10, tenAtTen * 0.6 + 0.1, 6, "ABCDEFGHIJ"},      // just whole at 6 points
        {"RSSMRA80A01H501U", 10, 1.5, 6, "RSSMRA80A01"},                // 11 characters in 1.4 cm at 6 points
        {" 12", 10, 0.2, 6, ""},                                         // no room at all
        {"ABCDEFGHIJKLMNOPQRST", 5, 1.0, 5, "ABCDEFGH"},                 // below 6 points already: its own size
        {"     ", 10, 0.05, 10, "     "},
        {"", 10, 0, 10, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        // In the 1.5 cm case 1.4 cm is left, or 39.7 points; at 6 points a character takes 3.6, so
        // 11 of the 16 remain. A text already at 5 points keeps that size and is cut there.
        const Fitted f = fitToRoom(c.text, c.size, c.room);
        EXPECT_DOUBLE_EQ(f.size, c.wantSize) << c.text << " in " << c.room;
        EXPECT_EQ(f.text, c.wantText) << c.text << " in " << c.room;
    }
}

bool never(const Tables&) { return false; }

// Which texts stand on one line and hold a place there, as a page draws them.
TEST_F(PageTables, TextsOfOneLineKeepAMillimetreApart) {
    writeTemplates(root, {"cuO324.pdf"});
    const std::string email = "ufficio.personale@costruzionisud.it";
    front[8] = email;
    front[27] = "412000";
    front[32] = "ABC";
    front[33] = "      ";
    first[1] = std::string(30, 'N');
    first[2] = "  12";
    first[3] = std::string(20, 'W');
    first[4] = "    ABCDEFGHIJKLMNOP";
    first[5] = std::string(12, 'C');
    Page page{"cuO324.pdf", 10, {}};
    auto& i = page.items;
    // The e-mail has to shrink to clear the activity code at 16.5. In the next two lines its
    // neighbour is the entry at 18.2, which leaves 8.3 cm for the 7.4 cm it needs at 10 points.
    addLine(i, 5.0, 10, {{F(8), 9.8}, {F(27), 16.5}, {F(32), 18.2}});  // the activity code stands
    addLine(i, 6.0, 10, {{F(8), 9.8}, {F(33), 16.5}, {F(32), 18.2}});  // a blank one holds no place
    addLine(i, 7.0, 10, {{F(8), 9.8}, {F(32), 18.2}});
    // An item whose condition fails must not narrow the room of the others, even though its entry
    // holds text.
    Item notDrawn = stored(16.5, 7.0, 10, F(27));
    notDrawn.when = checked(never);
    i.push_back(notDrawn);
    // The 30 letters end at 11.35, past the place of the next text at 11.3. Its two leading blanks
    // move its first visible character to 11.72, so both stay at 10 points.
    addLine(i, 8.0, 10, {{A(1), 5.0}, {A(2), 11.3}});  // the next shows after its blanks
    addLine(i, 9.0, 10, {{A(3), 5.0}});
    // 0.04 cm lower still counts as the same line, so the 20 letters shrink to 6.85; the 0.35 cm
    // used further down does not, and there they keep 10 points.
    i.push_back(stored(8.0, 9.04, 10, F(32)));  // set a little lower: of the line
    addLine(i, 10.0, 10, {{A(3), 5.0}});
    i.push_back(stored(8.0, 10.35, 10, F(32)));  // the next line
    // The room ends where the next text shows as it is drawn, itself fitted.
    addLine(i, 11.0, 10, {{A(5), 5.0}, {A(4), 7.0}, {F(32), 10.0}});

    const auto pages = print({page});
    ASSERT_EQ(pages.size(), 1u);
    const auto& got = pages[0].texts;
    ASSERT_EQ(got.size(), 17u);  // the item whose condition fails is not drawn
    // clang-format off
    const std::pair<double, std::string> want[] = {
        {8.908, email}, {10, "412000"}, {10, "ABC"},
        {10, email}, {10, "      "}, {10, "ABC"},
        {10, email}, {10, "ABC"},
        {10, first[1]}, {10, "  12"},
        {6.85, first[3]}, {10, "ABC"},
        {10, first[3]}, {10, "ABC"},
        {9.763, first[5]}, {6.85, first[4]}, {10, "ABC"},
    };
    // clang-format on
    for (size_t n = 0; n < got.size(); ++n) {
        EXPECT_DOUBLE_EQ(got[n].size, want[n].first) << n;
        EXPECT_EQ(got[n].text, want[n].second) << n;
    }
}

// A table keeps what drawing works out from its places once, whatever the
// texts of each drawing: one table drawn over payees of short and of long
// texts, then with an item added to it, fits each page to its own texts.
TEST_F(PageTables, ATableDrawnAgainFitsEachPageToItsOwnTexts) {
    writeTemplates(root, {"cuO324.pdf"});
    const std::string email = "ufficio.personale@costruzionisud.it";
    Page page{"cuO324.pdf", 10, {}};
    addLine(page.items, 5.0, 10, {{F(8), 9.8}, {F(27), 16.5}});
    platform::PdfWriter pdf;
    beginDocument(pdf, out);
    front[8] = "ufficio";
    front[27] = "412000";
    drawPage(pdf, page, tables);
    front[8] = email;
    drawPage(pdf, page, tables);
    front[27] = "";  // nothing to its right
    drawPage(pdf, page, tables);
    front[8] = "ufficio";
    // Adding an item after three drawings must renew whatever the table kept about its places.
    // From 9.8 to 10.5 only 0.6 cm is usable, 17 points, so "ufficio" is cut to four characters at
    // 6 points.
    page.items.push_back(stored(10.5, 5.0, 10, F(32)));
    front[32] = "ABC";
    drawPage(pdf, page, tables);
    ASSERT_TRUE(pdf.EndDoc());
    const auto pages = pdffixture::printedPages(root.native(out));
    ASSERT_EQ(pages.size(), 4u);
    const std::pair<double, std::string> want[] = {{10, "ufficio"}, {8.908, email}, {10, email}, {6, "uffi"}};
    for (size_t n = 0; n < pages.size(); ++n) {
        ASSERT_FALSE(pages[n].texts.empty()) << n;
        EXPECT_DOUBLE_EQ(pages[n].texts[0].size, want[n].first) << n;
        EXPECT_EQ(pages[n].texts[0].text, want[n].second) << n;
    }
}

TEST_F(PageTables, SequenceConditionsAndAMissingTemplate) {
    writeTemplates(root, {"cuo124.pdf"});
    front[16] = "x";
    second[110] = "0002";
    second[117] = "-1";
    const Page a{"cuo124.pdf", 10, {fixedText(1, 1, 10, "a")}};
    const Page b{"cuo924.pdf", 10, {fixedText(1, 1, 10, "b")}};
    FakeViewer viewer;
    // The first condition compares in upper case, so "x" passes; "0002" is above 0 and "-1" is
    // not, which drops the third step. The last step has no condition and is drawn.
    const std::vector<PageStep> steps = {{&a, {When::UpperIs, F(16), 0, "X"}},
                                         {&b, {When::ValueAbove, B(110), 0}},
                                         {&a, {When::ValueAbove, B(117), 0}},
                                         {&b}};
    platform::PdfWriter pdf;
    beginDocument(pdf, out);
    drawPages(pdf, steps, tables);
    ASSERT_TRUE(finishDocument(pdf));
    const auto pages = pdffixture::printedPages(root.native(out));
    // The page without its template is still printed with its texts; it only lacks the marker from
    // beneath. Both uses of it leave an empty marker, and the document still finishes and is
    // opened.
    EXPECT_EQ(markers(pages), (std::vector<std::string>{"cuo124.pdf", "", ""}));
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[1].texts.at(0).text, "b");
    EXPECT_EQ(msgs.texts().back(), "Modello di stampa mancante o illeggibile: c:\\vonk\\vk770\\2024\\cuo924.pdf" +
                                       root.onDisk("c:\\vonk\\vk770\\2024\\cuo924.pdf"));
    EXPECT_EQ(viewer.opened, (std::vector<std::filesystem::path>{root.native(out)}));
}

}  // namespace
