#pragma once
// Frontespizio page 3: the quadro CT, how the substitute receives the results
// of the transmission. Shown not modal, like page 2.
#include <vector>

#include "header/frontpages.h"
#include "shell/kit/formpage.h"

namespace header {

// The page's boxes as the window places them.
const std::vector<kit::BoxSpec>& quadroCtBoxes();

class quact final : public kit::FormPage<QuadroCtPage> {
    Q_OBJECT
public:
    explicit quact(QWidget* parent = nullptr);

    void chooseArchiveSet();  // Command1
    void back();              // indietro: page 2, not modal

protected:
    void save() override;
    shell::EntryWidth entryWidths() const override { return header::recordOneWidth; }
    bool checkBox(int index) override;
    void boxEntered(int index) override;
    bool mayWrite() const override;

private:
    void officeCodes(OfficeMoment when);
};

}  // namespace header
