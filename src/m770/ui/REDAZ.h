#pragma once
// The preparation, signature and commitment page of the 770 frontespizio,
// shown modal over the substitute or the representative page.
#include "m770/preparation.h"
#include "shell/kit/page.h"

namespace m770 {

class REDAZ final : public kit::Page {
    Q_OBJECT
public:
    explicit REDAZ(QWidget* parent = nullptr);
    bool refused() const { return refused_; }

    void putToday();  // Command2

protected:
    void save() override;
    bool checkBox(int index) override;

private:
    PreparationPage page_;
    bool refused_ = false;

    void pull();
    void push();
};

}  // namespace m770
