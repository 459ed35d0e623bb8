// Every window of the program as it first shows over a set with a payee:
// what a user reads and what assistive technology names.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "app/pagesfixture.h"
#include "app/wiring.h"
#include "archive/files.h"
#include "shell/archives.h"
#include "shell/kit/page.h"
#include "shell/kit/widgets.h"
#include "shell/kit/windows.h"
#include "store/state.h"
#include "support/fakes.h"
#include "support/pagedriver.h"

namespace {

struct EveryWindow : ::testing::Test {
    testing_support::TempRoot root;
    testing_support::RecordingMessages msgs;
    QWidget owner;
    EveryWindow() {
        app::registerAllWindows();
        shell::createArchiveSet("1", {"3", "50", "50", "100"});
        store::shared().currentCuCode = "1";
        archive::writeCurrentCodeFile();
        kit::setModalHook([](QDialog&) {});
    }
    ~EveryWindow() override { kit::setModalHook({}); }

    // Each window that opens, shown, to `check`.
    template <class Check>
    void forEachWindow(Check check) {
        testing_support::forEachWindow(owner, check);
    }
};

// Also where the desktop's own font is larger than the platform's default.
TEST_F(EveryWindow, EveryLabelReadsWholeInEightPointsOrMore) {
    const QFont platformFont = QApplication::font();
    for (int desktopPoints : {0, 11}) {
        SCOPED_TRACE(desktopPoints);
        if (desktopPoints) QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), desktopPoints));
        int windows = 0;
        forEachWindow([&windows](QDialog& w, const std::string&) {
            ++windows;
            for (const QLabel* l : w.findChildren<QLabel*>()) {
                if (l->text().isEmpty() || !l->isVisibleTo(&w)) continue;
                SCOPED_TRACE(l->text().toStdString());
                EXPECT_GE(QFontInfo(l->font()).pointSizeF(), 7.99);
            }
        });
        EXPECT_GE(windows, 30);
    }
    QApplication::setFont(platformFont);
}

TEST_F(EveryWindow, EveryBoxAndTheEditorOfEveryListHasAnAccessibleName) {
    forEachWindow([](QDialog& w, const std::string&) {
        for (const QLineEdit* e : w.findChildren<QLineEdit*>()) {
            SCOPED_TRACE(e->objectName().toStdString());
            EXPECT_FALSE(e->accessibleName().isEmpty());
        }
        for (const QComboBox* c : w.findChildren<QComboBox*>()) EXPECT_FALSE(c->accessibleName().isEmpty());
    });
}

// Tab from box to box as the page reads, row by row and left to right,
// each lens or list right after the box it serves, on the pages whose
// declared order reads so.
TEST_F(EveryWindow, TabGoesInReadingOrderWithEachLensAndListAfterItsBox) {
    // clang-format off
    const struct {
        const char* window;
        std::vector<const char*> run;  // controls the Tab key visits one after the other
    } cases[] = {
        {"anagrafica1", {"Tx(12)", "Tx(13)", "Tx(16)", "Tx(14)", "Tx(15)", "Tx(17)", "Command2", "Tx(19)", "Tx(20)",
                         "Tx(18)", "Command3", "Tx(21)"}},
        {"anagrafica1", {"Tx(5)", "Tx(6)", "Command4", "Tx(7)", "Tx(8)"}},
        {"anagrafica3", {"Tx(27)", "Tx(11)", "Command2", "Tx(12)"}},
        {"bascu", {"Tx(24)", "Tx(0)", "Command4", "Tx(1)", "tipocom", "Tx(2)", "tipodit", "Tx(3)", "Tx(4)",
                   "tipocert", "Tx(5)"}},
        {"bascu", {"Tx(27)", "ateco", "Command1", "Tx(49)"}},
        {"bascu", {"Tx(16)", "Tx(26)", "Command5", "Tx(45)", "indietro"}},
        {"datifiscali2", {"Tx(1)", "Tx(2)", "Tx(7)", "Tx(47)", "Tx(46)", "Tx(9)"}},
        {"inter", {"Tx(21)", "Command4", "Tx(7)", "Tx(23)", "Tx(22)", "Command5"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " from " + c.run.front());
        std::unique_ptr<QDialog> w = kit::makeWindow(c.window, &owner);
        ASSERT_TRUE(w);
        ASSERT_NO_FATAL_FAILURE(testing_support::PageDriver::showActive(*w));
        w->findChild<QWidget*>(QString::fromLatin1(c.run.front()))->setFocus(Qt::TabFocusReason);
        for (size_t i = 1; i < c.run.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* f = QApplication::focusWidget();
            // The editor inside a list stands for its list.
            if (auto* list = qobject_cast<QComboBox*>(f->parentWidget())) f = list;
            EXPECT_EQ(f->objectName().toStdString(), c.run[i]);
        }
        w->close();
    }
}

// The four windows whose order is given control by control: what they
// declare, which the layout test holds Tab to, is that order. Quadro DI
// shows no magnifier beside its CU code (it would have no action), so its
// order goes on from Tx(1) to Tx(2).
TEST_F(EveryWindow, TheOrdersGivenControlByControlAreTheOnesDeclared) {
    auto boxes = [](int from, int to) {
        std::vector<std::string> v;
        for (int i = from; i <= to; ++i) v.push_back("Tx(" + std::to_string(i) + ")");
        return v;
    };
    auto join = [](std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> v;
        for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
        return v;
    };
    const struct {
        const char* window;
        std::vector<std::string> order;
    } cases[] = {
        {"Impe77", {"Tx(1)", "Tx(2)", "Tx(4)", "Tx(3)", "Tx(6)", "Tx(7)", "Tx(5)", "esci", "Command1", "Command2"}},
        {"sosti770", join({{"conferma", "esci", "avanti"},
                           boxes(1, 3),
                           {"Combo1"},
                           boxes(4, 13),
                           {"Command1"},
                           boxes(14, 16),
                           {"Command2", "Tx(17)", "Combo2", "Combo3", "carica", "Combo4", "Command7", "Command5",
                            "Command6", "Command3", "indietro"}})},
        {"rap770", join({{"conferma", "esci", "avanti"},
                         boxes(1, 13),
                         {"Command1"},
                         boxes(14, 15),
                         {"Command2", "Tx(16)", "indietro"}})},
        {"quadi", join({{"conferma", "esci", "indietro", "Tx(1)", "Tx(2)", "Tx(0)"}, boxes(3, 14)})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        std::unique_ptr<QDialog> w = kit::makeWindow(c.window, &owner);
        ASSERT_TRUE(w);
        std::vector<std::string> declared;
        for (const QString& n : w->property(kit::kTabOrder).toStringList()) declared.push_back(n.toStdString());
        EXPECT_EQ(declared, c.order);
    }
}

}  // namespace
