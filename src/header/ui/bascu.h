#pragma once
// Frontespizio page 1: the substitute's data in record 1 of the current
// archive set, with the import from the maker's other products and the
// certificate recount when the page is left by "indietro".
#include <vector>

#include "header/frontpages.h"
#include "shell/kit/formpage.h"

class QComboBox;
class QLineEdit;
class QToolButton;

namespace header {

// The page's boxes as the window places them.
const std::vector<kit::BoxSpec>& substituteBoxes();

class bascu final : public kit::FormPage<SubstitutePage> {
    Q_OBJECT
public:
    explicit bascu(QWidget* parent = nullptr);

    // The page's buttons.
    void chooseArchiveSet();  // Command3
    void importData();        // Command4
    void pickAteco();         // Command1
    void pickCarica();        // Command2
    void putToday();          // Command5
    void forward();           // avanti: page 2, not modal
    void back();              // indietro: recount, then the main window

protected:
    void save() override;
    shell::EntryWidth entryWidths() const override { return header::recordOneWidth; }
    bool checkBox(int index) override;
    bool mayWrite() const override;
    void pushed() override;

private:
    QLineEdit* text1_;
    QLineEdit* ateco_;
    QLineEdit* carica_;

    // A row of tipocom, tipodit or tipocert: its code into the box, the rest
    // of the row left in the combo.
    void takeComboRow(QComboBox* combo, int box, int row);
};

}  // namespace header
