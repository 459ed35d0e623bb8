/*
 * Lays out a tax page from its form and shows what a loaded employee needs outside the boxes. Rows
 * and columns become pixel places, which go with the labels into the box specs that the base
 * RecordPage is built from; the constructor then adds captions and headings around those boxes.
 * The header comes later, from openAtCurrentEmployee, which also chains the tabs and opens the
 * records as its last step. Each record shown passes through recordShown, which reads the shared
 * store and, on a page that asks for it, writes the current employee there.
 */
#include "taxdata/ui/taxpage.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

#include "platform/codec.h"
#include "shell/kit/widgets.h"
#include "store/state.h"
#include "store/text.h"

namespace taxdata {
namespace {

// Four columns of a caption and a box of 16 characters fit a screen 1366
// pixels wide; the captions take two lines where they need them.
constexpr int kLeft = 10;
constexpr int kTop = 64;     // the first row, under the header
constexpr int kHeader = 54;  // the header row, which never scrolls
constexpr int kRowHeight = 35;
constexpr int kHeadingHeight = 24;
constexpr int kCaptionWidth = 156;
constexpr int kBoxHeight = 26;
constexpr int kButton = 36;

int columnWidth() { return kCaptionWidth + kit::boxWidth(16) + 12; }
int captionX(int column) { return kLeft + (column - 1) * columnWidth(); }
int boxX(int column) { return captionX(column) + kCaptionWidth; }

// Rows count from 1, and each heading at or above the row pushes it down by kHeadingHeight. With
// one heading before row 3, row 2 starts at 64 + 35 = 99 and row 3 at 64 + 70 + 24 = 158.
int rowY(const TaxPageForm& form, int row) {
    int y = kTop + (row - 1) * kRowHeight;
    for (const Heading& h : form.headings)
        if (h.beforeRow <= row) y += kHeadingHeight;
    return y;
}

// Code ends 4 pixels before boxX, inside the caption's space, so the Amount box of the same cell
// can start at boxX. Narrow ends where a box of 12 characters in that cell would end, whatever its
// own width.
QRect boxPlace(const TaxPageForm& form, const TaxBox& b) {
    const int y = rowY(form, b.row);
    const int w = kit::boxWidth(b.width);
    switch (b.shape) {
        case Shape::Code: return {boxX(b.column) - w - 4, y, w, kBoxHeight};
        case Shape::Narrow: return {boxX(b.column) + kit::boxWidth(12) - w, y, w, kBoxHeight};
        case Shape::Plain:
        case Shape::Amount: break;
    }
    return {boxX(b.column), y, w, kBoxHeight};
}

// The heading a row stands under, if any.
QString headingOf(const TaxPageForm& form, int row) {
    // Keeps the last match in list order, so the headings must be listed from the top of the page
    // down; rowY would not mind another order.
    QString heading;
    for (const Heading& h : form.headings)
        if (h.beforeRow <= row) heading = QString::fromUtf8(h.text);
    return heading;
}

std::vector<kit::BoxSpec> specs(const TaxPageForm& form) {
    std::vector<kit::BoxSpec> out;
    for (const TaxBox& b : form.boxes) {
        // A box without a caption is named by its help text.
        const char* name = b.shape == Shape::Amount ? b.help : b.caption;
        out.push_back({.index = b.index,
                       .label = QString::fromUtf8(name).trimmed(),
                       .place = boxPlace(form, b),
                       .width = b.width,
                       .field = b.entry,
                       .help = QString::fromUtf8(b.help),
                       .readOnly = b.readOnly,
                       .save = b.readOnly ? kit::SaveRule::Shown : b.save,
                       .kind = b.kind});
    }
    // Boxes of one label are known by the headings they stand under where
    // those tell them apart, else by their numbers in the page's order.
    for (size_t i = 0; i < out.size(); ++i) {
        // out follows form.boxes index by index, and alike follows headings. Box i is always among
        // its own matches, so fewer than two means a unique label, which gets no special name.
        std::vector<size_t> alike;
        QStringList headings;
        for (size_t j = 0; j < out.size(); ++j)
            if (out[j].label == out[i].label) {
                alike.push_back(j);
                headings << headingOf(form, form.boxes[j].row);
            }
        if (alike.size() < 2) continue;
        const auto number = std::ranges::find(alike, i) - alike.begin();
        QStringList distinct = headings;
        distinct.removeDuplicates();
        // One box without a heading, or two under the same heading, puts the whole group on
        // numbers: three equal labels under headings A, A and B become 1, 2 and 3, not a mix of
        // both ways.
        const bool told = !headings.contains(QString()) && distinct.size() == headings.size();
        out[i].name = told ? kit::headed(out[i].label, headings[number])
                           : kit::numbered(out[i].label, static_cast<int>(number) + 1);
    }
    return out;
}

// The place where one more row would start, plus a margin: 10 rows without headings give 64 + 350
// + 30 = 444.
int pageHeight(const TaxPageForm& form) { return rowY(form, form.rows + 1) + 30; }

QString caption(int number) {
    return QStringLiteral("Dati fiscali Anno 2024 - pagina %1/3 Ditta ").arg(number) +
           platform::decode(store::shared().substituteName);
}

}  // namespace

// Of the form, this class keeps just the tab order, which the header needs later. The base is
// built first with its boxes, so the body can look them up by index. A subclass still has to call
// openAtCurrentEmployee to get a header and records.
TaxPage::TaxPage(QWidget* parent, const TaxPageForm& form)
    : kit::RecordPage(parent, QString::fromLatin1(form.name), caption(form.number),
                      QSize(kLeft * 2 + 4 * columnWidth(), pageHeight(form)), form.variant, specs(form),
                      // The header row and the status bar stay in sight on a lower screen.
                      kHeader),
      boxTabs_(form.tabs) {
    for (const TaxBox& b : form.boxes) {
        if (b.shape == Shape::Amount) continue;
        const QRect place = boxPlace(form, b);
        // A Narrow caption takes one line beside its box. The others start 5 pixels above the box
        // and are 34 high, which stays within the row; beside a Code box the caption is cut to 96
        // pixels to leave it room.
        QRect at = b.shape == Shape::Narrow
                       ? QRect(place.x() - b.captionWidth - 4, place.y(), b.captionWidth, kBoxHeight)
                       : QRect(captionX(b.column), place.y() - 5, kCaptionWidth - (b.shape == Shape::Code ? 60 : 6),
                               kRowHeight - 1);
        QLabel* l = kit::makeLabel(holderFor(at), QString::fromUtf8(b.caption), at);
        if (b.shape != Shape::Narrow) l->setWordWrap(true);
        l->setBuddy(box(b.index));
    }
    for (const Heading& h : form.headings) {
        QRect at(kLeft, rowY(form, h.beforeRow) - kHeadingHeight, 4 * columnWidth(), 22);
        QLabel* l = kit::makeLabel(holderFor(at), QString::fromUtf8(h.text), at);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
}

void TaxPage::openAtCurrentEmployee(TaxHeader header) {
    constexpr int y = 14;
    kit::makeLabel(this, QStringLiteral("Dipendente"), {kLeft, y, 80, kBoxHeight});
    addRecordBox(kit::RecordBox::Reco, "reco", QStringLiteral("Dipendente"), {kLeft + 84, y, 56, kBoxHeight},
                 kit::NumberText::LeadingBlank, 3);
    kit::makeShownText(this, "Text3", {kLeft + 146, y, 420, kBoxHeight}, "Nome dipendente");
    int x = kLeft + 574;
    const QRect stepPlace[] = {{x, y - 4, kButton, kButton}, {x + kButton + 4, y - 4, kButton, kButton}};
    if (header.stepping) {
        addStepButton("recp", -1, stepPlace[0]);
        addStepButton("recs", 1, stepPlace[1]);
    } else {
        // Shown, and without any action.
        kit::makePictureButton(this, QStringLiteral("recp"), QStringLiteral("Record precedente"),
                               QStyle::SP_MediaSeekBackward, stepPlace[0]);
        kit::makePictureButton(this, QStringLiteral("recs"), QStringLiteral("Record successivo"),
                               QStyle::SP_MediaSeekForward, stepPlace[1]);
    }
    x += 2 * kButton + 16;
    kit::makeLabel(this, QStringLiteral("Record"), {x, y, 50, kBoxHeight});
    addRecordBox(kit::RecordBox::Shown, "Text1", QStringLiteral("Record"), {x + 54, y, 56, kBoxHeight},
                 kit::NumberText::LeadingBlank);
    addRecordBox(kit::RecordBox::Limit, "Text2", QStringLiteral("Ultimo record"), {x + 114, y, 56, kBoxHeight},
                 kit::NumberText::LeadingBlank);
    x += 190;
    // Each call takes the next slot, so the buttons stand in the order of the calls.
    auto place = [&x, y]() {
        const QRect r(x, y - 4, kButton, kButton);
        x += kButton + 6;
        return r;
    };
    QToolButton* back =
        addChainButton("indietro", QString::fromUtf8(header.backTooltip), QStyle::SP_ArrowBack, place(), header.back);
    if (!*header.backTooltip) {
        // No tooltip; assistive technology still names it.
        back->setToolTip(QString());
        back->setAccessibleName(QStringLiteral("Pagina precedente"));
    }
    if (header.confirm) {
        QToolButton* b =
            kit::makePictureButton(this, QStringLiteral("conferma"), QStringLiteral("Memorizza il record modificato"),
                                   QStyle::SP_DialogSaveButton, place());
        connect(b, &QToolButton::clicked, this, header.confirm);
    } else {
        addSaveButton(place());
    }
    addChainButton("esci", QStringLiteral("Esci"), QStyle::SP_DialogCloseButton, place());
    if (header.next)
        addChainButton("avanti", QString::fromUtf8(header.nextTooltip), QStyle::SP_ArrowForward, place(), header.next);
    // Tab goes along the header, then through the boxes.
    kit::TabOrder tabs = {"reco", "Text3", "recp", "recs", "indietro", "conferma", "esci"};
    if (header.next) tabs.push_back("avanti");
    tabs.insert(tabs.end(), boxTabs_.begin(), boxTabs_.end());
    kit::chainTabs(this, tabs);

    // Last, since the load reaches recordShown, which looks for Text3 by name.
    openRecords({kit::employeeRecords(), kit::Stepping::RecordNumber, kit::StartAt::CurrentEmployee});
}

void TaxPage::recordShown() {
    const store::SharedState& s = store::shared();
    const auto& t = s.fieldTable;
    // Elements 1, 2 and 3 holding "X", "Y " and "Z " give "Y Z-X". The text is joined in the
    // stored encoding and converted once.
    const std::string name = store::trim(t[2]) + " " + store::trimRight(t[3]) + "-" + store::trimRight(t[1]);
    if (auto* e = findChild<QLineEdit*>(QStringLiteral("Text3"))) e->setText(platform::toDisplay(name));
    if (setsCurrentEmployee) store::shared().currentEmployee = record();
}

}  // namespace taxdata
