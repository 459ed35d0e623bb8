/*
 * Tests the main window and the kit's widget factories. Each test that builds shell::frmMain puts
 * up a TempRoot first, because the constructor already reads the drive file and fills the shared
 * state. Menus and labels are then found by object name, openers are put in with setOpener, and
 * actions are triggered as a click would do it. The last test needs no main window: it makes boxes
 * and buttons on a bare QWidget and reads their properties back.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <string>
#include <vector>

#include "shell/kit/widgets.h"
#include "shell/ui/frmmain.h"
#include "store/state.h"
#include "support/fakes.h"

using testing_support::RecordingMessages;
using testing_support::TempRoot;

namespace {

// Making the main window starts the program: year and drive file are read
// before any window opens; each entry the user finds in a menu by its caption
// opens the window given for its name, and only that one.
TEST(MainWindow, StartUpReadsTheDriveFileAndEachCaptionOpensItsOwnWindow) {
    TempRoot root;
    RecordingMessages msgs;
    // Must be written before the window is constructed, since the state is checked right after. Of
    // the ten characters only "D:" is kept: the trailing blanks do not reach dataDrive.
    root.write("c:\\disco.ute", "D:        ");
    shell::frmMain w;
    EXPECT_EQ(store::shared().yearText, "2024");
    EXPECT_EQ(store::shared().fileExtension, ".024");
    EXPECT_EQ(store::shared().dataDrive, "D:");
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Certificazione Unica e Modello 770 Versione 2024"));
    QStringList labels;
    for (auto* l : w.findChildren<QLabel*>()) labels << l->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("Scadenza 16 Marzo 2024")));
    EXPECT_TRUE(labels.contains(QStringLiteral("Scadenza 31/10/2024")));

    // caption is compared with the action's text; name is the key for setOpener and also the word
    // its opener records.
    struct Entry {
        const char* caption;
        const char* name;
    };
    // clang-format off
    const std::vector<Entry> cu = {{"Creazione archivi", "archivi"},     {"Tabella archivi", "tabarchivi"},
                                   {"Frontespizio", "frontespizio"},     {"Lavoro dipendente", "dipendente"},
                                   {"Lavoro autonomo", "autonomo"},      {"Impegno Trasmissione ", "impt"},
                                   {"Elimina Certificazione", "eli"},    {"Esci", "esci"}};
    // clang-format on
    const std::vector<Entry> m770 = {{"Gestione Dichiarazione", "me770"}};
    QStringList opened;
    // Every entry except esci gets an opener that notes its own name, so a trigger wired to the
    // wrong entry shows up as the wrong word in the list.
    for (const auto* entries : {&cu, &m770})
        for (const Entry& e : *entries)
            if (std::string(e.name) != "esci")
                w.setOpener(e.name, [&opened, e](QWidget*) { opened << QString::fromLatin1(e.name); });
    // Shown first, since the check that esci closes the window would otherwise pass on a window
    // that was never visible.
    w.show();
    // An ASSERT in here leaves only the lambda, so a menu that is not found does not stop the
    // check of the other one.
    auto check = [&](const char* menuName, const QString& title, const std::vector<Entry>& entries) {
        SCOPED_TRACE(menuName);
        auto* menu = w.menuBar()->findChild<QMenu*>(QString::fromLatin1(menuName));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), title);
        const QList<QAction*> actions = menu->actions();
        // Fatal, because the loop below uses one index for both lists and would run past the end
        // of a shorter menu.
        ASSERT_EQ(static_cast<size_t>(actions.size()), entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            const Entry& e = entries[i];
            SCOPED_TRACE(e.caption);
            QAction* a = actions[static_cast<int>(i)];
            EXPECT_EQ(a->text(), QString::fromUtf8(e.caption));  // in the menu's order
            // Emptied before each trigger, so that the comparison with a list of one name also
            // proves that no second opener ran.
            opened.clear();
            a->trigger();
            if (std::string(e.name) == "esci") {
                EXPECT_TRUE(opened.isEmpty());
                EXPECT_FALSE(w.isVisible());
            } else {
                EXPECT_EQ(opened, QStringList{QString::fromLatin1(e.name)});
            }
        }
    };
    // The CU menu goes last because its last entry, esci, closes the window; this way the 770
    // entry is triggered while the window is still shown.
    check("mod770", QStringLiteral("Modello 770"), m770);
    check("CU", QStringLiteral("Certificazione Unica"), cu);
    EXPECT_TRUE(msgs.shown.empty());
}

// The status line stays when the pointer passes over the menu's entries.
TEST(MainWindow, TheStatusLineOutlivesAMenuHover) {
    testing_support::TempRoot root;
    shell::frmMain main;
    main.show();
    auto* line = main.statusBar()->findChild<QLabel*>(QStringLiteral("statusLine"));
    ASSERT_NE(line, nullptr);
    const QString text = QStringLiteral("Certificazione Unica 2024 - redditi 2023 - Modello 770 2024");
    EXPECT_EQ(line->text(), text);
    QAction* entry = main.entry(QStringLiteral("archivi"));
    entry->setStatusTip(QString());
    entry->hover();  // a menu entry shows its (empty) status tip as it is hovered
    // QMainWindow answers a status tip by showing it as the status bar's message, and an empty tip
    // clears that message. A text put up with showMessage would be lost here, while a label in the
    // bar remains.
    QStatusTipEvent tip{QString()};
    QApplication::sendEvent(&main, &tip);
    QApplication::processEvents();
    EXPECT_EQ(line->text(), text);
    // The text alone proves too little: QStatusBar hides its ordinary widgets while a temporary
    // message shows, and a hidden label keeps its text.
    EXPECT_TRUE(line->isVisible());
}

// me770 has no opener here and is disabled. archivi can be triggered once it has one, and the
// opener receives the main window as the owner.
TEST(MainWindow, EntryWithoutWindowIsDisabledAndEsciCloses) {
    TempRoot root;
    shell::frmMain w;
    EXPECT_FALSE(w.entry("me770")->isEnabled());
    int opened = 0;
    w.setOpener("archivi", [&](QWidget* owner) {
        EXPECT_EQ(owner, &w);
        ++opened;
    });
    w.entry("archivi")->trigger();
    EXPECT_EQ(opened, 1);
    w.show();
    ASSERT_TRUE(w.isVisible());
    w.entry("esci")->trigger();
    EXPECT_FALSE(w.isVisible());
}

// The box number 3 becomes "Tx(3)", both as the object name and as the accessible description,
// while the accessible name is the label a user would know. Buttons follow the same split: caption
// as the name, control name as the description.
TEST(WidgetHelpers, AccessibleNamesAndNoDefaultButtons) {
    QWidget page;
    QLineEdit* box = kit::makeBox(&page, 3, QRect(0, 0, 100, 20), 4, QStringLiteral("Codice"));
    EXPECT_EQ(box->accessibleName(), QStringLiteral("Codice"));
    EXPECT_EQ(box->accessibleDescription(), QStringLiteral("Tx(3)"));
    EXPECT_EQ(box->objectName(), QStringLiteral("Tx(3)"));
    QPushButton* b = kit::makeButton(&page, "Command2", "Crea Nuova Certificazione", QRect(0, 30, 100, 20));
    EXPECT_EQ(b->accessibleName(), QStringLiteral("Crea Nuova Certificazione"));
    EXPECT_EQ(b->accessibleDescription(), QStringLiteral("Command2"));
    // In a QDialog, Return presses a default or auto-default button even when the focus is in a
    // line edit, so either flag would take Return away from the boxes.
    EXPECT_FALSE(b->autoDefault());
    EXPECT_FALSE(b->isDefault());
    QToolButton* p = kit::makePictureButton(&page, "conferma", "Memorizza il record modificato",
                                            QStyle::SP_DialogSaveButton, QRect(0, 60, 40, 40));
    EXPECT_EQ(p->accessibleName(), QStringLiteral("Memorizza il record modificato"));
    // A picture shows no caption, so its one text serves both as the tooltip and as the accessible
    // name.
    EXPECT_EQ(p->toolTip(), QStringLiteral("Memorizza il record modificato"));
    EXPECT_EQ(p->accessibleDescription(), QStringLiteral("conferma"));
}

}  // namespace
