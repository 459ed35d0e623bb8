#include "platform/settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSettings>

#include "platform/codec.h"
#include "platform/regularfile.h"
#include "platform/winpath.h"

namespace platform {

std::string setting(const std::string& key) {
    const auto file = root() / kSettingsFile;
    // Only a regular file is read: a pipe or a folder of that name would hold
    // the reader for good, and counts as no file.
    int error = 0;
    const int fd = openRegularFile(file, O_RDONLY, Create::No, error);
    if (fd < 0) return std::string();
    ::close(fd);
    QSettings ini(QString::fromStdString(file.string()), QSettings::IniFormat);
    return encode(ini.value(QString::fromStdString(key)).toString());
}

}  // namespace platform
