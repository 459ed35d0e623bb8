#pragma once
// The quadro DI page, from the 770 menu.
#include "m770/quadrodipage.h"
#include "shell/kit/page.h"

namespace m770 {

class quadi final : public kit::Page {
    Q_OBJECT
public:
    explicit quadi(QWidget* parent = nullptr);
    bool refused() const { return refused_; }

protected:
    void save() override;

private:
    QuadroDiPage page_;
    bool refused_ = false;
};

}  // namespace m770
