#pragma once
// The three tax pages of an employee over the employee record: page 1
// (incomes, days, withholdings, surcharges, bonuses), page 2 (deductions and
// credits, with the totals computed by conferma) and page 3 (incomes paid by
// others, exempt incomes, withholding as final tax).
#include "taxdata/ui/taxpage.h"

namespace taxdata {

class datifiscali1 final : public TaxPage {
    Q_OBJECT
public:
    explicit datifiscali1(QWidget* parent = nullptr);
};

class datifiscali2 final : public TaxPage {
    Q_OBJECT
public:
    explicit datifiscali2(QWidget* parent = nullptr);

    // conferma: "Totale detrazioni" and "Imposta netta" into boxes 14 and 15,
    // then the save with confirmation; totals that do not fit their boxes
    // are refused with a message and nothing is asked or written.
    void computeDeductionTotals();
};

class datifiscali3 final : public TaxPage {
    Q_OBJECT
public:
    explicit datifiscali3(QWidget* parent = nullptr);
};

}  // namespace taxdata
