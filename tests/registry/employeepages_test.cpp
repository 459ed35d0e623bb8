#include <QElapsedTimer>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTimer>
#include <filesystem>

#include "archive/employee.h"
#include "pagefixture.h"
#include "store/channels.h"
#include "store/checks.h"
#include "store/commontable.h"

using namespace registry_test;

namespace {

const std::string kCode = "RSSMRA80A01H501U";  // born in ROMA on 1 January 1980

TEST_F(RegistryPages, NewUserEntersTheFirstEmployee) {
    createSet();
    auto p = open("anagrafica1");
    ASSERT_TRUE(p);
    showActive(*p);
    EXPECT_TRUE(p->windowTitle().startsWith("tresko - Anagrafica dipendente - pagina 1 Ditta "));
    EXPECT_EQ(shown(*p, "record"), " 1");
    EXPECT_EQ(shown(*p, "ureco"), "50");

    type(*p, 1, "rssmra80a01h501u");
    QTest::keyClick(box(*p, 1), Qt::Key_Return);
    EXPECT_EQ(focused(*p), 2);
    EXPECT_EQ(text(*p, 1), kCode);
    EXPECT_EQ(text(*p, 4), "M");
    EXPECT_EQ(text(*p, 5), "01011980");
    EXPECT_EQ(text(*p, 6), store::pad("ROMA", 24));
    EXPECT_EQ(text(*p, 7), "RM");
    QTest::keyClicks(box(*p, 2), "Rossi");
    QTest::keyClick(box(*p, 2), Qt::Key_Return);
    QTest::keyClicks(box(*p, 3), "Mario");
    EXPECT_TRUE(msgs.shown.empty());

    msgs.answer({true});
    click(*p, "conferma");
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].title, "Modifica dei dati");
    const std::string rec = employee(1);
    EXPECT_EQ(rec[0], '$');
    EXPECT_EQ(rec.substr(1, 16), kCode);
    EXPECT_EQ(rec.substr(17, 24), store::pad("Rossi", 24));
    EXPECT_EQ(rec.substr(41, 24), store::pad("Mario", 24));
    EXPECT_EQ(rec.substr(65, 35), "M01011980" + store::pad("ROMA", 24) + "RM");
    EXPECT_EQ(file(archive::employeeFile("1")).size(), 5545u);  // positions past the layout are never written
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), p->findChild<QToolButton*>("recos"));
}

TEST_F(RegistryPages, SaveAsksUnlessF9AndStepsStopAtOneAndTheLimit) {
    createSet("3");
    auto p = open("anagrafica1");
    showActive(*p);
    type(*p, 2, "BIANCHI");
    msgs.answer({false});
    click(*p, "conferma");
    EXPECT_EQ(questions(), 1);
    EXPECT_EQ(file(archive::employeeFile("1")), "");  // No writes nothing

    type(*p, 2, "VERDI");
    QTest::keyClick(box(*p, 2), Qt::Key_F9);
    EXPECT_EQ(questions(), 1);  // no question
    EXPECT_EQ(focused(*p), 2);
    EXPECT_EQ(employee(1).substr(17, 24), store::pad("VERDI", 24));

    for (int i = 0; i < 4; ++i) click(*p, "recos");
    EXPECT_EQ(shown(*p, "record"), " 3");
    EXPECT_EQ(text(*p, 2), store::blanks(24));
    for (int i = 0; i < 4; ++i) click(*p, "recop");
    EXPECT_EQ(shown(*p, "record"), " 1");
    EXPECT_EQ(text(*p, 2), store::pad("VERDI", 24));
    p.reset();

    // A limit of 0 leaves no record to step to: the page stays on record 1.
    root.write(archive::companyFile("1"), "$" + store::blanks(1199) + "$30   50  100 ");
    p = open("anagrafica1");
    showActive(*p);
    click(*p, "recos");
    EXPECT_EQ(shown(*p, "record"), " 1");
    EXPECT_EQ(s.recordNumber, 1);
}

// On the root the program lays out there is no comuni table: every fiscal
// code left still gives sex and birth date, on both registry pages, and the
// missing table is said once, naming its folder as the file manager shows it.
TEST_F(RegistryPages, WithoutTheComuniTableTheCodeGivesSexAndDateAndOneNotice) {
    std::filesystem::remove(root.native(kComuni));
    createSet();
    for (const char* name : {"anagrafica1", "anagrafica3", "anagrafica1"}) {
        SCOPED_TRACE(name);
        auto p = open(name);
        showActive(*p);
        type(*p, 6, "ROMA");
        type(*p, 1, "bnclra70a41h501b");
        box(*p, 2)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(text(*p, 4) + text(*p, 5), "F01011970");
        EXPECT_EQ(store::trim(text(*p, 6)), "ROMA");  // what the user typed stays
        // The lens shows no picker without a table, and leaves the box.
        picker.choose = 1;
        click(*p, "Command4");
        EXPECT_EQ(picker.calls, 0);
        EXPECT_EQ(store::trim(text(*p, 6)), "ROMA");
    }
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{
                                store::missingTableText({kComuni, 164,
                                                         "sesso e data di nascita vengono presi dal codice fiscale, "
                                                         "il comune va scritto a mano"})});
    EXPECT_NE(msgs.texts().front().find(root.native("c:\\vonk\\tabcom").string()), std::string::npos);
    EXPECT_EQ(msgs.texts().front().find("Errore"), std::string::npos);
    EXPECT_FALSE(root.exists(kComuni));
}

// Leaving box 1 takes sex and birth date from a code that gives them, and
// the place only when the comuni table has it; otherwise the boxes keep what
// the user typed.
TEST_F(RegistryPages, BirthDataComeOnlyFromACodeThatGivesThem) {
    createSet();
    const std::string unknownComune = std::string("RSSMRA80A01Z999") + store::fiscalCheckChar("RSSMRA80A01Z999");
    struct Case {
        std::string typed;
        bool filled;
        std::string message;
        std::string sexAndDate = "F02021990";  // boxes 4 and 5 after leaving, when not filled
    } cases[] = {
        {"0", false, ""},
        {"", false, ""},
        {unknownComune, false, "", "M01011980"},  // sex and date from the code all the same
        {"rssmra80a01h501x", true, "Codice errato: il cin e'   U"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        msgs.clear();
        auto p = open("anagrafica1");
        showActive(*p);
        const std::pair<int, const char*> typed[] = {{4, "F"}, {5, "02021990"}, {6, "MILANO"}, {7, "MI"}};
        for (auto [i, t] : typed) type(*p, i, t);
        type(*p, 1, c.typed);
        box(*p, 2)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        if (c.filled) {
            EXPECT_EQ(text(*p, 4) + text(*p, 5) + text(*p, 7), "M01011980RM");
            EXPECT_EQ(focused(*p), 1);  // back into the box with the wrong code
        } else {
            EXPECT_EQ(text(*p, 4) + text(*p, 5) + text(*p, 6) + text(*p, 7),
                      c.sexAndDate + store::pad("MILANO", 24) + "MI");
            EXPECT_EQ(focused(*p), 2);
        }
        EXPECT_EQ(msgs.texts(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
        EXPECT_EQ(text(*p, 1), store::pad(store::upper(c.typed), 16));
    }
}

TEST_F(RegistryPages, NulSlotShowsAndSavesAsBlanks) {
    createSet();
    root.write(archive::employeeFile("1"), std::string(6000, '\0'));
    auto p = open("anagrafica1");
    showActive(*p);
    EXPECT_EQ(text(*p, 2), store::blanks(24));
    EXPECT_EQ(text(*p, 5), store::blanks(8));
    type(*p, 3, "ANNA");
    msgs.answer({true});
    click(*p, "conferma");
    const std::string rec = employee(1);
    EXPECT_EQ(rec.substr(0, 41), "$" + store::blanks(40));
    EXPECT_EQ(rec.substr(41, 24), store::pad("ANNA", 24));
    EXPECT_EQ(rec[300], '\0');  // entries the page does not show go back as stored
}

TEST_F(RegistryPages, PageThatCouldNotReadItsRecordSavesNothing) {
    createSet();
    // The employee file cannot be opened: the read fails.
    std::filesystem::remove(root.native(archive::employeeFile("1")));
    std::filesystem::create_directories(root.native(archive::employeeFile("1")));
    auto p = open("anagrafica1");
    showActive(*p);
    msgs.clear();
    type(*p, 2, "ROSSI");
    QTest::keyClick(box(*p, 2), Qt::Key_F9);
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{"Il record non e' stato letto: i dati non vengono memorizzati"});
    p.reset();

    // Page 2 opened with no current payee record reads nothing and writes
    // nothing.
    std::filesystem::remove(root.native(archive::employeeFile("1")));
    root.write(archive::employeeFile("1"), "");
    s.currentPayeeRecord = 0;
    auto p2 = open("anagrafica2");
    showActive(*p2);
    type(*p2, 17, "X");
    msgs.clear();
    msgs.answer({true});
    click(*p2, "conferma");
    EXPECT_EQ(msgs.texts().back(), "Il record non e' stato letto: i dati non vengono memorizzati");
    EXPECT_EQ(file(archive::employeeFile("1")), "");
}

TEST_F(RegistryPages, WithoutTheCompanyFileNoPageOpensNorCreatesAFile) {
    for (const char* code : {"7", "", "abc"}) {
        s.currentCuCode = code;
        for (const char* name : {"anagrafica1", "anagrafica2", "anagrafica3", "anagrafica4"}) {
            SCOPED_TRACE(std::string(name) + " on code '" + code + "'");
            msgs.clear();
            auto p = open(name);
            ASSERT_TRUE(p);
            EXPECT_TRUE(p->refused());
            EXPECT_EQ(msgs.texts(), std::vector<std::string>{shell::kNoSetChosen});
            QSignalSpy finished(p.get(), &QDialog::finished);
            p->show();
            EXPECT_FALSE(p->isVisible());
            QApplication::processEvents();
            EXPECT_EQ(finished.count(), 1);
        }
    }
    EXPECT_FALSE(root.exists(archive::employeeFile("7")));
    EXPECT_FALSE(root.exists(archive::selfEmployedFile("7")));
    for (int c = 0; c < store::kChannels; ++c) EXPECT_FALSE(store::isOpen(c));
}

TEST_F(RegistryPages, ComuneLookupsFillTheirRowOnly) {
    createSet();
    auto p = open("anagrafica1");
    showActive(*p);
    type(*p, 7, "XX");
    type(*p, 17, "rom");
    picker.choose = 2;  // ROMANO CANAVESE
    click(*p, "Command2");
    EXPECT_EQ(picker.shownCount, 3);
    EXPECT_EQ(text(*p, 17), store::pad("ROMANO CANAVESE", 24));
    EXPECT_EQ(text(*p, 19) + text(*p, 20), "TOH502");
    EXPECT_EQ(text(*p, 10), text(*p, 17));  // the domicile shown in row 3 follows
    EXPECT_EQ(text(*p, 11), "TO");

    type(*p, 6, "mil");
    picker.choose = 1;
    click(*p, "Command4");
    EXPECT_EQ(text(*p, 6), store::pad("MILANO", 24));
    EXPECT_EQ(text(*p, 7), "XX");  // the birth province is left as it is

    type(*p, 18, "roma");
    picker.choose = 0;
    click(*p, "Command3");
    EXPECT_EQ(text(*p, 18), store::pad("roma", 24));
    EXPECT_EQ(text(*p, 21) + text(*p, 22), store::blanks(6));
    EXPECT_EQ(s.currentChannel, 1);
    EXPECT_TRUE(store::isOpen(store::channel::kPageFile));

    // The list never holds more than 9000 rows.
    std::string big;
    for (int i = 0; i < 9005; ++i) big += comune("A001", "ABANO", "PD", "35031");
    root.write(kComuni, big);
    click(*p, "Command3");
    EXPECT_EQ(picker.shownCount, store::kPickRows);

    msgs.answer({true});
    click(*p, "conferma");
    EXPECT_EQ(employee(1).substr(105, 30), store::pad("ROMANO CANAVESE", 24) + "TOH502");
}

TEST_F(RegistryPages, SecondPageWritesItsPartAndKeepsWhatOthersWrote) {
    createSet();
    std::string stored = "$" + std::string(5999, '1');
    root.write(archive::employeeFile("1"), std::string(6000, ' ') + stored);
    auto p1 = open("anagrafica1");
    showActive(*p1);
    click(*p1, "recos");

    std::vector<std::string> opened;
    std::string afterOpen;
    kit::setModalHook([&](QDialog& d) {
        opened.push_back(d.objectName().toStdString());
        if (opened.size() > 1) return;
        EXPECT_FALSE(p1->isVisible());
        showActive(d);
        EXPECT_EQ(shown(d, "record"), "2");
        EXPECT_EQ(text(d, 17), std::string(16, '1'));
        type(d, 17, "abcd");
        type(d, 20, " x ");
        QTest::keyClick(box(d, 20), Qt::Key_F9);  // no quick save on this page
        EXPECT_EQ(employee(2), stored);
        // Another page writes the extra module, the bonus block and an
        // income entry while this one is open.
        afterOpen = employee(2);
        afterOpen.replace(5265, 280, std::string(280, 'Z'));
        afterOpen.replace(5545, 455, std::string(455, 'Y'));
        afterOpen[299] = '7';
        root.write(archive::employeeFile("1"), std::string(6000, ' ') + afterOpen);
        msgs.answer({true});
        click(d, "conferma");
        click(d, "indietro");
    });
    click(*p1, "avanti");
    settle();
    EXPECT_EQ(opened, (std::vector<std::string>{"anagrafica2", "anagrafica1"}));

    std::string want = afterOpen;
    want.replace(165, 68, store::pad("ABCD", 16) + std::string(48, '1') + "X" + "111");
    EXPECT_EQ(employee(2), want);
    EXPECT_EQ(file(archive::employeeFile("1")).size(), 12000u);

    // A record the file holds only up to 5265: the save does not reach past it.
    kit::setModalHook({});
    root.write(archive::employeeFile("1"), std::string(6000, ' ') + stored.substr(0, 5265));
    s.currentPayeeRecord = 2;
    auto p2 = open("anagrafica2");
    showActive(*p2);
    msgs.answer({true});
    click(*p2, "conferma");
    EXPECT_EQ(file(archive::employeeFile("1")).size(), 6000u + 5265u);
}

}  // namespace

namespace {

// Ten moves between pages 1 and 2 through the real modal loops: each page's
// loop has ended before the next page opens, so the loops never nest.
TEST_F(RegistryPages, MovingBetweenThePagesNeverNestsModalLoops) {
    createSet();
    QWidget menu;
    int depth = 0, deepest = 0, moves = 0;
    std::vector<std::string> shownPages;
    kit::setModalHook([&](QDialog& d) {
        deepest = std::max(deepest, ++depth);
        shownPages.push_back(d.objectName().toStdString());
        d.exec();
        --depth;
    });
    // The user: on each page that comes up, the button to the other one;
    // after ten moves, esci. Each look is a timer of its own, so it also
    // comes inside a nested loop.
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    std::function<void()> user = [&]() {
        auto* page = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (page) {
            const bool first = page->objectName() == "anagrafica1";
            const char* button = moves >= 10 ? (first ? "esci" : "Esci") : (first ? "avanti" : "indietro");
            ++moves;
            QTimer::singleShot(5, user);
            page->findChild<QToolButton*>(QString::fromLatin1(button))->click();
            return;
        }
        // Done, or a chain that stalls ends the test.
        if ((moves > 10 && depth == 0) || clock.elapsed() > 20000) return loop.quit();
        QTimer::singleShot(5, user);
    };
    QTimer::singleShot(0, [&]() { kit::openWindow("anagrafica1", &menu); });
    QTimer::singleShot(5, user);
    loop.exec();
    EXPECT_EQ(moves, 11);
    EXPECT_EQ(deepest, 1);
    ASSERT_EQ(shownPages.size(), 11u);
    for (size_t i = 0; i < shownPages.size(); ++i) EXPECT_EQ(shownPages[i], i % 2 ? "anagrafica2" : "anagrafica1");
}

}  // namespace
