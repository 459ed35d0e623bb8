#pragma once
// A page over a record file of the archive set (payee records): beside the
// page's boxes (page.h) the record file, its stepping and the record boxes.
//
//  1. In the constructor, after the boxes and buttons, one call declares the
//     record file, the stepping form and the start record, and loads:
//         if (!openRecords({kit::employeeRecords(), kit::Stepping::CurrentPayee,
//                           kit::StartAt::FirstRecord}))
//             return;  // no archive set chosen: the page has said so and ends
//     Stepping forms:
//       - Stepping::CurrentPayee: recop/recos move the shared current payee
//         record (registry pages 1, family page); saves go to it.
//       - Stepping::RecordNumber: they move the shared record number (tax
//         pages); saves go to the number in the record box `reco`.
//       - Stepping::RecordBox: they move the number in `reco` (social
//         security, employment pages); saves go to it.
//       - Stepping::None: the page shows the one record it opened at
//         (registry pages 2); saves go to it.
//     A save to `reco` refuses, with a message and before any question, a
//     box that holds no whole number from 1 to the record limit (to 1 when
//     the limit is below 1, as stepping holds).
//     The stepping buttons come from addStepButton, the record boxes
//     (`record`, `ureco`, `reco`, `Text1`...) from addRecordBox; the kit
//     fills them after every load. The limit is the counters record's field
//     of the record file (employees or self-employed), held to 0..9999.
//     employeeRecords(lastSecond) writes the record only up to that second
//     entry (the rest of the slot keeps what the file holds).
//  2. The save is the kit's, through the logic's shell::rewriteRecord over
//     the shared field tables: the record at the target number is read again
//     and cut (its rules included), the boxes go into their entries by their
//     save rules, putOwnEntries() adds what the page computes, and the record
//     is rebuilt and written. A failed read writes nothing. So what other
//     pages and sibling programs wrote meanwhile stays.
//  3. Hooks: recordShown() after each load (names, the current employee),
//     putOwnEntries() after the boxes went into their entries; the save
//     width of a box is its entry's width in the record layout.
#include <QLineEdit>
#include <optional>
#include <string>
#include <vector>

#include "shell/kit/page.h"
#include "shell/pagemodel.h"

namespace kit {

// A payee record file and its load and save are logic (shell/pagemodel.h).
using shell::employeeRecords;
using shell::RecordFile;
using shell::selfEmployedRecords;

enum class Stepping { None, CurrentPayee, RecordNumber, RecordBox };
enum class StartAt {
    FirstRecord,      // record 1
    CurrentPayee,     // the shared current payee record, as page 1 left it
    CurrentEmployee,  // the shared current employee; 0 counts as 1
};
struct Records {
    RecordFile file;
    Stepping stepping = Stepping::None;
    StartAt start = StartAt::FirstRecord;
};

// What a record box shows after each load.
enum class RecordBox {
    Shown,  // the record in hand; display only (`record`, `Text1`)
    Limit,  // the record limit; display only (`ureco`, `Text2`)
    Reco,   // the record in hand, typed into: the number the save writes at
};
enum class NumberText { Digits, LeadingBlank };  // "5" or " 5"
// The highest record a record box can name: the record files count their
// records in 16 bits.
inline constexpr int kMaxRecordNumber = 32767;
// The refusal of a record box outside 1 to `last`.
std::string noRecordToSave(int last);

class RecordPage : public Page {
    Q_OBJECT
public:
    using Page::Page;

    bool saveRefused() const override;
    void stepRecord(int delta);  // recop (-1) and recos (+1)

    // Counter stepping: the record after `delta`, kept between 1 and the limit
    // (and never below 1 when the limit is).
    static int step(int current, int delta, int limit);

    // The record in hand and the record limit.
    int record() const { return record_; }
    int limit() const { return limit_; }

protected:
    // Page load: the drive file, the work path, the record limit (pages that
    // step), the file opened and kept open on the page's channel, the start
    // record, the reader. False when no set is chosen: the page has said so
    // and will not show.
    bool openRecords(Records records);
    // Stepping buttons: "recop"/"recos" (or the tax pages' "recp"/"recs")
    // with the tooltips "Record precedente" and "Record successivo".
    QToolButton* addStepButton(const char* name, int delta, const QRect& place);
    QLineEdit* addRecordBox(RecordBox role, const char* name, const QString& label, const QRect& place,
                            NumberText form = NumberText::Digits, int typingLimit = 0);
    // The record at the record in hand into the field tables and the boxes.
    void loadRecord();
    // The kit's save: read again at the target, put the boxes, write.
    bool saveRecord();
    // Where a save writes: `reco`'s number on the pages that have one, the
    // record in hand otherwise. None when `reco` holds no whole number from 1
    // to the record limit (1 when the limit is below 1).
    std::optional<int> saveTarget() const;
    const RecordFile& file() const { return records_.file; }

    // The page's own routines: by default it reads with loadRecord and saves
    // with saveRecord.
    virtual void reader();
    void save() override;
    // After each load of a record (names shown, the current employee).
    virtual void recordShown() {}
    // After the boxes went into their entries, before the record is written:
    // into the tables the save works on.
    virtual void putOwnEntries(const shell::PageTables& /*tables*/) {}
    shell::EntryWidth entryWidths() const override;

private:
    struct NumberBox {
        RecordBox role;
        NumberText form;
        QLineEdit* edit;
    };
    std::vector<NumberBox> numberBoxes_;
    Records records_;
    bool hasRecords_ = false;
    int record_ = 0;
    int limit_ = 0;
    void showRecordBoxes();
    int lastRecord() const;
};

}  // namespace kit
