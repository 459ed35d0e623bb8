#include "header/ui/quact.h"

#include <QGroupBox>
#include <QLineEdit>

#include "archive/cuheader.h"
#include "platform/messages.h"
#include "shell/kit/widgets.h"

namespace header {
namespace {

constexpr int kWidth = 760, kHeight = 560, kRowH = 26;
constexpr int kBox = 200;       // boxes above the frames
constexpr int kFrameBox = 300;  // boxes of section B
constexpr const char* kSectionA = "Sezione A - Direttamente dal Sostituto";
constexpr const char* kSectionB = "Sezione B - Tramite Intermediario";

std::vector<kit::BoxSpec> makeBoxes() {
    using kit::SaveRule;
    // The two marks take "X" or a blank; box 33 is a code ("A" or "B").
    constexpr shell::BoxKind kMark = shell::BoxKind::Mark;
    // Box i above 2 edits field i of record 1, saved without outer blanks and
    // fitted to the field; boxes 20, 39 and 41 only show page 2's fields.
    auto b = [](int index, const char* label, int x, int y, const char* help, SaveRule save = SaveRule::Trim,
                shell::BoxKind kind = shell::BoxKind::Text) {
        const int w = index <= 2 ? 0 : archive::cuHeaderField(index).width;
        const int chars = index == 1 ? 3 : index == 2 ? 49 : w;
        // Each label from the left edge of its row (or of its place in
        // section A) up to its box, or to the lens of box 1; box 2 has none.
        const int left = index == 36 ? 200 : index == 37 ? 420 : 20;
        const int end = index == 1 ? x - 32 : x;
        return kit::BoxSpec{.index = index,
                            .label = QString::fromUtf8(label),
                            .place = QRect(x, y, kit::boxWidth(chars), kRowH),
                            .caption = index == 2 ? QRect() : QRect(left, y, end - left - 6, kRowH),
                            .width = w,
                            .field = index <= 2 ? 0 : index,
                            .help = QString::fromUtf8(help),
                            .readOnly = index <= 2 || save == SaveRule::Shown,
                            .save = save,
                            .kind = kind};
    };
    // Box 1 shows the set the page saves into, box 2 its substitute.
    std::vector<kit::BoxSpec> boxes = {
        b(1, "Codice CU", kBox, 40, " Codice della CU"),
        b(2, "Denominazione", kBox + kit::boxWidth(3) + 7, 40, " Denominazione"),
        b(34, "Cellulare D.L.", kBox, 88, " Cellulare Datore di Lavoro"),
        b(8, "Indirizzo email", kBox, 124, " Indirizzo Email Sostituto"),
        b(33, "Tipo Scelta A/B", kBox, 160, " Tiposcelta Sezione Quadro CT", SaveRule::Upper),
        b(35, "Utente Fisconline", 170, 238, " Barrare se Utente Fisconline", SaveRule::Upper, kMark),
        b(36, "Utente Entratel", 390, 238, " Barrare se Utente Entratel", SaveRule::Upper, kMark),
        b(37, "Codice Sede  Entratel", 640, 238, " Codice Sede Entratel Sostituto"),
        b(20, "Codice Fiscale Intermediario", kFrameBox, 332, " Codice fiscale Intermediario", SaveRule::Shown),
        b(39, "Numero Cellulare Intermediario", kFrameBox, 368, " Cellulare Intermediario", SaveRule::Shown),
        b(41, "Indirizzo Email Intermediario", kFrameBox, 404, "", SaveRule::Shown),
        b(38, "Codice Sede Entratel", kFrameBox, 440, "")};
    // The two office codes differ by a blank only: each is known by its section.
    for (kit::BoxSpec& s : boxes)
        if (s.index == 37 || s.index == 38) s.name = kit::headed(s.label, s.index == 37 ? kSectionA : kSectionB);
    return boxes;
}

}  // namespace

const std::vector<kit::BoxSpec>& quadroCtBoxes() {
    static const std::vector<kit::BoxSpec> b = makeBoxes();
    return b;
}

quact::quact(QWidget* parent)
    : FormPage(parent, QStringLiteral("quact"), QStringLiteral("Quadro CT - tresko"), QSize(kWidth, kHeight),
               kit::Variant{kit::BoxEntry::Help, kit::PageKeys::Short}, quadroCtBoxes()) {
    kit::makeLabel(contents(), QStringLiteral("Pagina 3/3"), QRect(kWidth - 110, 6, 100, 24));
    auto frame = [this](const char* title, const QRect& place) {
        auto* g = new QGroupBox(QString::fromUtf8(title), contents());
        g->setGeometry(place);
        g->lower();  // beneath the boxes and labels that stand in it
    };
    frame(kSectionA, QRect(10, 200, kWidth - 20, 86));
    frame(kSectionB, QRect(10, 296, kWidth - 20, 184));

    auto button = [this](const char* name, const char* tip, QStyle::StandardPixmap icon, const QRect& place) {
        return kit::makePictureButton(contents(), QString::fromLatin1(name), QString::fromUtf8(tip), icon, place);
    };
    connect(button("Command1", "Cerca CU", QStyle::SP_FileDialogContentsView, QRect(kBox - 32, 39, 28, 28)),
            &QToolButton::clicked, this, &quact::chooseArchiveSet);
    const int bar = kHeight - 24 - 48;
    connect(button("indietro", "Indietro", QStyle::SP_ArrowLeft, QRect(kWidth - 150, bar, 40, 40)),
            &QToolButton::clicked, this, &quact::back);
    addSaveButton(QRect(kWidth - 100, bar, 40, 40), false);
    connect(button("esci", "Torna al Menu' principale", QStyle::SP_DialogCloseButton, QRect(kWidth - 50, bar, 40, 40)),
            &QToolButton::clicked, this, &QWidget::close);

    kit::chainTabs(this, {1, "Command1", 2, 34, 8, 33, 35, 36, 37, 20, 39, 41, 38, "indietro", "conferma", "esci"});

    open(loadQuadroCtPage);
    frontespizioSetChosen();
}

// With no set chosen the save does nothing; with one, only over a record read.
bool quact::mayWrite() const { return page_.readOk || !archive::archiveSetChosen(); }

void quact::officeCodes(OfficeMoment when) {
    pull();
    applyOfficeCodeRule(page_, when);
    show({37, 38});
}

bool quact::checkBox(int index) {
    if (index == 33) officeCodes(OfficeMoment::FocusLost);
    return true;
}

void quact::boxEntered(int index) {
    // Entering box 33 names the office code of the section it holds.
    if (index == 33) officeCodes(OfficeMoment::LoadOrFocus);
}

void quact::save() {
    if (frontespizioSetChosen()) saveWith(saveQuadroCtPage);
}

void quact::chooseArchiveSet() {
    chooseWith([this](QuadroCtPage& page) { reloadQuadroCtPage(page, boxRows()); });
}

void quact::back() { kit::replacePage(*this, "inter", kit::Chain::Modeless); }

}  // namespace header
