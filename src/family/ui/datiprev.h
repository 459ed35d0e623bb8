#pragma once
// The social-security page: the INPS and INAIL blocks of one employee record
// at a time, from the current employee on, with the INAIL qualifica picked
// from its list.
#include "shell/kit/recordpage.h"

class QLineEdit;

namespace family {

class datiprev final : public kit::RecordPage {
    Q_OBJECT
public:
    explicit datiprev(QWidget* parent = nullptr);

    // Command2: the qualifica list; a chosen row fills boxes 20 and 21.
    void pickQualifica();

protected:
    void recordShown() override;

private:
    QLineEdit* header_ = nullptr;  // Text3
};

}  // namespace family
