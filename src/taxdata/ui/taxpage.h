#pragma once
// What the three tax pages share beyond the page kit: the boxes placed by
// row and column with their captions at the left, the header (record box,
// name, stepping, record and limit, the page buttons), the employee file
// opened at the current employee.
#include <QString>
#include <functional>
#include <vector>

#include "shell/kit/recordpage.h"
#include "shell/kit/widgets.h"

namespace taxdata {

// Where a box stands in its cell and where its caption goes.
enum class Shape {
    Plain,   // caption at the left of the cell, box after it
    Code,    // a code box just left of the cell's amount box, under the cell's caption
    Amount,  // the amount beside a Code box: no caption of its own
    Narrow,  // at the right end of the cell, its caption just left of it
};

struct TaxBox {
    int index;
    int row, column;  // from 1
    const char* caption;
    int width;  // the entry's width: the most characters typed
    kit::Entry entry;
    const char* help;  // "" for none: the status bar keeps the last help text
    Shape shape = Shape::Plain;
    int captionWidth = 0;   // of a Narrow box's caption, just left of it: its text in the page's font
    bool readOnly = false;  // shown only, never saved
    kit::SaveRule save = kit::SaveRule::Cut;
    shell::BoxKind kind = shell::BoxKind::Text;
};

// A section heading above a row.
struct Heading {
    int beforeRow;
    const char* text;
};

struct TaxPageForm {
    const char* name;  // the window name
    int number;        // 1 to 3, in the caption "pagina n/3"
    int rows;
    std::vector<TaxBox> boxes;
    std::vector<Heading> headings;
    kit::Variant variant;
    kit::TabOrder tabs;  // the boxes, in the order Tab goes through them after the header's controls
};

// The header's buttons: which page `indietro` and `avanti` show (nullptr:
// indietro only closes, avanti is not there), whether recp and recs step,
// and what conferma runs (empty: save with confirmation).
struct TaxHeader {
    const char* back = nullptr;
    const char* backTooltip = "Pagina 1";
    const char* next = nullptr;
    const char* nextTooltip = "";
    bool stepping = true;
    std::function<void()> confirm;
};

class TaxPage : public kit::RecordPage {
    Q_OBJECT
protected:
    explicit TaxPage(QWidget* parent, const TaxPageForm& form);

    // The header, then the employee file opened at the current employee and
    // the first load.
    void openAtCurrentEmployee(TaxHeader header);

    // Page 1 moves the current employee to every record it loads.
    bool setsCurrentEmployee = false;

private:
    kit::TabOrder boxTabs_;

    void recordShown() override;
};

}  // namespace taxdata
