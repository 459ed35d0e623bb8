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
    void reader() override;
    void save() override;
    bool checkBox(int index) override;
};

class anagrafica2 final : public RegistryPage {
    Q_OBJECT
public:
    explicit anagrafica2(QWidget* parent = nullptr);

protected:
    void reader() override;
    void save() override;

private:
    int pageRecord_ = 0;  // the employee this page works on, taken when it opens
};

}  // namespace registry
