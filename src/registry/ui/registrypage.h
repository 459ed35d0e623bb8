#pragma once
// What the four registry pages share: opening on the current archive set,
// the record limit and record boxes, stepping over the current payee record,
// the page chain and the picture buttons, the lookups, and the move of boxes
// into their field-table entries.
#include <QString>
#include <QStyle>
#include <functional>
#include <initializer_list>
#include <string>

#include "shell/kit/page.h"
#include "archive/counters.h"

class QLineEdit;
class QToolButton;

namespace registry {

class RegistryPage : public kit::Page {
    Q_OBJECT
public:
    // No archive set was chosen (or its company file is gone): the page has
    // said so, opened no file and closes as soon as it would be shown.
    bool refused() const { return refused_; }
    void setVisible(bool visible) override;

    // Which limit of the counters record bounds the page's stepping.
    using Limit = std::string archive::Counters::*;
    static constexpr Limit kEmployeeLimit = &archive::Counters::employees;
    static constexpr Limit kSelfEmployedLimit = &archive::Counters::selfEmployed;

protected:
    using RecordOp = std::function<bool()>;

    // Every box gets its label just above its left edge.
    RegistryPage(QWidget* parent, const QString& name, const QString& caption, QSize size, kit::Variant variant,
                 std::vector<kit::BoxSpec> boxes);

    // The caption of a page: its text and the substitute's name.
    static QString captionWith(const char* text);

    // Page load up to the reader: the drive file again, the work path, the
    // record limit (when `limit` is given), then the page's record file
    // on channel 1 through `openFile`. False when no set is chosen.
    bool openSet(Limit limit, const std::function<bool(int channel, const std::string& code)>& openFile);

    // Page 1: recop, recos, "Rk", `record` and `ureco` from `x` on the top
    // row. Stepping moves the current payee record from 1 to the record
    // limit and calls the reader.
    void addRecordRow(int x);
    // Page 2: the foreign-state lens beside box 18 and the `record` box.
    void addForeignStateRow();
    void showRecord(const std::string& text);

    // A comune lens beside `nameBox`; a chosen comune goes into the name,
    // province and code boxes (0: not filled).
    void addComuneLens(const char* name, int nameBox, int provinceBox, int codeBox);

    // The framed buttons at the bottom right, from `x` on row `y`: page 1
    // has indietro, conferma, esci, the delete button and avanti (to
    // `next`); page 2 indietro (back to `back`), conferma and `exitName`.
    void addFirstPageButtons(int x, int y, const char* next, RecordOp erase);
    void addSecondPageButtons(int x, int y, const char* back, const char* exitName);

    // The record at `record` on channel 1, cut by `read`, into the boxes;
    // a record that could not be read is not saved over.
    void readInto(int record, const RecordOp& read);
    // The channel and record number for a write of record `record`.
    static void aim(int record);

    // The box index and the field-table entry it goes into.
    struct Put {
        int box;
        int entry;
    };
    // Page 1 save: each box text cut to the entry's width, then without outer
    // blanks, padded to the width; letters as typed.
    void putCut(std::initializer_list<Put> order, const std::function<int(int entry)>& widthOf);
    // Page 2 save: upper case, without outer blanks, fitted to the width.
    void putUpper(std::initializer_list<Put> order, const std::function<int(int entry)>& widthOf);

    // Page 1 opens at record 1, whatever record was shown before.
    void startAtFirstRecord();

    // Box 1 holding a fiscal code: upper case, the check, then sex, birth
    // date and place into boxes 4 to 7 when the code gives them. False when
    // the check found the code wrong.
    bool checkFiscalCodeBox();

    // Registry pages 1 move the focus to recos after a confirmed save.
    void afterSave() override;

    // The box font of every registry page; pages 3 and 4 also colour boxes
    // and labels.
    void applyLook(bool coloured);

private:
    bool refused_ = false;
    int limit_ = 0;
    QLineEdit* record_ = nullptr;
    QToolButton* recos_ = nullptr;

    QToolButton* addPictureButton(const char* name, const QString& tooltip, QStyle::StandardPixmap icon,
                                  const QRect& place);
    // Closes the page and shows window `next` over the same opener; without
    // `next` the page only closes. Nothing is saved; files stay open.
    void addChainButton(const char* name, const QString& tooltip, QStyle::StandardPixmap icon, const QRect& place,
                        const char* next);
    void addButtonFrame(int x, int y, int buttons);
    QLineEdit* addDisplayBox(const char* name, const QString& label, const QRect& place);
    void eraseCurrent(const RecordOp& erase);
};

// Boxes 17, 18, 19 and 21 of the pages 2 (foreign fiscal code, locality,
// street, state code), with no typing limit: the save applies the widths.
std::vector<kit::BoxSpec> foreignResidenceBoxes();

}  // namespace registry
