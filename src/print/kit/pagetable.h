#pragma once
// A printed page is data: the page template it is drawn over, its first font
// size and a table of items, each a place, a size, the entry it shows, the
// format that makes the text and the condition under which it is drawn. One
// routine draws any such table through the PDF writer, so a print is its
// tables and the order of its pages.
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "store/layout.h"

namespace platform {
class PdfWriter;
}

namespace printkit {

// Where an item's value comes from: a fixed text, or an entry of the
// frontespizio table (Fn), of the field table (An), of the second field
// table (Bn) or of the row in hand of a page's rows (Rn).
enum class Source : unsigned char { Text, Front, First, Second, Row };

struct Ref {
    Source source = Source::Text;
    int entry = 0;
    friend bool operator==(const Ref&, const Ref&) = default;
};
constexpr Ref F(int n) { return {Source::Front, n}; }
constexpr Ref A(int n) { return {Source::First, n}; }
constexpr Ref B(int n) { return {Source::Second, n}; }
constexpr Ref R(int n) { return {Source::Row, n}; }

// One row of a table a page shows row by row: its entries, entry n at n.
using RowSource = std::span<const std::string>;

// The tables a print draws from, only reading them. The frontespizio table
// belongs to the print dialog (entries 0 to 200 used); the two field tables
// hold the payee in hand, in the run's own tables.
struct Tables {
    const store::FieldTable* front = nullptr;
    const store::FieldTable* first = nullptr;
    const store::FieldTable* second = nullptr;
    // The row in hand while a page's rows are drawn.
    RowSource row{};

    // The entry's text; empty for a table not given or an entry outside it.
    const std::string& at(Ref r) const;
};

// How an item's text is made from its entry (see formats.h); the arguments
// are the item's `a` and `b`.
enum class Format : unsigned char {
    Stored,      // the entry exactly as held, trailing blanks included
    Spaced,      // spacedCode(entry, a)
    SplitDate,   // splitDate(entry, a, b)
    SlashDate,   // slashDate(entry)
    CodeChar,    // codeCharacter(entry, a)
    Joined,      // joinedPair(entry, a, second entry)
    NumberText,  // signedNumberText(numeric value of the entry)
    RightTrimmed,
    PlainNumber,  // plainNumberText(numeric value of the entry plus those of `plus`)
    DatePart,     // the day (a = 1), month (2) or year (3) of dateParts(entry)
    CodeDigit,    // codeDigit(entry, a)
    Part,         // characters a to a + b - 1 of the entry, as far as it has them
};

// Whether an item, or a page of a sequence, is drawn.
enum class When : unsigned char {
    Always,
    ValueIs,     // the entry's numeric value equals `value`
    ValueAbove,  // the entry's numeric value is greater than `value`
    UpperIs,     // the entry, upper-cased, equals `text`
    ValueBelow,  // the entry's numeric value is less than `value`
    Check,       // the print's own test `check` holds
};
struct Condition {
    When test = When::Always;
    Ref entry{};
    double value = 0;
    const char* text = "";
    // Entries whose numeric values are added to the entry's, in this order,
    // before the value is compared.
    std::vector<Ref> plus{};
    bool (*check)(const Tables&) = nullptr;
};
bool holds(const Condition& c, const Tables& t);
Condition valueIs(Ref entry, double value);
Condition valueAbove(Ref entry, double value, std::vector<Ref> plus = {});
Condition valueBelow(Ref entry, double value);
Condition checked(bool (*check)(const Tables&));

// One row of a page table. An item with `pieces` draws them as one text:
// each piece whose condition holds, in order, with nothing between. An item
// `inColumn` is a line of the page's column: it stands at the
// column's next line, so a line that is not drawn leaves no gap. An item of
// a page's rows stands on `line` of each row: its y is taken from that line.
struct Item {
    double x = 0;     // centimetres from the left edge
    double y = 0;     // centimetres from the top edge down to the baseline
    double size = 0;  // points
    Ref entry{};
    std::string text;  // the value of a Source::Text item
    Format format = Format::Stored;
    int a = 0, b = 0;
    Ref second{};             // the second entry of a joined pair
    std::vector<Ref> plus{};  // entries added to the entry's value (PlainNumber)
    Condition when{};
    std::vector<Item> pieces{};
    bool inColumn = false;
    int line = 0;  // of a row, from 1 (items of a page's rows)
};

// Line n (from 1) of a page's column stands at x, top + step * n.
struct Column {
    double x = 0, top = 0, step = 0;
};

// The rows of a page that shows a table row by row (the 770's withholding
// rows): after the page's own items, `items` are drawn once for each row
// given, in order, with that row in hand (Rn). Row n (from 1) has its lines
// at lines[n - 1]; an item stands at its x and at the y of its line plus its
// own y. Rows past the lines are not drawn.
struct RowBand {
    std::vector<Item> items;
    std::vector<std::vector<double>> lines;
};

// For each item of a page table, the x of the nearest item right of it on
// its line (infinity for none), which drawing works out once, the first time
// it draws the table: a text that ends the gap before it has the room it
// needs whatever the page shows. A copy works it out again; a table changed
// after it was drawn only by items added.
class NearestRight {
public:
    NearestRight() = default;
    NearestRight(const NearestRight&) {}
    NearestRight& operator=(const NearestRight&);
    // The x for each of `items` (those of the column hold no place of their
    // own: theirs is infinity, and no other item's is theirs).
    std::shared_ptr<const std::vector<double>> of(const std::vector<Item>& items) const;

private:
    mutable std::mutex mutex_;
    mutable std::shared_ptr<const std::vector<double>> x_;
};

struct Page {
    const char* templateName;  // file name in the templates' folder
    double size;               // the font set right after the template
    std::vector<Item> items;   // drawn in this order
    Column column{};
    const RowBand* rows = nullptr;
    NearestRight nearest{};  // drawing's own
};

// A page of a print's sequence and the condition under which it comes.
struct PageStep {
    const Page* page;
    Condition when{};
};

// The text an item draws (no condition tested).
std::string textOf(const Item& item, const Tables& t);

// A drawn text keeps this gap before the next text of its line, and shrinks
// no smaller than this size to keep it.
inline constexpr double kLegibleGapCm = 0.1;
inline constexpr double kSmallestSize = 6;

// A text drawn at `size` points where the next text of its line starts to
// show `room` centimetres right of its own start, as it is drawn: unchanged
// when its characters, up to the last that shows, end at least the gap before
// that; else at the largest size (to the thousandth of a point the writer
// draws) that keeps the gap, and where that is below the smallest size, at
// the smallest, cut to the characters that end before the gap. Every
// character of the writer's face (Courier) is 0.6 of the size wide; blanks and
// the bytes below them do not show.
struct Fitted {
    double size;
    std::string text;
};
Fitted fitToRoom(const std::string& text, double size, double room);

// BeginPage, the template's page 1 beneath, the page's font and colour, then
// every item whose condition holds, in table order, the font changed where an
// item's size differs from the one before; then the page's rows, one band of
// items for each of `rows`; EndPage.
//
// The texts of one line stay apart: each is fitted (fitToRoom) to its room
// up to where the nearest text right of it on its line starts to show, that
// text as it is drawn. An item whose condition fails draws nothing, and a
// blank, or the blanks a text begins with, show nothing: they hold no place.
// The texts of one line are those whose baselines lie closer than the
// capitals of the larger of the two are high, so a text set a little lower
// than its neighbours on the form is of their line, the next line never; the
// page's own items, its column lines and its rows alike. Places never move.
void drawPage(platform::PdfWriter& pdf, const Page& page, const Tables& t, std::span<const RowSource> rows = {});

// Every page of the sequence whose condition holds, in order.
void drawPages(platform::PdfWriter& pdf, const std::vector<PageStep>& pages, const Tables& t);

// Builders for the page tables.
Item stored(double x, double y, double size, Ref entry);
Item fixedText(double x, double y, double size, std::string text);
Item formatted(double x, double y, double size, Ref entry, Format format, int a = 0, int b = 0);
// The pieces of a line's text: a fixed text, or an entry in a format.
Item piece(std::string text, Condition when = {});
Item piece(Ref entry, Format format = Format::Stored, Condition when = {});
// A line of the page's column at `size`, drawn when `when` holds.
Item columnLine(double size, std::vector<Item> pieces, Condition when = {});
// Entries at their x on one line, all as stored text.
struct Cell {
    Ref entry;
    double x;
};
void addLine(std::vector<Item>& items, double y, double size, std::initializer_list<Cell> cells);
// Twelve one-character marks on one line: entry first + k at base + step * k
// (k = 1 to 12), the x worked out in double precision and passed on in single
// precision, as the boxes of the month rows were measured.
void addMarkRun(std::vector<Item>& items, Ref first, double base, double step, double y, double size);

// Page 1 of the summary certificate, "cus124.pdf" at 10 points, the same for
// employees and self-employed payees: `year` at (17.0, 2.7), `title` at
// (9.3, 3.1) when there is one, then the substitute's data F3 to F32, the
// payee's registry entries A1 to A21, F9 and the release date F26.
Page summaryFirstPage(const std::string& year, const char* title = nullptr);

// The communication mark of the frontespizio: "X" at y 5.1, at x 6.7, 12.5 or
// 16.8 when the numeric value of F1 is 1, 2 or 3; nothing for another value.
void addCommunicationMark(std::vector<Item>& items, double size);
// The header of an employee page: A1 as stored at (codeX, 1.1) and the
// page's module label at (labelX, 1.1).
void addEmployeePageHeader(std::vector<Item>& items, double size, int module, double labelX = 19.0, double codeX = 5.3);

}  // namespace printkit
