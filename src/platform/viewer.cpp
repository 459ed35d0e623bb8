#include "platform/viewer.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QUrl>

#include "platform/codec.h"
#include "platform/messages.h"

namespace platform {
namespace {

Viewer& slot() {
    static Viewer v = desktopViewer;
    return v;
}

int& underWay() {
    static int n = 0;
    return n;
}

QString nativeText(const std::filesystem::path& file) { return QString::fromStdString(file.string()); }

// xdg-open tells only by its exit status whether a program took the file: it
// fails when the desktop has no program for PDF files. The program does not
// wait for it (where the desktop has no launcher of its own it waits for the
// viewer to close); its end is heard in the event loop, and a failure said
// then.
bool openWithXdgOpen(const QString& opener, const std::filesystem::path& file) {
    // No parent: the request outlives the dialog that made it, and one still
    // running when the program ends is left to run.
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({nativeText(std::filesystem::absolute(file))});
    // What the viewer prints would fill a pipe nobody reads and stop it.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process, [process, file](int code, QProcess::ExitStatus status) {
        --underWay();
        if (status != QProcess::NormalExit || code != 0) notice(cannotOpenMessage(file));
        process->deleteLater();
    });
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    ++underWay();
    return true;
}

}  // namespace

std::string cannotOpenMessage(const std::filesystem::path& file) {
    return "Impossibile aprire il file: " + encode(nativeText(file)) +
           "\nIl file e' stato scritto, ma nessun programma per i PDF lo ha aperto: installare un lettore di PDF, "
           "oppure aprire il file da un altro programma.";
}

bool desktopViewer(const std::filesystem::path& file) {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!opener.isEmpty()) return openWithXdgOpen(opener, file);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(nativeText(file)));
}

int openingsUnderWay() { return underWay(); }

bool openInViewer(const std::filesystem::path& file) {
    if (slot()(file)) return true;
    notice(cannotOpenMessage(file));
    return false;
}

void setViewer(Viewer viewer) { slot() = viewer ? std::move(viewer) : Viewer(desktopViewer); }

}  // namespace platform
