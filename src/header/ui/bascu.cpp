#include "header/ui/bascu.h"

#include <QComboBox>
#include <QLineEdit>

#include "archive/cuheader.h"
#include "archive/files.h"
#include "header/import.h"
#include "header/pickers.h"
#include "header/recount.h"
#include "platform/codec.h"
#include "platform/messages.h"
#include "shell/chooser.h"
#include "shell/kit/widgets.h"
#include "store/config.h"

namespace header {
namespace {

// Columns of the page: a label, then its box; rows 36 pixels apart.
constexpr int kLabelA = 10, kBoxA = 275, kLabelB = 640, kBoxB = 895;
constexpr int kRowH = 26;
// The heading of the representative's boxes.
constexpr const char* kRepresentative = "Dati del rappresentante";
constexpr int kWidth = 1160, kHeight = 700;

// The rows as first drawn, 36 pixels apart from 36 down, brought closer so
// that the page, its buttons and the status bar fit a screen 768 pixels high.
constexpr int rowY(int drawn) { return 28 + (drawn - 36) * 17 / 20; }

int fieldWidth(int field) { return archive::cuHeaderField(field).width; }

// The fiscal codes (the substitute's, the representative's, the company's
// or body's, the one of the extraordinary operations), the kind of firm and
// the province, kept in capitals; the mark of the quadro CT, which takes "X"
// or a blank. The other codes are kept as typed.
bool inCapitals(int index) {
    return index == 2 || index == 3 || index == 9 || index == 11 || index == 29 || index == 45;
}
bool isMark(int index) { return index == 16; }

// Each box's label stands in its column, left of it, up to the lens of the
// set's code and of the delivery date; box 6 shares box 5's, and box 0 is
// named by "Codice Ditta" beside the data source.
QRect captionOf(int index, int x, int y) {
    if (index == 0 || index == 6) return {};
    const int left = x >= kBoxB ? kLabelB : kLabelA;
    const int end = index == 47 || index == 26 ? kBoxA : x;
    return {left, y, end - left - 6, kRowH};
}

// Box i edits field i of record 1, saved without outer blanks and fitted to
// the field; box 0 (the company code of the import) is no field.
kit::BoxSpec box(int index, const char* label, int x, int y, const char* help) {
    const int w = index == 0 ? 3 : fieldWidth(index);
    return {.index = index,
            .label = QString::fromUtf8(label),
            .place = QRect(x, y, kit::boxWidth(w), kRowH),
            .caption = captionOf(index, x, y),
            .width = index == 0 ? 0 : w,
            .field = index,
            .help = QString::fromUtf8(help),
            .save = inCapitals(index) ? kit::SaveRule::Upper : kit::SaveRule::Trim,
            .kind = isMark(index) ? shell::BoxKind::Mark : shell::BoxKind::Text};
}

// Right of another box, 6 pixels apart.
int after(const QRect& r) { return r.right() + 7; }

std::vector<kit::BoxSpec> makeBoxes() {
    std::vector<kit::BoxSpec> b;
    auto add = [&b](kit::BoxSpec s) { b.push_back(std::move(s)); };
    // Field 47 is the code of the set saved into and field 17 "X", whatever
    // the boxes show.
    kit::BoxSpec code = box(47, "Seleziona CU", kBoxA + 34, rowY(36), " Selezionare la CU");
    code.readOnly = true;  // the set the page works on; chosen with Command3
    code.save = kit::SaveRule::Shown;
    add(code);
    add(box(24, "Procedura", kBoxB, rowY(76), " Codice procedura prelievo dati"));
    add(box(0, "Codice Ditta", 1078, rowY(76), " Codice ditta prelievo dati"));
    add(box(1, "Tipo comunicazione", kBoxA, rowY(124), " Tipo comunicazione"));
    add(box(2, "Tipo ditta", kBoxB, rowY(124), " Tipo ditta D = individuale S = societa'"));
    add(box(3, "Codice fiscale", kBoxA, rowY(160), " Codice fiscale"));
    add(box(4, "Tipo certificazione", kBoxB, rowY(160),
            " Tipo certificazione  1=Lavoro Dipendente 2=Lavoro Autonomo 3=Lavoro Dipendente + Autonomo"));
    add(box(5, "Cognome\\Nome Denominazione", kBoxA, rowY(196), " Cognome/Nome o Denominazione"));
    add(box(6, "Cognome\\Nome Denominazione", after(b.back().place), rowY(196), " Cognome/Nome o Denominazione"));
    add(box(8, "Indirizzo email", kBoxA, rowY(232), " Indirizzo Email"));
    add(box(7, "N° Telefono", kBoxB, rowY(232), " Telefono"));
    add(box(31, "Indirizzo", kBoxA, rowY(268), " Indirizzo dell'Azienda"));
    add(box(28, "Comune domicilio fiscale", kBoxB, rowY(268), " Comune di domicilio fiscale"));
    add(box(29, "Provincia", kBoxA, rowY(304), " Sigla provincia"));
    add(box(30, "CAP", kBoxB, rowY(304), " CAP"));
    add(box(27, "Codice attività", kBoxA, rowY(340), " Codice attivita'"));
    add(box(49, "Nat.Giu", kBoxA, rowY(376), " Natura Giuridica"));
    add(box(46, "Eventi eccezionali", kBoxB, rowY(376), " Presenza di Eventi Eccezionali"));
    add(box(12, "Cognome", kBoxA, rowY(450), " Rappresentante : Cognome"));
    add(box(13, "Nome", kBoxB, rowY(450), " Rappresentante : Nome"));
    add(box(9, "Codice fiscale ", kBoxA, rowY(486), " Rappresentante : Codice fiscale"));
    add(box(11, "Codice fiscale società \\ ente", kBoxB, rowY(486), " Rappresentante : Codice fiscale Societa'/Ente"));
    add(box(10, "Codice carica", kBoxA, rowY(522), " Rappresentante : Codice carica"));
    add(box(14, "N° certificazioni lavoro dip.", kBoxA, rowY(570), " Numero Certificazioni Lavoro Dipendente"));
    add(box(15, "N° certificazioni lavoro aut.", kBoxB, rowY(570), " Numero Certificazioni Lavoro Autonomo"));
    add(box(25, "Codice ditta paghe", kBoxA, rowY(606), " Codice ditta procedura Paghe"));
    add(box(44, "Codice ditta contabilità", kBoxB, rowY(606), " Codice ditta procedura Contabilita'"));
    kit::BoxSpec signature = box(17, "Firma comunicazione", kBoxA, rowY(642), " X = firma presente");
    // The communication is always signed: the save stores "X" whatever the
    // box holds, so the box only shows it.
    signature.save = kit::SaveRule::Shown;
    signature.readOnly = true;
    add(signature);
    add(box(16, "Quadro CT", kBoxB, rowY(642), " Quadro CT Barrare con X se presente"));
    kit::BoxSpec delivery = box(26, "Data Consegna CU", kBoxA + 34, rowY(678),
                                " Data consegna CU gg+mm+aaaa - Premi il pulsante per inserire la data odierna");
    delivery.kind = shell::BoxKind::Date;
    add(delivery);
    add(box(45, "Cod.fiscale Operazioni Straordinarie", kBoxB, rowY(678),
            " Codice Fiscale Soggetto Operazioni Straordinarie"));
    // Boxes 5 and 6 share their label, so each is known by its number too;
    // the representative's by their heading, as the refusals name them.
    for (kit::BoxSpec& s : b) {
        if (s.index == 5 || s.index == 6) s.name = kit::numbered(s.label, s.index - 4);
        if (s.index >= 9 && s.index <= 13) s.name = kit::headed(s.label, kRepresentative);
    }
    return b;
}

}  // namespace

const std::vector<kit::BoxSpec>& substituteBoxes() {
    static const std::vector<kit::BoxSpec> b = makeBoxes();
    return b;
}

bascu::bascu(QWidget* parent)
    : FormPage(parent, QStringLiteral("bascu"), QStringLiteral("Frontespizio - Dati sostituto - Anno 2024"),
               QSize(kWidth, kHeight), kit::Variant{kit::BoxEntry::Help, kit::PageKeys::Short, -1, true, false},
               substituteBoxes()) {
    kit::makeLabel(contents(), QStringLiteral("Pagina 1/3"), QRect(1040, 6, 110, 24));
    kit::makeLabel(contents(), QStringLiteral("Codice Ditta"), QRect(940, rowY(76), 100, kRowH));
    QLabel* heading =
        kit::makeLabel(contents(), QString::fromUtf8(kRepresentative), QRect(kLabelA, rowY(416), 400, kRowH));
    QFont hf = heading->font();
    hf.setBold(true);
    heading->setFont(hf);

    const QRect code = box(47)->geometry();
    text1_ = kit::makeShownText(contents(), "Text1", QRect(after(code), rowY(36), kWidth - after(code) - 10, kRowH),
                                "Sostituto");

    const QRect ateco = box(27)->geometry();
    ateco_ = kit::makeShownText(contents(), "ateco",
                                QRect(ateco.right() + 44, rowY(340), kWidth - ateco.right() - 60, kRowH),
                                "Descrizione attivita'");
    const QRect carica = box(10)->geometry();
    carica_ = kit::makeShownText(contents(), "carica", QRect(carica.right() + 44, rowY(522), 560, kRowH),
                                 "Descrizione carica");

    auto search = [this](const char* name, const char* tip, const QRect& next) {
        return kit::makePictureButton(contents(), QString::fromLatin1(name), QString::fromUtf8(tip),
                                      QStyle::SP_FileDialogContentsView,
                                      QRect(next.left() - 32, next.top() - 1, 28, 28));
    };
    connect(search("Command3", "Cerca CU", code), &QToolButton::clicked, this, &bascu::chooseArchiveSet);
    connect(search("Command4", "Preleva dati", box(0)->geometry()), &QToolButton::clicked, this, &bascu::importData);
    connect(search("Command1", "Cerca codice attivita'", ateco_->geometry()), &QToolButton::clicked, this,
            &bascu::pickAteco);
    connect(search("Command2", "Cerca codice carica", carica_->geometry()), &QToolButton::clicked, this,
            &bascu::pickCarica);
    const QRect date = box(26)->geometry();
    connect(kit::makePictureButton(contents(), QStringLiteral("Command5"), QStringLiteral("Inserisce data odierna"),
                                   QStyle::SP_FileDialogInfoView, QRect(date.left() - 32, date.top() - 1, 28, 28)),
            &QToolButton::clicked, this, &bascu::putToday);

    const int bar = kHeight - 24 - 48;
    connect(kit::makePictureButton(contents(), QStringLiteral("indietro"), QStringLiteral("Indietro"),
                                   QStyle::SP_ArrowLeft, QRect(kWidth - 150, bar, 40, 40)),
            &QToolButton::clicked, this, &bascu::back);
    addSaveButton(QRect(kWidth - 100, bar, 40, 40), false);
    connect(kit::makePictureButton(contents(), QStringLiteral("avanti"), QStringLiteral("Pagina avanti"),
                                   QStyle::SP_ArrowRight, QRect(kWidth - 50, bar, 40, 40)),
            &QToolButton::clicked, this, &bascu::forward);

    // The combos beside boxes 1, 2 and 4, and the data source beside box 24.
    auto beside = [this](int i, int w) { return QRect(after(box(i)->geometry()), box(i)->y(), w, kRowH); };
    // Each list is known apart from its box.
    auto list = [this, &beside](const char* name, int i, const std::vector<std::string>& rows) {
        return kit::makeCombo(contents(), name, kit::listName(boxLabel(i)), beside(i, 220), rows);
    };
    QComboBox* tipocom = list("tipocom", 1, tipocomRows());
    QComboBox* tipodit = list("tipodit", 2, tipoditRows());
    QComboBox* tipocert = list("tipocert", 4, tipocertRows());
    kit::makeLabel(contents(), QStringLiteral("Preleva dati da"), QRect(kLabelA, rowY(76), kBoxA - kLabelA - 6, kRowH));
    QComboBox* source =
        kit::makeCombo(contents(), "Combo1", "Preleva dati da", QRect(kBoxA, rowY(76), 260, kRowH), sourceRows());
    connect(tipocom, &QComboBox::activated, this, [this, tipocom](int row) { takeComboRow(tipocom, 1, row); });
    connect(tipodit, &QComboBox::activated, this, [this, tipodit](int row) { takeComboRow(tipodit, 2, row); });
    connect(tipocert, &QComboBox::activated, this, [this, tipocert](int row) { takeComboRow(tipocert, 4, row); });
    connect(source, &QComboBox::activated, this, [this](int row) {
        if (row >= 0 && row < 3) setText(24, std::string(1, static_cast<char>('1' + row)));
    });

    // clang-format off
    kit::chainTabs(this, {47, "Command3", "Text1",
                          "Combo1", 24, 0, "Command4",
                          1, "tipocom", 2, "tipodit",
                          3, 4, "tipocert",
                          5, 6,
                          8, 7,
                          31, 28,
                          29, 30,
                          27, "ateco", "Command1",
                          49, 46,
                          12, 13,
                          9, 11,
                          10, "carica", "Command2",
                          14, 15,
                          25, 44,
                          17, 16,
                          26, "Command5", 45,
                          "indietro", "conferma", "avanti"});
    // clang-format on

    // Page load: the code the current-code file holds, then record 1 of its set.
    store::readDataDrive();
    archive::readCurrentCodeFile();
    open(loadSubstitutePage);
    frontespizioSetChosen();
}

void bascu::pushed() {
    text1_->setText(platform::toDisplay(page_.nameLine));
    ateco_->setText(platform::toDisplay(page_.atecoText));
    carica_->setText(platform::toDisplay(page_.caricaText));
}

// With no set chosen the save does nothing; with one, only over a record read.
bool bascu::mayWrite() const { return page_.readOk || !archive::archiveSetChosen(); }

void bascu::takeComboRow(QComboBox* combo, int index, int row) {
    const std::string text = platform::encode(combo->itemText(row));
    setText(index, comboCode(text));
    combo->setEditText(platform::decode(comboRest(text)));
}

bool bascu::checkBox(int index) { return leaveWith(leaveSubstituteBox, index, {index}); }

void bascu::save() {
    if (frontespizioSetChosen()) saveWith(saveSubstitutePage);
}

void bascu::chooseArchiveSet() {
    chooseWith([this](SubstitutePage& page) {
        archive::writeCurrentCodeFile();
        reloadSubstitutePage(page, boxRows());
    });
}

void bascu::importData() {
    const ImportSource source = importSourceOf(text(24));
    bool focusFiscalCode = false;
    const bool applied = pickWith([source]() { buildImportPick(source); },
                                  [&](SubstitutePage& page, const store::Picked& choice) {
                                      const ImportOutcome out = applyImportChoice(source, page, choice);
                                      focusFiscalCode = out.focusFiscalCode;
                                      return out.applied;
                                  },
                                  nullptr, {});
    if (applied && focusFiscalCode) box(3)->setFocus(Qt::OtherFocusReason);
}

void bascu::pickAteco() {
    // A cancel empties the description beside the box.
    pickWith(buildAtecoPick, applyAtecoChoice, nullptr, {27});
    ateco_->setText(platform::toDisplay(page_.atecoText));
}

void bascu::pickCarica() {
    pickWith(buildCaricaPick, applyCaricaChoice, nullptr, {10});
    carica_->setText(platform::toDisplay(page_.caricaText));
}

void bascu::putToday() { setText(26, kit::todayText()); }

void bascu::forward() { kit::replacePage(*this, "inter", kit::Chain::Modeless); }

void bascu::back() {
    recountCertificates();
    QWidget* owner = parentWidget();
    close();
    if (owner) {
        owner->raise();
        owner->activateWindow();
    }
}

}  // namespace header
