#include "platform/settings.h"

#include <QSettings>

#include "platform/codec.h"
#include "platform/winpath.h"

namespace platform {

std::string setting(const std::string& key) {
    const auto file = root() / kSettingsFile;
    QSettings ini(QString::fromStdString(file.string()), QSettings::IniFormat);
    return encode(ini.value(QString::fromStdString(key)).toString());
}

}  // namespace platform
