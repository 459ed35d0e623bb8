#pragma once
// The preparation, signature and commitment page of the 770 frontespizio,
// shown modal over the substitute or the representative page.
#include <vector>

#include "m770/preparation.h"
#include "shell/kit/formpage.h"

namespace m770 {

// The page's boxes as the window places them.
const std::vector<kit::BoxSpec>& preparationBoxes();

class REDAZ final : public kit::FormPage<PreparationPage> {
    Q_OBJECT
public:
    explicit REDAZ(QWidget* parent = nullptr);

    void putToday();  // Command2

protected:
    void save() override;
    shell::EntryWidth entryWidths() const override { return m770::slotEntryWidth; }
    bool checkBox(int index) override;
};

}  // namespace m770
