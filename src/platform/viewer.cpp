#include "platform/viewer.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace platform {
namespace {

bool desktopViewer(const std::filesystem::path& file) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}

Viewer& slot() {
    static Viewer v = desktopViewer;
    return v;
}

}  // namespace

bool openInViewer(const std::filesystem::path& file) { return slot()(file); }

void setViewer(Viewer viewer) { slot() = viewer ? std::move(viewer) : Viewer(desktopViewer); }

}  // namespace platform
