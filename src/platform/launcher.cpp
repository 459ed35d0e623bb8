/*
 * Resolves a Windows path, checks that it leads to an executable file and hands its absolute form
 * to a replaceable starter. Whichever step fails, the user gets the same notice and the caller
 * gets false.
 */
#include "platform/launcher.h"

#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <string>

#include "platform/messages.h"
#include "platform/winpath.h"

namespace platform {
namespace {

bool startDetached(const std::filesystem::path& program) {
    // The program alone, with an empty argument list: nothing is ever handed
    // to a shell.
    const QString native = QFile::decodeName(QByteArray::fromStdString(program.string()));
    return QProcess::startDetached(native, QStringList{});
}

ProgramStarter& starter() {
    static ProgramStarter s = startDetached;
    return s;
}

// A folder can pass the X_OK test too, where it means the folder may be searched, so the regular
// file test is needed beside it. An error in either counts as no.
bool isExecutableFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

}  // namespace

void setProgramStarter(ProgramStarter s) { starter() = s ? std::move(s) : ProgramStarter(startDetached); }

bool startProgram(std::string_view winPath) {
    if (const auto native = resolve(winPath)) {
        std::error_code ec;
        const std::filesystem::path program = std::filesystem::absolute(*native, ec);
        if (!ec && isExecutableFile(program) && starter()(program)) return true;
    }
    notice("Programma non disponibile: " + std::string(winPath) + onDisk(winPath));
    return false;
}

}  // namespace platform
