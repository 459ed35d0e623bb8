#include "header/ui/inter.h"

#include <QFrame>

#include "archive/cuheader.h"
#include "header/pickers.h"
#include "platform/messages.h"
#include "shell/kit/widgets.h"
#include "store/state.h"

namespace header {
namespace {

using kit::px;

// Places in twips, as the page was drawn; boxes are 390 high.
QRect at(int left, int top, int width, int height = 390) { return QRect(px(left), px(top), px(width), px(height)); }

std::vector<kit::BoxSpec> makeBoxes() {
    // No box limits its typing; a box that edits a field saves it without
    // outer blanks, fitted to the field's width.
    auto b = [](int index, const char* label, QRect place, const char* help = "") {
        return kit::BoxSpec{
            .index = index, .label = QString::fromUtf8(label), .place = place, .help = QString::fromUtf8(help)};
    };
    auto field = [](kit::BoxSpec s) {
        s.field = s.index;
        s.save = kit::SaveRule::Trim;
        return s;
    };
    auto date = [](kit::BoxSpec s) {
        s.kind = shell::BoxKind::Date;
        return s;
    };
    auto mark = [](kit::BoxSpec s) {
        s.kind = shell::BoxKind::Mark;
        return s;
    };
    auto upper = [](kit::BoxSpec s) {
        s.save = kit::SaveRule::Upper;
        return s;
    };
    // Shown only: what the page loads or a list gives (the set saved into,
    // chosen with Command1; the substitute's name; the intermediary's name
    // from the register; the text of the tipo impegno). Record 1 keeps none
    // of them, so they take no typing.
    auto shown = [](kit::BoxSpec s) {
        s.readOnly = true;
        return s;
    };
    return {shown(b(1, "Codice CU", at(2640, 240, 375), " Codice della CU")),
            shown(b(2, "Denominazione", at(3240, 240, 6495), " Denominazione")),
            field(b(18, "Codice Intermediario", at(2640, 960, 375))),
            shown(b(0, "Denominazione Intermediario", at(3240, 960, 6495), " Denominazione Intermediario")),
            upper(field(b(20, "Codice fiscale intermediario", at(3240, 1680, 4335), " Codice fiscale Intermediario"))),
            field(b(19, "Tipo Fornitore", at(9240, 1680, 495),
                    "01 se il sostituto invia da se', 10 se invia un intermediario")),
            field(b(39, "Cellulare Intermediario", at(3240, 2400, 4335))),
            field(b(41, "Email Intermediario", at(3240, 3120, 6495))),
            field(b(21, "Predisposta da", at(2640, 4560, 375), " Tipo impegno")),
            shown(b(7, "Descrizione tipo impegno", at(3240, 4560, 6495))),
            mark(field(b(23, "Firma", at(2640, 5280, 375), " X = Firma presente"))),
            field(date(b(22, "Data impegno", at(5400, 5280, 1815),
                         " Data impegno  ggmmaaaa - Premiil pulsante per la data odierna")))};
}

}  // namespace

const std::vector<kit::BoxSpec>& intermediaryBoxes() {
    static const std::vector<kit::BoxSpec> b = makeBoxes();
    return b;
}

inter::inter(QWidget* parent)
    : FormPage(parent, QStringLiteral("inter"), QStringLiteral("Dati dell'Intermediario tresko"),
               QSize(px(11550), px(6735)), kit::Variant{kit::BoxEntry::Help, kit::PageKeys::None},
               intermediaryBoxes()) {
    // Each label from its left edge up to the box or lens it names, in the
    // page's 9 points or, where that room is too narrow, in `points`.
    auto label = [this](const char* text, int left, int top, int right, double points = 0) {
        kit::makeLabel(contents(), QString::fromUtf8(text), at(left, top, right - left - 60), points);
    };
    label("Pagina 2/3", 9960, 120, 11400);
    label("Codice CU", 240, 240, 2160);
    label("Codice Intermediario", 240, 960, 2160, 8.5);
    label("Codice fiscale intermediario", 240, 1680, 3240);
    label("Tipo Fornitore", 7680, 1680, 9240);
    label("Cellulare Intermediario", 240, 2400, 3240);
    label("Email Intermediario", 240, 3120, 3240);
    label("Impegno alla trasmissione telematica", 4560, 4080, 9735);
    label("Predisposta da", 240, 4560, 2160);
    label("Firma", 240, 5280, 2640);
    label("Data impegno", 3240, 5280, 4800);

    auto button = [this](const char* name, const char* tip, QStyle::StandardPixmap icon, int left, int top, int side) {
        return kit::makePictureButton(contents(), QString::fromLatin1(name), QString::fromUtf8(tip), icon,
                                      at(left, top, side, side));
    };
    connect(button("Command1", "Cerca CU", QStyle::SP_FileDialogContentsView, 2160, 240, 375), &QToolButton::clicked,
            this, &inter::chooseArchiveSet);
    connect(button("Command3", "Cerca Intermediario", QStyle::SP_FileDialogContentsView, 2160, 960, 375),
            &QToolButton::clicked, this, &inter::pickIntermediary);
    connect(button("Command4", "Seleziona", QStyle::SP_FileDialogContentsView, 2160, 4560, 375), &QToolButton::clicked,
            this, &inter::pickTipoImpegno);
    connect(button("Command5", "Inserisce data odierna", QStyle::SP_FileDialogInfoView, 4800, 5280, 495),
            &QToolButton::clicked, this, &inter::putToday);

    auto* panel = new QFrame(contents());
    panel->setGeometry(at(8880, 5400, 1935, 735));
    panel->setStyleSheet(QStringLiteral("background: #c0c0c0; border-radius: 8px;"));
    panel->lower();
    connect(button("indietro", "Indietro", QStyle::SP_ArrowLeft, 9000, 5520, 495), &QToolButton::clicked, this,
            &inter::back);
    addSaveButton(at(9600, 5520, 495, 495), false);
    connect(button("avanti", "Pagina avanti", QStyle::SP_ArrowRight, 10200, 5520, 495), &QToolButton::clicked, this,
            &inter::forward);

    // clang-format off
    kit::chainTabs(this, {1, "Command1", 2, 18, "Command3", 0, 20, 19, 39, 41, 21, "Command4", 7, 23, 22, "Command5",
                          "indietro", "conferma", "avanti"});
    // clang-format on

    // The page opens in the intermediary's number, which has no help line of
    // its own: the status bar starts empty, not with the last page's line.
    store::shared().statusText.clear();
    open(loadIntermediaryPage);
    frontespizioSetChosen();
}

// With no set chosen the save does nothing; with one, only over a record read.
bool inter::mayWrite() const { return page_.readOk || !archive::archiveSetChosen(); }

void inter::save() {
    if (frontespizioSetChosen()) saveWith(saveIntermediaryPage);
}

void inter::chooseArchiveSet() {
    chooseWith([this](IntermediaryPage& page) { reloadIntermediaryPage(page, boxRows()); });
}

void inter::pickIntermediary() { pickWith(buildIntermediaryPick, applyIntermediaryChoice, nullptr, {}); }

void inter::pickTipoImpegno() { pickWith(buildTipoImpegnoPick, applyTipoImpegnoChoice, nullptr, {}); }

void inter::putToday() { setText(22, kit::todayText()); }

void inter::forward() { kit::replacePage(*this, "quact", kit::Chain::Modeless); }

void inter::back() { kit::replacePage(*this, "bascu"); }

}  // namespace header
