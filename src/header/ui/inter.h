#pragma once
// Frontespizio page 2: the intermediary who transmits the certificates and
// the commitment to transmit them. Shown not modal: the main window stays
// usable while it is open.
#include <vector>

#include "header/frontpages.h"
#include "shell/kit/formpage.h"

namespace header {

// The page's boxes as the window places them.
const std::vector<kit::BoxSpec>& intermediaryBoxes();

class inter final : public kit::FormPage<IntermediaryPage> {
    Q_OBJECT
public:
    explicit inter(QWidget* parent = nullptr);

    void chooseArchiveSet();  // Command1
    void pickIntermediary();  // Command3
    void pickTipoImpegno();   // Command4
    void putToday();          // Command5
    void forward();           // avanti: page 3, not modal
    void back();              // indietro: page 1, modal

protected:
    void save() override;
    shell::EntryWidth entryWidths() const override { return header::recordOneWidth; }
    bool mayWrite() const override;
};

}  // namespace header
