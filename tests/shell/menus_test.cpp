/*
 * Tests the section menus as plain logic, without windows. sectionMenu gives the table of buttons;
 * pressButton checks a button's gate against the text of the code box and then names a window,
 * starts a sibling program, or does both. The outcome is read in three places: the returned Press,
 * the recorded messages and the recorded starts. Programs have to be installed in the temporary
 * root first, since a start without its file ends in a message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

#include "fixtures.h"
#include "platform/launcher.h"
#include "shell/archives.h"
#include "shell/menus.h"

using namespace shell;
using namespace shell_tests;
using testing_support::RecordingMessages;
using testing_support::TempRoot;

namespace {

// Records starts instead of making them. The hook holds a pointer to this fixture, which is why
// the destructor takes it out again.
class Menus : public ::testing::Test {
protected:
    TempRoot root;
    RecordingMessages msgs;
    std::vector<std::filesystem::path> started;

    Menus() {
        platform::setProgramStarter([this](const std::filesystem::path& p) {
            started.push_back(p);
            return true;
        });
    }
    ~Menus() override { platform::setProgramStarter({}); }

    // Puts an executable program file for a role into the sibling folder.
    void install(Role role) {
        const auto p = root.native(siblingProgramPath(role));
        root.write(siblingProgramPath(role), "#!/bin/sh\n");
        // Without the execute permission startProgram would refuse the file just as if it were
        // missing.
        std::filesystem::permissions(p, std::filesystem::perms::owner_all);
    }
    // A control that is not in the table counts as a failed check and yields an empty Press, so
    // the test goes on instead of following a null pointer.
    Press press(SectionMenu m, const char* control, const std::string& box) {
        const MenuButton* b = findButton(m, control);
        EXPECT_TRUE(b) << control;
        return b ? pressButton(*b, box) : Press{};
    }
    // Writes the set and makes it the current one in the shared state. The code box is not
    // touched: each test passes its text separately, as the gate looks at both the box and the
    // files. source lands in the frontespizio, where the payroll import reads it.
    void choose(const std::string& code, char source = ' ') {
        writeSet(root, code, frontespizio("ROSSI", "MARIO", source));
        store::shared().currentCuCode = code;
    }
};

// Each command of the three section menus, pressed as the user does: without
// a set a gated command is refused with its message and does nothing; with
// the set chosen every command opens its window or starts its program.
TEST_F(Menus, EveryCommandIsGatedAndThenOpensItsWindowOrStartsItsProgram) {
    for (const SiblingProgram& p : siblingPrograms()) install(p.role);
    // Source '1' matters: with a blank source the payroll commands open no window and start no
    // program, and the check that each command does something would fail.
    choose("12", '1');
    // commands counts the buttons outside row 0, and ungated names those that act with an empty
    // box.
    const struct {
        SectionMenu menu;
        size_t commands;
        std::set<std::string> ungated;
    } menus[] = {
        {SectionMenu::Employee, 18, {}},
        {SectionMenu::SelfEmployed, 7, {}},
        {SectionMenu::Declaration, 12, {"Command9", "Command15"}},
    };
    for (const auto& m : menus) {
        std::set<std::pair<int, int>> places;
        std::set<std::string> controls, ungated;
        size_t commands = 0;
        for (const MenuButton& b : sectionMenu(m.menu).buttons) {
            SCOPED_TRACE(b.control);
            EXPECT_TRUE(controls.insert(b.control).second);
            // Row 0 holds the buttons outside the grid of commands, such as the list, back and
            // main menu ones. They carry no gate and are left out of the count.
            if (b.row == 0) {
                EXPECT_EQ(b.gate, Gate::None);
                continue;
            }
            ++commands;
            EXPECT_TRUE(places.insert({b.row, b.column}).second);  // no button hides another
            EXPECT_NE(std::string(b.caption), "");

            msgs.clear();
            started.clear();
            // Set 12 exists and is current in the shared state, yet the empty box alone is enough
            // for a refusal.
            const Press without = pressButton(b, "");
            if (without.refused) {
                EXPECT_EQ(msgs.texts(),
                          std::vector<std::string>{b.gate == Gate::Declaration ? kNoDeclarationChosen : kNoSetChosen});
                EXPECT_EQ(without.window, "");
                EXPECT_TRUE(started.empty());
            } else {
                // Collected and compared as a whole after the loop, so a gate that is lost and a
                // gate that is added both fail.
                ungated.insert(b.control);
            }

            msgs.clear();
            started.clear();
            const Press with = pressButton(b, "12");
            EXPECT_FALSE(with.refused);
            // At least one of the two has to happen; Command1 of the 770 menu does both.
            EXPECT_TRUE(!with.window.empty() || !started.empty());
            if (!with.window.empty()) {
                EXPECT_EQ(with.window, b.window);
            }
            // Other messages are allowed, since the payroll commands announce their import; only
            // an unavailable program is ruled out.
            for (const std::string& t : msgs.texts()) EXPECT_EQ(t.find("Programma non disponibile"), std::string::npos);
        }
        EXPECT_EQ(commands, m.commands);
        EXPECT_EQ(ungated, m.ungated);
        for (const char* top : {"Command10", "indietro", "Command11"}) EXPECT_TRUE(controls.count(top)) << top;
    }
    EXPECT_EQ(findButton(SectionMenu::Declaration, "Command1")->gate, Gate::Declaration);
    EXPECT_EQ(std::string(findButton(SectionMenu::Employee, "Command6")->caption), "Dati previdenziali INPS\\INAL");
    // The tables keep captions as single bytes: \xF9 is the Latin-1 code of the accented u.
    EXPECT_EQ(std::string(sectionMenu(SectionMenu::Employee).caption), "Men\xF9 dipendente tresko");
}

// The file holds a mark and then the code, so "$12" gives "12". Opening the 770 menu leaves "12"
// in place although the file already says "$3"; the next CU menu picks up "3".
TEST_F(Menus, CuMenusReadTheCurrentCodeFileOnOpeningThe770MenuDoesNot) {
    root.write(archive::kCurrentCodeFile, "$12");
    // Emptied so that the year label and the extension .024 can only come from the opening itself.
    store::shared().yearText = "";
    EXPECT_EQ(openSectionMenu(SectionMenu::Employee), "Anno 2024");
    EXPECT_EQ(store::shared().currentCuCode, "12");
    EXPECT_EQ(store::shared().fileExtension, ".024");

    root.write(archive::kCurrentCodeFile, "$3");
    EXPECT_EQ(openSectionMenu(SectionMenu::Declaration), "");
    EXPECT_EQ(store::shared().currentCuCode, "12");
    EXPECT_EQ(openSectionMenu(SectionMenu::SelfEmployed), "Anno 2024");
    EXPECT_EQ(store::shared().currentCuCode, "3");
}

// The box must hold a plain number other than zero: "0.0" is refused like "0", and "0x12" is not
// read as hexadecimal. A good number still needs the set's company file on disk, and the gate must
// not create that file while looking for it.
TEST_F(Menus, GateNeedsANumberInTheBoxAndAnExistingSet) {
    choose("12");
    for (const char* box : {"", "0", "   ", "A12", "0x12", "0.0"}) {
        msgs.clear();
        EXPECT_TRUE(press(SectionMenu::SelfEmployed, "Command2", box).refused) << box;
        EXPECT_EQ(msgs.texts(), std::vector<std::string>{kNoSetChosen}) << box;
    }
    msgs.clear();
    EXPECT_EQ(press(SectionMenu::SelfEmployed, "Command2", "12").window, "stlau");
    EXPECT_TRUE(msgs.shown.empty());

    // The set deleted meanwhile: as with no set chosen, and nothing created.
    std::filesystem::remove(root.native(archive::companyFile("12")));
    EXPECT_TRUE(press(SectionMenu::Employee, "Command1", "12").refused);
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{kNoSetChosen});
    EXPECT_FALSE(root.exists(archive::companyFile("12")));
}

TEST_F(Menus, The770MenuGates) {
    install(Role::SubstituteList);
    install(Role::DeclarationIndex);
    EXPECT_FALSE(press(SectionMenu::Declaration, "Command9", "").refused);
    EXPECT_FALSE(press(SectionMenu::Declaration, "Command15", "").refused);
    // Fatal, because the next line reads the first entry, which comes from Command9.
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0], root.native("c:\\vonk\\vk770\\2024\\elencosostituti"));

    // The two gates differ in their message: Command1 asks for a declaration, Command4 for a set.
    EXPECT_TRUE(press(SectionMenu::Declaration, "Command1", "").refused);
    EXPECT_TRUE(press(SectionMenu::Declaration, "Command4", "").refused);
    EXPECT_EQ(msgs.texts(), (std::vector<std::string>{kNoDeclarationChosen, kNoSetChosen}));
    // Still the two starts from above, so a refused press starts nothing.
    EXPECT_EQ(started.size(), 2u);

    choose("12");
    // With a set chosen, this one press names a window and also starts the index program, which is
    // the third start.
    const Press p = press(SectionMenu::Declaration, "Command1", "12");
    EXPECT_EQ(p.window, "sosti770");
    ASSERT_EQ(started.size(), 3u);
    EXPECT_EQ(started[2], root.native(siblingProgramPath(Role::DeclarationIndex)));
}

// No program is installed here. The failed start only adds a message; it does not turn the press
// into a refusal or take the window from it.
TEST_F(Menus, AMissingProgramIsToldAndTheWindowStillOpens) {
    choose("12");
    const Press p = press(SectionMenu::Declaration, "Command1", "12");
    EXPECT_EQ(p.window, "sosti770");
    EXPECT_TRUE(started.empty());
    const std::string program = "c:\\vonk\\vk770\\2024\\indici770";
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{"Programma non disponibile: " + program + root.onDisk(program)});
}

// The data source character of company record 1 picks the program: '1' leads to the general
// payroll import and '2' to the maritime one, Command12 to the full import and Command19 to the
// provisional one. With '3' or a blank the press does nothing and says nothing.
TEST_F(Menus, PayrollImportFollowsTheDataSourceOfTheFrontespizio) {
    for (Role r : {Role::PayrollImport, Role::MaritimePayrollImport, Role::ProvisionalPayrollImport,
                   Role::ProvisionalMaritimePayrollImport})
        install(r);
    // clang-format off
    const struct {
        char source;
        const char* control;
        std::vector<std::string> texts;
        Role role;
    } cases[] = {
        {'1', "Command12", {"Prelivo dati da proceura Paghe & Contributi"}, Role::PayrollImport},
        {'1', "Command19", {"Prelivo provvisorio da proceura Paghe & Contributi"}, Role::ProvisionalPayrollImport},
        {'2', "Command12", {"Prelivo dati da proceura Paghe Marittimi"}, Role::MaritimePayrollImport},
        {'2', "Command19",
         {"Prelivo provvisorio da proceura Paghe Marittimi"},
         Role::ProvisionalMaritimePayrollImport},
        {'3', "Command12", {}, Role::None},
        {' ', "Command19", {}, Role::None},
    };
    // clang-format on
    for (const auto& c : cases) {
        msgs.clear();
        started.clear();
        // Rewrites the set with this case's source, so no case sees the source of the one before.
        choose("12", c.source);
        const Press p = press(SectionMenu::Employee, c.control, "12");
        EXPECT_EQ(p.window, "");
        EXPECT_EQ(msgs.texts(), c.texts) << c.source << c.control;
        if (c.role == Role::None) {
            EXPECT_TRUE(started.empty());
        } else {
            ASSERT_EQ(started.size(), 1u);
            EXPECT_EQ(started[0], root.native(siblingProgramPath(c.role)));
        }
    }
}

}  // namespace
