#pragma once
// The employment and bonus page: the employment dates, deduction days (with
// their count), in-service mark, special periods and type of employment, and
// the two rows of the supplementary payment, of one employee record at a time.
#include "shell/kit/recordpage.h"

class QLineEdit;

namespace employment {

class datibonus final : public kit::RecordPage {
    Q_OBJECT
public:
    explicit datibonus(QWidget* parent = nullptr);

    // Command1: box 3 from the dates of boxes 1 and 2.
    void countDeductionDays();

protected:
    void recordShown() override;

private:
    QLineEdit* header_ = nullptr;  // Text3
};

}  // namespace employment
