#pragma once
// The representative page of the 770 frontespizio, shown modal over the
// substitute page; the preparation page opens modal over it.
#include <vector>

#include "m770/representative.h"
#include "shell/kit/formpage.h"

namespace m770 {

// The page's boxes as the window places them.
const std::vector<kit::BoxSpec>& representativeBoxes();

class rap770 final : public kit::FormPage<RepresentativePage> {
    Q_OBJECT
public:
    explicit rap770(QWidget* parent = nullptr);

    void pickCarica();  // Command1
    void pickState();   // Command2

protected:
    void save() override;
    shell::EntryWidth entryWidths() const override { return m770::slotEntryWidth; }
    bool checkBox(int index) override;
};

}  // namespace m770
