#pragma once
// The dialogs of the summary CU of employees (stsint) and of the provisional
// CU (stprov): one dialog whose variant says which print it runs.
#include "print/kit/ui/printdialog.h"
#include "print/summary/summarypages.h"

namespace summary {

class SummaryDialog : public printkit::CuPrintDialog {
    Q_OBJECT
protected:
    SummaryDialog(QWidget* parent, const Form& form, Variant variant);

private:
    bool runPrint() override;
    Variant variant_;
};

class stsint final : public SummaryDialog {
    Q_OBJECT
public:
    explicit stsint(QWidget* parent = nullptr);
};

class stprov final : public SummaryDialog {
    Q_OBJECT
public:
    explicit stprov(QWidget* parent = nullptr);
};

}  // namespace summary
