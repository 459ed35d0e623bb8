#include <QApplication>
#include <clocale>

#include "app/wiring.h"
#include "platform/messages.h"
#include "platform/sizelimit.h"
#include "platform/ui/qtmessages.h"
#include "platform/ui/translations.h"
#include "platform/winpath.h"
#include "shell/ui/frmmain.h"

int main(int argc, char** argv) {
    // From the first write on, a file-size limit is a failed write that the
    // store and the outputs tell, not the end of the program.
    platform::failWritesPastSizeLimit();
    QApplication app(argc, argv);
    // QApplication adopts the desktop's locale, whose decimal comma would
    // reach anything a library formats; the program's own numbers never
    // depend on it.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("tresko"));
    platform::useItalianQtTexts(app);
    platform::setRoot(platform::chooseRoot(argc, argv));
    platform::layOutInstallation();
    platform::QtMessages boxes;
    platform::setMessages(&boxes);

    shell::frmMain main;
    app::wireMainMenu(main);
    main.show();
    const int rc = QApplication::exec();
    platform::setMessages(nullptr);
    return rc;
}
