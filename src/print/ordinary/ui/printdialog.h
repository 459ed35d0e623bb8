#pragma once
// The dialogs of the ordinary CU of employees (stordn) and of the CU of
// self-employed payees (stlau), on the frame of every CU print dialog.
#include "print/kit/ui/printdialog.h"

namespace ordinary {

class stordn final : public printkit::CuPrintDialog {
    Q_OBJECT
public:
    explicit stordn(QWidget* parent = nullptr);

private:
    bool runPrint() override;
};

class stlau final : public printkit::CuPrintDialog {
    Q_OBJECT
public:
    explicit stlau(QWidget* parent = nullptr);

private:
    bool runPrint() override;
};

}  // namespace ordinary
