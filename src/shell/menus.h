#pragma once
// The three section menus (employee, self-employed, Modello 770) as data and
// rules: their buttons, what each opens, the gate before it and what a menu
// reads when it opens. The windows lay the buttons out from this table.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "shell/chooser.h"
#include "shell/siblings.h"

namespace shell {

inline constexpr const char* kNoDeclarationChosen = "Devi prima selezionare la dichiarazione su cui lavorare";

enum class SectionMenu { Employee, SelfEmployed, Declaration };

// What a button tests first.
enum class Gate {
    None,         // nothing
    Cu,           // "Devi prima selezionare la CU su cui lavorare"
    Declaration,  // "Devi prima selezionare la dichiarazione su cui lavorare"
};

enum class Action {
    ShowWindow,         // shows `window` modal over the menu
    StartProgram,       // starts `program`
    StartThenShow,      // starts `program` and, without waiting, shows `window`
    PayrollImport,      // by the data-source code of the frontespizio
    ProvisionalImport,  // the same, provisional
    ChooseCu,           // the CU chooser with the menu's follow-up
    Back,               // closes the menu and brings the main window up
    Close,              // closes the menu
};

struct MenuButton {
    const char* control;  // object name and accessible description
    const char* caption;  // command buttons; "" for picture buttons
    const char* tooltip;  // picture buttons; "" for command buttons
    int row;              // place in the grid from 1; 0 on the top line
    int column;
    Gate gate;
    Action action;
    const char* window;  // the window shown, or ""
    Role program;        // the program started, or Role::None
};

struct MenuForm {
    SectionMenu menu;
    const char* window;   // mendip, menlap, men770
    const char* caption;  // Windows-1252
    int widthTwips;
    int heightTwips;
    bool yearLabel;                       // Label2 "Anno " & year text on the top line
    std::span<const MenuButton> buttons;  // command buttons, then the top line
};

const MenuForm& sectionMenu(SectionMenu menu);
const MenuButton* findButton(SectionMenu menu, std::string_view control);

// What the menu does when it opens: the employee menu sets the year text,
// both CU menus read the drive file again, derive the extension and read the
// current-code file; the 770 menu does nothing. The boxes stay empty. Gives
// the year label ("Anno 2024"), empty for the 770 menu.
std::string openSectionMenu(SectionMenu menu);

// The gate of a button: the code box must begin with a number other than 0
// and the current set must exist; else the refusal is shown. True to go on.
bool passGate(Gate gate, const std::string& codeBox);

// "Cerca CU": the choice in the chooser's list, then the code box, the header
// cut of the chosen frontespizio and the current-code file rewritten. No
// value after a cancel: the boxes keep what they show.
struct MenuBoxes {
    std::string code;  // Tx(1)
    std::string name;  // Tx(2): surname & " " & name as stored
};
std::optional<MenuBoxes> chooseForMenu(const store::Picked& choice);

// A press of a command button: the gate, then the programs it starts; what
// comes back is the window to show modal over the menu, if any. The top-line
// buttons (chooser, back, close) are the window's own.
struct Press {
    bool refused = false;
    std::string window;
};
Press pressButton(const MenuButton& button, const std::string& codeBox);

}  // namespace shell
