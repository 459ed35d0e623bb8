#pragma once
// What the four registry pages share beyond the page kit: the labels above
// the boxes, the caption, the record row and the buttons of pages 1 and 2,
// the comune and foreign-state lenses, the delete, and the fiscal-code check
// of box 1.
#include <QString>
#include <QStyle>
#include <string>

#include "shell/kit/recordpage.h"

class QLineEdit;
class QToolButton;

namespace registry {

// The labels of the comune boxes of pages 1, which also tell the province
// and code boxes beside them from the others of their labels.
inline constexpr const char* kDomicile2023 = "Comune domicilio fiscale al 01 Gennaio 2023";
inline constexpr const char* kDomicile2024 = "Comune domicilio fiscale al 01 Gennaio 2024";
inline constexpr const char* kBirthComune = "Comune di nascita";

// The boxes of the registry pages 2 that a foreign-state choice fills.
inline constexpr int kStateCodeBox = 21;
inline constexpr int kStateNameBox = 18;

class RegistryPage : public kit::RecordPage {
    Q_OBJECT
protected:
    // Every box has its label just above its left edge (its caption).
    RegistryPage(QWidget* parent, const QString& name, const QString& caption, QSize size, kit::Variant variant,
                 std::vector<kit::BoxSpec> boxes);

    // The caption of a page: its text and the substitute's name.
    static QString captionWith(const char* text);

    // Page 1: recop, recos, "Rk", `record` and `ureco` from `x` on the top
    // row.
    void addRecordRow(int x);
    // Page 2: the foreign-state lens beside box 18 and the `record` box.
    void addForeignStateRow();

    // A comune lens beside `nameBox`; a chosen comune goes into the name,
    // province and code boxes (0: not filled).
    void addComuneLens(const char* name, int nameBox, int provinceBox, int codeBox);

    // The framed buttons at the bottom right, from `x` on row `y`: page 1
    // has indietro, conferma, esci, the delete button and avanti (to
    // `next`); page 2 indietro (back to `back`), conferma and `exitName`.
    void addFirstPageButtons(int x, int y, const char* next);
    void addSecondPageButtons(int x, int y, const char* back, const char* exitName);

    // Box 1 holding a fiscal code: upper case, the check, then sex, birth
    // date and place into boxes 4 to 7 when the code gives them. False when
    // the check found the code wrong.
    bool checkFiscalCodeBox();

    // The self-employed pages draw boxes in dark grey and labels in dark blue.
    void colourBoxesAndLabels();

private:
    QToolButton* addPictureButton(const char* name, const QString& tooltip, QStyle::StandardPixmap icon,
                                  const QRect& place);
    void addButtonFrame(int x, int y, int buttons);
    void eraseCurrent();
};

// Boxes 17, 18, 19 and 21 of the pages 2 (foreign fiscal code, locality,
// street, state code), with no typing limit: the save applies the widths and
// upper-cases them.
std::vector<kit::BoxSpec> foreignResidenceBoxes();

}  // namespace registry
