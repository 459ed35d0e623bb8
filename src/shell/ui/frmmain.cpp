/*
 * Builds the main window with its labels, a permanent status line and two menus, and lets the
 * caller attach what each menu entry opens. Entries start disabled and are kept in entries_ by
 * object name; setOpener finds one there, enables it and connects its callback. The constructor
 * itself enables only the entry that closes the window.
 */
#include "shell/ui/frmmain.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

#include "shell/kit/widgets.h"
#include "store/config.h"

namespace shell {

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    store::startUp();
    setObjectName(QStringLiteral("frmMain"));
    kit::fixWindow(this, QStringLiteral("Certificazione Unica e Modello 770 Versione 2024"), 1104, 657);
    setFont(kit::windowFont());

    QWidget* central = kit::scrollingContents(this);
    kit::makeLabel(central, QStringLiteral("Scadenza 16 Marzo 2024"), QRect(60, 520, 420, 30))
        ->setObjectName(QStringLiteral("Label1"));
    kit::makeLabel(central, QStringLiteral("Scadenza 31/10/2024"), QRect(620, 520, 420, 30))
        ->setObjectName(QStringLiteral("Label2"));
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    // A label of its own, which a menu's hover (a passing message) never clears.
    auto* line = new QLabel(QStringLiteral("Certificazione Unica 2024 - redditi 2023 - Modello 770 2024"));
    line->setObjectName(QStringLiteral("statusLine"));
    statusBar()->addPermanentWidget(line, 1);
    statusBar()->setSizeGripEnabled(false);

    struct Item {
        const char* name;
        const char* caption;
    };
    auto addMenu = [this](const char* name, const QString& title, std::initializer_list<Item> items) {
        QMenu* m = menuBar()->addMenu(title);
        m->setObjectName(QString::fromLatin1(name));
        for (const Item& it : items) {
            QAction* a = m->addAction(QString::fromUtf8(it.caption));
            a->setObjectName(QString::fromLatin1(it.name));
            a->setEnabled(false);
            // Both menus share this map, so a name must be unique across them: a second one would
            // replace the first action, which setOpener could then no longer reach.
            entries_[a->objectName()] = a;
        }
    };
    addMenu("CU", QStringLiteral("Certificazione Unica"),
            {{"archivi", "Creazione archivi"},
             {"tabarchivi", "Tabella archivi"},
             {"frontespizio", "Frontespizio"},
             {"dipendente", "Lavoro dipendente"},
             {"autonomo", "Lavoro autonomo"},
             {"impt", "Impegno Trasmissione "},
             {"eli", "Elimina Certificazione"},
             {"esci", "Esci"}});
    addMenu("mod770", QStringLiteral("Modello 770"), {{"me770", "Gestione Dichiarazione"}});

    // The name must be among those added above, since entry gives null for an unknown one and the
    // next line uses the pointer unchecked.
    QAction* esci = entry(QStringLiteral("esci"));
    esci->setEnabled(true);
    connect(esci, &QAction::triggered, this, &QWidget::close);
}

// An unknown name is passed over silently. The callback is copied into the connection, so the
// caller's own need not live on; a second call for the same name adds a second opener, and one
// click runs both.
void frmMain::setOpener(const QString& name, Opener open) {
    QAction* a = entry(name);
    if (!a) return;
    a->setEnabled(true);
    connect(a, &QAction::triggered, this, [this, open]() { open(this); });
}

QAction* frmMain::entry(const QString& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : it->second;
}

}  // namespace shell
