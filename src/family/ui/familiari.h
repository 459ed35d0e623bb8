#pragma once
// The family page: the dependent family members of one employee record at a
// time (the family block), stepping through the records 1 to the limit.
#include "shell/kit/recordpage.h"

class QLineEdit;

namespace family {

class familiari final : public kit::RecordPage {
    Q_OBJECT
public:
    explicit familiari(QWidget* parent = nullptr);

protected:
    void recordShown() override;
    bool checkBox(int index) override;
    void putOwnEntries(const shell::PageTables& tables) override;

private:
    QLineEdit* header_ = nullptr;  // Text3
};

}  // namespace family
