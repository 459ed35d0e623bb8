#pragma once
// Qt's own texts in Italian (a box's context menu, the standard dialogs), the
// program's language whatever the desktop's.
class QCoreApplication;

namespace platform {

// Installs Qt's Italian translations into the application (Debian's
// qt6-translations-l10n). False when they are not installed: Qt's texts then
// stay in English.
bool useItalianQtTexts(QCoreApplication& app);

}  // namespace platform
