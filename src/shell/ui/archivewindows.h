#pragma once
// The windows of an archive set: creation with its counters record, the
// limits of the current set and its deletion. The work is done by the logic
// in shell/archives.h; these windows fill their boxes from what comes back,
// and their saves hand it the boxes' texts and rows (shell::saveBoxes puts
// them into the counters record).
#include <optional>

#include "shell/archives.h"
#include "shell/kit/page.h"

class QComboBox;

namespace shell {

// "Creazione archivi": proposes the next free code with the default limits
// and creates the four files of the set.
class crearchivio final : public kit::Page {
    Q_OBJECT
public:
    explicit crearchivio(QWidget* parent = nullptr);
    void propose();    // Command2 "Crea Nuova Certificazione"
    void memorizza();  // command3
    void showList();   // Command1: the sets, for information only
    QComboBox* combo() const { return combo_; }

private:
    QComboBox* combo_;
};

// "Tabella archivi": the counters record of the current set.
class tabella final : public kit::Page {
    Q_OBJECT
public:
    explicit tabella(QWidget* parent = nullptr);
    void choose();  // Command1

protected:
    void save() override;

private:
    void showSet(const std::optional<LimitsView>& view);
    QLineEdit* kind_;  // Text1
    QLineEdit* name_;  // Text2
};

// "Elimina Certificazione": deletes the four files of the current set.
class Elicu final : public kit::Page {
    Q_OBJECT
public:
    explicit Elicu(QWidget* parent = nullptr);
    void choose();  // Command3

private:
    QLineEdit* name_;  // Text1
};

}  // namespace shell
