#include "print/kit/pagetable.h"

#include <utility>

#include "platform/pdfwriter.h"
#include "print/kit/formats.h"
#include "print/kit/printfiles.h"
#include "store/text.h"

namespace printkit {

const std::string& Tables::at(Ref r) const {
    static const std::string none;
    if (r.source == Source::Row)
        return r.entry >= 0 && static_cast<size_t>(r.entry) < row.size() ? row[static_cast<size_t>(r.entry)] : none;
    const store::FieldTable* table = r.source == Source::Front    ? front
                                     : r.source == Source::First  ? first
                                     : r.source == Source::Second ? second
                                                                  : nullptr;
    if (!table || r.entry < 0 || static_cast<size_t>(r.entry) >= table->size()) return none;
    return (*table)[static_cast<size_t>(r.entry)];
}

namespace {

double sumOf(Ref entry, const std::vector<Ref>& plus, const Tables& t) {
    double v = store::val(t.at(entry));
    for (const Ref& r : plus) v += store::val(t.at(r));
    return v;
}

}  // namespace

bool holds(const Condition& c, const Tables& t) {
    switch (c.test) {
        case When::Always:
            return true;
        case When::ValueIs:
            return sumOf(c.entry, c.plus, t) == c.value;
        case When::ValueAbove:
            return sumOf(c.entry, c.plus, t) > c.value;
        case When::ValueBelow:
            return sumOf(c.entry, c.plus, t) < c.value;
        case When::UpperIs:
            return store::upper(t.at(c.entry)) == c.text;
        case When::Check:
            return c.check && c.check(t);
    }
    return false;
}

Condition valueIs(Ref entry, double value) { return {When::ValueIs, entry, value}; }

Condition valueAbove(Ref entry, double value, std::vector<Ref> plus) {
    Condition c{When::ValueAbove, entry, value};
    c.plus = std::move(plus);
    return c;
}

Condition valueBelow(Ref entry, double value) { return {When::ValueBelow, entry, value}; }

Condition checked(bool (*check)(const Tables&)) {
    Condition c{When::Check};
    c.check = check;
    return c;
}

std::string textOf(const Item& item, const Tables& t) {
    if (!item.pieces.empty()) {
        std::string text;
        for (const Item& p : item.pieces)
            if (holds(p.when, t)) text += textOf(p, t);
        return text;
    }
    if (item.entry.source == Source::Text) return item.text;
    const std::string& v = t.at(item.entry);
    switch (item.format) {
        case Format::Stored:
            return v;
        case Format::Spaced:
            return spacedCode(v, item.a);
        case Format::SplitDate:
            return splitDate(v, item.a, item.b);
        case Format::SlashDate:
            return slashDate(v);
        case Format::CodeChar:
            return codeCharacter(v, item.a);
        case Format::Joined:
            return joinedPair(v, item.a, t.at(item.second));
        case Format::NumberText:
            return signedNumberText(store::val(v));
        case Format::RightTrimmed:
            return store::trimRight(v);
        case Format::PlainNumber:
            return plainNumberText(sumOf(item.entry, item.plus, t));
        case Format::DatePart: {
            const DateParts p = dateParts(v);
            return item.a == 1 ? p.day : item.a == 2 ? p.month : p.year;
        }
        case Format::CodeDigit:
            return codeDigit(v, item.a);
        case Format::Part:
            return store::mid(v, item.a, item.b);
    }
    return v;
}

namespace {

// An item's text at (x, y), the font changed first when the item's size is
// not the one set before.
void drawAt(platform::PdfWriter& pdf, const Item& item, const Tables& t, double& size, double x, double y) {
    if (item.size != size) {
        size = item.size;
        pdf.SetFont("CourierNew", size, 1, 0);
    }
    pdf.DrawText(x, y, textOf(item, t), 1);
}

}  // namespace

void drawPage(platform::PdfWriter& pdf, const Page& page, const Tables& t, std::span<const RowSource> rows) {
    pdf.BeginPage(0);
    pdf.ImportPage(templatePath(page.templateName), 1, 0, 0, 0, 0);
    pdf.SetFont("CourierNew", page.size, 1, 0);
    pdf.SetColorText("Black");
    double size = page.size;
    int line = 0;  // of the page's column
    for (const Item& item : page.items) {
        if (!holds(item.when, t)) continue;
        if (item.inColumn) {
            ++line;
            drawAt(pdf, item, t, size, page.column.x, page.column.top + page.column.step * line);
        } else {
            drawAt(pdf, item, t, size, item.x, item.y);
        }
    }
    if (page.rows) {
        const RowBand& band = *page.rows;
        Tables inRow = t;
        for (size_t n = 0; n < rows.size() && n < band.lines.size(); ++n) {
            inRow.row = rows[n];
            for (const Item& item : band.items)
                if (holds(item.when, inRow))
                    drawAt(pdf, item, inRow, size, item.x,
                           band.lines[n].at(static_cast<size_t>(item.line - 1)) + item.y);
        }
    }
    pdf.EndPage();
}

void drawPages(platform::PdfWriter& pdf, const std::vector<PageStep>& pages, const Tables& t) {
    for (const PageStep& step : pages)
        if (holds(step.when, t)) drawPage(pdf, *step.page, t);
}

Item stored(double x, double y, double size, Ref entry) {
    Item i;
    i.x = x;
    i.y = y;
    i.size = size;
    i.entry = entry;
    return i;
}

Item fixedText(double x, double y, double size, std::string text) {
    Item i = stored(x, y, size, Ref{});
    i.text = std::move(text);
    return i;
}

Item formatted(double x, double y, double size, Ref entry, Format format, int a, int b) {
    Item i = stored(x, y, size, entry);
    i.format = format;
    i.a = a;
    i.b = b;
    return i;
}

Item piece(std::string text, Condition when) {
    Item i = fixedText(0, 0, 0, std::move(text));
    i.when = std::move(when);
    return i;
}

Item piece(Ref entry, Format format, Condition when) {
    Item i = formatted(0, 0, 0, entry, format);
    i.when = std::move(when);
    return i;
}

Item columnLine(double size, std::vector<Item> pieces, Condition when) {
    Item i;
    i.size = size;
    i.pieces = std::move(pieces);
    i.when = std::move(when);
    i.inColumn = true;
    return i;
}

void addLine(std::vector<Item>& items, double y, double size, std::initializer_list<Cell> cells) {
    for (const Cell& c : cells) items.push_back(stored(c.x, y, size, c.entry));
}

void addMarkRun(std::vector<Item>& items, Ref first, double base, double step, double y, double size) {
    for (int k = 1; k <= 12; ++k) {
        const float x = static_cast<float>(base + step * k);
        items.push_back(stored(x, y, size, Ref{first.source, first.entry + k}));
    }
}

Page summaryFirstPage(const std::string& year, const char* title) {
    constexpr double s = 10;
    Page p{"cus124.pdf", s, {}};
    auto& i = p.items;
    i.push_back(fixedText(17.0, 2.7, s, year));
    if (title) i.push_back(fixedText(9.3, 3.1, s, title));
    addLine(i, 5.1, s, {{F(3), 5.1}, {F(5), 9.8}, {F(6), 15.5}});
    addLine(i, 5.9, s, {{F(28), 5.1}, {F(29), 11.5}, {F(30), 12.5}, {F(31), 14.0}});
    addLine(i, 6.7, s, {{F(7), 5.1}, {F(8), 9.8}, {F(27), 16.5}, {F(32), 18.2}});
    addLine(i, 7.5, s, {{A(1), 5.1}, {A(2), 9.8}, {A(3), 15.5}});
    i.push_back(stored(5.0, 8.7, s, A(4)));
    i.push_back(formatted(5.8, 8.7, s, A(5), Format::SplitDate, 1, 2));
    addLine(i, 8.7, s, {{A(6), 8.6}, {A(7), 12.9}, {A(8), 15.7}, {A(9), 17.1}, {A(10), 18.5}});
    addLine(i, 9.9, s, {{A(11), 5.1}, {A(12), 15.4}, {A(13), 16.5}});
    addLine(i, 11.1, s, {{A(14), 5.1}, {A(15), 15.5}, {A(16), 16.5}});
    addLine(i, 12.3, s, {{F(9), 5.1}});
    addLine(i, 13.4, s, {{A(17), 5.1}, {A(18), 9.8}});
    addLine(i, 14.6, s, {{A(19), 5.1}, {A(20), 16.5}, {A(21), 18.2}});
    i.push_back(formatted(5.1, 15.9, s, F(26), Format::SplitDate, 2, 1));
    return p;
}

void addCommunicationMark(std::vector<Item>& items, double size) {
    const double at[] = {6.7, 12.5, 16.8};
    for (int kind = 1; kind <= 3; ++kind) {
        Item mark = fixedText(at[kind - 1], 5.1, size, "X");
        mark.when = {When::ValueIs, F(1), static_cast<double>(kind)};
        items.push_back(std::move(mark));
    }
}

void addEmployeePageHeader(std::vector<Item>& items, double size, int module, double labelX, double codeX) {
    items.push_back(stored(codeX, 1.1, size, A(1)));
    items.push_back(fixedText(labelX, 1.1, size, moduleLabel(module)));
}

}  // namespace printkit
