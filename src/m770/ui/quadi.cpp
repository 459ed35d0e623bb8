#include "m770/ui/quadi.h"

#include <QToolButton>

#include "archive/quadrodi.h"
#include "m770/ui/pagelayout.h"
#include "platform/messages.h"
#include "shell/kit/widgets.h"

namespace m770 {
namespace {

// Tx(1) code, Tx(2) name, Tx(0) year, then the twelve row boxes: box i + 2
// edits field i of the record at its width, saved without outer blanks.
std::vector<kit::BoxSpec> boxTable() {
    std::vector<kit::BoxSpec> boxes = {
        {.index = 1, .label = "Codice CU", .help = " Codice della CU"},
        {.index = 2, .label = "Sostituto d'imposta"},
        {.index = 0, .label = "Anno"},
    };
    const char* const columns[] = {"Codice fiscale", "Nota", "Periodo d'imposta", "Maggior credito"};
    const char* const helps[] = {" Codice fiscale", " Nota, clicca per i codici", "", " Importo del maggior credito"};
    for (int i = 1; i <= archive::kQuadroDiFields; ++i) {
        const int column = (i - 1) % 4, row = (i - 1) / 4 + 1;
        boxes.push_back({.index = i + 2,
                         .label = QString::fromUtf8(columns[column]) + QStringLiteral(", riga ") + QString::number(row),
                         .width = archive::quadroDiField(i).width,
                         .field = i,
                         .help = QString::fromUtf8(helps[column]),
                         .save = kit::SaveRule::Trim,
                         .kind = column == 3 ? shell::BoxKind::Amount : shell::BoxKind::Text});
    }
    return boxes;
}

// The header line, the column titles, then one line per DI row; each row box
// stands under its column title.
const Layout& pageLayout() {
    static const Layout l = [] {
        // clang-format off
        std::vector<Row> rows = {{{{.box = 1, .chars = 3, .labelWidth = 70},
                                   {.box = 2, .shown = "", .chars = 50, .labelWidth = 8},
                                   {.box = 0, .chars = 4, .labelWidth = 39}}}};
        for (int r = 0; r < 3; ++r)
            rows.push_back({{{.box = 3 + 4 * r, .shown = "", .labelWidth = 8},
                             {.box = 4 + 4 * r, .beside = 60, .shown = "", .labelWidth = 8},
                             {.box = 5 + 4 * r, .beside = 80, .shown = "", .labelWidth = 8},
                             {.box = 6 + 4 * r, .shown = "", .labelWidth = 8}}});
        // clang-format on
        Layout out = layOut(boxTable(), rows);
        // Room for the column titles between the header line and the rows.
        for (kit::BoxSpec& b : out.boxes)
            if (b.index >= 3) b.place.translate(0, 34);
        out.size += QSize(0, 34);
        return out;
    }();
    return l;
}

}  // namespace

const std::vector<kit::BoxSpec>& quadroDiBoxes() { return pageLayout().boxes; }

quadi::quadi(QWidget* parent)
    : FormPage(parent, QStringLiteral("quadi"), QStringLiteral("tresko - Quadro DI"), pageLayout().size,
               kit::Variant{kit::BoxEntry::Help, kit::PageKeys::EscapeUp, -1, true}, pageLayout().boxes) {
    putLabels(*this, pageLayout());
    // The header boxes only show the set the page works on.
    for (int i : {0, 1, 2}) box(i)->setReadOnly(true);
    // Each title as wide as the room left of the next one.
    const struct {
        const char* text;
        int column, width;
    } titles[] = {
        {"Codice fiscale", 3, 178}, {"Nota", 4, 103}, {"Periodo d'imposta", 5, 150}, {"Maggior credito", 6, 180}};
    for (auto [title, column, width] : titles) {
        const QRect r = box(column)->geometry();
        kit::makeLabel(contents(), QString::fromUtf8(title), QRect(r.left(), r.top() - 30, width, 24));
    }

    QToolButton* back = addPicture(*this, "indietro", "Indietro", QStyle::SP_ArrowLeft, barPlace(*this, 0, 3));
    QToolButton* save = addSaveButton(barPlace(*this, 1, 3), false);
    QToolButton* quit =
        addPicture(*this, "esci", "Torna al Menu' principale", QStyle::SP_DialogCloseButton, barPlace(*this, 2, 3));
    // Back to the menu; the company file stays open as Esc alone closes it.
    connect(back, &QToolButton::clicked, this, &quadi::close);
    connect(quit, &QToolButton::clicked, this, &quadi::close);
    // The order this page is given: the buttons, the header line, the rows.
    kit::chainTabs(this, {"conferma", "esci", "indietro", 1, 2, 0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    save->setFocus();

    if (!openQuadroDiPage(page_, boxRows())) {
        refuse();
        return;
    }
    push();
}

void quadi::save() { saveWith(saveQuadroDiPage, quadroDiTitle()); }

}  // namespace m770
