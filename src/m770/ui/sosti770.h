#pragma once
// The substitute page of the 770 frontespizio, first of the stacked pages:
// the representative and preparation pages open modal over it.
#include <vector>

#include "m770/substitute.h"
#include "shell/kit/formpage.h"

class QLineEdit;

namespace m770 {

// The page's boxes as the window places them.
const std::vector<kit::BoxSpec>& substituteBoxes();

class sosti770 final : public kit::FormPage<SubstitutePage> {
    Q_OBJECT
public:
    explicit sosti770(QWidget* parent = nullptr);

    void takeData();             // Command7
    void pickAteco();            // Command1
    void pickNaturaGiuridica();  // Command2
    void startCredits();         // Command3

protected:
    void save() override;
    shell::EntryWidth entryWidths() const override { return m770::slotEntryWidth; }
    bool checkBox(int index) override;

private:
    QLineEdit* carica_;
};

}  // namespace m770
