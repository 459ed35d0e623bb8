// The road of a new user through the real windows: create a set, choose it in
// the employee menu, enter the first employee, print the employee's ordinary
// CU over the templates of the installation and see it in the viewer; choose
// it in the 770 menu, fill the frontespizio of the 770 and its quadro DI; fill
// the CU frontespizio and make the telematic file of the employees; print the
// 770 and its commitment from the 770 menu.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <set>

#include "archive/files.h"
#include "platform/codec.h"
#include "platform/pdffixture.h"
#include "platform/viewer.h"
#include "shell/kit/picker.h"
#include "shell/kit/page.h"
#include "shell/kit/widgets.h"
#include "shell/kit/windows.h"
#include "app/wiring.h"
#include "shell/ui/frmmain.h"
#include "store/config.h"
#include "store/state.h"
#include "store/text.h"
#include "support/fakes.h"

namespace {

void showActive(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

void click(QWidget& w, const char* name) {
    auto* b = w.findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

QLineEdit* box(QWidget& w, int i) { return w.findChild<QLineEdit*>(kit::boxName(i)); }

std::string text(QWidget& w, int i) { return platform::encode(box(w, i)->text()); }

// As a user types into a box of the window on top.
void type(QWidget& w, int i, const char* text) {
    if (!w.isActiveWindow()) showActive(w);
    box(w, i)->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box(w, i), QString::fromLatin1(text));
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

void chooseTheOnlySet() {
    kit::setPickerHook([]() {
        auto& s = store::shared();
        s.resultFlag = 0;
        s.chosenIndex = 1;
        s.chosenText = s.pickList[1];
    });
}

TEST(Road, NewUserCreatesASetEntersAnEmployeeAndPrintsTheCertificate) {
    testing_support::TempRoot root;
    testing_support::RecordingMessages msgs;
    root.write("c:\\vonk\\tabcom\\comici.dat",
               store::pad("$H501     " + store::fit("ROMA", 24) + " RM00100", 164));
    shell::frmMain main;
    app::wireMainMenu(main);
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
    const char* templates[] = {"cuo124.pdf", "cuo224.pdf",  "cuO324.pdf",  "cuo424.pdf",  "cuo524.pdf",
                               "cuo624.pdf", "cuo724.pdf",  "cuo824.pdf",  "cuo924.pdf",  "cuo1024.pdf",
                               "cuo1124.pdf", "cuo1224.pdf", "cuo1324.pdf"};
    for (const char* t : templates)
        pdffixture::writeMarkedTemplate(root.native(std::string("c:\\vonk\\vk770\\2024\\") + t), t);
    std::vector<std::filesystem::path> viewed;
    platform::setViewer([&](const std::filesystem::path& p) {
        viewed.push_back(p);
        return true;
    });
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
    platform::setViewer({});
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

TEST(Road, NewUserFillsThe770FrontespizioAndItsQuadroDi) {
    testing_support::TempRoot root;
    testing_support::RecordingMessages msgs;
    root.write("c:\\vonk\\tabcom\\comici.dat",
               store::pad("$H501     " + store::fit("ROMA", 24) + " RM00100", 164));
    shell::frmMain main;
    app::wireMainMenu(main);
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
    kit::setModalHook([&](QDialog& page) {
        const std::string name = page.objectName().toStdString();
        opened.push_back(name);
        showActive(page);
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
    EXPECT_EQ(msgs.texts(),
              (std::vector<std::string>{"Archivi correttamente creati", "Programma non disponibile: c:\\vonk\\vk770\\2024\\indici770", "Conferma ",
                                        "Memorizzazione effettuata", "Conferma ", "Memorizzazione effettuata",
                                        "Conferma ", "Memorizzazione effettuata", "Memorizzazione effettuata"}));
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
    testing_support::TempRoot root;
    testing_support::RecordingMessages msgs;
    // What the installation provides: the official pages and the register.
    for (const char* t : {"fr0124.pdf", "fr0224.pdf", "fr0324.pdf", "st0124.pdf", "ST0224.pdf", "sv0124.pdf",
                          "sx0124.pdf", "sx0224.pdf", "impegno.pdf"})
        pdffixture::writeMarkedTemplate(root.native(std::string("c:\\vonk\\vk770\\2024\\") + t), t);
    root.write("c:\\vonk\\tabcom\\SOGGETO",
               store::pad("$10NTRMDR80A01H501X" + store::fit("STUDIO BIANCHI", 24) + store::fit("SRL", 20), 500));
    shell::frmMain main;
    app::wireMainMenu(main);
    createSet(main);

    auto menu = kit::makeWindow("men770", &main);
    ASSERT_TRUE(menu);
    showActive(*menu);
    ASSERT_TRUE(menu->findChild<QWidget*>(QStringLiteral("Command4"))->isEnabled());
    ASSERT_TRUE(menu->findChild<QWidget*>(QStringLiteral("Command12"))->isEnabled());
    chooseTheOnlySet();
    click(*menu, "Command10");
    kit::setPickerHook({});

    // The frontespizio: the substitute, then the commitment of the preparation page.
    std::vector<std::string> opened;
    std::vector<std::filesystem::path> viewed;
    platform::setViewer([&](const std::filesystem::path& p) {
        viewed.push_back(p);
        return true;
    });
    kit::setModalHook([&](QDialog& page) {
        const std::string name = page.objectName().toStdString();
        opened.push_back(name);
        showActive(page);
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
    platform::setViewer({});
    EXPECT_EQ(opened, (std::vector<std::string>{"sosti770", "REDAZ", "laser770", "Impe77"}));
    // The new set names no intermediary: the commitment says so and takes the register's first.
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{"Controllare Dati intermediario"});

    ASSERT_EQ(viewed.size(), 2u);
    EXPECT_EQ(viewed[0], root.native("c:\\vonk\\vk770\\2024\\770out.pdf"));
    EXPECT_EQ(viewed[1], root.native("c:\\vonk\\vk770\\2024\\impt.pdf"));
    const auto pages = pdffixture::printedPages(viewed[0]);
    std::vector<std::string> markers;
    for (const auto& p : pages) markers.push_back(p.marker);
    EXPECT_EQ(markers, (std::vector<std::string>{"fr0124.pdf", "fr0224.pdf", "fr0324.pdf", "st0124.pdf",
                                                 "ST0224.pdf", "sv0124.pdf", "sx0124.pdf", "sx0224.pdf"}));
    std::set<std::string> printed;
    for (const auto& w : pdffixture::popplerWords(viewed[0])) printed.insert(w.text);
    // The substitute and, on the third page, the commitment's type and date.
    for (const char* w : {"Originale", "ROSSI", "MARIO", "SRL", "2", "05", "03", "2024"}) EXPECT_TRUE(printed.count(w)) << w;
    std::string words;
    for (const auto& w : pdffixture::popplerWords(viewed[1])) words += w.text + " ";
    EXPECT_NE(words.find("STUDIO BIANCHI SRL"), std::string::npos);
    EXPECT_NE(words.find("Modello 770/2024 - Anno d'imposta 2023"), std::string::npos);
    EXPECT_NE(words.find("Predisposta dal sogg. trasmittente"), std::string::npos);
    EXPECT_NE(words.find("05/03/2024"), std::string::npos);
}

TEST(Road, NewUserMakesTheTelematicFileOfTheEmployees) {
    testing_support::TempRoot root;
    testing_support::RecordingMessages msgs;
    root.write("c:\\vonk\\tabcom\\comici.dat",
               store::pad("$H501     " + store::fit("ROMA", 24) + " RM00100", 164));
    shell::frmMain main;
    app::wireMainMenu(main);

    // A new set, chosen in the employee menu, with its first employee.
    createSet(main);
    chooseTheOnlySet();
    std::vector<std::string> opened;
    kit::setModalHook([&](QDialog& page) {
        const std::string name = page.objectName().toStdString();
        opened.push_back(name);
        showActive(page);
        if (name == "anagrafica1") {
            type(page, 1, "rssmra80a01h501u");
            QTest::keyClick(box(page, 1), Qt::Key_Return);
            type(page, 2, "ROSSI");
            type(page, 3, "MARIO");
            msgs.answer({true});
            click(page, "conferma");
        } else if (name == "bascu") {
            // The frontespizio: the substitute and the number of certifications.
            type(page, 2, "D");
            type(page, 3, "VRDLGU75C03F205H");
            type(page, 5, "VERDI");
            type(page, 6, "LUIGI");
            type(page, 14, "1");
            msgs.answer({true});
            click(page, "conferma");
        } else if (name == "createl") {
            // The commitment the frontespizio lacks, then Elabora.
            type(page, 8, "1");
            type(page, 9, "01032024");
            msgs.clear();
            click(page, "Command2");
        }
        page.close();
    });
    auto menu = kit::makeWindow("mendip", &main);
    showActive(*menu);
    click(*menu, "Command10");
    click(*menu, "Command1");
    menu->close();
    main.entry(QStringLiteral("frontespizio"))->trigger();

    // Lavoro dipendente: Telematico CU Lavoro Dipendente, Elabora.
    menu = kit::makeWindow("mendip", &main);
    showActive(*menu);
    click(*menu, "Command10");
    click(*menu, "Command17");
    kit::setModalHook({});
    kit::setPickerHook({});
    EXPECT_EQ(opened, (std::vector<std::string>{"anagrafica1", "bascu", "createl"}));

    EXPECT_EQ(msgs.texts(), (std::vector<std::string>{
                                "Memorizazione regolarmente effettuata...",
                                "E'stato creato un report di questa comunicazione all'indirizzo "
                                "vonk\\VK770\\2024\\dati col nome rept1.txt"}));
    const std::string file = root.read(store::dataFolder() + "\\TCU124");
    ASSERT_EQ(file.size(), 5u * 1900);  // A, B, D, G, Z
    EXPECT_EQ(file.substr(1900, 17), "BVRDLGU75C03F205H");
    EXPECT_EQ(file.substr(3800 + 25, 16), "RSSMRA80A01H501U");
    EXPECT_EQ(file.substr(4 * 1900, 1), "Z");
    EXPECT_TRUE(root.exists(store::dataFolder() + "\\rept1.txt"));
}

}  // namespace
