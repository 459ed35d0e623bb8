#include <QApplication>

#include "app/wiring.h"
#include "platform/messages.h"
#include "platform/ui/qtmessages.h"
#include "platform/winpath.h"
#include "shell/ui/frmmain.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tresko"));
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
