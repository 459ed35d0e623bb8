// The tax pages as the user meets them: header, keys, filter, help, totals,
// stepping and the page chain.
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <vector>

#include "fixture.h"
#include "store/channels.h"

using namespace taxdata_test;

namespace {

TEST_F(TaxPages, TheHeaderShowsTheRecordTheLimitAndTheEmployee) {
    createSet("3");
    threeEmployees();
    s.substituteName = "VERDI LUIGI";
    auto p = open("datifiscali1");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->windowTitle(), "Dati fiscali Anno 2024 - pagina 1/3 Ditta VERDI LUIGI");
    EXPECT_EQ(shown(*p, "reco"), " 1");
    EXPECT_EQ(shown(*p, "Text1"), " 1");
    EXPECT_EQ(shown(*p, "Text2"), " 3");
    EXPECT_EQ(shown(*p, "Text3"), "ROSSI MARIO-RSSMRA80A01H501U");
    EXPECT_EQ(text(*p, 1), store::pad("100", 12));  // as stored, trailing blanks included
    EXPECT_EQ(text(*p, 6), "   ");
    for (const char* page : {"datifiscali2", "datifiscali3"}) {
        auto q = open(page);
        EXPECT_EQ(q->windowTitle().left(35).toStdString(),
                  std::string("Dati fiscali Anno 2024 - pagina ") + page[11] + "/3");
        EXPECT_EQ(shown(*q, "Text3"), "ROSSI MARIO-RSSMRA80A01H501U");
    }
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(TaxPages, SteppingClampsAndOnlyPageOneMovesTheCurrentEmployee) {
    createSet("3");
    threeEmployees();
    auto p = open("datifiscali1");  // no current employee yet: record 1
    click(*p, "recp");
    EXPECT_EQ(shown(*p, "reco"), " 1");
    for (int i = 0; i < 4; ++i) click(*p, "recs");
    EXPECT_EQ(shown(*p, "reco"), " 3");
    EXPECT_EQ(text(*p, 1), store::pad("300", 12));
    EXPECT_EQ(s.currentEmployee, 3);
    p.reset();

    auto two = open("datifiscali2");
    EXPECT_EQ(shown(*two, "reco"), " 3");
    click(*two, "recp");
    EXPECT_EQ(shown(*two, "reco"), " 2");
    EXPECT_EQ(s.currentEmployee, 3);
    two.reset();
    auto three = open("datifiscali3");
    EXPECT_EQ(shown(*three, "reco"), " 3");
    click(*three, "recp");
    click(*three, "recs");
    EXPECT_EQ(shown(*three, "reco"), " 3");  // shown, and doing nothing
    three.reset();

    // A current employee above the limit opens there; the next record is the limit.
    s.currentEmployee = 7;
    p = open("datifiscali1");
    EXPECT_EQ(shown(*p, "reco"), " 7");
    click(*p, "recs");
    EXPECT_EQ(shown(*p, "reco"), " 3");
    p.reset();
    // A limit below 1 keeps stepping on record 1.
    setLimit("0");
    s.currentEmployee = 1;
    p = open("datifiscali1");
    click(*p, "recs");
    EXPECT_EQ(shown(*p, "reco"), " 1");
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(TaxPages, PageOneKeysAndDigitFilter) {
    createSet();
    auto p = open("datifiscali1");
    showActive(*p);
    box(*p, 28)->setFocus();
    QTest::keyClick(box(*p, 28), Qt::Key_Return);
    EXPECT_EQ(focused(*p), 1);
    QTest::keyClick(box(*p, 1), Qt::Key_Up);
    EXPECT_EQ(focused(*p), 1);
    QTest::keyClick(box(*p, 1), Qt::Key_Return);
    QTest::keyClick(box(*p, 2), Qt::Key_Up);
    EXPECT_EQ(focused(*p), 1);

    int beeps = 0;
    kit::setBeepHook([&beeps]() { ++beeps; });
    // The comma is the decimal point; a second one beeps.
    type(*p, 1, "12,5,");
    EXPECT_EQ(text(*p, 1), "12.5");
    EXPECT_EQ(beeps, 1);
    QTest::keyClick(box(*p, 1), Qt::Key_Backspace);
    EXPECT_EQ(text(*p, 1), "12.5");
    EXPECT_EQ(beeps, 2);
    box(*p, 1)->setCursorPosition(0);
    QTest::keyClick(box(*p, 1), Qt::Key_Delete);
    EXPECT_EQ(text(*p, 1), "2.5");
    EXPECT_EQ(beeps, 2);

    // Leaving pads to the box's width; F9 saves without a question and the focus stays.
    type(*p, 6, "5");
    QTest::keyClick(box(*p, 6), Qt::Key_Return);
    EXPECT_EQ(text(*p, 6), "5  ");
    QTest::keyClick(box(*p, 7), Qt::Key_F9);
    EXPECT_EQ(focused(*p), 7);
    EXPECT_EQ(questions(), 0);
    EXPECT_EQ(employee(1).substr(233, 12), store::pad("2.5", 12));
    EXPECT_EQ(employee(1).substr(293, 3), "5  ");

    // Esc closes every open file and the page, without saving.
    type(*p, 1, "9");
    QTest::keyClick(box(*p, 1), Qt::Key_Escape);
    EXPECT_FALSE(p->isVisible());
    EXPECT_FALSE(store::isOpen(store::channel::kPageFile));
    EXPECT_EQ(employee(1).substr(233, 12), store::pad("2.5", 12));
}

TEST_F(TaxPages, PagesTwoAndThreeHaveNoFilterAndPageThreeNoKeys) {
    createSet();
    auto two = open("datifiscali2");
    showActive(*two);
    int beeps = 0;
    kit::setBeepHook([&beeps]() { ++beeps; });
    type(*two, 1, "12,5");
    EXPECT_EQ(text(*two, 1), "12,5");
    box(*two, 48)->setFocus();
    QTest::keyClick(box(*two, 48), Qt::Key_Return);
    EXPECT_EQ(focused(*two), 1);
    EXPECT_TRUE(box(*two, 48)->isReadOnly());
    two.reset();

    auto three = open("datifiscali3");
    showActive(*three);
    type(*three, 1, "7,5x");
    QTest::keyClick(box(*three, 1), Qt::Key_Return);
    QTest::keyClick(box(*three, 1), Qt::Key_F9);
    QTest::keyClick(box(*three, 1), Qt::Key_Escape);
    EXPECT_EQ(focused(*three), 1);
    EXPECT_TRUE(three->isVisible());
    EXPECT_TRUE(store::isOpen(store::channel::kPageFile));
    EXPECT_EQ(employeeFile(), "");
    box(*three, 2)->setFocus();
    EXPECT_EQ(text(*three, 1), "7,5x");  // leaving pads nothing
    EXPECT_EQ(beeps, 1);                 // a letter in an amount stays as typed, and beeps
    msgs.answer({true});
    click(*three, "conferma");
    EXPECT_EQ(employee(1).substr(2673, 12), store::pad("7,5x", 12));
}

TEST_F(TaxPages, HelpTextsAndBoxesThatKeepTheLastOne) {
    createSet();
    auto one = open("datifiscali1");
    one->enterBox(1);
    EXPECT_EQ(status(*one), " Redditi di lavoro a tempo indeterminato ");
    one.reset();
    auto two = open("datifiscali2");
    two->enterBox(48);  // the text shown last on any page
    EXPECT_EQ(status(*two), " Redditi di lavoro a tempo indeterminato ");
    two->enterBox(47);
    EXPECT_EQ(status(*two), " Vedi istruzioni ");
    two.reset();
    auto three = open("datifiscali3");
    // clang-format off
    struct Step {
        int box;
        std::string status;
    } steps[] = {{21, " Indicare il codice - Vedi istruzioni"}, {22, " Indicare il codice - Vedi istruzioni"},
                 {1, " Indicare l'importo"},  {25, " Indicare l'importo"},
                 {43, " Codice Fiscale 16 caratteri"}, {27, " Codice Fiscale 16 caratteri"}};
    // clang-format on
    for (const Step& st : steps) {
        three->enterBox(st.box);
        EXPECT_EQ(status(*three), st.status) << st.box;
    }
}

TEST_F(TaxPages, ConfermaOnPageTwoComputesTheTotalsFirst) {
    createSet();
    auto p = open("datifiscali2");
    showActive(*p);
    type(*p, 1, "1000");
    type(*p, 2, "600");
    type(*p, 7, "600");
    msgs.answer({false});
    click(*p, "conferma");
    EXPECT_EQ(questions(), 1);
    EXPECT_EQ(text(*p, 14), store::pad("1000", 12));
    EXPECT_EQ(text(*p, 15), store::pad("0", 12));
    EXPECT_EQ(employeeFile(), "");  // after No nothing is written

    msgs.answer({true});
    click(*p, "conferma");
    EXPECT_EQ(employee(1).substr(1652, 12), store::pad("1000", 12));
    EXPECT_EQ(employee(1).substr(1256, 12), store::pad("0", 12));

    // F9 saves the totals as they stand.
    type(*p, 2, "100");
    QTest::keyClick(box(*p, 2), Qt::Key_F9);
    EXPECT_EQ(employee(1).substr(1520, 12), store::pad("100", 12));
    EXPECT_EQ(employee(1).substr(1652, 12), store::pad("1000", 12));
    EXPECT_EQ(questions(), 2);

    // Totals that would not fit their boxes: a message, no question, nothing written.
    const std::string file = employeeFile();
    type(*p, 1, "");
    type(*p, 9, "-99999999999");
    type(*p, 10, "-99999999999");
    msgs.clear();
    click(*p, "conferma");
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].kind, testing_support::Shown::Notice);
    EXPECT_EQ(text(*p, 14), store::pad("1000", 12));
    EXPECT_EQ(employeeFile(), file);
}

TEST_F(TaxPages, ThePagesReplaceOneAnotherWithoutSaving) {
    createSet();
    std::vector<std::string> opened;
    kit::setModalHook([&opened](QDialog& d) { opened.push_back(d.objectName().toStdString()); });
    // clang-format off
    struct Step {
        const char* page;
        const char* button;
        const char* shows;  // "" when the page only closes
    } steps[] = {{"datifiscali1", "avanti", "datifiscali2"}, {"datifiscali1", "indietro", ""},
                 {"datifiscali1", "esci", ""},               {"datifiscali2", "avanti", "datifiscali3"},
                 {"datifiscali2", "indietro", "datifiscali1"}, {"datifiscali2", "esci", ""},
                 {"datifiscali3", "indietro", "datifiscali2"}, {"datifiscali3", "esci", ""}};
    // clang-format on
    for (const Step& st : steps) {
        SCOPED_TRACE(std::string(st.page) + " " + st.button);
        opened.clear();
        auto p = open(st.page);
        showActive(*p);
        type(*p, 1, "5");
        click(*p, st.button);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        EXPECT_FALSE(p->isVisible());
        EXPECT_EQ(opened,
                  std::string(st.shows).empty() ? std::vector<std::string>{} : std::vector<std::string>{st.shows});
        EXPECT_TRUE(store::isOpen(store::channel::kPageFile));
    }
    EXPECT_EQ(employeeFile(), "");
    EXPECT_EQ(open("datifiscali3")->findChild<QToolButton*>("avanti"), nullptr);
}

// On a 1366 x 768 desktop (a panel and the window's frame off) the four
// columns of every tax page fit across; a page higher than the room scrolls
// up and down only, and wherever the focus goes its box is in sight, and so
// are the header row and the status bar with the box's help.
TEST_F(TaxPages, AtThirteenSixtySixEveryBoxIsReachedWithItsHelpInSight) {
    createSet();
    const QSize room(1358, 706);
    kit::setScreenRoom(room);
    for (const char* name : {"datifiscali1", "datifiscali2", "datifiscali3"}) {
        SCOPED_TRACE(name);
        auto p = open(name);
        const QSize given = p->size();
        EXPECT_LE(given.width(), room.width());
        showActive(*p);
        EXPECT_LE(p->width(), room.width());
        EXPECT_LE(p->height(), room.height());
        auto* area = p->findChild<QScrollArea*>(QStringLiteral("scrollArea"));
        QStatusBar* status = p->statusBar();
        QLineEdit* reco = named(*p, "reco");
        const QPoint recoAt = reco->mapTo(p.get(), QPoint(0, 0));
        if (area) {
            EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0);
            EXPECT_FALSE(area->isAncestorOf(status));
            EXPECT_FALSE(area->isAncestorOf(reco));
        }
        const QRect window = p->rect();
        for (int i : p->indices()) {
            QLineEdit* b = box(*p, i);
            if (!b->isEnabled()) continue;
            SCOPED_TRACE(i);
            b->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            const QRect seen(b->mapTo(p.get(), QPoint(0, 0)), b->size());
            const QRect view =
                area ? QRect(area->viewport()->mapTo(p.get(), QPoint(0, 0)), area->viewport()->size()) : window;
            EXPECT_TRUE(view.contains(seen));
            EXPECT_TRUE(window.contains(QRect(status->mapTo(p.get(), QPoint(0, 0)), status->size())));
            EXPECT_FALSE(seen.intersects(QRect(status->mapTo(p.get(), QPoint(0, 0)), status->size())));
            EXPECT_EQ(status->currentMessage(), platform::decode(s.statusText));
            EXPECT_EQ(reco->mapTo(p.get(), QPoint(0, 0)), recoAt);
        }
        EXPECT_EQ(p->geometry().size(), p->size());
    }
    kit::setScreenRoom(std::nullopt);
    // Shown on this screen, the page stands within it; where the screen is
    // smaller than the page (the headless one is), it scrolls by itself.
    auto p = open("datifiscali3");
    const QSize given = p->size();
    showActive(*p);
    const QSize screen = p->screen()->availableGeometry().size();
    const bool smaller = screen.width() < given.width() || screen.height() < given.height();
    if (QGuiApplication::platformName() == QStringLiteral("offscreen")) {
        ASSERT_TRUE(smaller);
    }
    if (smaller) {
        EXPECT_NE(p->findChild<QWidget*>(QStringLiteral("scrollArea")), nullptr);
    }
    EXPECT_LE(p->width(), screen.width());
    EXPECT_LE(p->height(), screen.height());
}

}  // namespace
