/*
 * Tests the section menu windows and the main menu's wiring by clicking real widgets. The button
 * tables serve twice: MenuWindow builds itself from them, and the tests take their expectations
 * from them. PickerScript answers the selection list, ModalRecorder stands in for the windows a
 * button opens and notes their names, and the starter hook notes programs. Whether a button is
 * enabled depends on the windows known when the menu is built, so a recorder has to be put up
 * before the MenuWindow it serves.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <filesystem>
#include <set>

#include "app/wiring.h"
#include "platform/codec.h"
#include "platform/launcher.h"
#include "shell/archives.h"
#include "shell/ui/frmmain.h"
#include "shell/ui/menuwindow.h"
#include "widgetfixtures.h"

using namespace shell;
using namespace shell_tests;
using testing_support::RecordingMessages;
using testing_support::TempRoot;

namespace {

constexpr SectionMenu kMenus[] = {SectionMenu::Employee, SectionMenu::SelfEmployed, SectionMenu::Declaration};

// Every window a menu button shows, none of them built by the shell.
std::vector<std::string> menuWindows() {
    // A button that only starts a program has an empty window name and adds nothing.
    std::vector<std::string> names;
    for (SectionMenu m : kMenus)
        for (const MenuButton& b : sectionMenu(m).buttons)
            if (*b.window) names.push_back(b.window);
    return names;
}

// The starter hook captures this fixture, so it is cleared in the destructor before the recorded
// list goes away.
class MenuWindows : public ::testing::Test, protected testing_support::PageDriver {
protected:
    TempRoot root;
    RecordingMessages msgs;
    std::vector<std::filesystem::path> started;

    MenuWindows() {
        platform::setProgramStarter([this](const std::filesystem::path& p) {
            started.push_back(p);
            return true;
        });
    }
    ~MenuWindows() override { platform::setProgramStarter({}); }

    void installEveryProgram() {
        for (const SiblingProgram& p : siblingPrograms()) {
            root.write(siblingProgramPath(p.role), "#!/bin/sh\n");
            std::filesystem::permissions(root.native(siblingProgramPath(p.role)), std::filesystem::perms::owner_all);
        }
    }
    // The starts to expect from one click on a button with this role: none for Role::None,
    // otherwise exactly one path. Comparing whole lists also catches a program started twice.
    std::vector<std::filesystem::path> startedOf(Role r) const {
        if (r == Role::None) return {};
        return {root.native(siblingProgramPath(r))};
    }
    static QPushButton* button(QWidget& w, const char* name) {
        return w.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // An ASSERT here ends only the helper; the calling test runs on, with the failure recorded.
    static void clickTool(QWidget& w, const char* name) {
        QToolButton* b = w.findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }
};

// The expected captions are UTF-8 while the tables hold single bytes, so this also covers the
// decoding. The year label belongs to the CU menus only.
TEST_F(MenuWindows, CaptionsSizesAndButtonsFromTheTables) {
    const struct {
        SectionMenu menu;
        const char* caption;
        QSize size;
    } cases[] = {{SectionMenu::Employee, "Menù dipendente tresko", {949, 425}},
                 {SectionMenu::SelfEmployed, "Menù CU 2024 Lavoro Autonomo", {810, 331}},
                 {SectionMenu::Declaration, "Menù Modello 770/2024", {996, 427}}};
    for (const auto& c : cases) {
        MenuWindow w(nullptr, c.menu);
        EXPECT_EQ(w.objectName(), QString::fromLatin1(sectionMenu(c.menu).window));
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(w.size(), c.size);
        // Both only show the chosen set: nothing reads what is typed there.
        EXPECT_TRUE(w.box(1)->isReadOnly());
        EXPECT_TRUE(w.box(2)->isReadOnly());
        EXPECT_EQ(w.text(1), "");
        EXPECT_EQ(w.text(2), "");
        QLabel* year = w.findChild<QLabel*>(QStringLiteral("Label2"));
        if (c.menu == SectionMenu::Declaration) {
            EXPECT_EQ(year, nullptr);
        } else {
            ASSERT_NE(year, nullptr);
            EXPECT_EQ(year->text(), QStringLiteral("Anno 2024"));
        }
        std::vector<QRect> places;
        for (const MenuButton& b : sectionMenu(c.menu).buttons) {
            QWidget* control = w.findChild<QWidget*>(QString::fromLatin1(b.control));
            ASSERT_NE(control, nullptr) << b.control;
            // Buttons of row 0 are pictures without a caption, so their accessible name comes from
            // the tooltip.
            const char* name = b.row ? b.caption : b.tooltip;
            EXPECT_EQ(control->accessibleName(), platform::decode(name)) << b.control;
            EXPECT_EQ(control->accessibleDescription(), QString::fromLatin1(b.control));
            EXPECT_TRUE(QRect(QPoint(0, 0), c.size).contains(control->geometry())) << b.control;
            // Each control is compared with those placed before it, which covers every pair once.
            for (const QRect& r : places) EXPECT_FALSE(r.intersects(control->geometry())) << b.control;
            places.push_back(control->geometry());
        }
    }
}

// Command18 starts a program and needs no window, so it is enabled from the start. Command1 is
// enabled only in a menu built after its window is known.
TEST_F(MenuWindows, AButtonWhoseWindowIsNotBuiltYetIsDisabled) {
    MenuWindow w(nullptr, SectionMenu::Employee);
    EXPECT_FALSE(button(w, "Command1")->isEnabled());  // anagrafica1
    EXPECT_TRUE(button(w, "Command18")->isEnabled());  // a program
    ModalRecorder modal({"anagrafica1"});
    MenuWindow later(nullptr, SectionMenu::Employee);
    EXPECT_TRUE(button(later, "Command1")->isEnabled());
}

TEST_F(MenuWindows, BeforeAChoiceGatedButtonsRefuseAndTheUngatedOnesAct) {
    installEveryProgram();
    // A recorded code and an existing set are not a choice: the boxes of a new menu are empty, so
    // the gated buttons must still refuse.
    root.write(archive::kCurrentCodeFile, "$12");
    writeSet(root, "12", frontespizio("ROSSI", "MARIO", '1'));
    // Makes every window known, since a disabled button would swallow the click and show no
    // message.
    ModalRecorder modal(menuWindows());
    for (SectionMenu m : kMenus) {
        MenuWindow w(nullptr, m);
        for (const MenuButton& b : sectionMenu(m).buttons) {
            // The picture buttons are skipped: they open the list or close the menu.
            if (!b.row) continue;
            msgs.clear();
            started.clear();
            button(w, b.control)->click();
            if (b.gate == Gate::None) {
                EXPECT_TRUE(msgs.shown.empty()) << b.control;
                EXPECT_EQ(started, startedOf(b.program)) << b.control;
            } else {
                const char* why = b.gate == Gate::Declaration ? kNoDeclarationChosen : kNoSetChosen;
                EXPECT_EQ(msgs.texts(), std::vector<std::string>{why}) << b.control;
                EXPECT_EQ(msgs.shown[0].title, "tresko");
                EXPECT_TRUE(started.empty()) << b.control;
            }
        }
    }
    // Checked once for all three menus: the gated buttons were refused and the ungated ones only
    // start programs.
    EXPECT_TRUE(modal.opened.empty());
}

// Source '1' is needed for the comparison with the tables: with '2' the payroll buttons would
// start the maritime programs instead of the ones their rows name.
TEST_F(MenuWindows, EveryButtonOpensItsWindowOrStartsItsProgramOnceASetIsChosen) {
    installEveryProgram();
    writeSet(root, "12", frontespizio("ROSSI", "MARIO", '1'));
    ModalRecorder modal(menuWindows());
    PickerScript picker(pickCode("12"));
    for (SectionMenu m : kMenus) {
        MenuWindow w(nullptr, m);
        clickTool(w, "Command10");
        // Fatal, because without the code in the box every gated button below would refuse.
        ASSERT_EQ(w.text(1), "12");
        for (const MenuButton& b : sectionMenu(m).buttons) {
            if (!b.row) continue;
            modal.opened.clear();
            started.clear();
            msgs.clear();
            ASSERT_TRUE(button(w, b.control)->isEnabled()) << b.control;
            button(w, b.control)->click();
            // An empty window name in the table means that the click must open nothing at all.
            EXPECT_EQ(modal.opened, *b.window ? std::vector<std::string>{b.window} : std::vector<std::string>{})
                << b.control;
            EXPECT_EQ(started, startedOf(b.program)) << b.control;
            // The two payroll imports announce where their data comes from, with one message each;
            // every other button stays silent.
            const bool told = b.action == Action::PayrollImport || b.action == Action::ProvisionalImport;
            EXPECT_EQ(msgs.shown.size(), told ? 1u : 0u) << b.control;
        }
    }
}

TEST_F(MenuWindows, AMissingProgramIsToldAndTheMenuStays) {
    MenuWindow w(nullptr, SectionMenu::Declaration);
    showActive(w);
    // Command9 has no gate, so with no set chosen the missing program is the only thing that can
    // bring up a message.
    button(w, "Command9")->click();
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(msgs.texts(),
              std::vector<std::string>{"Programma non disponibile: " + siblingProgramPath(Role::SubstituteList) +
                                       root.onDisk(siblingProgramPath(Role::SubstituteList))});
    EXPECT_TRUE(w.isVisible());
}

TEST_F(MenuWindows, AChoiceIsRecordedAndPassesTheGateACancelChangesNothing) {
    writeSet(root, "3", frontespizio("BIANCHI", "ANNA"));
    writeSet(root, "12", frontespizio("ROSSI", "MARIO"));
    ModalRecorder modal({"anagrafica1"});
    MenuWindow w(nullptr, SectionMenu::Employee);
    {
        PickerScript picker(pickCode("12"));
        // The list offers both sets written above, hence two rows. The script lives in its own
        // block so that it is gone before the cancelling one is put up.
        clickTool(w, "Command10");
        EXPECT_EQ(picker.rows.size(), 2u);
    }
    EXPECT_EQ(w.text(1), "12");
    // The box shows the surname padded to 24 characters, a blank, and the name padded to 24: ROSSI
    // with 19 blanks, then MARIO with 19. The shared state holds the same names without the
    // padding.
    EXPECT_EQ(w.text(2), "ROSSI" + std::string(19, ' ') + " MARIO" + std::string(19, ' '));
    EXPECT_EQ(root.read(archive::kCurrentCodeFile), "$12");
    EXPECT_EQ(store::shared().substituteName, "ROSSI MARIO");
    // The same choice must also satisfy the gate, so the press opens the window without a message.
    button(w, "Command1")->click();
    EXPECT_EQ(modal.opened, std::vector<std::string>{"anagrafica1"});
    EXPECT_TRUE(msgs.shown.empty());

    {
        PickerScript picker(cancelPicker());
        clickTool(w, "Command10");
        // Proves that the list did open, so the unchanged boxes, state and file are the result of
        // the cancel.
        EXPECT_EQ(picker.shown, 1);
    }
    EXPECT_EQ(w.text(1), "12");
    EXPECT_EQ(store::shared().currentCuCode, "12");
    EXPECT_EQ(root.read(archive::kCurrentCodeFile), "$12");

    // The next menu starts from the recorded code, with its boxes empty.
    store::shared().currentCuCode = "";
    MenuWindow next(nullptr, SectionMenu::SelfEmployed);
    // The constructor has read the code back from the file, but the boxes stay empty, so the gate
    // still asks for a choice in this menu.
    EXPECT_EQ(store::shared().currentCuCode, "12");
    EXPECT_EQ(next.text(1), "");
}

// Each control gets a window of its own, since the first click has already closed the one it was
// made on.
TEST_F(MenuWindows, BackAndMainMenuClose) {
    for (const char* control : {"indietro", "Command11"}) {
        MenuWindow w(nullptr, SectionMenu::Declaration);
        showActive(w);
        clickTool(w, control);
        EXPECT_FALSE(w.isVisible()) << control;
    }
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(MenuWindows, TheMainMenuOpensTheShellWindowsByName) {
    frmMain main;
    app::wireMainMenu(main);
    // These windows must be registered by the wiring itself, so they are looked up before the
    // recorder is put up.
    for (const char* name : {"crearchivio", "tabella", "Elicu", "mendip", "menlap", "men770"})
        EXPECT_TRUE(kit::hasWindow(name)) << name;
    // No names are given, so the entries below depend on the windows already registered by the
    // wiring.
    ModalRecorder modal;
    // The frontespizio and the commitment print come from the header's windows.
    // clang-format off
    const std::pair<const char*, const char*> entries[] = {{"archivi", "crearchivio"}, {"tabarchivi", "tabella"},
                                                           {"dipendente", "mendip"},  {"autonomo", "menlap"},
                                                           {"eli", "Elicu"},          {"me770", "men770"},
                                                           {"frontespizio", "bascu"}, {"impt", "ImpeCU"}};
    // clang-format on
    for (auto [entry, window] : entries) {
        ASSERT_TRUE(main.entry(entry)->isEnabled()) << entry;
        main.entry(entry)->trigger();
        // Fatal, because the next line takes the last element of the list.
        ASSERT_FALSE(modal.opened.empty());
        EXPECT_EQ(modal.opened.back(), window);
    }
    // No set is chosen: only the frontespizio says so, as it opens.
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{shell::kNoSetChosen});
}

}  // namespace
