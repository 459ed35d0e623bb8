/*
 * Loads Qt's Italian texts into the running application, builds a line edit's standard menu and
 * compares its entries in order, then takes the translators out again.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTranslator>
#include <memory>

#include "platform/ui/translations.h"

namespace {

// The context menu of a box speaks Italian, as the rest of the program.
TEST(QtTexts, TheContextMenuOfABoxIsInItalian) {
    ASSERT_TRUE(platform::useItalianQtTexts(*qApp)) << "Qt's Italian translations are not installed";
    QLineEdit box;
    // The texts are translated as the menu is built, so the translators must be in place by now;
    // the caller owns the menu.
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList texts;
    // Qt may put a shortcut after a tab and mark a mnemonic with an ampersand: "&Copia\tCtrl+C" is
    // compared as "Copia".
    for (const QAction* a : menu->actions())
        if (!a->isSeparator()) texts << a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Annulla"), QStringLiteral("Rifai"), QStringLiteral("Taglia"),
                                  QStringLiteral("Copia"), QStringLiteral("Incolla"), QStringLiteral("Elimina"),
                                  QStringLiteral("Seleziona tutto")}));
    // The application outlives this test, so a translator left installed would change the texts
    // later tests see.
    for (QTranslator* t : qApp->findChildren<QTranslator*>()) QCoreApplication::removeTranslator(t);
}

}  // namespace
