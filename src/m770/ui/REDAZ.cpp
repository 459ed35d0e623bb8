#include "m770/ui/REDAZ.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QToolButton>

#include "m770/ui/pagelayout.h"
#include "platform/messages.h"
#include "shell/kit/widgets.h"

namespace m770 {
namespace {

constexpr int kCombo = 300, kPicture = 28, kPanel = 110;

const Layout& pageLayout() {
    static const Layout l = layOut(
        preparationBoxes(),
        {
            {{}, "REDAZIONE DELLA DICHIARAZIONE"},
            {{{29, 0, "Quadri comp.   DI"}, {1, 0, "ST"}, {2, 0, "SV"}, {3, 0, "SX"}, {4, 0, "Dip."}, {5, 0, "Auton."}}},
            {{{6}, {7}, {8}, {9}}},
            {{}, "GESTIONE SEPARATA"},
            {{{10}, {11}, {12}}},
            {{{13, 0, "Cod.Fisc.Altro intermediario"}, {14, 0, "Dipend."}, {15, 0, "Autonomo"}}},
            {{{28}}},
            {{}, "FIRMA DELLA DICHIARAZIONE"},
            {{{16, kCombo + 6}, {17}}},
            {{{18, kCombo + 6, "Tip.   Soggetto"}, {19, 0, "Codice Fiscale"}}},
            {{{20, kCombo + 6, "Tip.   Soggetto"}, {21, 0, "Codice Fiscale"}}},
            {{}, "IMPEGNO ALLA PRESENTAZIONE"},
            {{{22}, {23, kCombo + 6}, {24}}},
            {{{25, kPicture + 6}}},
            {{}, "VISTO DI CONFORMITA'"},
            {{{26}, {27}}},
        });
    return l;
}

}  // namespace

REDAZ::REDAZ(QWidget* parent)
    : FormPage(parent, QStringLiteral("REDAZ"), QStringLiteral("Mod. 770/2023 - Redazione-Firma-Impegno"),
                pageLayout().size + QSize(kPanel, 0),
                kit::Variant{kit::BoxEntry::Help, kit::PageKeys::EscapeUp, -1, true}, pageLayout().boxes) {
    putLabels(*this, pageLayout());
    for (const ComboDecl& c : preparationCombos()) addCombo(*this, c, beside(*this, c.box, kCombo));
    QToolButton* today = addPicture(*this, "Command2", "", QStyle::SP_FileDialogInfoView, beside(*this, 25, kPicture),
                                    "Data odierna");
    connect(today, &QToolButton::clicked, this, &REDAZ::putToday);

    // The decorative panel of the year, at the bottom left.
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setGeometry(14, height() - 24 - 70, kPanel, 60);
    kit::makeLabel(panel, QStringLiteral("/2024"), QRect(8, 4, kPanel - 16, 24));
    kit::makeLabel(panel, QStringLiteral("Anno 2023"), QRect(8, 30, kPanel - 16, 24));

    QToolButton* first = addPicture(*this, "Command1", "Pagina 1", QStyle::SP_ArrowLeft, barPlace(*this, 0, 3));
    QToolButton* save = addSaveButton(barPlace(*this, 1, 3));
    QToolButton* quit = addPicture(*this, "Command3", "", QStyle::SP_DialogCloseButton, barPlace(*this, 2, 3), "Esci");
    // Both close the page and leave the company file open for the pages beneath.
    connect(first, &QToolButton::clicked, this, &REDAZ::close);
    connect(quit, &QToolButton::clicked, this, &REDAZ::close);
    save->setFocus();

    if (!openDeclarationSet()) {
        refuse();
        return;
    }
    open(loadPreparationPage);
}

bool REDAZ::checkBox(int index) { return leaveWith(leavePreparationBox, index, {index}); }

void REDAZ::save() { saveWith(savePreparationPage); }

void REDAZ::putToday() { setText(25, kit::todayText()); }

}  // namespace m770
