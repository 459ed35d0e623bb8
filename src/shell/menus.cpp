/*
 * Describes the three section menus as constant tables and carries out what their buttons ask for.
 * A press goes through pressButton: the gate is tested first, then the action starts a sibling
 * program, hands back the name of a window to show, or does both. Opening a CU menu and choosing a
 * CU both change store::shared(), and the payroll imports take the CU code from there rather than
 * from the code box. So a menu is opened first, then a CU is chosen, and only then do the gated
 * buttons go through.
 */
#include "shell/menus.h"

#include <array>

#include "archive/cuheader.h"
#include "archive/files.h"
#include "platform/messages.h"
#include "shell/archives.h"
#include "store/config.h"
#include "store/state.h"
#include "store/text.h"

namespace shell {
namespace {

using A = Action;
using G = Gate;
using R = Role;

// This and the next two close each menu's table, with row and column 0 for the top line. The
// chooser has no gate because it is what gives the code box its value: behind Gate::Cu, an empty
// box would refuse the very press that could fill it.
constexpr MenuButton kChooser = {"Command10", "", "Cerca CU", 0, 0, G::None, A::ChooseCu, "", R::None};
constexpr MenuButton kBack = {"indietro", "", "Indietro", 0, 0, G::None, A::Back, "", R::None};
constexpr MenuButton kClose = {"Command11", "", "Torna al Menu' principale", 0, 0, G::None, A::Close, "", R::None};

// clang-format off
constexpr std::array<MenuButton, 21> kEmployee = {{
    {"Command1", "Dati anagrafici generali", "", 1, 1, G::Cu, A::ShowWindow, "anagrafica1", R::None},
    {"Command3", "Dati fiscali ", "", 1, 2, G::Cu, A::ShowWindow, "datifiscali1", R::None},
    {"Command18", "Arretrati anni precedenti", "", 1, 3, G::Cu, A::StartProgram, "", R::ArrearsEntry},
    {"Command2", "Dati familiari a carico", "", 1, 4, G::Cu, A::ShowWindow, "familiari", R::None},
    {"Command8", "Dati rapporto di lavoro Bonus", "", 2, 1, G::Cu, A::ShowWindow, "datibonus", R::None},
    {"Command4", "Assistenza Fiscale", "", 2, 2, G::Cu, A::StartProgram, "", R::TaxAssistanceEntry},
    {"Command6", "Dati previdenziali INPS\\INAL", "", 2, 3, G::Cu, A::ShowWindow, "datiprev", R::None},
    {"Command7", "Dati previdenziali Co.Co.Co", "", 2, 4, G::Cu, A::StartProgram, "", R::CoCoCoEntry},
    {"Command5", "Dati del TFR", "", 3, 1, G::Cu, A::StartProgram, "", R::TfrEntry},
    {"Command9", "Annotazioni", "", 3, 2, G::Cu, A::StartProgram, "", R::AnnotationsEntry},
    {"Command12", "Preleva da Procedure Paghe", "", 3, 3, G::Cu, A::PayrollImport, "", R::PayrollImport},
    {"Command15", "Stampa CU Ordinaria", "", 3, 4, G::Cu, A::ShowWindow, "stordn", R::None},
    {"Command16", "Stampa CU Sintetica Lavoratori", "", 4, 1, G::Cu, A::ShowWindow, "stsint", R::None},
    {"Command13", "Tabulato Controllo Certificazione", "", 4, 2, G::Cu, A::StartProgram, "", R::EmployeeCheckListing},
    {"Command14", "Distinta Certificazione Dipendenti", "", 4, 3, G::Cu, A::StartProgram, "",
     R::EmployeeCertificateList},
    {"Command17", "Telematico CU Lavoro Dipendente", "", 4, 4, G::Cu, A::ShowWindow, "createl", R::None},
    {"Command19", "Preleva provvisorio Paghe", "", 5, 1, G::Cu, A::ProvisionalImport, "",
     R::ProvisionalPayrollImport},
    {"Command20", "Stampa CU provvisoria ", "", 5, 2, G::Cu, A::ShowWindow, "stprov", R::None},
    kChooser,
    kBack,
    kClose,
}};
// clang-format on

constexpr std::array<MenuButton, 10> kSelfEmployed = {{
    {"Command1", "Dati anagrafici generali", "", 1, 1, G::Cu, A::ShowWindow, "anagrafica3", R::None},
    {"Command3", "Dati fiscali", "", 1, 2, G::Cu, A::StartProgram, "", R::SelfEmployedTaxDataEntry},
    {"Command12", "Preleva da Contabilita' Brisa", "", 1, 3, G::Cu, A::StartProgram, "", R::AccountingImport},
    {"Command8", "Tabulato Controllo Certificazione", "", 2, 1, G::Cu, A::StartProgram, "",
     R::SelfEmployedCheckListing},
    {"Command2", "Stampa Certificazione", "", 2, 2, G::Cu, A::ShowWindow, "stlau", R::None},
    {"Command6", "Distinta Certificazioni", "", 2, 3, G::Cu, A::StartProgram, "", R::SelfEmployedCertificateList},
    {"Command4", "Telematico Lavoro Autonomo", "", 3, 1, G::Cu, A::ShowWindow, "createl2", R::None},
    kChooser,
    kBack,
    kClose,
}};

// Gate::Declaration on Command1 runs the same test as Gate::Cu and changes only the wording of the
// refusal. Command9 and Command15 have no gate, so they start with an empty code box as well. The
// array size includes the three shared entries: 12 command buttons and 3 make 15.
constexpr std::array<MenuButton, 15> kDeclaration = {{
    {"Command1", "Frontespizio", "", 1, 1, G::Declaration, A::StartThenShow, "sosti770", R::DeclarationIndex},
    {"Command3", "Ritenute prospetti ST/SV", "", 1, 2, G::Cu, A::StartProgram, "", R::StSvWithholdingEntry},
    {"Command2", "Prospetto SX", "", 1, 3, G::Cu, A::StartProgram, "", R::SxEntry},
    {"Command8", "Prospetto DI", "", 2, 1, G::Cu, A::ShowWindow, "quadi", R::None},
    {"Command9", "Elenco Sostituti", "", 2, 2, G::None, A::StartProgram, "", R::SubstituteList},
    {"Command15", "Creazione indici dichiarazioni", "", 2, 3, G::None, A::StartProgram, "", R::DeclarationIndex},
    {"Command7", "Verifica file telematico", "", 3, 1, G::Cu, A::StartProgram, "", R::TelematicCheck},
    {"Command5", "Blocca/Sblocca dichiarazione", "", 3, 2, G::Cu, A::StartProgram, "", R::DeclarationLock},
    {"Command16", "Elimina dichiarazione", "", 3, 3, G::Cu, A::StartProgram, "", R::DeclarationDelete},
    {"Command6", "Creazione telematico 770", "", 4, 1, G::Cu, A::StartProgram, "", R::Telematic770},
    {"Command12", "Stampa impegno trasmissione", "", 4, 2, G::Cu, A::ShowWindow, "Impe77", R::None},
    {"Command4", "Stampa modello 770", "", 4, 3, G::Cu, A::ShowWindow, "laser770", R::None},
    kChooser,
    kBack,
    kClose,
}};

// "Men\xF9" is the Windows-1252 spelling of the menus' captions.
// clang-format off
const std::array<MenuForm, 3> kForms = {{
    {SectionMenu::Employee, "mendip", "Men\xF9" " dipendente tresko", 14235, 6375, true, kEmployee},
    {SectionMenu::SelfEmployed, "menlap", "Men\xF9" " CU 2024 Lavoro Autonomo", 12150, 4965, true, kSelfEmployed},
    {SectionMenu::Declaration, "men770", "Men\xF9" " Modello 770/2024", 14940, 6405, false, kDeclaration},
}};
// clang-format on

// The payroll import starts the program of the product the set's data come
// from (field 24 of the frontespizio), after telling the user which.
void payrollImport(bool provisional) {
    // Without a record 1 for the current code the press ends here, with no notice.
    const auto rec = archive::readCompanyRecord(store::shared().currentCuCode, 1);
    if (!rec) return;
    const store::Field& f = archive::cuHeaderField(24);
    const std::string source = store::mid(*rec, f.pos, f.width);
    // The code picks the notice and the program together: "1" with provisional set starts
    // ProvisionalPayrollImport, "2" without it starts MaritimePayrollImport. With another code, a
    // blank one included, nothing starts and nothing is shown.
    if (source == "1") {
        platform::notice(provisional ? "Prelivo provvisorio da proceura Paghe & Contributi"
                                     : "Prelivo dati da proceura Paghe & Contributi");
        startSiblingProgram(provisional ? Role::ProvisionalPayrollImport : Role::PayrollImport);
    } else if (source == "2") {
        platform::notice(provisional ? "Prelivo provvisorio da proceura Paghe Marittimi"
                                     : "Prelivo dati da proceura Paghe Marittimi");
        startSiblingProgram(provisional ? Role::ProvisionalMaritimePayrollImport : Role::MaritimePayrollImport);
    }
}

}  // namespace

// The enum value is the index, so kForms must keep the order of SectionMenu: Declaration is 2 and
// picks the men770 entry.
const MenuForm& sectionMenu(SectionMenu menu) { return kForms[static_cast<size_t>(menu)]; }

// Control names repeat from menu to menu (Command1 shows anagrafica1 in one and anagrafica3 in
// another), so the search stays within one menu's table. The pointer leads into constant data and
// stays valid; it is null when the menu has no such control.
const MenuButton* findButton(SectionMenu menu, std::string_view control) {
    for (const MenuButton& b : sectionMenu(menu).buttons)
        if (control == b.control) return &b;
    return nullptr;
}

std::string openSectionMenu(SectionMenu menu) {
    // Leaves before the shared state is touched, so year, extension and current code stay as they
    // were.
    if (menu == SectionMenu::Declaration) return {};
    store::SharedState& s = store::shared();
    // The self-employed menu takes over the year text it finds. The assignment must come before
    // the extension is derived, since that is cut from the year.
    if (menu == SectionMenu::Employee) s.yearText = "2024";
    store::readDataDrive();
    // Three characters from the second on: "2024" gives ".024".
    s.fileExtension = "." + store::mid(s.yearText, 2, 3);
    archive::readCurrentCodeFile();
    return "Anno " + s.yearText;
}

bool passGate(Gate gate, const std::string& codeBox) {
    if (gate == Gate::None) return true;
    // The box is tested first, so an empty one or "0" is refused without asking for the set. A
    // number alone is not enough, as the set must exist too.
    if (store::val(codeBox) != 0 && archive::archiveSetChosen()) return true;
    platform::notice(gate == Gate::Declaration ? kNoDeclarationChosen : kNoSetChosen);
    return false;
}

// A cancel ends on the first line, before the current-code file is rewritten. After a choice the
// code is read back from the shared state. If its record 1 cannot be had, the header is cut from
// an empty string, and the choice still stands and goes into the file.
std::optional<MenuBoxes> chooseForMenu(const store::Picked& choice) {
    if (!chooseCuCode(choice)) return std::nullopt;
    MenuBoxes boxes;
    boxes.code = store::shared().currentCuCode;
    const auto rec = archive::readCompanyRecord(boxes.code, 1);
    boxes.name = readCuHeader(rec.value_or(std::string()));
    archive::writeCurrentCodeFile();
    return boxes;
}

// A refused press starts no program and names no window; passGate has already shown the notice.
Press pressButton(const MenuButton& button, const std::string& codeBox) {
    Press p;
    if (!passGate(button.gate, codeBox)) {
        p.refused = true;
        return p;
    }
    switch (button.action) {
        case Action::ShowWindow: p.window = button.window; break;
        case Action::StartProgram: startSiblingProgram(button.program); break;
        case Action::StartThenShow:
            startSiblingProgram(button.program);
            p.window = button.window;
            break;
        case Action::PayrollImport: payrollImport(false); break;
        case Action::ProvisionalImport: payrollImport(true); break;
        // These come back neither refused nor with a window, just as a started program does, so
        // the caller has to tell them by the button's action.
        case Action::ChooseCu:
        case Action::Back:
        case Action::Close: break;
    }
    return p;
}

}  // namespace shell
