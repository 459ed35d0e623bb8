#include "registry/ui/registrypage.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "archive/cuheader.h"
#include "platform/codec.h"
#include "platform/messages.h"
#include "registry/comune.h"
#include "registry/foreignstates.h"
#include "shell/archives.h"
#include "shell/kit/picker.h"
#include "shell/kit/widgets.h"
#include "shell/kit/windows.h"
#include "store/birthdata.h"
#include "store/checks.h"
#include "store/config.h"
#include "store/confirm.h"
#include "store/state.h"
#include "store/text.h"

namespace registry {
namespace {

constexpr int kButton = 44;  // the square picture buttons at the bottom right
constexpr int kButtonStep = 50;

}  // namespace

std::vector<kit::BoxSpec> foreignResidenceBoxes() {
    constexpr int h = 26;
    return {
        {17, "Codice Fiscale estero", {10, 30, 160, h}, 0, 17,
         " Digitare il codice di identificazione fiscale estero"},
        {18, QString::fromUtf8("Località di residenza estera"), {200, 30, 230, h}, 0, 18,
         " Paese estero - clicca la lente per selezionare"},
        {19, QString::fromUtf8("Via e n° civico"), {10, 86, 230, h}, 0, 19, " Indirizzo"},
        {21, "Codice Stato estero", {250, 86, 150, h}, 0, 21, " Indicare il codice corrispondente dello stato estero"},
    };
}

RegistryPage::RegistryPage(QWidget* parent, const QString& name, const QString& caption, QSize size,
                           kit::Variant variant, std::vector<kit::BoxSpec> boxes)
    : kit::Page(parent, name, caption, size, variant, std::move(boxes)) {
    // Before any label is made, so that each is as wide as its text.
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(12);
    setFont(font);
    for (int i : indices()) {
        QLineEdit* b = box(i);
        QLabel* l = kit::makeLabel(this, b->accessibleName(), QRect());
        l->setGeometry(b->x(), b->y() - 21, l->sizeHint().width(), 20);
        l->setBuddy(b);
    }
}

void RegistryPage::setVisible(bool visible) {
    if (visible && refused_) {
        // Never shown: the page ends at once, as with no set chosen.
        QTimer::singleShot(0, this, [this]() { done(QDialog::Rejected); });
        return;
    }
    kit::Page::setVisible(visible);
}

QString RegistryPage::captionWith(const char* text) {
    return QString::fromUtf8(text) + platform::decode(store::shared().substituteName);
}

bool RegistryPage::openSet(Limit limit, const std::function<bool(int, const std::string&)>& openFile) {
    store::SharedState& s = store::shared();
    store::readDataDrive();
    s.workPath = store::dataFolder();
    // A page opens nothing, and so creates nothing, without the company file
    // of the current set.
    if (!archive::archiveSetChosen()) {
        platform::notice(shell::kNoSetChosen);
        refused_ = true;
        return false;
    }
    if (limit) {
        const auto counters = archive::readCounters(s.currentCuCode);
        limit_ = counters ? archive::limitOf((*counters).*limit) : 0;
        if (QLineEdit* u = findChild<QLineEdit*>(QStringLiteral("ureco")))
            u->setText(platform::decode(store::digits(limit_)));
    }
    openFile(1, s.currentCuCode);
    return true;
}

QLineEdit* RegistryPage::addDisplayBox(const char* name, const QString& label, const QRect& place) {
    QLineEdit* b = kit::makeText(this, QString::fromLatin1(name), place, label);
    b->setReadOnly(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void RegistryPage::addRecordRow(int x) {
    auto stepBy = [this](int delta) {
        store::SharedState& s = store::shared();
        s.currentPayeeRecord = step(s.currentPayeeRecord, delta, limit_);
        s.recordNumber = s.currentPayeeRecord;
        showRecord(store::str(s.currentPayeeRecord));
        reader();
    };
    QToolButton* p = addPictureButton("recop", QStringLiteral("Record precedente"), QStyle::SP_MediaSeekBackward,
                                      {x, 26, 32, 32});
    recos_ = addPictureButton("recos", QStringLiteral("Record successivo"), QStyle::SP_MediaSeekForward,
                              {x + 36, 26, 32, 32});
    connect(p, &QToolButton::clicked, this, [stepBy]() { stepBy(-1); });
    connect(recos_, &QToolButton::clicked, this, [stepBy]() { stepBy(1); });
    kit::makeLabel(this, QStringLiteral("Rk"), {x + 76, 33, 22, 20});
    record_ = addDisplayBox("record", QStringLiteral("Record"), {x + 100, 30, 50, 26});
    addDisplayBox("ureco", QStringLiteral("Ultimo record"), {x + 155, 30, 50, 26});
}

void RegistryPage::addForeignStateRow() {
    QLineEdit* name = box(kStateNameBox);
    QToolButton* lens = addPictureButton("Command2", QStringLiteral("Cerca"), QStyle::SP_FileDialogContentsView,
                                         {name->geometry().right() + 4, name->y(), 26, 26});
    connect(lens, &QToolButton::clicked, this, [this]() {
        if (const auto state = pickForeignState([this]() { kit::showPicker(this); })) {
            setText(kStateCodeBox, state->code);
            setText(kStateNameBox, state->name);
        }
    });
    kit::makeLabel(this, QStringLiteral("Record"), {700, 8, 70, 20});
    record_ = addDisplayBox("record", QStringLiteral("Record"), {700, 30, 70, 26});
}

void RegistryPage::showRecord(const std::string& text) {
    if (record_) record_->setText(platform::decode(text));
}

void RegistryPage::addComuneLens(const char* name, int nameBox, int provinceBox, int codeBox) {
    QLineEdit* search = box(nameBox);
    QToolButton* lens = addPictureButton(name, QStringLiteral("Cerca"), QStyle::SP_FileDialogContentsView,
                                         {search->geometry().right() + 4, search->y(), 26, 26});
    connect(lens, &QToolButton::clicked, this, [this, nameBox, provinceBox, codeBox]() {
        // The picker trims and upper-cases the search itself.
        if (!pickComune(text(nameBox), [this]() { kit::showPicker(this); })) return;
        const store::SharedState& s = store::shared();
        setText(nameBox, s.comuneName);
        if (provinceBox) setText(provinceBox, s.comuneProvince);
        if (codeBox) setText(codeBox, s.comuneCode);
    });
}

void RegistryPage::addFirstPageButtons(int x, int y, const char* next, RecordOp erase) {
    addButtonFrame(x, y, 5);
    auto place = [x, y](int n) { return QRect(x + 8 + n * kButtonStep, y, kButton, kButton); };
    addChainButton("indietro", QStringLiteral("Pagina 1"), QStyle::SP_ArrowBack, place(0), nullptr);
    addSaveButton(place(1));
    addChainButton("esci", QStringLiteral("Esci"), QStyle::SP_DialogCloseButton, place(2), nullptr);
    // No tooltip; assistive technology still names it.
    QToolButton* del = addPictureButton("Command1", QStringLiteral("Cancella dati"), QStyle::SP_TrashIcon, place(3));
    del->setToolTip(QString());
    connect(del, &QToolButton::clicked, this, [this, erase = std::move(erase)]() { eraseCurrent(erase); });
    addChainButton("avanti", QStringLiteral("Pagina 2"), QStyle::SP_ArrowForward, place(4), next);
}

void RegistryPage::addSecondPageButtons(int x, int y, const char* back, const char* exitName) {
    addButtonFrame(x, y, 3);
    auto place = [x, y](int n) { return QRect(x + 8 + n * kButtonStep, y, kButton, kButton); };
    addChainButton("indietro", QStringLiteral("Pagina 1"), QStyle::SP_ArrowBack, place(0), back);
    addSaveButton(place(1));
    addChainButton(exitName, QStringLiteral("Esci"), QStyle::SP_DialogCloseButton, place(2), nullptr);
}

QToolButton* RegistryPage::addPictureButton(const char* name, const QString& tooltip, QStyle::StandardPixmap icon,
                                            const QRect& place) {
    return kit::makePictureButton(this, QString::fromLatin1(name), tooltip, icon, place);
}

void RegistryPage::addChainButton(const char* name, const QString& tooltip, QStyle::StandardPixmap icon,
                                  const QRect& place, const char* next) {
    QToolButton* b = addPictureButton(name, tooltip, icon, place);
    const std::string target = next ? next : "";
    connect(b, &QToolButton::clicked, this, [this, target]() {
        QWidget* opener = parentWidget();
        close();
        if (!target.empty()) kit::openWindow(target, opener);
    });
}

void RegistryPage::addButtonFrame(int x, int y, int buttons) {
    auto* f = new QFrame(this);
    f->setFrameShape(QFrame::Box);
    f->setGeometry(x, y - 6, 12 + buttons * kButtonStep, kButton + 12);
    f->lower();
}

void RegistryPage::eraseCurrent(const RecordOp& erase) {
    if (!store::confirmDelete()) return;
    aim(store::shared().currentPayeeRecord);
    erase();
    reader();
}

void RegistryPage::readInto(int record, const RecordOp& read) {
    aim(record);
    setRecordRead(read());
    showFields();
}

void RegistryPage::aim(int record) {
    store::SharedState& s = store::shared();
    s.currentChannel = 1;
    s.recordNumber = record;
}

void RegistryPage::putCut(std::initializer_list<Put> order, const std::function<int(int)>& widthOf) {
    store::FieldTable& t = store::shared().fieldTable;
    for (const Put& p : order) {
        const int w = widthOf(p.entry);
        t[static_cast<size_t>(p.entry)] = store::pad(store::trim(store::mid(text(p.box), 1, w)), w);
    }
}

void RegistryPage::putUpper(std::initializer_list<Put> order, const std::function<int(int)>& widthOf) {
    store::FieldTable& t = store::shared().fieldTable;
    for (const Put& p : order)
        t[static_cast<size_t>(p.entry)] = store::fit(store::trim(store::upper(text(p.box))), widthOf(p.entry));
}

void RegistryPage::startAtFirstRecord() {
    store::SharedState& s = store::shared();
    s.recordNumber = 1;
    s.currentPayeeRecord = 1;
    showRecord(store::str(1));
    reader();
}

bool RegistryPage::checkFiscalCodeBox() {
    const std::string code = store::upper(text(1));
    store::checkFiscalCode(code);
    const bool wrong = store::shared().resultFlag == 1;
    setText(1, code);
    // Also from a code whose check character is wrong (the user may keep
    // it); but a code that gives no date or no comune ("0", blanks, an
    // unknown comune) leaves what the boxes hold.
    if (store::birthDataFromFiscalCode(code)) {
        const store::SharedState& s = store::shared();
        setText(4, s.sex);
        setText(6, s.comuneName);
        setText(7, s.comuneProvince);
        setText(5, s.birthDay + s.birthMonth + s.birthYear);
    }
    return !wrong;
}

void RegistryPage::afterSave() {
    if (recos_) recos_->setFocus();
}

void RegistryPage::applyLook(bool coloured) {
    QFont boxes(QStringLiteral("Consolas"));
    boxes.setFamilies({QStringLiteral("Consolas"), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Courier New")});
    boxes.setStyleHint(QFont::TypeWriter);
    boxes.setPointSizeF(11.25);
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        e->setFont(boxes);
        if (coloured) {
            QPalette p = e->palette();
            p.setColor(QPalette::Text, QColor(64, 64, 64));
            e->setPalette(p);
        }
    }
    if (coloured) {
        for (QLabel* l : findChildren<QLabel*>()) {
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, QColor(0, 0, 128));
            l->setPalette(p);
        }
    }
}

}  // namespace registry
