#pragma once
// Frontespizio page 3: the quadro CT, how the substitute receives the results
// of the transmission. Shown not modal, like page 2.
#include "header/frontpages.h"
#include "shell/kit/page.h"

namespace header {

class quact final : public kit::Page {
    Q_OBJECT
public:
    explicit quact(QWidget* parent = nullptr);

    void chooseArchiveSet();  // Command1
    void back();              // indietro: page 2, not modal

protected:
    void save() override;
    bool checkBox(int index) override;
    void boxEntered(int index) override;

private:
    QuadroCtPage page_;
    void pull();
    void push();
    void officeCodes(OfficeMoment when);
};

}  // namespace header
