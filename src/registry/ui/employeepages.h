#pragma once
// The two employee registry pages over the employee record: page 1 (registry
// data, stepping and delete) and page 2 (foreign residence).
#include "registry/ui/registrypage.h"

namespace registry {

class anagrafica1 final : public RegistryPage {
    Q_OBJECT
public:
    explicit anagrafica1(QWidget* parent = nullptr);

protected:
    bool checkBox(int index) override;
};

class anagrafica2 final : public RegistryPage {
    Q_OBJECT
public:
    explicit anagrafica2(QWidget* parent = nullptr);
};

}  // namespace registry
