#pragma once
// The three section menus (mendip, menlap, men770), laid out from their
// button tables: a top line with the CU chooser and the boxes of the chosen
// set, and a grid of command buttons that open windows or start programs.
#include "shell/kit/page.h"
#include "shell/menus.h"

class QPushButton;

namespace shell {

class MenuWindow final : public kit::Page {
    Q_OBJECT
public:
    MenuWindow(QWidget* parent, SectionMenu menu);
    SectionMenu menu() const { return menu_; }
    void press(const MenuButton& button);  // a command button
    void choose();                         // Command10 "Cerca CU"

private:
    SectionMenu menu_;
};

}  // namespace shell
