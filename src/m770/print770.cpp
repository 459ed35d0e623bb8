#include "m770/print770.h"

#include "archive/counters.h"
#include "archive/files.h"
#include "archive/quadrosx.h"
#include "platform/messages.h"
#include "platform/pdfwriter.h"
#include "platform/winpath.h"
#include "print/kit/formats.h"
#include "print/kit/printfiles.h"
#include "shell/archives.h"
#include "store/channels.h"
#include "store/config.h"
#include "store/recordstore.h"
#include "store/state.h"

namespace m770 {
namespace {

using printkit::A;
using printkit::addLine;
using printkit::Condition;
using printkit::F;
using printkit::fixedText;
using printkit::Format;
using printkit::formatted;
using printkit::Item;
using printkit::Page;
using printkit::R;
using printkit::Ref;
using printkit::stored;
using printkit::When;

// Every text of the frontespizio and of the rows is drawn at this size.
constexpr double kSize = 10;

Condition aboveZero(Ref r) { return printkit::valueAbove(r, 0); }
Condition upperIs(Ref r, const char* text) { return {When::UpperIs, r, 0, text}; }

// The substitute's sex only beside a date of birth, and as stored.
template <char Sex>
bool bornAs(const printkit::Tables& t) {
    return printkit::holds(aboveZero(F(53)), t) && t.at(F(54)) == std::string(1, Sex);
}

Item mark(double x, double y, Condition when) {
    Item i = fixedText(x, y, kSize, "X");
    i.when = std::move(when);
    return i;
}

// Day, month and year of a ddmmyyyy slot at their own x; only while the
// slot reads above zero when `guarded`.
void addDate(std::vector<Item>& items, double y, Ref r, std::array<double, 3> x, bool guarded) {
    for (int part = 1; part <= 3; ++part) {
        Item i = formatted(x[static_cast<size_t>(part - 1)], y, kSize, r, Format::DatePart, part);
        if (guarded) i.when = aboveZero(r);
        items.push_back(std::move(i));
    }
}

Page frontespizioPage1() { return {"fr0124.pdf", kSize, {fixedText(1.1, 4.2, kSize, "Originale")}}; }

Page frontespizioPage2() {
    Page p{"fr0224.pdf", kSize, {}};
    auto& i = p.items;
    addLine(i, 1.2, kSize, {{F(3), 4.6}});
    // The kind of return: "C" first, so the two marks exclude each other.
    i.push_back(mark(5.7, 2.3, upperIs(F(50), "C")));
    i.push_back(mark(8.2, 2.3, upperIs(F(50), "I")));
    i.push_back(mark(19.1, 2.3, aboveZero(F(87))));
    addLine(i, 3.7, kSize, {{F(5), 4.8}, {F(6), 12.8}});
    addLine(i, 5, kSize, {{F(51), 4.8}, {F(52), 12.7}});
    addDate(i, 5, F(53), {14.3, 15.4, 16.5}, true);
    i.push_back(mark(18.2, 5, printkit::checked(bornAs<'M'>)));
    i.push_back(mark(19.4, 5, printkit::checked(bornAs<'F'>)));
    addLine(i, 5.9, kSize, {{F(77), 2.1}});
    addLine(i, 6.3, kSize, {{F(3), 4.8}, {F(27), 12.7}, {F(7), 15.1}});
    addLine(i, 7.6, kSize, {{F(8), 4.8}});
    addLine(i, 9.2, kSize, {{F(55), 5.2}, {F(56), 6.9}, {F(57), 9}});
    addLine(i, 10.5, kSize, {{F(92), 4.8}, {F(95), 11.1}});
    addDate(i, 10.5, F(58), {12.6, 13.7, 14.7}, true);
    addDate(i, 10.5, F(59), {16.6, 17.6, 18.5}, true);
    addLine(i, 11.8, kSize, {{F(93), 4.8}, {F(94), 12.8}});
    i.push_back(mark(18.2, 11.8, upperIs(F(60), "M")));
    i.push_back(mark(19.4, 11.8, upperIs(F(60), "F")));
    addDate(i, 13, F(61), {4.5, 5.5, 6.6}, true);
    addLine(i, 13, kSize, {{F(62), 8.4}, {F(63), 18.36}});
    addLine(i, 14.3, kSize, {{F(64), 4.8}, {F(65), 7.2}, {F(66), 13.9}});
    addLine(i, 15.6, kSize, {{F(67), 4.8}, {F(88), 10.5}, {F(11), 14.5}});
    addLine(i, 16.8, kSize, {{F(109), 14.7}, {F(68), 15.6}, {F(69), 16.5}, {F(70), 17.4}});
    addLine(i, 17.7, kSize, {{F(98), 2.2}, {F(72), 4.5}, {F(73), 6.1}, {F(71), 19.3}});
    addLine(i, 18.9, kSize, {{F(74), 4.8}, {F(99), 12.4}, {F(100), 13.9}});
    addLine(i, 19.4, kSize, {{F(101), 2.2}});
    addLine(i, 19.8, kSize, {{F(105), 4.8}, {F(106), 12.4}, {F(107), 13.9}});
    addLine(i, 20.5, kSize, {{F(85), 19.4}});
    addLine(i, 21.9, kSize, {{F(76), 2.2}});
    addLine(i, 21.5, kSize, {{F(77), 7.4}});
    addLine(i, 22.3, kSize, {{F(78), 4.5}, {F(79), 6.2}});
    addLine(i, 23.2, kSize, {{F(80), 4.5}, {F(81), 6.2}});
    addLine(i, 24, kSize, {{F(82), 4.5}, {F(83), 6.2}});
    return p;
}

Page frontespizioPage3() {
    Page p{"fr0324.pdf", kSize, {}};
    auto& i = p.items;
    addLine(i, 1.2, kSize, {{F(3), 4.6}});
    addLine(i, 2.4, kSize, {{F(20), 14}});
    addLine(i, 3.2, kSize, {{F(84), 19.1}});
    addLine(i, 4.2, kSize, {{F(85), 19.1}});
    addDate(i, 4.9, F(86), {6.5, 7.2, 8}, false);
    addLine(i, 7, kSize, {{F(103), 5.3}});
    return p;
}

// The quadro SX pages carry module 1 whatever came before them.
Page quadroSxPage1() {
    constexpr double s = kSize;
    Page p{"sx0124.pdf", 11.9, {formatted(9.1, 2.5, 11.9, F(3), Format::Spaced, 16)}};
    auto& i = p.items;
    i.push_back(fixedText(16.8, 4.2, s, printkit::moduleNumber(1)));
    addLine(i, 6.3, s, {{A(1), 4.3}, {A(3), 7.1}});
    addLine(i, 7.5, s, {{A(7), 7.1}});
    addLine(i, 8.8, s, {{A(2), 4.3}, {A(16), 7.1}});
    addLine(i, 10.1, s, {{A(13), 4.3}, {A(11), 7.1}, {A(17), 12.1}});
    addLine(i, 11.75, s, {{A(4), 4.3}, {A(8), 7.1}, {A(14), 9.6}, {A(5), 12.1}, {A(9), 14.7}, {A(10), 17.2}});
    addLine(i, 12.6, s, {{A(35), 6.8}, {A(36), 9.3}, {A(37), 11.9}});
    addLine(i, 13.1, s, {{A(38), 14.7}, {A(39), 17.2}});
    addLine(i, 13.5, s, {{A(40), 14.7}, {A(41), 17.2}});
    addLine(i, 14.75, s, {{A(42), 8}, {A(43), 11}, {A(44), 17.2}});
    addLine(i, 28.7, s, {{A(26), 7.1}, {A(28), 14.7}, {A(29), 17.2}});
    return p;
}

Page quadroSxPage2() {
    constexpr double s = kSize;
    Page p{"sx0224.pdf", s, {stored(3.8, 1.1, s, F(3)), fixedText(12.2, 1.1, s, printkit::moduleNumber(1))}};
    auto& i = p.items;
    addLine(i, 2.5, s, {{A(22), 7.9}, {A(18), 9.9}, {A(19), 11.9}, {A(21), 13.7}, {A(20), 15.9}, {A(23), 16.4}});
    addLine(i, 3.3, s, {{A(24), 16.4}});
    addLine(i, 4.6, s, {{A(6), 7}, {A(30), 9.6}, {A(31), 12.1}, {A(32), 14.9}, {A(15), 17.2}});
    addLine(i, 5.4, s, {{A(33), 7}, {A(34), 9.6}});
    return p;
}

// ---- Withholding rows --------------------------------------------------------

// Where the rows of a kind stand: row 1 at its own lines, row n (2 to 12) at
// 1.7n + a and 1.7n + b, measured in double precision and drawn in single.
// Worked out while compiling: an optimizer that pairs the two conversions at
// run time has been seen to skip the single-precision step.
using RowLines = std::array<std::array<double, 2>, kRowsPerPage>;
constexpr RowLines rowLines(double row1Line1, double row1Line2, double a, double b) {
    RowLines lines{};
    lines[0] = {row1Line1, row1Line2};
    for (int n = 2; n <= kRowsPerPage; ++n)
        lines[static_cast<size_t>(n - 1)] = {static_cast<float>(1.7 * n + a), static_cast<float>(1.7 * n + b)};
    return lines;
}
struct RowGeometry {
    const char* kind;
    const char* templateName;
    RowLines lines;
};
constexpr std::array<RowGeometry, 3> kGeometry = {{
    {"1", "st0124.pdf", rowLines(6.7, 7.9, 5.4, 6.2)},
    {"2", "ST0224.pdf", rowLines(2.8, 4.1, 1.5, 2.4)},
    {"3", "sv0124.pdf", rowLines(6.7, 8, 5.4, 6.2)},
}};

const RowGeometry& geometryOf(RowKind kind) { return kGeometry[static_cast<size_t>(kind) - 1]; }

// A cell of a row: the field it shows in its format, the row's line it is on
// and its x on the pages of each kind.
struct RowCell {
    int field;
    int line;
    std::array<double, 3> x;  // ST, ST part II, SV; 0 where the kind has no such cell
    Format format = Format::Stored;
    int a = 0, b = 0;
};
constexpr std::array<RowCell, 15> kRowCells = {{
    {.field = 1, .line = 1, .x = {5, 4.9, 5}},
    {.field = 2, .line = 1, .x = {6, 5.9, 5.8}},
    {.field = 3, .line = 1, .x = {7.4, 7.4, 7.4}},
    {.field = 7, .line = 1, .x = {10.2, 10.5, 10.3}},
    {.field = 8, .line = 1, .x = {13.1, 13.6, 13.2}},
    {.field = 9, .line = 1, .x = {15.1, 16.6, 15.9}},
    {.field = 10, .line = 2, .x = {4.8, 4.8, 4.8}},
    {.field = 13, .line = 2, .x = {6, 6.9, 6.1}},
    {.field = 14, .line = 2, .x = {9.2, 9.2, 9.1}},
    {.field = 12, .line = 2, .x = {0, 10.7, 0}},
    {.field = 16, .line = 2, .x = {10.7, 12.3, 10.9}, .format = Format::DatePart, .a = 1},
    {.field = 16, .line = 2, .x = {11.6, 13.2, 11.8}, .format = Format::DatePart, .a = 2},
    {.field = 16, .line = 2, .x = {12.4, 13.9, 12.5}, .format = Format::DatePart, .a = 3},
    // The code's first character, blank when it reads 0, then the rest.
    {.field = 4, .line = 2, .x = {14.5, 15.6, 14.8}, .format = Format::CodeDigit, .a = 1},
    {.field = 4, .line = 2, .x = {16.6, 17, 16.8}, .format = Format::Part, .a = 2, .b = 11},
}};

printkit::RowBand makeRowBand(RowKind kind) {
    const size_t k = static_cast<size_t>(kind) - 1;
    printkit::RowBand band;
    for (const RowCell& c : kRowCells) {
        if (c.x[k] == 0) continue;
        Item i = formatted(c.x[k], 0, kSize, R(c.field), c.format, c.a, c.b);
        i.line = c.line;
        band.items.push_back(std::move(i));
    }
    for (const auto& [line1, line2] : geometryOf(kind).lines) band.lines.push_back({line1, line2});
    return band;
}

const printkit::RowBand& rowBand(RowKind kind) {
    static const std::array<printkit::RowBand, 3> bands = {makeRowBand(RowKind::St), makeRowBand(RowKind::StPartTwo),
                                                           makeRowBand(RowKind::Sv)};
    return bands[static_cast<size_t>(kind) - 1];
}

Page rowHeader(RowKind kind, int module) {
    const std::string number = printkit::moduleNumber(module);
    if (kind == RowKind::StPartTwo)
        return {geometryOf(kind).templateName, kSize, {fixedText(12.4, 1, kSize, number), stored(5, 1, kSize, F(3))}};
    // The ST pages after the first have their two codes a little higher.
    const double codesY = kind == RowKind::St && module == 1 ? 5.4 : 5;
    const double substituteX = kind == RowKind::Sv ? 11.4 : 11;
    return {geometryOf(kind).templateName,
            12,
            {formatted(9.1, 2.4, 12, F(3), Format::Spaced, 16), fixedText(16.7, 4, 12, number),
             stored(substituteX, codesY, kSize, F(90)), stored(19.1, codesY, kSize, F(91))}};
}

// The pages of one kind: its rows in record order, twelve to a page, each
// marked as printed once drawn; a kind without rows still gets its header.
int printRowSection(platform::PdfWriter& pdf, RowKind kind, std::vector<archive::StoredRow>& rows,
                    printkit::Tables& tables) {
    std::vector<archive::StoredRow*> mine;
    for (archive::StoredRow& r : rows)
        if (r.fields[archive::kRowKindField] == geometryOf(kind).kind) mine.push_back(&r);
    int module = 0;
    size_t next = 0;
    std::vector<printkit::RowSource> page;
    do {
        page.clear();
        for (; next < mine.size() && page.size() < static_cast<size_t>(kRowsPerPage); ++next) {
            mine[next]->fields[archive::kPrintMarkField] = "X";
            page.emplace_back(mine[next]->fields);
        }
        printkit::drawPage(pdf, rowPage(kind, ++module), tables, page);
    } while (next < mine.size());
    return module;
}

void loadQuadroSx(store::FieldTable& sx) {
    if (!archive::readQuadroSx(archive::currentCode(), sx)) return;
    for (int j = 1; j <= archive::kQuadroSxFields; ++j) {
        std::string& field = sx[static_cast<size_t>(j)];
        if (archive::isQuadroSxAmount(j)) field = printkit::amountCellOf(field);
    }
}

}  // namespace

std::optional<Print770Start> open770Print() {
    store::setYear();
    if (!openDeclarationSet(shell::kNoSetChosen)) return std::nullopt;
    // Only read: an archive on a read-only share or copied from removable
    // media prints as any other.
    Print770Start start;
    bool record3InUse = false;
    const std::string code = archive::currentCode();
    if (!readFrontespizioTable(start.front, LegalNature::FromRecord3, &record3InUse)) {
        const std::string file = archive::companyFile(code, archive::Spelling::Pages);
        platform::notice("Impossibile leggere il frontespizio nel file " + file + ": stampa non eseguita" +
                         platform::onDisk(file));
        return std::nullopt;
    }
    if (record3InUse) printkit::applySubstituteCodeRule(start.front);
    store::SharedState& s = store::shared();
    s.currentChannel = kCompanyChannel;
    s.currentEmployee = 1;
    if (const auto counters = archive::readCompanyRecord(code, archive::kCountersRecord, archive::Spelling::Pages))
        start.rowLimit = archive::limitOf(archive::parseCounters(*counters).withholdings);
    start.outputPath = printkit::programFolder() + "\\770out.pdf";
    return start;
}

const std::array<printkit::Page, 3>& frontespizioPages() {
    static const std::array<Page, 3> pages = {frontespizioPage1(), frontespizioPage2(), frontespizioPage3()};
    return pages;
}

const std::array<printkit::Page, 2>& quadroSxPages() {
    static const std::array<Page, 2> pages = {quadroSxPage1(), quadroSxPage2()};
    return pages;
}

void prepareRow(archive::WithholdingRow& row) {
    for (int f : archive::kRowAmountFields) {
        std::string& field = row[static_cast<size_t>(f)];
        field = printkit::amountCellOf(field);
    }
    row[archive::kPrintMarkField] = " ";
}

printkit::Page rowPage(RowKind kind, int module) {
    Page p = rowHeader(kind, module);
    p.rows = &rowBand(kind);
    return p;
}

Run770 print770(const Print770Start& start, const Sections& sections) {
    Run770 run;
    const std::string code = archive::currentCode();
    store::FieldTable sx{};
    printkit::Tables tables{&start.front, &sx, nullptr};
    platform::PdfWriter pdf;
    printkit::beginDocument(pdf, start.outputPath);
    if (sections.frontespizio)
        for (const Page& p : frontespizioPages()) printkit::drawPage(pdf, p, tables);
    std::vector<archive::StoredRow> rows;
    if (sections.rows) {
        rows = archive::readWithholdingRows(code, start.rowLimit);
        for (archive::StoredRow& r : rows) prepareRow(r.fields);
        for (RowKind kind : kRowKinds)
            run.rowPages[static_cast<size_t>(kind) - 1] = printRowSection(pdf, kind, rows, tables);
    }
    // Each section leaves its channel closed: the rows file's, and the company
    // file's that record 4 is read on.
    store::closeChannel(store::channel::kWithholdingRows);
    if (sections.quadroSx) {
        loadQuadroSx(sx);
        for (const Page& p : quadroSxPages()) printkit::drawPage(pdf, p, tables);
    }
    store::closeChannel(store::channel::kCompanyFile);
    // The rows are marked as printed only once the print is there to show it;
    // a rows file that cannot take the marks is said, and the print still opens.
    run.written = printkit::finishDocument(pdf, [&] {
        if (!sections.rows) return;
        run.rowsWritten = archive::writeWithholdingRows(code, rows);
        if (!run.rowsWritten)
            platform::notice("Le righe delle ritenute stampate non sono state segnate nel file " +
                             archive::withholdingFile(code) + platform::onDisk(archive::withholdingFile(code)));
    });
    return run;
}

}  // namespace m770
