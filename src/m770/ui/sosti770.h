#pragma once
// The substitute page of the 770 frontespizio, first of the stacked pages:
// the representative and preparation pages open modal over it.
#include "m770/substitute.h"
#include "shell/kit/page.h"

class QLineEdit;

namespace m770 {

class sosti770 final : public kit::Page {
    Q_OBJECT
public:
    explicit sosti770(QWidget* parent = nullptr);
    // No set to work on: the user was told, and the page is not shown.
    bool refused() const { return refused_; }

    void takeData();            // Command7
    void pickAteco();           // Command1
    void pickNaturaGiuridica();  // Command2
    void startCredits();        // Command3

protected:
    void save() override;
    bool checkBox(int index) override;

private:
    SubstitutePage page_;
    QLineEdit* carica_;
    bool refused_ = false;

    void pull();
    void push();
};

}  // namespace m770
