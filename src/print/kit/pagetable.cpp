#include "print/kit/pagetable.h"

#include <utility>

#include "platform/pdfwriter.h"
#include "print/kit/formats.h"
#include "print/kit/printfiles.h"
#include "store/text.h"

namespace printkit {

const std::string& Tables::at(Ref r) const {
    static const std::string none;
    const store::FieldTable* table = r.source == Source::Front    ? front
                                     : r.source == Source::First  ? first
                                     : r.source == Source::Second ? second
                                                                  : nullptr;
    if (!table || r.entry < 0 || static_cast<size_t>(r.entry) >= table->size()) return none;
    return (*table)[static_cast<size_t>(r.entry)];
}

bool holds(const Condition& c, const Tables& t) {
    switch (c.test) {
        case When::Always:
            return true;
        case When::ValueIs:
            return store::val(t.at(c.entry)) == c.value;
        case When::ValueAbove:
            return store::val(t.at(c.entry)) > c.value;
        case When::UpperIs:
            return store::upper(t.at(c.entry)) == c.text;
        case When::Is:
            return t.at(c.entry) == c.text;
    }
    return false;
}

std::string textOf(const Item& item, const Tables& t) {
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
        case Format::DatePart: {
            const DateParts p = dateParts(v);
            return item.a == 1 ? p.day : item.a == 2 ? p.month : p.year;
        }
    }
    return v;
}

void drawPage(platform::PdfWriter& pdf, const Page& page, Tables& t) {
    pdf.BeginPage(0);
    pdf.ImportPage(templatePath(page.templateName), 1, 0, 0, 0, 0);
    pdf.SetFont("CourierNew", page.size, 1, 0);
    pdf.SetColorText("Black");
    double size = page.size;
    for (const Item& item : page.items) {
        if (item.step) {
            item.step(t);
            continue;
        }
        if (!holds(item.when, t) || !holds(item.also, t)) continue;
        if (item.size != size) {
            size = item.size;
            pdf.SetFont("CourierNew", size, 1, 0);
        }
        pdf.DrawText(item.x, item.y, textOf(item, t), 1);
    }
    pdf.EndPage();
}

void drawPages(platform::PdfWriter& pdf, const std::vector<PageStep>& pages, Tables& t) {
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

Item drawnWhen(Item item, Condition when) {
    item.when = when;
    return item;
}

Item stepItem(void (*step)(Tables&)) {
    Item i;
    i.step = step;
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
