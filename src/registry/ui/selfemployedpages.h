#pragma once
// The two self-employed registry pages over the self-employed record: page 1
// (registry data, stepping and delete) and page 2 (foreign residence).
#include "registry/ui/registrypage.h"

namespace registry {

class anagrafica3 final : public RegistryPage {
    Q_OBJECT
public:
    explicit anagrafica3(QWidget* parent = nullptr);

protected:
    bool checkBox(int index) override;
};

class anagrafica4 final : public RegistryPage {
    Q_OBJECT
public:
    explicit anagrafica4(QWidget* parent = nullptr);
};

}  // namespace registry
