/*
 * Builds the window from which a CU supply is started, once for employees and once for the
 * self-employed. The two derived windows differ only in the SupplyDialogKind they pass: texts,
 * flags, count field and run function. The constructor places the controls and then fills them
 * from the current company's frontespizio; choosing a row of the list only changes the letter, the
 * single mode and which boxes are enabled. Elabora checks count and folder, packs the boxes into a
 * SupplyRequest and hands it to the run, and a completed run fills the window afresh.
 */
#include "telematic/ui/supplydialog.h"

#include <QComboBox>
#include <QFrame>
#include <QStatusBar>

#include "archive/files.h"
#include "archive/frontespizio770.h"
#include "platform/codec.h"
#include "platform/messages.h"
#include "platform/winpath.h"
#include "shell/kit/widgets.h"
#include "store/config.h"
#include "store/state.h"
#include "store/text.h"
#include "telematic/employeerun.h"
#include "telematic/selfemployedrun.h"

namespace telematic {
namespace {

using kit::px;

constexpr int kWidth = px(11400), kHeight = px(9300);
// Labels run from 16 to 292 (width kBoxX - 24), which leaves 8 pixels before the box column.
constexpr int kLabelX = 16, kBoxX = 300, kRowH = 24;
constexpr const char* kChooseType = "Selezionare la tipologia di trasmissione della CU";
// The first character of a row is data: chooseSupply cuts it off as the operation letter, so only
// the text after it can be reworded freely.
const char* const kSupplyRows[] = {"N=Normale", "A=Annullamento", "S=Sostituzione", "T=Normale SINGOLA"};

QString u(const char* text) { return QString::fromUtf8(text); }

// The index is the number by which box(), text() and setText() reach a box everywhere else. The
// lengths 17, 6 and 3 are the digits that refuseProtocols and recordNumber expect, so they change
// together.
std::vector<kit::BoxSpec> boxes(const SupplyDialogKind& s) {
    auto b = [](int index, const char* label, int x, int y, int w, int maxLength, const char* help) {
        return kit::BoxSpec{
            .index = index, .label = u(label), .place = QRect(x, y, w, kRowH), .width = maxLength, .help = u(help)};
    };
    auto date = [](kit::BoxSpec d) {
        d.kind = shell::BoxKind::Date;
        return d;
    };
    // The substitute's name only shows: the run takes no typing from it.
    auto shown = [](kit::BoxSpec d) {
        d.readOnly = true;
        return d;
    };
    return {
        b(0, s.certificationLabel, kBoxX, 92, 60, 60, "Inserire il codice della CU"),
        shown(b(12, "Sostituto", kBoxX + 70, 92, 320, 0, "")),
        b(1, "Tipo Fornitura ", kBoxX + 200, 126, 40, 60, "Tipo fornitura"),
        b(2, kProtocol1Box, kBoxX, 160, 190, 17, "Protocollo 1 della CU da sostituire o annullare"),
        b(3, kProtocol2Box, kBoxX, 194, 80, 6, "Protocollo 2 della CU da sostituire o annullare"),
        b(4, s.recordLabel, kBoxX, 228, 60, 3, s.recordHelp),
        b(13, s.countLabel, kBoxX + 300, 228, 60, 3, ""),
        b(5, "Unita' e percorso del file", kBoxX, 262, 380, 0, "Unita' e percorso del file"),
        b(6, "Nome del file telematico", kBoxX, 296, 200, 0, "Nome del file"),
        b(7, "Cod.fiscale Intermediario", kBoxX, 350, 190, 0, "Codice fiscale Intermediario"),
        b(8, "Tipo Impegno", kBoxX, 384, 30, 1, "1=Dichiarazione predisposta dal Sostituto, 2=Da chi effettua l'invio"),
        date(b(9, "Data Impegno", kBoxX, 418, 100, 8, "Data dell'Impegno formato : ggmmaaaa")),
        b(10, "N.Cellulare Intermediario", kBoxX, 452, 150, 60, "Cellulare"),
        b(11, "Email Intermediario", kBoxX, 486, 380, 60, "Indirizzo email"),
    };
}

}  // namespace

// The base class is built before kind_, so kind.name and boxes(kind) still read the whole value;
// only then is it moved. After that the body must use kind_, as `kind` has been emptied.
SupplyDialog::SupplyDialog(QWidget* parent, SupplyDialogKind kind)
    : kit::Page(parent, QString::fromLatin1(kind.name), u("Creazione Telematico CU"), QSize(kWidth, kHeight),
                kit::Variant{kit::BoxEntry::Help, kit::PageKeys::Short}, boxes(kind)),
      kind_(std::move(kind)) {
    // The commitment boxes stand in a light blue frame.
    auto* frame = new QFrame(contents());
    frame->setGeometry(8, 340, kWidth - 16, 180);
    frame->setFrameShape(QFrame::Box);
    frame->setStyleSheet(QStringLiteral("background-color: #cfe8ff"));
    // The base class has already made the boxes, so a frame added now would cover them; it is sent
    // to the bottom of the stack. It spans 340 to 520, around the rows from 350 to 510.
    frame->lower();

    kit::makeLabel(contents(), u("CERTIFICAZIONE"), QRect(kLabelX, 8, 140, 20));
    kit::makeLabel(contents(), u("UNICA"), QRect(kLabelX + 140, 8, 60, 20));
    kit::makeLabel(contents(), u("2024"), QRect(kLabelX + 200, 8, 60, 20));
    kit::makeLabel(contents(),
                   u("CERTIFICAZIONE DI CUI ALL'ART.4 COMMI 6-ter e 6-quater        DEL D.P.R. 22 LUGLIO 1998, "
                     "n.322, RELATIVA ALL'ANNO"),
                   QRect(kLabelX, 32, kWidth - 120, 40))
        ->setWordWrap(true);
    kit::makeLabel(contents(), u("      2023"), QRect(kWidth - 100, 44, 90, 20));

    // clang-format off
    const std::pair<int, const char*> labels[] = {
        {0, kind_.certificationLabel}, {2, "1-Protocollo Identificativo della CU"},
        {3, "2-Protocollo assegnato alla CU"}, {4, kind_.recordLabel},
        {5, "Unita' e percorso del file"}, {6, "Nome del file telematico"},
        {7, "Cod.fiscale Intermediario"}, {8, "Tipo Impegno"}, {9, "Data Impegno"},
        {10, "N.Cellulare Intermediario"}, {11, "Email Intermediario"}};
    // clang-format on
    for (auto [index, text] : labels)
        kit::makeLabel(contents(), u(text), QRect(kLabelX, box(index)->y(), kBoxX - 24, kRowH));
    // This label lies outside the label column: it runs from 420 to 590, just before the count box
    // at 600.
    kit::makeLabel(contents(), u(kind_.countLabel), QRect(kBoxX + 120, 228, 170, kRowH));
    kit::makeLabel(contents(), u("Tipo Fornitura "), QRect(kLabelX, 126, kBoxX - 24, kRowH));

    combo_ = new QComboBox(contents());
    combo_->setGeometry(kBoxX, 126, 190, kRowH);
    kit::setAccessible(combo_, u("Tipo Fornitura"), QStringLiteral("Combo1"));
    // `activated` comes only from a choice by the user, not from setCurrentIndex, so load() has to
    // set the letter and the enabled boxes itself.
    connect(combo_, &QComboBox::activated, this, &SupplyDialog::chooseSupply);

    // The operation letter only shows the choice of the list.
    box(1)->setReadOnly(true);

    auto* run = kit::makeButton(contents(), QStringLiteral("Command2"), u("Elabora"), QRect(kBoxX, 540, 120, 40));
    run->setToolTip(u("Crea file telematico della CU"));
    connect(run, &QPushButton::clicked, this, &SupplyDialog::elabora);
    connect(kit::makePictureButton(contents(), QStringLiteral("Command3"), u("Torna al Menu' principale"),
                                   QStyle::SP_ArrowBack, QRect(kWidth - 72, 536, 48, 48)),
            &QToolButton::clicked, this, &QWidget::close);
    // Numbers are box indices and strings are the names given to the controls above; a renamed
    // control must be renamed here too.
    kit::chainTabs(this, {0, 12, "Combo1", 1, 2, 3, 4, 13, 5, 6, 7, 8, 9, 10, 11, "Command2", "Command3"});

    load();
}

// Disabling a box keeps its text, and request() still passes it on; sentProtocol is what sends
// zeros for protocols that do not apply.
void SupplyDialog::enableOnePayeeBoxes(bool protocols, bool record) {
    box(2)->setEnabled(protocols);
    box(3)->setEnabled(protocols);
    box(4)->setEnabled(record || kind_.recordAlwaysEnabled);
}

// Runs at opening and after each completed run. The current code is read again from its file
// first, so a company changed meanwhile is picked up.
void SupplyDialog::load() {
    single_ = false;
    store::readDataDrive();
    store::setYear();
    archive::readCurrentCodeFile();
    const std::string code = archive::currentCode();
    const std::string folder = store::dataFolder();

    // Boxes 2, 3 and 4 are not filled again below, so the protocols and record number of the
    // previous run do not carry over into the next.
    for (int i : indices()) setText(i, "");
    // Boxes 7, 10 and 11 only show the frontespizio: request() leaves them out.
    box(7)->setEnabled(false);
    box(10)->setEnabled(false);
    box(11)->setEnabled(false);
    combo_->clear();
    for (const char* row : kSupplyRows) combo_->addItem(u(row));
    combo_->setCurrentIndex(0);
    enableOnePayeeBoxes(false, false);
    setText(1, "N");

    // Only read: a missing company file leaves the boxes blank and creates nothing.
    Frontespizio f{};
    if (archive::archiveSetChosen()) archive::readFrontespizio(code, archive::Spelling::Sets, f);
    setText(13, kind_.countText(f));
    setText(12, store::trim(f[5]) + " " + store::trim(f[6]));
    setText(0, code);
    setText(7, f[20]);
    // The commitment boxes stay editable, but what is typed counts only where the stored field
    // reads as 0 (applyCommitment).
    setText(8, f[21]);
    setText(9, f[22]);
    setText(10, f[39]);
    setText(11, f[41]);
    if (kind_.typeFromFrontespizio) {
        // Stored "1" gives A, "2" gives S and anything else N; A and S open the protocol and
        // record boxes at once.
        setText(1, f[1] == "1" ? "A" : f[1] == "2" ? "S" : "N");
        const bool one = text(1) != "N";
        enableOnePayeeBoxes(one, one);
    }
    // With prefix "TCU" and code "AB" the proposed name is "TCUAB24".
    setText(6, kind_.filePrefix + code + "24");
    statusBar()->showMessage(u(kChooseType));
    setText(5, folder);
}

void SupplyDialog::chooseSupply(int row) {
    statusBar()->showMessage(u(kChooseType));
    const std::string letter = platform::encode(combo_->itemText(row)).substr(0, 1);
    // Every choice decides the mode anew.
    single_ = letter == "T";
    // A request knows only N, A and S, so T travels as "N" with single_ set.
    setText(1, single_ ? "N" : letter);
    const bool replaces = letter == "A" || letter == "S";
    // N opens neither group, A and S open both. T opens the record box, and the protocols only
    // where the kind offers them in a single supply.
    enableOnePayeeBoxes(replaces || (single_ && kind_.protocolsInSingle), replaces || single_);
}

// The values are positional and must follow the order of SupplyRequest's fields; the letter comes
// from box 1, not from the list.
SupplyRequest SupplyDialog::request() const {
    return SupplyRequest{text(0), text(1), single_, text(2), text(3), text(4), text(5), text(6), text(8), text(9)};
}

namespace {

// The refusal of a folder that is not written in the drive form.
std::string folderFormRefusal(const std::string& folder) {
    // When the drive has no shown path, its own name stands in for it in the message.
    const std::string drive = store::shared().dataDrive;
    return "La cartella del file telematico va scritta nella forma " + drive +
           "\\...: una cartella sotto la radice dei dati del programma, dove " + drive + " e' la cartella " +
           platform::shownPath(drive).value_or(drive) + "\nCartella scritta: " + folder;
}

}  // namespace

void SupplyDialog::elabora() {
    // A date typed with separators as its eight digits, as leaving its box gives.
    storeTypedForms();
    // Box 13 was filled by load(): it reads as 0 when no company data was found, or when the
    // company counts no payees of this kind.
    if (store::val(text(13)) == 0) {
        platform::critical("Devi accedere prima al Frontespizio e memorizzare ", kCheckTitle);
        return;
    }
    // A folder of this machine's own form names no folder of the data root.
    if (!platform::shownPath(text(5))) {
        platform::critical(folderFormRefusal(text(5)), kCheckTitle);
        return;
    }
    // After any other end the boxes keep what was typed, so it can be corrected and run again.
    if (kind_.run(request()) == RunEnd::Completed) load();
}

// The count passes through val and shortestDecimal, so the box shows a plain number however field
// 14 is stored.
createl::createl(QWidget* parent)
    : SupplyDialog(parent,
                   SupplyDialogKind{"createl", "Certificazione", kEmployeeRecordBox, "N.totale dipendenti",
                                    "N.Record del Dipendente all'interno della C.U.", "TCU", true, false, true,
                                    [](const Frontespizio& f) { return store::shortestDecimal(store::val(f[14])); },
                                    createTelematicEmployees}) {}

// The three flags are the opposite of the employees' ones, so the enabling of the boxes and the
// starting letter follow the other branch in each place. The count is field 15 as stored.
createl2::createl2(QWidget* parent)
    : SupplyDialog(parent, SupplyDialogKind{"createl2", "Certificazione lavoro autonomo", kSelfEmployedRecordBox,
                                            "N.totale autonomi", "N.Record dell'autonomo all'interno della C.U.", "CUA",
                                            false, true, false, [](const Frontespizio& f) { return f[15]; },
                                            createTelematicSelfEmployed}) {}

}  // namespace telematic
