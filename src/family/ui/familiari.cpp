#include "family/ui/familiari.h"

#include <QLabel>
#include <QLineEdit>

#include "archive/employee.h"
#include "family/blocks.h"
#include "family/familyrows.h"
#include "platform/codec.h"
#include "shell/kit/widgets.h"
#include "store/checks.h"
#include "store/config.h"
#include "store/state.h"
#include "store/text.h"

namespace family {
namespace {

using kit::px;

constexpr int kBoxHeight = 390;

const char* const kRowNames[kFamilyPageRows] = {"Coniuge",      "Primo figlio", "Altro figlio", "Altro figlio",
                                                "Altro figlio", "Altro figlio", "Altro figlio", "Altro figlio"};
// The width of each row's name, at the page's 9 points.
constexpr int kRowNameWidths[kFamilyPageRows] = {50, 68, 62, 62, 62, 62, 62, 62};

int rowTop(int row) { return 1800 + 600 * (row - 1); }

struct Place {
    int x;
    int width;
    const char* name;  // in the boxes' accessible names
};
Place columnPlace(Column c) {
    switch (c) {
        case Column::Relation: return {2040, 495, "relazione parentela"};
        case Column::OtherMember: return {2640, 495, "altro"};
        case Column::FiscalCode: return {3240, 2535, "codice fiscale"};
        case Column::MonthsDependent:
        case Column::LargeFamily: return {6000, 495, "mesi a carico"};
        case Column::MonthsOver21: return {7680, 495, "mesi detrazione figli maggiori minori di 21 anni"};
        case Column::Percentage: return {9840, 495, "percentuale detrazione"};
        case Column::Custody: return {11760, 495, "detrazione 100% affidamento"};
        case Column::Disabled: return {13680, 495, "disabile"};
    }
    return {};
}

bool isMark(Column c) {
    return c == Column::Relation || c == Column::OtherMember || c == Column::Custody || c == Column::Disabled;
}

std::vector<kit::BoxSpec> familyBoxes() {
    std::vector<kit::BoxSpec> boxes;
    for (int b = 1; b <= kFamilyBoxes; ++b) {
        const FamilyBox f = familyBox(b);
        const Place p = columnPlace(f.column);
        const int top = f.column == Column::LargeFamily ? 6600 : rowTop(f.row);
        const QString label = f.column == Column::LargeFamily
                                  ? QStringLiteral("Detrazione spettante per famiglie numerose (%)")
                                  : QStringLiteral("%1 %2 - %3")
                                        .arg(QString::fromLatin1(kRowNames[f.row - 1]))
                                        .arg(f.row)
                                        .arg(QString::fromUtf8(p.name));
        const int width = archive::employeeField(f.entry).width;
        const bool rate = f.column == Column::Percentage || f.column == Column::LargeFamily;
        // A percentage box shows its six characters whole ("50.00", "100.00").
        const int shownWidth = rate ? kit::boxWidth(width) : px(p.width);
        // Fiscal codes are kept in upper case whether or not the box was left.
        boxes.push_back({.index = b,
                         .label = label,
                         .place = QRect(px(p.x), px(top), shownWidth, px(kBoxHeight)),
                         .width = width,
                         .field = f.entry,
                         .help = QString::fromLatin1(familyHelp(f.column)),
                         .save = f.column == Column::FiscalCode ? kit::SaveRule::Upper : kit::SaveRule::Cut,
                         // The deduction percentages are rates with decimals;
                         // the four marks of a row take "X" or a blank.
                         .kind = rate               ? shell::BoxKind::Percentage
                                 : isMark(f.column) ? shell::BoxKind::Mark
                                                    : shell::BoxKind::Text});
    }
    return boxes;
}

kit::Variant familyKeys() {
    kit::Variant v{kit::BoxEntry::Help, kit::PageKeys::Full};
    v.padOnExit = true;
    // Enter ends on the large-family percentage and starts again at box 1;
    // the other-member marks (54 to 59) lead back to box 1 too.
    v.enterWrapsFrom = kLargeFamilyBox;
    return v;
}

// A label in its room, as high as a box, in the page's 9 points or in
// `points` where its room is narrower than its text in 9.
void label(QWidget* page, const QString& text, int xTwips, int yTwips, int width, double points = 0) {
    kit::makeLabel(page, text, QRect(px(xTwips), px(yTwips), width, px(kBoxHeight)), points);
}

}  // namespace

familiari::familiari(QWidget* parent)
    : kit::RecordPage(parent, "familiari", QStringLiteral("CU 2024- Gestione familiari a carico"),
                      QSize(px(14805), px(7590)), familyKeys(), familyBoxes()) {
    // The headings line up over their columns only in the page's small
    // font, the kit's 9 points.
    label(contents(), QStringLiteral("Dipendente"), 120, 240, 70);
    addRecordBox(kit::RecordBox::Shown, "record", QStringLiteral("Record"),
                 {px(1680), px(240), px(720), px(kBoxHeight)}, kit::NumberText::LeadingBlank);
    header_ = kit::makeShownText(contents(), "Text3", {px(2640), px(240), px(5040), px(kBoxHeight)}, "Dipendente");
    addStepButton("recop", -1, {px(7800), px(240), 32, 26});
    addStepButton("recos", 1, {px(8400), px(240), 32, 26});
    addChainButton("indietro", QStringLiteral("Pagina 1"), QStyle::SP_ArrowBack, {px(12600), 8, 40, 40});
    addSaveButton({px(12600) + 46, 8, 40, 40});
    addChainButton("esci", QStringLiteral("Esci"), QStyle::SP_DialogCloseButton, {px(12600) + 92, 8, 40, 40});

    label(contents(), QStringLiteral("Relazione parentela  Altro         Codice Fiscale"), 2040, 1320, 264, 8.5);
    label(contents(), QStringLiteral("     Mesi"), 6000, 1320, 47);
    label(contents(), QStringLiteral(" Mesi detraz.fisc.figli >21"), 7680, 1320, 144, 8.5);
    label(contents(), QStringLiteral("% Detrazione"), 9840, 1320, 81);
    label(contents(), QStringLiteral("Detraz.100% affid.   Disabile"), 11760, 1320, 172);
    for (int r = 1; r <= kFamilyPageRows; ++r) {
        label(contents(), QString::number(r), 120, rowTop(r), 8);
        label(contents(), QString::fromLatin1(kRowNames[r - 1]), 600, rowTop(r), kRowNameWidths[r - 1]);
    }
    label(contents(), QStringLiteral("Detrazione spettante per famiglie numerose (%)"), 600, 6600, 291);
    kit::colourBoxesAndLabels(this);
    // The header, then row by row: the other children's mark of another
    // member follows their relation; the large family last.
    // clang-format off
    kit::chainTabs(this, {"Text3", "recop", "recos", "indietro", "conferma", "esci",
                          1, 2, 3,
                          4, 5, 6, 7, 8, 9, 10,
                          11, 54, 12, 13, 14, 15, 16, 17,
                          18, 55, 19, 20, 21, 22, 23, 24,
                          25, 56, 26, 27, 28, 29, 30, 31,
                          32, 57, 33, 34, 35, 36, 37, 38,
                          39, 58, 40, 41, 42, 43, 44, 45,
                          46, 59, 47, 48, 49, 50, 51, 52,
                          53});
    // clang-format on

    store::setYear();
    openRecords({kit::employeeRecords(), kit::Stepping::CurrentPayee, kit::StartAt::FirstRecord});
}

void familiari::recordShown() { header_->setText(platform::decode(employeeHeader())); }

bool familiari::checkBox(int index) {
    if (familyBox(index).column != Column::FiscalCode) return true;
    const std::string code = store::upper(text(index));
    const bool right = store::checkFiscalCode(code);
    setText(index, code);
    return right;
}

void familiari::putOwnEntries(const shell::PageTables& tables) { blankSeventhChild(tables.first); }

}  // namespace family
