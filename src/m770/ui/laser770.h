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
    explicit laser770(QWidget* parent = nullptr);
    // No set to work on: the user was told, and the dialog is not shown.
    bool refused() const { return !start_; }
    const std::optional<Print770Start>& start() const { return start_; }

    // Command1: the print; the dialog closes once the file went to the viewer.
    void print();

private:
    std::array<QCheckBox*, 5> check_{};  // Check(1) to Check(4)
    std::optional<Print770Start> start_;
};

}  // namespace m770
