// The road of a new user through the real windows: create a set, choose it in
// the employee menu, enter the first employee, print the employee's ordinary
// CU over the templates of the installation and see it in the viewer; choose
// it in the 770 menu, fill the frontespizio of the 770 and its quadro DI; fill
// the CU frontespizio and make the telematic file of the employees, then enter
// a self-employed payee and make the telematic file of the self-employed
// payees; print the summary CU of an entered employee; print the 770 and its
// commitment from the 770 menu; enter the tax data of two employees on the
// three tax pages; enter an employee's family, social-security and employment
// data and find them again.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <clocale>
#include <functional>
#include <map>
#include <set>

#include "app/wiring.h"
#include "archive/employee.h"
#include "archive/files.h"
#include "platform/codec.h"
#include "platform/pdffixture.h"
#include "platform/viewer.h"
#include "shell/archives.h"
#include "shell/kit/page.h"
#include "shell/kit/picker.h"
#include "shell/kit/widgets.h"
#include "shell/kit/windows.h"
#include "shell/ui/frmmain.h"
#include "store/config.h"
#include "store/state.h"
#include "store/text.h"
#include "support/fakes.h"
#include "support/pagedriver.h"

namespace {

// The page driver's helpers under their short names.
using testing_support::PageDriver;
constexpr auto& showActive = PageDriver::showActive;
constexpr auto& click = PageDriver::click;
constexpr auto& box = PageDriver::box;
constexpr auto& text = PageDriver::text;
constexpr auto& type = PageDriver::type;

// Every window the road opens modal: its name noted in `opened`, shown
// active, then handed to `visit`.
void visitPages(std::vector<std::string>& opened, std::function<void(QDialog&, const std::string&)> visit) {
    kit::setModalHook([&opened, visit = std::move(visit)](QDialog& page) {
        const std::string name = page.objectName().toStdString();
        opened.push_back(name);
        showActive(page);
        visit(page, name);
    });
}

// Creates set 1 through its window.
void createSet(QWidget& main) {
    auto creation = kit::makeWindow("crearchivio", &main);
    ASSERT_TRUE(creation);
    showActive(*creation);
    click(*creation, "Command2");
    click(*creation, "command3");
    creation->close();
}

// A first start on a new root: the comuni table of the installation, the main
// window with its menu wired.
struct FirstStart {
    testing_support::TempRoot root;
    testing_support::RecordingMessages msgs;
    shell::frmMain main;
    FirstStart() {
        root.write("c:\\vonk\\tabcom\\comici.dat", store::pad("$H501     " + store::fit("ROMA", 24) + " RM00100", 164));
        app::wireMainMenu(main);
    }
};

// The official pages where the installation keeps them, and a viewer that
// records what it is asked to show for as long as it lives.
struct InstalledPrint {
    std::vector<std::filesystem::path> viewed;
    InstalledPrint(const testing_support::TempRoot& root, std::initializer_list<const char*> templates) {
        for (const char* t : templates)
            pdffixture::writeMarkedTemplate(root.native(std::string("c:\\vonk\\vk770\\2024\\") + t), t);
        platform::setViewer([this](const std::filesystem::path& p) {
            viewed.push_back(p);
            return true;
        });
    }
    ~InstalledPrint() { platform::setViewer({}); }
};

// On the first registry page: a payee's fiscal code, surname and name, saved
// with confirmation.
void enterRossiMario(QWidget& page, testing_support::RecordingMessages& msgs) {
    type(page, 1, "rssmra80a01h501u");
    QTest::keyClick(box(page, 1), Qt::Key_Return);
    type(page, 2, "ROSSI");
    type(page, 3, "MARIO");
    msgs.answer({true});
    click(page, "conferma");
}

void chooseTheOnlySet() {
    kit::setPickerHook([]() {
        auto& s = store::shared();
        s.resultFlag = 0;
        s.chosenIndex = 1;
        s.chosenText = s.pickList[1];
    });
}

// A new set 1, chosen in the employee menu, which stays open.
std::unique_ptr<QDialog> employeeMenuOfANewSet(QWidget& main) {
    createSet(main);
    chooseTheOnlySet();
    auto menu = kit::makeWindow("mendip", &main);
    if (menu) {
        showActive(*menu);
        click(*menu, "Command10");
    }
    kit::setPickerHook({});
    return menu;
}

TEST(Road, NewUserCreatesASetEntersAnEmployeeAndPrintsTheCertificate) {
    FirstStart start;
    auto& [root, msgs, main] = start;
    ASSERT_TRUE(main.entry("archivi")->isEnabled());
    ASSERT_TRUE(main.entry("dipendente")->isEnabled());

    // Creazione archivi: Crea Nuova Certificazione, then Memorizza.
    auto creation = kit::makeWindow("crearchivio", &main);
    ASSERT_TRUE(creation);
    showActive(*creation);
    click(*creation, "Command2");
    EXPECT_EQ(box(*creation, 1)->text(), QStringLiteral("1"));
    click(*creation, "command3");
    EXPECT_EQ(msgs.texts().back(), "Archivi correttamente creati");
    EXPECT_EQ(root.read(archive::companyFile("1")), "$" + std::string(1199, ' ') + "$350  50  100 ");
    creation->close();

    // Lavoro dipendente: Cerca CU chooses set 1, then Dati anagrafici.
    kit::setPickerHook([]() {
        auto& s = store::shared();
        ASSERT_EQ(s.pickCount, 1);
        s.resultFlag = 0;
        s.chosenIndex = 1;
        s.chosenText = s.pickList[1];
    });
    auto menu = kit::makeWindow("mendip", &main);
    ASSERT_TRUE(menu);
    showActive(*menu);
    click(*menu, "Command10");
    EXPECT_EQ(root.read("c:\\vonk\\dcu.dat"), "$1");

    std::string opened;
    kit::setModalHook([&](QDialog& page) {
        opened = page.objectName().toStdString();
        showActive(page);
        QLineEdit* code = box(page, 1);
        code->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(code, QStringLiteral("rssmra80a01h501u"));
        QTest::keyClick(code, Qt::Key_Return);
        QTest::keyClicks(box(page, 2), QStringLiteral("ROSSI"));
        QTest::keyClick(box(page, 2), Qt::Key_Return);
        QTest::keyClicks(box(page, 3), QStringLiteral("MARIO"));
        msgs.answer({true});
        click(page, "conferma");
        page.close();
    });
    click(*menu, "Command1");
    kit::setModalHook({});
    kit::setPickerHook({});
    EXPECT_EQ(opened, "anagrafica1");

    const std::string rec = root.read(archive::employeeFile("1"));
    ASSERT_GE(rec.size(), 100u);
    EXPECT_EQ(rec.substr(0, 17), "$RSSMRA80A01H501U");
    EXPECT_EQ(rec.substr(17, 24), store::pad("ROSSI", 24));
    EXPECT_EQ(rec.substr(41, 24), store::pad("MARIO", 24));
    EXPECT_EQ(rec.substr(65, 35), "M01011980" + store::pad("ROMA", 24) + "RM");

    // Stampa CU Ordinaria, with the official pages where the installation keeps them.
    InstalledPrint installed(
        root, {"cuo124.pdf", "cuo224.pdf", "cuO324.pdf", "cuo424.pdf", "cuo524.pdf", "cuo624.pdf", "cuo724.pdf",
               "cuo824.pdf", "cuo924.pdf", "cuo1024.pdf", "cuo1124.pdf", "cuo1224.pdf", "cuo1324.pdf"});
    const auto& viewed = installed.viewed;
    msgs.clear();
    kit::setModalHook([&](QDialog& dialog) {
        opened = dialog.objectName().toStdString();
        showActive(dialog);
        EXPECT_EQ(box(dialog, 1)->text(), QStringLiteral("1"));
        EXPECT_EQ(box(dialog, 2)->text(), QStringLiteral("50"));  // the limit the new set was given
        click(dialog, "Command1");
        EXPECT_FALSE(dialog.isVisible());
    });
    click(*menu, "Command15");
    kit::setModalHook({});
    EXPECT_EQ(opened, "stordn");
    EXPECT_TRUE(msgs.texts().empty());
    ASSERT_EQ(viewed.size(), 1u);
    EXPECT_EQ(viewed[0], root.native("c:\\vonk\\vk770\\2024\\cuo2024-1.pdf"));
    const auto pages = pdffixture::printedPages(viewed[0]);
    ASSERT_EQ(pages.size(), 12u);
    EXPECT_EQ(pages[0].marker, "cuo124.pdf");
    EXPECT_EQ(pages[1].marker, "cuO324.pdf");
    EXPECT_EQ(pages[11].marker, "cuo1324.pdf");
    bool surname = false;
    for (const auto& w : pdffixture::popplerWords(viewed[0])) surname |= w.text == "ROSSI";
    EXPECT_TRUE(surname);
}

TEST(Road, NewUserPrintsTheSummaryCuOfAnEnteredEmployee) {
    FirstStart start;
    auto& [root, msgs, main] = start;
    auto menu = employeeMenuOfANewSet(main);
    ASSERT_TRUE(menu);

    InstalledPrint installed(root, {"cus124.pdf", "cus224.pdf", "cus324.pdf", "cus424.pdf", "cus524.pdf", "cus624.pdf",
                                    "cus724.pdf", "cus1024.pdf", "cus1124.pdf"});
    const auto& viewed = installed.viewed;
    std::vector<std::string> opened;
    visitPages(opened, [&](QDialog& page, const std::string& name) {
        if (name == "anagrafica1") {
            enterRossiMario(page, msgs);
            page.close();
        } else if (name == "stsint") {
            EXPECT_EQ(text(page, 1), "1");
            EXPECT_EQ(text(page, 2), "50");
            EXPECT_EQ(text(page, 4), "N");
            click(page, "Command1");
            EXPECT_FALSE(page.isVisible());
        }
    });
    click(*menu, "Command1");
    msgs.clear();
    click(*menu, "Command16");
    kit::setModalHook({});
    EXPECT_EQ(opened, (std::vector<std::string>{"anagrafica1", "stsint"}));
    EXPECT_TRUE(msgs.texts().empty());
    ASSERT_EQ(viewed.size(), 1u);
    EXPECT_EQ(viewed[0], root.native("c:\\vonk\\vk770\\2024\\cus2024-1.pdf"));
    const auto pages = pdffixture::printedPages(viewed[0]);
    ASSERT_EQ(pages.size(), 7u);
    EXPECT_EQ(pages[0].marker, "cus124.pdf");
    EXPECT_EQ(pages[6].marker, "cus724.pdf");
    bool surname = false, code = false;
    for (const auto& w : pdffixture::popplerWords(viewed[0])) {
        surname |= w.text == "ROSSI";
        code |= w.text == "RSSMRA80A01H501U";
    }
    EXPECT_TRUE(surname);
    EXPECT_TRUE(code);
}

TEST(Road, NewUserFillsThe770FrontespizioAndItsQuadroDi) {
    FirstStart start;
    auto& [root, msgs, main] = start;
    ASSERT_TRUE(main.entry("me770")->isEnabled());
    createSet(main);

    auto menu = kit::makeWindow("men770", &main);
    ASSERT_TRUE(menu);
    showActive(*menu);
    ASSERT_TRUE(menu->findChild<QWidget*>(QStringLiteral("Command1"))->isEnabled());
    ASSERT_TRUE(menu->findChild<QWidget*>(QStringLiteral("Command8"))->isEnabled());
    chooseTheOnlySet();
    click(*menu, "Command10");
    kit::setPickerHook({});

    // First visit: fill and save each page, going up the stack.
    bool again = false;
    std::vector<std::string> opened;
    visitPages(opened, [&](QDialog& page, const std::string& name) {
        if (name == "sosti770" && !again) {
            type(page, 1, "N");
            type(page, 4, "ROSSI");
            type(page, 5, "MARIO SRL");
            type(page, 11, "06123456");
            msgs.answer({true});
            click(page, "conferma");
            click(page, "avanti");
            click(page, "esci");
        } else if (name == "rap770" && !again) {
            type(page, 1, "bnclra70a41h501b");
            type(page, 2, "BIANCHI");
            type(page, 3, "LAURA");
            msgs.answer({true});
            click(page, "conferma");
            click(page, "avanti");
            click(page, "indietro");
        } else if (name == "REDAZ" && !again) {
            type(page, 1, "X");
            type(page, 24, "X");
            msgs.answer({true});
            click(page, "conferma");
            click(page, "Command1");
        } else if (name == "quadi" && !again) {
            type(page, 3, "RSSMRA80A01H501U");
            type(page, 6, "150.25");
            click(page, "conferma");
            click(page, "esci");
        } else if (name == "sosti770") {
            EXPECT_EQ(store::trim(text(page, 4)), "ROSSI");
            EXPECT_EQ(store::trim(text(page, 5)), "MARIO SRL");
            click(page, "Command5");
            click(page, "Command6");
            click(page, "esci");
        } else if (name == "rap770") {
            EXPECT_EQ(text(page, 1), "BNCLRA70A41H501B");
            EXPECT_EQ(store::trim(text(page, 6)), "ROMA");
            EXPECT_EQ(text(page, 5), "01011970");
            EXPECT_EQ(store::trim(text(page, 2)), "BIANCHI");
            click(page, "esci");
        } else if (name == "REDAZ") {
            EXPECT_EQ(text(page, 1), "X");
            EXPECT_EQ(text(page, 24), "X");
            EXPECT_EQ(text(page, 29), "X");  // the quadro DI has a credit now
            click(page, "Command3");
        } else if (name == "quadi") {
            EXPECT_EQ(text(page, 3), "RSSMRA80A01H501U");
            EXPECT_EQ(store::trim(text(page, 6)), "150.25");
            click(page, "indietro");
        }
    });
    click(*menu, "Command1");
    click(*menu, "Command8");
    EXPECT_EQ(opened, (std::vector<std::string>{"sosti770", "rap770", "REDAZ", "quadi"}));
    EXPECT_EQ(msgs.texts(), (std::vector<std::string>{"Archivi correttamente creati",
                                                      "Programma non disponibile: c:\\vonk\\vk770\\2024\\indici770" +
                                                          root.onDisk("c:\\vonk\\vk770\\2024\\indici770"),
                                                      "Conferma ", "Memorizzazione effettuata", "Conferma ",
                                                      "Memorizzazione effettuata", "Conferma ",
                                                      "Memorizzazione effettuata", "Memorizzazione effettuata"}));
    EXPECT_EQ(msgs.shown.back().title, "Quadro DI 2024");

    // Second visit: everything is found again.
    again = true;
    opened.clear();
    click(*menu, "Command1");
    click(*menu, "Command8");
    kit::setModalHook({});
    EXPECT_EQ(opened, (std::vector<std::string>{"sosti770", "rap770", "REDAZ", "quadi"}));

    const std::string file = root.read(archive::companyFile("1"));
    ASSERT_EQ(file.size(), 6000u);
    EXPECT_EQ(file.substr(1200, 14), "$350  50  100 ");
    EXPECT_EQ(file.substr(2400, 2), "$N");
    EXPECT_EQ(file.substr(4800, 34), "$RSSMRA80A01H501U     150.25      ");
}

TEST(Road, NewUserPrintsThe770AndItsCommitmentFromThe770Menu) {
    FirstStart start;
    auto& [root, msgs, main] = start;
    // What the installation provides: the official pages and the register.
    InstalledPrint print(root, {"fr0124.pdf", "fr0224.pdf", "fr0324.pdf", "st0124.pdf", "ST0224.pdf", "sv0124.pdf",
                                "sx0124.pdf", "sx0224.pdf", "impegno.pdf"});
    root.write("c:\\vonk\\tabcom\\SOGGETO",
               store::pad("$10NTRMDR80A01H501X" + store::fit("STUDIO BIANCHI", 24) + store::fit("SRL", 20), 500));
    createSet(main);

    auto menu = kit::makeWindow("men770", &main);
    ASSERT_TRUE(menu);
    showActive(*menu);
    ASSERT_TRUE(menu->findChild<QWidget*>(QStringLiteral("Command4"))->isEnabled());
    ASSERT_TRUE(menu->findChild<QWidget*>(QStringLiteral("Command12"))->isEnabled());
    chooseTheOnlySet();
    click(*menu, "Command10");
    kit::setPickerHook({});

    // The frontespizio: the substitute, then the commitment of the preparation
    // page; then the two prints of the menu.
    std::vector<std::string> opened;
    visitPages(opened, [&](QDialog& page, const std::string& name) {
        if (name == "sosti770") {
            type(page, 1, "N");
            type(page, 4, "ROSSI");
            type(page, 5, "MARIO SRL");
            msgs.answer({true});
            click(page, "conferma");
            click(page, "Command6");
            click(page, "esci");
        } else if (name == "REDAZ") {
            type(page, 23, "2");
            type(page, 25, "05032024");
            msgs.answer({true});
            click(page, "conferma");
            click(page, "Command3");
        } else if (name == "laser770" || name == "Impe77") {
            click(page, "Command1");
            EXPECT_FALSE(page.isVisible());
        }
    });
    click(*menu, "Command1");
    msgs.clear();
    click(*menu, "Command4");
    click(*menu, "Command12");
    kit::setModalHook({});
    EXPECT_EQ(opened, (std::vector<std::string>{"sosti770", "REDAZ", "laser770", "Impe77"}));
    // The new set names no intermediary: the commitment says so and takes the register's first.
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{"Controllare Dati intermediario"});

    ASSERT_EQ(print.viewed.size(), 2u);
    EXPECT_EQ(print.viewed[0], root.native("c:\\vonk\\vk770\\2024\\770out.pdf"));
    EXPECT_EQ(print.viewed[1], root.native("c:\\vonk\\vk770\\2024\\impt.pdf"));
    std::vector<std::string> markers;
    for (const auto& p : pdffixture::printedPages(print.viewed[0])) markers.push_back(p.marker);
    EXPECT_EQ(markers, (std::vector<std::string>{"fr0124.pdf", "fr0224.pdf", "fr0324.pdf", "st0124.pdf", "ST0224.pdf",
                                                 "sv0124.pdf", "sx0124.pdf", "sx0224.pdf"}));
    std::set<std::string> printed;
    for (const auto& w : pdffixture::popplerWords(print.viewed[0])) printed.insert(w.text);
    // The substitute and, on the third page, the commitment's type and date.
    for (const char* w : {"Originale", "ROSSI", "MARIO", "SRL", "2", "05", "03", "2024"})
        EXPECT_TRUE(printed.count(w)) << w;
    std::string words;
    for (const auto& w : pdffixture::popplerWords(print.viewed[1])) words += w.text + " ";
    EXPECT_NE(words.find("STUDIO BIANCHI SRL"), std::string::npos);
    EXPECT_NE(words.find("Modello 770/2024 - Anno d'imposta 2023"), std::string::npos);
    EXPECT_NE(words.find("Predisposta dal sogg. trasmittente"), std::string::npos);
    EXPECT_NE(words.find("05/03/2024"), std::string::npos);
}

// A new user's road to a telematic file: a new set chosen in the section menu,
// its first payee entered on the menu's registry page, the substitute and the
// number of certifications on the CU frontespizio and, on its second page,
// the supplier type of an agent sending its own file, then the menu's telematic
// window, where the commitment the frontespizio lacks is typed before
// "Elabora". Gives the names of the windows opened.
struct TelematicRoad {
    const char* menu;
    const char* registryPage;
    int countBox;  // of the frontespizio
    const char* telematicButton;
    const char* telematicWindow;
};

// From page 1 of the frontespizio to page 2, where a user with no
// intermediary types supplier type 1 (the agent sends its own file) and
// saves. Whether page 2 came.
bool enterOwnSupply(QWidget& main, QWidget& frontespizio, testing_support::RecordingMessages& msgs) {
    click(frontespizio, "avanti");
    for (QDialog* inter : main.findChildren<QDialog*>(QStringLiteral("inter"))) {
        if (!inter->isVisible()) continue;
        showActive(*inter);
        type(*inter, 19, "1");
        msgs.answer({true});
        click(*inter, "conferma");
        inter->close();
        return true;
    }
    return false;
}

// Page 1 of the CU frontespizio as a new user fills it: the substitute, a
// person, one certification in box `countBox` and the day the certificates
// are delivered, saved; then page 2 with the agent sending its own file.
// Whether page 2 came.
bool fillCuFrontespizio(QWidget& main, QWidget& page, testing_support::RecordingMessages& msgs, int countBox) {
    type(page, 2, "D");
    type(page, 3, "VRDLGU75C03F205H");
    type(page, 5, "VERDI");
    type(page, 6, "LUIGI");
    type(page, countBox, "1");
    type(page, 26, "15/03/2024");
    msgs.answer({true});
    click(page, "conferma");
    return enterOwnSupply(main, page, msgs);
}

// What a sibling program (the payroll import, the self-employed tax data
// entry) adds to payee record 1 of `file`: the gross amount of entry 22,
// which stands at 234 in both payee files, and for a self-employed payee
// the causale of entry 52 (at 576) and the taxable amount of entry 25 (at
// 270) that go with it. A certificate without data is not sent.
void addGrossAmount(const testing_support::TempRoot& root, const std::string& file, bool causale = false) {
    std::string text = root.read(file);
    text.replace(233, 12, store::pad("1000", 12));
    if (causale) text.replace(575, 2, "A ").replace(269, 12, store::pad("1000", 12));
    root.write(file, text);
}

std::vector<std::string> walkToTelematicFile(shell::frmMain& main, testing_support::RecordingMessages& msgs,
                                             const TelematicRoad& road,
                                             const std::function<void(QWidget&)>& atTelematicWindow = {}) {
    createSet(main);
    chooseTheOnlySet();
    std::vector<std::string> opened;
    visitPages(opened, [&](QDialog& page, const std::string& name) {
        if (name == road.registryPage) {
            enterRossiMario(page, msgs);
        } else if (name == "bascu") {
            if (fillCuFrontespizio(main, page, msgs, road.countBox)) opened.emplace_back("inter");
        } else if (name == road.telematicWindow) {
            if (atTelematicWindow) atTelematicWindow(page);
            type(page, 8, "1");
            type(page, 9, "01032024");
            msgs.clear();
            click(page, "Command2");
        }
        page.close();
    });
    auto menu = kit::makeWindow(road.menu, &main);
    showActive(*menu);
    click(*menu, "Command10");
    click(*menu, "Command1");
    menu->close();
    main.entry(QStringLiteral("frontespizio"))->trigger();

    menu = kit::makeWindow(road.menu, &main);
    showActive(*menu);
    click(*menu, "Command10");
    click(*menu, road.telematicButton);
    kit::setModalHook({});
    kit::setPickerHook({});
    return opened;
}

TEST(Road, NewUserMakesTheTelematicFileOfTheEmployees) {
    FirstStart start;
    auto& [root, msgs, main] = start;

    // Lavoro dipendente: the payroll's amounts, Telematico CU Lavoro Dipendente, Elabora.
    const auto atWindow = [&root](QWidget&) { addGrossAmount(root, archive::employeeFile("1")); };
    EXPECT_EQ(walkToTelematicFile(main, msgs, {"mendip", "anagrafica1", 14, "Command17", "createl"}, atWindow),
              (std::vector<std::string>{"anagrafica1", "bascu", "inter", "createl"}));
    EXPECT_EQ(msgs.texts(), (std::vector<std::string>{"Memorizazione regolarmente effettuata...",
                                                      "E'stato creato un report di questa comunicazione all'indirizzo "
                                                      "c:\\vonk\\VK770\\2024\\dati col nome rept1.txt" +
                                                          root.onDisk(store::dataFolder() + "\\rept1.txt")}));
    const std::string file = root.read(store::dataFolder() + "\\TCU124");
    ASSERT_EQ(file.size(), 5u * 1900);                          // A, B, D, G, Z
    EXPECT_EQ(file.substr(15, 23), "CUR2401VRDLGU75C03F205H");  // the agent is its own supplier
    EXPECT_EQ(file.substr(1900, 17), "BVRDLGU75C03F205H");
    EXPECT_EQ(file.substr(3800 + 25, 16), "RSSMRA80A01H501U");
    EXPECT_EQ(file.substr(4 * 1900, 1), "Z");
    EXPECT_TRUE(root.exists(store::dataFolder() + "\\rept1.txt"));
}

TEST(Road, NewUserMakesTheTelematicFileOfTheSelfEmployed) {
    FirstStart start;
    auto& [root, msgs, main] = start;
    ASSERT_TRUE(main.entry("autonomo")->isEnabled());

    // Lavoro autonomo: Dati anagrafici generali, the frontespizio with one
    // self-employed certification, the payee's amounts of the sibling
    // program, Telematico Lavoro Autonomo, Elabora.
    const auto atWindow = [&root](QWidget& page) {
        EXPECT_EQ(store::trim(text(page, 13)), "1");
        EXPECT_EQ(text(page, 6), "CUA124");
        addGrossAmount(root, archive::selfEmployedFile("1"), true);
    };
    EXPECT_EQ(walkToTelematicFile(main, msgs, {"menlap", "anagrafica3", 15, "Command4", "createl2"}, atWindow),
              (std::vector<std::string>{"anagrafica3", "bascu", "inter", "createl2"}));
    EXPECT_EQ(msgs.texts(), (std::vector<std::string>{"Memorizazione regolarmente effettuata...",
                                                      "E'stato creato un report di questa comunicazione all'indirizzo "
                                                      "c:\\vonk\\VK770\\2024\\dati col nome repa1.txt" +
                                                          root.onDisk(store::dataFolder() + "\\repa1.txt")}));
    const std::string file = root.read(store::dataFolder() + "\\CUA124");
    ASSERT_EQ(file.size(), 5u * 1900);  // A, B, D, H, Z
    EXPECT_EQ(file.substr(15, 23), "CUR2401VRDLGU75C03F205H");
    EXPECT_EQ(file.substr(1900, 17), "BVRDLGU75C03F205H");
    EXPECT_EQ(file.substr(2 * 1900, 1), "D");
    EXPECT_EQ(file.substr(2 * 1900 + 25, 16), "RSSMRA80A01H501U");
    // The birth data the fiscal code gave on the page, sent in record D.
    EXPECT_NE(file.substr(2 * 1900, 1900).find("DA002005        01011980"), std::string::npos);
    EXPECT_EQ(file.substr(3 * 1900, 1), "H");
    EXPECT_EQ(file.substr(4 * 1900, 1), "Z");
    const std::string report = root.read(store::dataFolder() + "\\repa1.txt");
    EXPECT_EQ(report.substr(0, 48), "CERTIFICAZIONE UNICA LAVORO AUTONOMO ANNO 2024\r\n");
    EXPECT_NE(report.find("Sostituto           :VERDI LUIGI\r\n"), std::string::npos);
}

TEST(Road, NewUserEntersTheTaxDataOfTwoEmployeesOnTheThreePages) {
    FirstStart start;
    auto& [root, msgs, main] = start;
    auto menu = employeeMenuOfANewSet(main);
    msgs.clear();
    ASSERT_TRUE(menu->findChild<QWidget*>(QStringLiteral("Command3"))->isEnabled());

    // Two employees on the registry page.
    kit::setModalHook([&](QDialog& page) {
        showActive(page);
        enterRossiMario(page, msgs);
        click(page, "recos");
        type(page, 1, "bnclra70a41h501b");
        QTest::keyClick(box(page, 1), Qt::Key_Return);
        type(page, 2, "BIANCHI");
        type(page, 3, "LAURA");
        msgs.answer({true});
        click(page, "conferma");
        page.close();
    });
    click(*menu, "Command1");

    // "Dati fiscali ": amounts on each page, saved, then page 1 again to step
    // to the next employee and back.
    std::vector<std::string> opened;
    std::string seen;
    visitPages(opened, [&](QDialog& page, const std::string& name) {
        const bool again = opened.size() > 3;
        if (name == "datifiscali1" && !again) {
            type(page, 1, "25000.50");
            type(page, 9, "5000");
            msgs.answer({true});
            click(page, "conferma");
            click(page, "avanti");
        } else if (name == "datifiscali2" && !again) {
            type(page, 1, "5000");
            type(page, 2, "800");
            type(page, 7, "1200");
            msgs.answer({true});
            click(page, "conferma");
            click(page, "avanti");
        } else if (name == "datifiscali3") {
            type(page, 1, "1500");
            msgs.answer({true});
            click(page, "conferma");
            click(page, "indietro");
        } else if (name == "datifiscali2") {
            EXPECT_EQ(store::trim(text(page, 14)), "2000");
            EXPECT_EQ(store::trim(text(page, 15)), "3000");
            click(page, "indietro");
        } else if (name == "datifiscali1") {
            click(page, "recs");
            seen = platform::encode(page.findChild<QLineEdit*>(QStringLiteral("Text3"))->text());
            EXPECT_EQ(store::trim(text(page, 1)), "");
            click(page, "recp");
            EXPECT_EQ(store::trim(text(page, 1)), "25000.50");
            EXPECT_EQ(store::trim(text(page, 9)), "5000");
            click(page, "esci");
        }
    });
    click(*menu, "Command3");
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    kit::setModalHook({});
    EXPECT_EQ(opened, (std::vector<std::string>{"datifiscali1", "datifiscali2", "datifiscali3", "datifiscali2",
                                                "datifiscali1"}));
    EXPECT_EQ(seen, "BIANCHI LAURA-BNCLRA70A41H501B");
    EXPECT_EQ(msgs.texts(), std::vector<std::string>(5, "Conferma "));

    const std::string rec = root.read(archive::employeeFile("1")).substr(0, 6000);
    EXPECT_EQ(rec.substr(0, 17), "$RSSMRA80A01H501U");
    EXPECT_EQ(rec.substr(17, 24), store::pad("ROSSI", 24));
    EXPECT_EQ(rec.substr(233, 12), store::pad("25000.50", 12));
    EXPECT_EQ(rec.substr(317, 12), store::pad("5000", 12));
    EXPECT_EQ(rec.substr(1508, 12), store::pad("5000", 12));
    EXPECT_EQ(rec.substr(1652, 12), store::pad("2000", 12));
    EXPECT_EQ(rec.substr(1256, 12), store::pad("3000", 12));
    EXPECT_EQ(rec.substr(2673, 12), store::pad("1500", 12));
}

TEST(Road, NewUserEntersTheFamilySocialSecurityAndEmploymentDataOfAnEmployee) {
    FirstStart start;
    auto& [root, msgs, main] = start;
    auto menu = employeeMenuOfANewSet(main);
    for (const char* button : {"Command2", "Command6", "Command8"})
        ASSERT_TRUE(menu->findChild<QWidget*>(QString::fromLatin1(button))->isEnabled()) << button;

    // First visit: the registry, then each page filled and saved; second
    // visit: each page shows what was saved.
    bool again = false;
    std::vector<std::string> opened;
    visitPages(opened, [&](QDialog& page, const std::string& name) {
        if (name == "anagrafica1") {
            enterRossiMario(page, msgs);
        } else if (name == "familiari" && !again) {
            EXPECT_EQ(platform::encode(page.findChild<QLineEdit*>(QStringLiteral("Text3"))->text()),
                      "ROSSI MARIO-RSSMRA80A01H501U");
            type(page, 1, "X");
            type(page, 2, "vrdnna82b41h501i");
            type(page, 3, "12");
            msgs.answer({true});
            click(page, "conferma");
        } else if (name == "datiprev" && !again) {
            type(page, 1, "1234567890");
            kit::setPickerHook([]() {
                auto& s = store::shared();
                s.resultFlag = 0;
                s.chosenIndex = 2;
                s.chosenText = s.pickList[2];
            });
            click(page, "Command2");
            kit::setPickerHook({});
            msgs.answer({true});
            click(page, "conferma");
        } else if (name == "datibonus" && !again) {
            type(page, 1, "01032023");
            click(page, "Command1");
            type(page, 8, "600.50");
            msgs.answer({true});
            click(page, "conferma");
        } else if (name == "familiari") {
            EXPECT_EQ(text(page, 1), "X");
            EXPECT_EQ(text(page, 2), "VRDNNA82B41H501I");
            EXPECT_EQ(text(page, 3), "12");
        } else if (name == "datiprev") {
            EXPECT_EQ(store::trim(text(page, 1)), "1234567890");
            EXPECT_EQ(text(page, 20), "c");
            EXPECT_EQ(text(page, 21), "Ricoverati");
        } else if (name == "datibonus") {
            EXPECT_EQ(text(page, 1), "01032023");
            EXPECT_EQ(text(page, 3), "306");
            EXPECT_EQ(store::trim(text(page, 8)), "600.50");
        }
        click(page, "esci");
    });
    for (const char* button : {"Command1", "Command2", "Command6", "Command8"}) click(*menu, button);
    again = true;
    for (const char* button : {"Command2", "Command6", "Command8"}) click(*menu, button);
    kit::setModalHook({});
    EXPECT_EQ(opened, (std::vector<std::string>{"anagrafica1", "familiari", "datiprev", "datibonus", "familiari",
                                                "datiprev", "datibonus"}));
    EXPECT_EQ(msgs.texts(), (std::vector<std::string>{"Archivi correttamente creati", "Conferma ", "Conferma ",
                                                      "Conferma ", "Conferma "}));

    const std::string rec = root.read(archive::employeeFile("1"));
    ASSERT_GE(rec.size(), 5545u);
    EXPECT_EQ(rec.substr(0, 17), "$RSSMRA80A01H501U");
    EXPECT_EQ(rec.substr(3024, 19), "XVRDNNA82B41H501I12");
    EXPECT_EQ(rec.substr(3711, 1), "c");
    EXPECT_EQ(rec.substr(293, 3), "306");
}

// A set just created is not yet the set the program works on: the
// frontespizio says so as it opens and again at "Memorizza", writing
// nothing, and stays open so that its own chooser picks the new set, after
// which the first save is made.
TEST(Road, AJustCreatedSetIsChosenOnTheFrontespizioBeforeItsFirstSave) {
    FirstStart start;
    auto& [root, msgs, main] = start;
    createSet(main);
    msgs.clear();
    const std::string file = root.read(archive::companyFile("1"));
    std::vector<std::string> opened;
    std::vector<std::string> atOpening, atFirstSave;
    visitPages(opened, [&](QDialog& page, const std::string&) {
        atOpening = msgs.texts();
        EXPECT_TRUE(page.isVisible());
        type(page, 5, "VERDI");
        click(page, "conferma");
        atFirstSave = msgs.texts();
        EXPECT_EQ(root.read(archive::companyFile("1")), file);
        msgs.clear();
        chooseTheOnlySet();
        click(page, "Command3");
        kit::setPickerHook({});
        type(page, 5, "VERDI");
        click(page, "conferma");
        page.close();
    });
    main.entry(QStringLiteral("frontespizio"))->trigger();
    kit::setModalHook({});
    EXPECT_EQ(opened, std::vector<std::string>{"bascu"});
    EXPECT_EQ(atOpening, std::vector<std::string>{shell::kNoSetChosen});
    EXPECT_EQ(atFirstSave, std::vector<std::string>(2, shell::kNoSetChosen));
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{"Memorizzazione effettuata"});
    EXPECT_EQ(root.read(archive::companyFile("1")).substr(20, 24), store::pad("VERDI", 24));
    EXPECT_EQ(root.read("c:\\vonk\\dcu.dat"), "$1");
}

// The keyboard alone: Tab to a control, Enter to press it.
void pressByKeys(QWidget& w, const char* name) {
    if (!w.isActiveWindow()) {
        // Back on a window a page closed over; its focus where it was.
        showActive(w);
        if (QWidget* f = w.focusWidget()) f->setFocus(Qt::ActiveWindowFocusReason);
    }
    for (int i = 0; i < 200; ++i) {
        QWidget* f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr);
        if (f->window() == &w && f->objectName() == QLatin1String(name)) {
            QTest::keyClick(f, Qt::Key_Return);
            return;
        }
        QTest::keyClick(f, Qt::Key_Tab);
    }
    FAIL() << name << " never took the focus";
}

void typeHere(const char* text) { QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text)); }

// A clerk who never takes the mouse: the employee menu's chooser and pages
// by Tab and Enter; on the registry page Enter moves from box to box, Enter
// on "Memorizza" saves (the question answered Yes) and puts the focus on the
// next-record button, so that Enter then shows the next record; the amounts
// typed with a comma and the dates with slashes reach the archive in its form.
TEST(Road, ByKeyboardOnlyAClerkSavesAndStepsWithEnter) {
    FirstStart start;
    auto& [root, msgs, main] = start;
    createSet(main);
    chooseTheOnlySet();
    auto menu = kit::makeWindow("mendip", &main);
    showActive(*menu);
    pressByKeys(*menu, "Command10");
    kit::setPickerHook({});
    ASSERT_EQ(root.read("c:\\vonk\\dcu.dat"), "$1");
    msgs.clear();

    // What the clerk types into the first two boxes: amounts with a comma on
    // the tax page, dates with slashes on the employment page.
    const std::map<std::string, std::pair<const char*, const char*>> firstTwoBoxes = {
        {"datifiscali1", {"25000,50", "1.234,56"}}, {"datibonus", {"1/3/2023", "31/12/2023"}}};
    std::vector<std::string> opened;
    std::string shownAfterStep, shownBack;
    visitPages(opened, [&](QDialog& page, const std::string& name) {
        if (name == "anagrafica1") {
            EXPECT_EQ(QApplication::focusWidget(), box(page, 1));  // the page opens in its first box
            typeHere("rssmra80a01h501u");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            typeHere("ROSSI");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            typeHere("MARIO");
            msgs.answer({true});
            pressByKeys(page, "conferma");
            EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("recos"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            shownAfterStep = platform::encode(page.findChild<QLineEdit*>(QStringLiteral("record"))->text());
            pressByKeys(page, "recop");
            shownBack = store::trim(text(page, 2));
            pressByKeys(page, "esci");
        } else if (const auto two = firstTwoBoxes.find(name); two != firstTwoBoxes.end()) {
            typeHere(two->second.first);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            typeHere(two->second.second);
            msgs.answer({true});
            pressByKeys(page, "conferma");
            pressByKeys(page, "esci");
        }
    });
    for (const char* button : {"Command1", "Command3", "Command8"}) pressByKeys(*menu, button);
    kit::setModalHook({});
    EXPECT_EQ(opened, (std::vector<std::string>{"anagrafica1", "datifiscali1", "datibonus"}));
    EXPECT_EQ(shownAfterStep, " 2");
    EXPECT_EQ(shownBack, "ROSSI");
    EXPECT_EQ(msgs.texts(), std::vector<std::string>(3, "Conferma "));

    const std::string rec = root.read(archive::employeeFile("1")).substr(0, 6000);
    EXPECT_EQ(rec.substr(0, 17), "$RSSMRA80A01H501U");
    EXPECT_EQ(rec.substr(17, 24), store::pad("ROSSI", 24));
    EXPECT_EQ(rec.substr(233, 12), store::pad("25000.50", 12));
    EXPECT_EQ(rec.substr(245, 12), store::pad("1234.56", 12));
    for (auto [entry, date] : {std::pair{29, "01032023"}, {30, "31122023"}})
        EXPECT_EQ(rec.substr(static_cast<size_t>(archive::employeeField(entry).pos - 1), 8), date);
}

// The desktop's numeric locale set to Italian (decimal comma) for one road,
// as QApplication adopts it on the users' desktops; the previous one after.
struct ItalianDesktop {
    std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    bool made = std::setlocale(LC_NUMERIC, "it_IT.UTF-8") != nullptr;
    ~ItalianDesktop() { std::setlocale(LC_NUMERIC, previous.c_str()); }
};

TEST(Road, NewUserOnAnItalianDesktopKeepsTheDecimalsOfEveryAmount) {
    ItalianDesktop italian;
    ASSERT_TRUE(italian.made) << "no it_IT.UTF-8 locale";
    FirstStart start;
    auto& [root, msgs, main] = start;
    auto menu = employeeMenuOfANewSet(main);

    // The employee, then amounts with decimals on tax pages 1 and 2, the CU
    // frontespizio, the telematic file and the ordinary CU.
    std::string net, deductions;
    std::vector<std::string> opened;
    visitPages(opened, [&](QDialog& page, const std::string& name) {
        if (name == "anagrafica1") {
            enterRossiMario(page, msgs);
            page.close();
        } else if (name == "datifiscali1") {
            type(page, 1, "25000.50");
            type(page, 10, "0.50");
            msgs.answer({true});
            click(page, "conferma");
            click(page, "avanti");
        } else if (name == "datifiscali2") {
            type(page, 1, "1");
            type(page, 2, ".1");
            type(page, 7, ".2");
            msgs.answer({true});
            click(page, "conferma");
            deductions = store::trim(text(page, 14));
            net = store::trim(text(page, 15));
            click(page, "esci");
        } else if (name == "bascu") {
            EXPECT_TRUE(fillCuFrontespizio(main, page, msgs, 14));
            page.close();
        } else if (name == "createl") {
            type(page, 8, "1");
            type(page, 9, "01032024");
            click(page, "Command2");
            page.close();
        } else if (name == "stordn") {
            click(page, "Command1");
        }
    });
    click(*menu, "Command1");
    click(*menu, "Command3");
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    EXPECT_EQ(deductions, ".3");
    EXPECT_EQ(net, ".7");
    menu->close();
    main.entry(QStringLiteral("frontespizio"))->trigger();
    chooseTheOnlySet();
    menu = kit::makeWindow("mendip", &main);
    showActive(*menu);
    click(*menu, "Command10");
    kit::setPickerHook({});
    msgs.clear();
    click(*menu, "Command17");
    InstalledPrint installed(root, {"cuo124.pdf", "cuO324.pdf", "cuo424.pdf"});
    click(*menu, "Command15");
    kit::setModalHook({});
    EXPECT_EQ(opened,
              (std::vector<std::string>{"anagrafica1", "datifiscali1", "datifiscali2", "bascu", "createl", "stordn"}));

    const std::string rec = root.read(archive::employeeFile("1")).substr(0, 6000);
    EXPECT_EQ(rec.substr(233, 12), store::pad("25000.50", 12));
    EXPECT_EQ(rec.substr(1652, 12), store::pad(".3", 12));
    EXPECT_EQ(rec.substr(1256, 12), store::pad(".7", 12));

    const std::string file = root.read(store::dataFolder() + "\\TCU124");
    ASSERT_EQ(file.size() % 1900, 0u);
    EXPECT_NE(file.find("DB001001        25000,50"), std::string::npos);
    EXPECT_NE(file.find("DB0010220000000000000,50"), std::string::npos);

    ASSERT_EQ(installed.viewed.size(), 1u);
    std::set<std::string> printed;
    for (const auto& w : pdffixture::popplerWords(installed.viewed[0])) printed.insert(w.text);
    EXPECT_TRUE(printed.count("25000.50"));
    EXPECT_TRUE(printed.count("0.50"));  // an amount below 1 is not blanked as zero
}

}  // namespace
