#include "print/kit/pagetable.h"

#include <algorithm>
#include <cmath>
#include <limits>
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
        case When::Always: return true;
        case When::ValueIs: return sumOf(c.entry, c.plus, t) == c.value;
        case When::ValueAbove: return sumOf(c.entry, c.plus, t) > c.value;
        case When::ValueBelow: return sumOf(c.entry, c.plus, t) < c.value;
        case When::UpperIs: return store::upper(t.at(c.entry)) == c.text;
        case When::Check: return c.check && c.check(t);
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
        case Format::Stored: return v;
        case Format::Spaced: return spacedCode(v, item.a);
        case Format::SplitDate: return splitDate(v, item.a, item.b);
        case Format::SlashDate: return slashDate(v);
        case Format::CodeChar: return codeCharacter(v, item.a);
        case Format::Joined: return joinedPair(v, item.a, t.at(item.second));
        case Format::NumberText: return signedNumberText(store::val(v));
        case Format::RightTrimmed: return store::trimRight(v);
        case Format::PlainNumber: return plainNumberText(sumOf(item.entry, item.plus, t));
        case Format::DatePart: {
            const DateParts p = dateParts(v);
            return item.a == 1 ? p.day : item.a == 2 ? p.month : p.year;
        }
        case Format::CodeDigit: return codeDigit(v, item.a);
        case Format::Part: return store::mid(v, item.a, item.b);
    }
    return v;
}

namespace {

constexpr double kPointsPerCm = 72.0 / 2.54;
// Courier's advance and the height of its capitals, in units of the size.
constexpr double kAdvance = 0.6;
constexpr double kCapHeight = 0.562;

// The writer prints the bytes below the blank as blanks.
bool blankByte(char c) { return static_cast<unsigned char>(c) <= ' '; }

// The characters of a text up to its last one that shows.
size_t shownLength(const std::string& text) {
    size_t n = text.size();
    while (n > 0 && blankByte(text[n - 1])) --n;
    return n;
}

size_t leadingBlanks(const std::string& text) {
    size_t n = 0;
    while (n < text.size() && blankByte(text[n])) ++n;
    return n;
}

// A text of the page at its place, at the size of its item until fitted;
// `limit` is the x of the nearest item right of it on its line.
struct Placed {
    double x, y, size;
    std::string text;
    double itemSize = size;
    double limit = std::numeric_limits<double>::infinity();
};

// Whether two places stand on one line: their capitals would overlap.
bool oneLine(double y1, double size1, double y2, double size2) {
    return std::abs(y1 - y2) * kPointsPerCm < kCapHeight * std::max(size1, size2);
}
bool oneLine(const Placed& a, const Placed& b) { return oneLine(a.y, a.itemSize, b.y, b.itemSize); }

// Whether `shown` characters at `size` end the gap before `room`.
bool fitsRoom(size_t shown, double size, double room) {
    return static_cast<double>(shown) * kAdvance * size <= (room - kLegibleGapCm) * kPointsPerCm + 1e-9;
}

// The text `t` fitted to its room up to where the nearest text right of it
// on its line starts to show, among `others`, those as already fitted.
void fitOne(Placed& t, const std::vector<Placed>& texts, std::span<const size_t> others) {
    double room = -1;
    for (size_t n : others) {
        const Placed& next = texts[n];
        if (next.x <= t.x || !oneLine(t, next) || shownLength(next.text) == 0) continue;
        const double shows =
            next.x + static_cast<double>(leadingBlanks(next.text)) * kAdvance * next.size / kPointsPerCm;
        if (room < 0 || shows - t.x < room) room = shows - t.x;
    }
    if (room < 0) return;
    Fitted f = fitToRoom(t.text, t.size, room);
    t.size = f.size;
    t.text = std::move(f.text);
}

// The vectors of a page's drawing, kept from page to page: its texts, those
// that show and those to fit.
struct Scratch {
    std::vector<Placed> texts;
    std::vector<size_t> shown;
    std::vector<size_t> reaching;
};

// Each text that shows fitted to its room, from the right, so that room is
// measured on the texts right of it as they are drawn. A text depends only on
// those right of it on its line, so any order from the right gives the same.
//
// Where every text stands at its item's place, a text that ends the gap
// before its item's nearest neighbour (`limit`) keeps its size and text
// whatever else the page shows: only the others are fitted.
void fitReaching(Scratch& s) {
    std::vector<Placed>& texts = s.texts;
    s.shown.clear();
    s.reaching.clear();
    for (size_t n = 0; n < texts.size(); ++n) {
        const size_t shown = shownLength(texts[n].text);
        if (shown == 0) continue;
        s.shown.push_back(n);
        if (!fitsRoom(shown, texts[n].size, texts[n].limit - texts[n].x)) s.reaching.push_back(n);
    }
    if (s.reaching.empty()) return;
    std::sort(s.reaching.begin(), s.reaching.end(),
              [&](size_t a, size_t b) { return texts[a].x != texts[b].x ? texts[a].x > texts[b].x : a < b; });
    for (size_t n : s.reaching) fitOne(texts[n], texts, s.shown);
}

// Where places depend on what is drawn (the column's lines, the rows): the
// texts that show by baseline, in runs of those near enough to be of one
// line with another, each run fitted from the right.
void fitLines(Scratch& s) {
    std::vector<Placed>& texts = s.texts;
    std::vector<size_t>& shown = s.shown;
    shown.clear();
    double largest = 0;
    for (size_t n = 0; n < texts.size(); ++n) {
        if (shownLength(texts[n].text) == 0) continue;
        shown.push_back(n);
        largest = std::max(largest, texts[n].itemSize);
    }
    std::sort(shown.begin(), shown.end(),
              [&](size_t a, size_t b) { return texts[a].y != texts[b].y ? texts[a].y < texts[b].y : a < b; });
    const double reach = kCapHeight * largest / kPointsPerCm;
    for (size_t from = 0; from < shown.size();) {
        size_t to = from + 1;
        while (to < shown.size() && texts[shown[to]].y - texts[shown[to - 1]].y < reach) ++to;
        if (to - from > 1) {
            std::sort(shown.begin() + static_cast<std::ptrdiff_t>(from),
                      shown.begin() + static_cast<std::ptrdiff_t>(to), [&](size_t a, size_t b) {
                          if (texts[a].x != texts[b].x) return texts[a].x > texts[b].x;
                          return texts[a].y != texts[b].y ? texts[a].y < texts[b].y : a < b;
                      });
            // Only the texts of the run can be of one line with one of it.
            for (size_t k = from + 1; k < to; ++k)
                fitOne(texts[shown[k]], texts, std::span<const size_t>(shown).subspan(from, k - from));
        }
        from = to;
    }
}

}  // namespace

NearestRight& NearestRight::operator=(const NearestRight&) {
    std::lock_guard lock(mutex_);
    x_.reset();
    return *this;
}

std::shared_ptr<const std::vector<double>> NearestRight::of(const std::vector<Item>& items) const {
    std::lock_guard lock(mutex_);
    if (x_ && x_->size() == items.size()) return x_;
    auto x = std::make_shared<std::vector<double>>(items.size(), std::numeric_limits<double>::infinity());
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].inColumn) continue;
        for (const Item& other : items)
            if (!other.inColumn && other.x > items[i].x && other.x < (*x)[i] &&
                oneLine(items[i].y, items[i].size, other.y, other.size))
                (*x)[i] = other.x;
    }
    x_ = std::move(x);
    return x_;
}

Fitted fitToRoom(const std::string& text, double size, double room) {
    const size_t shown = shownLength(text);
    const double roomPoints = (room - kLegibleGapCm) * kPointsPerCm;
    const double width = static_cast<double>(shown) * kAdvance;  // at one point
    if (shown == 0 || fitsRoom(shown, size, room)) return {size, text};
    const double largest = std::floor(roomPoints / width * 1000 + 1e-6) / 1000;
    const double smallest = std::min(size, kSmallestSize);
    if (largest >= smallest) return {largest, text};
    const double fits = std::floor(roomPoints / (kAdvance * smallest) + 1e-9);
    return {smallest, text.substr(0, fits > 0 ? static_cast<size_t>(fits) : 0)};
}

void drawPage(platform::PdfWriter& pdf, const Page& page, const Tables& t, std::span<const RowSource> rows) {
    thread_local Scratch scratch;
    std::vector<Placed>& texts = scratch.texts;
    texts.clear();
    // Places fixed by the table alone: each text's nearest neighbour is its item's.
    const bool fixedPlaces =
        !page.rows && std::none_of(page.items.begin(), page.items.end(), [](const Item& i) { return i.inColumn; });
    const auto nearest = fixedPlaces ? page.nearest.of(page.items) : nullptr;
    int line = 0;  // of the page's column
    for (size_t n = 0; n < page.items.size(); ++n) {
        const Item& item = page.items[n];
        if (!holds(item.when, t)) continue;
        if (item.inColumn) {
            ++line;
            texts.push_back({page.column.x, page.column.top + page.column.step * line, item.size, textOf(item, t)});
        } else {
            texts.push_back({item.x, item.y, item.size, textOf(item, t)});
            if (nearest) texts.back().limit = (*nearest)[n];
        }
    }
    if (page.rows) {
        const RowBand& band = *page.rows;
        Tables inRow = t;
        for (size_t n = 0; n < rows.size() && n < band.lines.size(); ++n) {
            inRow.row = rows[n];
            for (const Item& item : band.items)
                if (holds(item.when, inRow))
                    texts.push_back({item.x, band.lines[n].at(static_cast<size_t>(item.line - 1)) + item.y, item.size,
                                     textOf(item, inRow)});
        }
    }
    if (nearest)
        fitReaching(scratch);
    else
        fitLines(scratch);

    pdf.BeginPage(0);
    pdf.ImportPage(templatePath(page.templateName), 1, 0, 0, 0, 0);
    pdf.SetFont("CourierNew", page.size, 1, 0);
    pdf.SetColorText("Black");
    double size = page.size;
    for (const Placed& p : texts) {
        // The font changes only where a text's size is not the one set before.
        if (p.size != size) {
            size = p.size;
            pdf.SetFont("CourierNew", size, 1, 0);
        }
        pdf.DrawText(p.x, p.y, p.text, 1);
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
