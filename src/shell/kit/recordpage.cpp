/*
 * Keeps one record number in hand and moves it, with its data, between the record file, the page's
 * boxes and the shared state. Opening sets the start record and calls reader(), and stepping works
 * out a new number and goes through the same reader(), so a page that overrides it covers both.
 * Saving first settles the target number, which can differ from the record shown, and then
 * rewrites that record. Until openRecords() has run, loading, stepping and saving do nothing.
 */
#include "shell/kit/recordpage.h"

#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

#include "archive/files.h"
#include "platform/codec.h"
#include "platform/messages.h"
#include "shell/archives.h"
#include "shell/kit/boxinput.h"
#include "shell/kit/widgets.h"
#include "store/channels.h"
#include "store/config.h"
#include "store/state.h"
#include "store/text.h"

namespace kit {
namespace {

// The number a record box holds, when it holds nothing but digits.
std::optional<int> recordNumberIn(const std::string& text) {
    const std::string t = store::trim(text);
    // Nine digits at most, since 999999999 still fits an int and ten digits might not. A sign or a
    // decimal point, as in "-3" or "1.5", also gives no number.
    if (t.empty() || t.size() > 9) return std::nullopt;
    for (char c : t)
        if (c < '0' || c > '9') return std::nullopt;
    return static_cast<int>(store::intVal(t));
}

}  // namespace

bool RecordPage::openRecords(Records records) {
    records_ = std::move(records);
    // Set before the check for a chosen set, so it is true on a refused page too; loadRecord()
    // therefore tests refused() as well.
    hasRecords_ = true;
    store::SharedState& s = store::shared();
    store::readDataDrive();
    // A page opens nothing, and so creates nothing, without the company file
    // of the current set.
    if (!archive::archiveSetChosen()) {
        platform::notice(shell::kNoSetChosen);
        refuse();
        return false;
    }
    const std::string code = archive::currentCode();
    if (records_.stepping != Stepping::None && records_.file.limit) {
        const auto counters = archive::readCounters(code);
        // Counters that can't be read give limit 0, which holds stepping and saving at record 1.
        limit_ = counters ? archive::limitOf((*counters).*(records_.file.limit)) : 0;
    }
    records_.file.open(store::channel::kPageFile, code);
    switch (records_.start) {
        case StartAt::FirstRecord: record_ = 1; break;
        case StartAt::CurrentPayee: record_ = s.currentPayeeRecord; break;
        case StartAt::CurrentEmployee: record_ = s.currentEmployee > 0 ? s.currentEmployee : 1; break;
    }
    // Stepping starts from the shared number, so it must match the record opened here.
    if (records_.stepping == Stepping::CurrentPayee) s.currentPayeeRecord = record_;
    s.recordNumber = record_;
    // Called from a page's constructor, this reaches that page's own reader(), as its class is
    // already the dynamic type.
    reader();
    return true;
}

void RecordPage::loadRecord() {
    if (!hasRecords_ || refused()) return;
    setRecordRead(shell::loadRecord(records_.file, record_, tables()));
    showFields();
    showRecordBoxes();
    // Last, so that the hook finds the fields and record boxes filled.
    recordShown();
}

void RecordPage::reader() { loadRecord(); }

void RecordPage::save() {
    if (saveRecord()) showSaved();
}

std::string noRecordToSave(int last) {
    return "Il numero del record deve essere un numero intero da 1 a " + store::digits(last) +
           ": i dati non vengono memorizzati";
}

// Never below 1, so a limit of 0 still allows record 1.
int RecordPage::lastRecord() const { return std::clamp(limit_, 1, kMaxRecordNumber); }

std::optional<int> RecordPage::saveTarget() const {
    for (const NumberBox& b : numberBoxes_) {
        if (b.role != RecordBox::Reco) continue;
        // A record past the limit is one no page steps to and no run reads.
        const auto n = recordNumberIn(platform::encode(b.edit->text()));
        if (!n || *n < 1 || *n > lastRecord()) return std::nullopt;
        return n;
    }
    // Reached only on pages without a `reco` box. With one, typing 7 while record 3 is shown makes
    // 7 the target and leaves the record in hand at 3.
    return record_;
}

bool RecordPage::saveRecord() {
    if (!hasRecords_) return false;
    const std::optional<int> target = saveTarget();
    if (!target) {
        platform::notice(noRecordToSave(lastRecord()));
        return false;
    }
    // The stored record again, so that what other pages and sibling programs
    // wrote since the load stays; only the page's own entries change.
    return shell::rewriteRecord(records_.file, *target, boxRows(), texts(), tables(),
                                [this](const shell::PageTables& t) { putOwnEntries(t); }) == shell::SaveEnd::Written;
}

void RecordPage::stepRecord(int delta) {
    if (!hasRecords_) return;
    store::SharedState& s = store::shared();
    int from = record_;
    switch (records_.stepping) {
        case Stepping::None: return;
        case Stepping::CurrentPayee: from = s.currentPayeeRecord; break;
        case Stepping::RecordNumber: from = s.recordNumber; break;
        case Stepping::RecordBox:
            for (const NumberBox& b : numberBoxes_) {
                if (b.role != RecordBox::Reco) continue;
                // A box that holds no number keeps the record shown.
                const auto n = recordNumberIn(platform::encode(b.edit->text()));
                if (!n) return;
                from = *n;
            }
            break;
    }
    // A typed number past the limit is pulled back: from 50 with delta 1 and limit 20 the page
    // goes to 20.
    record_ = step(from, delta, limit_);
    if (records_.stepping == Stepping::CurrentPayee) s.currentPayeeRecord = record_;
    s.recordNumber = record_;
    reader();
}

void RecordPage::showRecordBoxes() {
    for (const NumberBox& b : numberBoxes_) {
        // A typed number in `reco` is overwritten here by the record loaded.
        const int n = b.role == RecordBox::Limit ? limit_ : record_;
        const std::string t = b.form == NumberText::LeadingBlank ? store::str(n) : store::digits(n);
        b.edit->setText(platform::decode(t));
    }
}

QToolButton* RecordPage::addStepButton(const char* name, int delta, const QRect& place) {
    QRect at = place;
    QToolButton* b =
        makePictureButton(holderFor(at), QString::fromLatin1(name),
                          delta < 0 ? QStringLiteral("Record precedente") : QStringLiteral("Record successivo"),
                          delta < 0 ? QStyle::SP_MediaSeekBackward : QStyle::SP_MediaSeekForward, at);
    connect(b, &QToolButton::clicked, this, [this, delta]() { stepRecord(delta); });
    return b;
}

QLineEdit* RecordPage::addRecordBox(RecordBox role, const char* name, const QString& label, const QRect& place,
                                    NumberText form, int typingLimit) {
    QRect at = place;
    QLineEdit* e = makeText(holderFor(at), QString::fromLatin1(name), at, label);
    e->setFont(boxFont());
    if (role == RecordBox::Reco) {
        new BoxInput(e, BoxTakes::Text, typingLimit);
    } else {
        // Display only: typing there changes nothing.
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    numberBoxes_.push_back({role, form, e});
    // A box added after the load gets its number now; one added earlier waits for the load.
    if (hasRecords_) showRecordBoxes();
    return e;
}

int RecordPage::step(int current, int delta, int limit) {
    int n = current + delta;
    if (n > limit) n = limit;
    // The lower bound comes last so that it wins over a limit below 1: from 1 with delta 1 and
    // limit 0, n goes 2, 0, 1.
    if (n < 1) n = 1;
    return n;
}

shell::EntryWidth RecordPage::entryWidths() const { return hasRecords_ ? records_.file.width : nullptr; }

bool RecordPage::saveRefused() const {
    if (Page::saveRefused()) return true;
    // Only a `reco` box can fail this test. saveRecord() makes it again for callers that come to
    // it directly.
    if (hasRecords_ && !saveTarget()) {
        platform::notice(noRecordToSave(lastRecord()));
        return true;
    }
    return false;
}

}  // namespace kit
