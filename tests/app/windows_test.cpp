// Every window of the program as it first shows over a set with a payee:
// what a user reads and what assistive technology names.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/pagesfixture.h"
#include "app/wiring.h"
#include "archive/files.h"
#include "platform/ui/qtmessages.h"
#include "shell/archives.h"
#include "shell/kit/page.h"
#include "shell/kit/picker.h"
#include "shell/kit/widgets.h"
#include "shell/kit/windows.h"
#include "shell/ui/frmmain.h"
#include "store/state.h"
#include "support/fakes.h"
#include "support/messagebox.h"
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

// The widget a stop of Tab counts as: a list for the editor inside it, a
// control for the widget it takes the focus of (a button box's first
// button), so that each counts once.
const QWidget* countsAs(const QWidget* stop) {
    for (const QWidget* p = stop->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        if (const auto* list = qobject_cast<const QComboBox*>(p); list && list->lineEdit() == stop) return list;
        if (p->focusProxy() == stop) return p;
    }
    return stop;
}

// What the keys meet in a window as it opens: from its focus, Tab after
// Tab until the focus comes back to where it was, each control once.
std::vector<QWidget*> tabWalk(const QWidget& w) {
    std::vector<QWidget*> stops;
    std::set<const QWidget*> seen;
    QWidget* first = QApplication::focusWidget();
    if (!first || first->window() != &w) return stops;
    for (QWidget* f = first; stops.size() < 400;) {
        if (seen.insert(countsAs(f)).second) stops.push_back(f);
        QTest::keyClick(f, Qt::Key_Tab);
        f = QApplication::focusWidget();
        if (!f || f->window() != &w) {
            ADD_FAILURE() << "Tab leaves the window";
            break;
        }
        if (f == first) break;
    }
    return stops;
}

// No two controls Tab stops at, in a window as it opens, share the name a
// screen reader says (a picture button's tooltip where it has no other),
// and none goes without one: every page, the picker, the main window and
// every kind of message box.
TEST_F(EveryWindow, NoTwoStopsOfTabShareAnAccessibleName) {
    const auto check = [](QWidget& w, const std::string& name) {
        SCOPED_TRACE(name);
        std::map<QString, std::vector<std::string>> named;
        for (QWidget* c : tabWalk(w)) {
            QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(c);
            ASSERT_TRUE(spoken) << c->objectName().toStdString();
            // As a screen reader says it: a run of blanks as one.
            named[spoken->text(QAccessible::Name).simplified()].push_back(c->objectName().toStdString());
        }
        for (const auto& [spoken, controls] : named) {
            EXPECT_FALSE(spoken.isEmpty()) << controls.front() << " has no name";
            if (controls.size() > 1) {
                std::string all;
                for (const std::string& c : controls) all += " " + c;
                ADD_FAILURE() << "\"" << spoken.toStdString() << "\" names" << all;
            }
        }
    };
    int windows = 0;
    for (const std::string& name : kit::windowNames()) {
        std::unique_ptr<QDialog> w = kit::makeWindow(name, &owner);
        ASSERT_TRUE(w) << name;
        w->show();
        QApplication::processEvents();
        if (!w->isVisible()) continue;  // refused over this set
        ++windows;
        ASSERT_NO_FATAL_FAILURE(testing_support::PageDriver::showActive(*w));
        check(*w, name);
        w->close();
    }
    EXPECT_EQ(windows, static_cast<int>(kit::windowNames().size()));
    {
        store::shared().pickCount = 0;
        kit::scrol picker(&owner);
        ASSERT_NO_FATAL_FAILURE(testing_support::PageDriver::showActive(picker));
        check(picker, "scrol");
    }
    {
        shell::frmMain main;
        ASSERT_NO_FATAL_FAILURE(testing_support::PageDriver::showActive(main));
        check(main, "frmMain");
    }
    platform::QtMessages boxes;
    const std::pair<const char*, std::function<void()>> shows[] = {
        {"notice", [&] { boxes.notice("Memorizzazione effettuata", "tresko"); }},
        {"critical", [&] { boxes.critical("Archivio inesistente", "tresko"); }},
        {"details",
         [&] {
             boxes.criticalWithDetails("riga 1: fine", "riga 1", ": fine", {12, "... e altri "}, "tresko");
         }},
        {"question", [&] { boxes.ask("Confermi ?", "tresko"); }},
    };
    for (const auto& [name, show] : shows)
        EXPECT_TRUE(testing_support::whileShown(show, [&](platform::MessageBox& box) { check(box, name); })) << name;
}

// A control whose label or tooltip another of its window has is named for
// what it is for: a lens by the box it fills, a box by the heading, row or
// number that tells it from the others, a list apart from its box. What
// the window shows stays: the label beside the box, the tooltip.
TEST_F(EveryWindow, AControlThatSharesALabelIsNamedForWhatItIsFor) {
    // clang-format off
    const struct {
        const char* window;
        const char* control;
        const char* name;
        const char* shown;  // its label's text, or its tooltip
    } cases[] = {
        {"anagrafica1", "Command4", "Cerca Comune di nascita", "Cerca"},
        {"anagrafica1", "Command2", "Cerca Comune domicilio fiscale al 01 Gennaio 2023", "Cerca"},
        {"anagrafica1", "Command3", "Cerca Comune domicilio fiscale al 01 Gennaio 2024", "Cerca"},
        {"anagrafica1", "Tx(21)", "Prov. di \"Comune domicilio fiscale al 01 Gennaio 2024\"", "Prov."},
        {"anagrafica3", "Tx(13)", "Codice comune di \"Comune domicilio fiscale al 01 Gennaio 2023\"", "Codice comune"},
        {"anagrafica2", "Command2", "Cerca Localit\u00e0 di residenza estera", "Cerca"},
        {"datiprev", "Command2", "Cerca Qualifica", "Pagina avanti"},
        {"datiprev", "Text3", "Nome dipendente", nullptr},
        {"datibonus", "Text3", "Nome dipendente", nullptr},
        {"datibonus", "Tx(12)", "Bonus erogato riga 2", "Bonus erogato"},
        {"datifiscali2", "Tx(29)", "Cod.onere 2", "Cod.onere"},
        {"datifiscali2", "Tx(38)", "Importo onere 3", nullptr},
        {"datifiscali3", "Tx(37)", "Ritenute IRPEF di \"Redditi Assoggettati a ritenuta a titolo di imposta\"", "Ritenute IRPEF"},
        {"datifiscali3", "Tx(23)", "Codice redditi esenti 2", "Codice redditi esenti"},
        {"bascu", "Tx(6)", "Cognome\\Nome Denominazione 2", nullptr},
        {"bascu", "tipocom", "Elenco Tipo comunicazione", nullptr},
        {"quact", "Tx(38)", "Codice Sede Entratel di \"Sezione B - Tramite Intermediario\"", "Codice Sede Entratel"},
        {"ImpeCU", "Tx(1)", "Cognome e Nome / Denominazione di \"Dati intermediario\"", nullptr},
        {"Impe77", "Tx(4)", "Codice Fiscale di \"Dati contribuente\"", nullptr},
        {"sosti770", "Combo2", "Elenco Sesso", nullptr},
        {"REDAZ", "Combo3", "Elenco Tipo terzo soggetto", nullptr},
        {"crearchivio", "Combo1", "Elenco Tipologia Certificazione", nullptr},
        {"tabella", "Command1", "Cerca Certificazione", "Seleziona Certificazione"},
        {"tabella", "Text1", "Descrizione tipologia", nullptr},
        {"Elicu", "Command3", "Cerca CU", "Seleziona CU"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.control);
        std::unique_ptr<QDialog> w = kit::makeWindow(c.window, &owner);
        ASSERT_TRUE(w);
        auto* control = w->findChild<QWidget*>(QString::fromLatin1(c.control));
        ASSERT_TRUE(control);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name), QString::fromUtf8(c.name));
        if (!c.shown) continue;
        QString shown = control->toolTip();
        for (const QLabel* l : w->findChildren<QLabel*>())
            if (l->buddy() == control) shown = l->text();
        EXPECT_EQ(shown, QString::fromUtf8(c.shown));
    }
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
