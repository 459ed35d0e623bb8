/*
 * Loads Qt's Italian catalogue from Qt's own translations folder and installs it application-wide.
 */
#include "platform/ui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

bool useItalianQtTexts(QCoreApplication& app) {
    auto* italian = new QTranslator(&app);
    if (!italian->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete italian;
        return false;
    }
    // Installing takes no ownership: the application, as parent, keeps the translator alive and
    // deletes it.
    return QCoreApplication::installTranslator(italian);
}

}  // namespace platform
