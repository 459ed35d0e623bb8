// What every window's data declares is what it shows, in the program's font
// and whatever the desktop's: each label reads whole in its room, in 8 points
// or more; Tab goes through every control that takes the focus, in the order
// the window declares; and on a desktop of 1366 by 768 every window fits, or
// scrolls up and down with every control in reach.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStringList>
#include <QTest>
#include <QTextEdit>
#include <map>
#include <string>
#include <vector>

#include "app/pagesfixture.h"
#include "platform/codec.h"
#include "platform/ui/qtmessages.h"
#include "shell/archives.h"
#include "shell/chooser.h"
#include "shell/kit/page.h"
#include "shell/kit/picker.h"
#include "shell/kit/widgets.h"
#include "shell/kit/windows.h"
#include "shell/ui/frmmain.h"
#include "store/config.h"
#include "store/state.h"
#include "store/text.h"
#include "support/labelcheck.h"
#include "support/messagebox.h"
#include "telematic/employeerun.h"
#include "telematic/fixtures.h"

namespace {

using testing_support::describe;
using testing_support::isControl;

// A desktop of 1366 by 768, less a panel and the window's frame.
const QSize kRoom(1366 - 8, 768 - 32 - 34);

std::string str(const QString& s) { return s.toStdString(); }

// A control the Tab key stops at, of the window's own (not the editor inside
// a list).
bool takesTab(const QWidget* w, const QWidget& window) {
    return w->window() == &window && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&window) &&
           !qobject_cast<const QComboBox*>(w->parentWidget());
}

// The declared Tab order names every control that takes the focus, each
// once, and no other; and Tab follows it.
void checkTabOrder(const QWidget& w, const std::string& window) {
    const QStringList declared = w.property(kit::kTabOrder).toStringList();
    std::vector<const QWidget*> takers;
    for (const QWidget* c : w.findChildren<QWidget*>())
        if (takesTab(c, w)) takers.push_back(c);
    if (takers.empty()) return;
    if (declared.isEmpty()) {
        ADD_FAILURE() << window << " declares no Tab order";
        return;
    }
    for (const QString& name : declared) {
        const auto named = w.findChildren<QWidget*>(name);
        if (named.isEmpty())
            ADD_FAILURE() << window << ": the Tab order names " << str(name) << ", which is no control";
        if (named.size() > 1)
            ADD_FAILURE() << window << ": the Tab order names " << str(name) << ", which is two controls";
        if (declared.count(name) > 1) ADD_FAILURE() << window << ": the Tab order names " << str(name) << " twice";
    }
    for (const QWidget* c : takers)
        if (!declared.contains(c->objectName()))
            ADD_FAILURE() << window << ": " << describe(c) << " takes the focus but its Tab order leaves it out";
    // The focus chain from the first control declared, as Tab walks it.
    const QWidget* first = w.findChild<QWidget*>(declared.front());
    if (!first) return;
    QStringList walked;
    const QWidget* c = first;
    do {
        if (takesTab(c, w)) walked << c->objectName();
        c = c->nextInFocusChain();
    } while (c && c != first && walked.size() <= static_cast<qsizetype>(takers.size()));
    QStringList expected;
    for (const QString& name : declared)
        if (const QWidget* d = w.findChild<QWidget*>(name); d && takesTab(d, w)) expected << name;
    if (walked != expected)
        ADD_FAILURE() << window << ": Tab goes " << str(walked.join(QLatin1Char(' '))) << ", its order says "
                      << str(expected.join(QLatin1Char(' ')));
}

// Cut down to the room of 1366 by 768, the window fits it; what does not
// fit scrolls up and down only, every control inside what scrolls.
void checkRoom(const QWidget& w, const std::string& window) {
    if (w.width() > kRoom.width() || w.height() > kRoom.height())
        ADD_FAILURE() << window << " is " << w.width() << " by " << w.height() << " pixels on a desktop of 1366 by 768";
    const auto* area = w.findChild<QScrollArea*>(QStringLiteral("scrollArea"));
    if (!area) {
        ADD_FAILURE() << window << " has no scroll area for a smaller screen";
        return;
    }
    if (area->horizontalScrollBar()->maximum() > 0) ADD_FAILURE() << window << " scrolls sideways at 1366 pixels";
    const QWidget* contents = area->widget();
    for (const QWidget* c : w.findChildren<QWidget*>()) {
        if (!isControl(c) || !c->isVisibleTo(&w)) continue;
        if (!contents->isAncestorOf(c)) {
            // Outside what scrolls only above it, in a header row that stays in sight.
            if (c->window() == &w && QRect(c->mapTo(&w, QPoint(0, 0)), c->size()).intersects(area->geometry()))
                ADD_FAILURE() << window << ": " << describe(c) << " stands over its scroll area, not in it";
            continue;
        }
        if (!contents->rect().contains(QRect(c->mapTo(contents, QPoint(0, 0)), c->size())))
            ADD_FAILURE() << window << ": " << describe(c) << " stands outside what its window shows or scrolls to";
    }
}

struct Layout : testing_support::OnThePages {
    QWidget owner;
    void SetUp() override {
        OnThePages::SetUp();
        kit::setModalHook([](QDialog&) {});
        kit::setScreenRoom(kRoom);
    }
    void TearDown() override {
        kit::setScreenRoom(std::nullopt);
        kit::setModalHook({});
    }
    static void check(const QWidget& w, const std::string& name) {
        testing_support::expectLabelsFit(w, name);
        checkTabOrder(w, name);
        checkRoom(w, name);
    }
};

// Every registered window, the picker and the main window; also where the
// desktop's own font is larger than the platform's default, which changes
// none of them.
TEST_F(Layout, EveryWindowShowsWhatItsDataDeclares) {
    const QFont platformFont = QApplication::font();
    for (int desktopPoints : {0, 11}) {
        SCOPED_TRACE(desktopPoints);
        if (desktopPoints) QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), desktopPoints));
        const int shown = testing_support::forEachWindow(owner, check);
        EXPECT_EQ(shown, static_cast<int>(kit::windowNames().size()));
        {
            store::shared().pickCount = 0;
            kit::scrol picker(&owner);
            picker.show();
            QApplication::processEvents();
            check(picker, "scrol");
        }
        shell::frmMain main;
        main.show();
        QApplication::processEvents();
        check(main, "frmMain");
    }
    QApplication::setFont(platformFont);
}

// Where each window opens: on the control its own description names, or in a
// box that takes typing, or, in a window whose boxes only show, on the first
// button of its Tab order; never in a box that only shows, and never with
// the help line another page left in its status bar. The list picker opens
// in its list, where the keys choose a row.
TEST_F(Layout, EveryWindowOpensWhereTheUserGoesOn) {
    const std::map<std::string, QString> given = {{"sosti770", QStringLiteral("conferma")},
                                                  {"rap770", QStringLiteral("conferma")},
                                                  {"quadi", QStringLiteral("conferma")},
                                                  {"Impe77", QStringLiteral("Tx(1)")},
                                                  // Its combo, first in its order, takes no typing.
                                                  {"bascu", QStringLiteral("Tx(24)")}};
    const std::string leftOver = " Aiuto della pagina di prima";
    int shown = 0;
    for (const std::string& name : kit::windowNames()) {
        SCOPED_TRACE(name);
        store::shared().statusText = leftOver;
        std::unique_ptr<QDialog> w = kit::makeWindow(name, &owner);
        ASSERT_TRUE(w);
        w->show();
        QApplication::processEvents();
        if (!w->isVisible()) continue;  // refused over this set
        ++shown;
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        const QWidget* f = QApplication::focusWidget();
        ASSERT_TRUE(f && f->window() == w.get());
        const QString at = f->objectName();
        const auto* box = qobject_cast<const QLineEdit*>(f);
        if (auto it = given.find(name); it != given.end()) {
            EXPECT_EQ(str(at), str(it->second));
        } else if (box) {
            EXPECT_FALSE(box->isReadOnly()) << str(at) << " only shows";
        } else {
            bool typing = false;
            for (const QLineEdit* e : w->findChildren<QLineEdit*>())
                typing |= takesTab(e, *w) && e->isEnabled() && !e->isReadOnly();
            EXPECT_FALSE(typing) << "opens on " << str(at) << ", not in a box that takes typing";
            const QAbstractButton* first = nullptr;
            for (const QString& n : w->property(kit::kTabOrder).toStringList()) {
                const auto* b = w->findChild<QAbstractButton*>(n);
                if (b && takesTab(b, *w) && b->isEnabled()) {
                    first = b;
                    break;
                }
            }
            ASSERT_TRUE(first);
            EXPECT_EQ(str(at), str(first->objectName()));
        }
        if (const auto* bar = w->findChild<QStatusBar*>(); bar && bar->isVisibleTo(w.get())) {
            EXPECT_NE(str(bar->currentMessage()), leftOver);
        }
        w->close();
    }
    EXPECT_EQ(shown, static_cast<int>(kit::windowNames().size()));

    // The list picker, over the sets, opens in its list, whose first row is
    // current and not chosen: Return chooses it, Down and Return the next;
    // "Conferma" at once refuses, as no row is chosen.
    ASSERT_TRUE(shell::createArchiveSet("2", {"3", "50", "50", "100"}).success);
    for (const std::vector<Qt::Key>& keys : {std::vector<Qt::Key>{Qt::Key_Return}, {Qt::Key_Down, Qt::Key_Return}}) {
        SCOPED_TRACE(keys.size());
        ASSERT_EQ(shell::listArchiveSets(), 2);
        kit::scrol picker(&owner);
        showActive(picker);
        ASSERT_EQ(QApplication::focusWidget(), picker.list());
        EXPECT_EQ(picker.list()->currentRow(), 0);
        EXPECT_TRUE(picker.list()->selectedItems().isEmpty());
        for (Qt::Key k : keys) QTest::keyClick(picker.list(), k);
        EXPECT_EQ(picker.result(), QDialog::Accepted);
        EXPECT_EQ(store::shared().resultFlag, 0);
        EXPECT_EQ(store::shared().chosenIndex, static_cast<int>(keys.size()));
        EXPECT_EQ(store::trim(store::mid(store::shared().chosenText, 1, 3)), std::to_string(keys.size()));
    }
    shell::listArchiveSets();
    kit::scrol picker(&owner);
    showActive(picker);
    msgs.clear();
    click(picker, "Command3");
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{"Scegli un elemento oppure clicca Annulla"});
    EXPECT_TRUE(picker.isVisible());
}

// Every box that takes no typing looks it, one look for all (a disabled
// box's colours), while every box that takes typing looks otherwise; a key
// that would type into one that takes the focus beeps and changes nothing.
TEST_F(Layout, EveryReadOnlyBoxLooksReadOnlyAndBeepsAtTyping) {
    int beeps = 0;
    kit::setBeepHook([&beeps]() { ++beeps; });
    int readOnly = 0;
    testing_support::forEachWindow(owner, [&](QDialog& w, const std::string& name) {
        for (QLineEdit* e : w.findChildren<QLineEdit*>()) {
            if (qobject_cast<QComboBox*>(e->parentWidget()) || !e->isEnabled()) continue;
            SCOPED_TRACE(name + " " + str(e->objectName()));
            EXPECT_EQ(kit::looksReadOnly(e), e->isReadOnly());
            if (!e->isReadOnly() || e->focusPolicy() == Qt::NoFocus) continue;
            ++readOnly;
            e->setFocus(Qt::TabFocusReason);
            const QString before = e->text();  // as entering it trims it
            beeps = 0;
            QTest::keyClick(e, Qt::Key_A);
            EXPECT_EQ(beeps, 1);
            EXPECT_EQ(e->text(), before);
        }
    });
    // "Seleziona CU", the ATECO and role descriptions, the names shown...
    EXPECT_GE(readOnly, 20);
    kit::setBeepHook({});
}

// The refusals of a supply run in the room of 1366 by 768: of thirteen
// employees with long names, each with income and no birth date, the box
// stands within the room, its OK and its details button inside it and Tab
// stops, and the details once shown keep it within the room; the same for
// one such employee; two short refusals are said as the run says them.
TEST_F(Layout, TheRefusalsOfARunFitTheRoom) {
    using namespace telematic_fixtures;
    telematic::SupplyRequest r;
    r.cuCode = kCode, r.supplyType = "N", r.folder = store::dataFolder(), r.fileName = "TCU724";
    const auto setOf = [&](int n, const char* surname, const char* name) {
        std::vector<std::string> employees;
        for (int i = 0; i < n; ++i)
            employees.push_back(minimalEmployee().set(2, surname).set(3, name).set(5, "").set(22, "25000").text());
        makeSet(root, company().text(), employees);
    };
    platform::QtMessages boxes;
    const auto runInBoxes = [&](const std::function<void(platform::MessageBox&)>& look) {
        platform::setMessages(&boxes);
        EXPECT_TRUE(testing_support::whileShown([&] { telematic::createTelematicEmployees(r); }, look));
        platform::setMessages(&msgs);
    };
    for (const int n : {13, 1}) {
        SCOPED_TRACE(n);
        setOf(n, "MONTEVERDI CASTELLAMMARE", "MARIA GIOVANNA LUCIA");
        msgs.clear();
        telematic::createTelematicEmployees(r);
        ASSERT_EQ(msgs.shown.size(), 1u);
        const std::string said = msgs.shown[0].text;
        runInBoxes([&](platform::MessageBox& box) {
            EXPECT_LE(box.width(), kRoom.width());
            EXPECT_LE(box.height(), kRoom.height());
            auto* ok = box.findChild<QPushButton*>(QStringLiteral("OK"));
            EXPECT_TRUE(testing_support::insideBox(box, ok));
            EXPECT_TRUE(testing_support::tabStop(ok));
            const std::string shown = platform::encode(box.text());
            if (n == 1) {
                EXPECT_EQ(shown, said);
                EXPECT_EQ(box.detailsButton(), nullptr);
                return;
            }
            // The lines that fit, then how many more: the end is in sight.
            const size_t more = shown.rfind("\n... e altri ");
            ASSERT_NE(more, std::string::npos) << shown;
            const auto kept =
                static_cast<int>(std::count(shown.begin(), shown.begin() + static_cast<long>(more), '\n')) + 1;
            EXPECT_LT(kept, 12);
            EXPECT_EQ(shown.substr(more),
                      "\n... e altri " + std::to_string(n - kept) + ": nessun file e' stato scritto");
            EXPECT_TRUE(said.starts_with(shown.substr(0, more + 1)));
            EXPECT_TRUE(testing_support::insideBox(box, box.detailsButton()));
            EXPECT_TRUE(testing_support::tabStop(box.detailsButton()));
            testing_support::showDetails(box);
            EXPECT_EQ(platform::encode(box.detailsText()->toPlainText()), msgs.shown[0].details);
            EXPECT_LE(box.height(), kRoom.height());
            for (const QWidget* c : {static_cast<QWidget*>(ok), static_cast<QWidget*>(box.detailsButton()),
                                     static_cast<QWidget*>(box.detailsText())})
                EXPECT_TRUE(testing_support::insideBox(box, c));
            // Tab goes round the details button, the whole list, OK and the
            // text, which scrolls now, and back to the details button.
            box.detailsButton()->setFocus(Qt::TabFocusReason);
            QStringList round;
            for (int i = 0; i < 5; ++i) {
                round << QApplication::focusWidget()->objectName();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            EXPECT_EQ(str(round.join(QLatin1Char(' '))), "detailsButton details OK textArea detailsButton");
        });
    }
    setOf(2, "ROSSI", "MARIO");
    msgs.clear();
    telematic::createTelematicEmployees(r);
    ASSERT_EQ(msgs.shown.size(), 1u);
    ASSERT_FALSE(msgs.shown[0].details.empty());
    runInBoxes([&](platform::MessageBox& box) { EXPECT_EQ(platform::encode(box.text()), msgs.shown[0].text); });
}

}  // namespace
