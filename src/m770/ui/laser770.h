#pragma once
// The Modello 770 print dialog, from "Stampa modello 770": the sections to
// print ticked, a print button and Esci.
#include <array>

#include "m770/print770.h"
#include "shell/kit/page.h"

class QCheckBox;

namespace m770 {

class laser770 final : public kit::Page {
    Q_OBJECT
public:
    // Without a set to work on the user is told, and the dialog refuses.
    explicit laser770(QWidget* parent = nullptr);
    const std::optional<Print770Start>& start() const { return start_; }

    // Command1: the print; the dialog closes once the file went to the viewer.
    void print();

private:
    std::array<QCheckBox*, 5> check_{};  // Check(1) to Check(4)
    std::optional<Print770Start> start_;
};

}  // namespace m770
