#pragma once
// The quadro DI page, from the 770 menu.
#include <vector>

#include "m770/quadrodipage.h"
#include "shell/kit/formpage.h"

namespace m770 {

// The page's boxes as the window places them.
const std::vector<kit::BoxSpec>& quadroDiBoxes();

class quadi final : public kit::FormPage<QuadroDiPage> {
    Q_OBJECT
public:
    explicit quadi(QWidget* parent = nullptr);

protected:
    void save() override;
    shell::EntryWidth entryWidths() const override { return m770::quadroDiWidth; }
};

}  // namespace m770
