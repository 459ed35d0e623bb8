#include "platform/winpath.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/codec.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

fs::path& rootSlot() {
    static fs::path r;
    return r;
}

// Splits the part after "X:" into components, folding "." and ".." the way
// Windows does, so a path never climbs above its drive.
std::optional<std::vector<std::string>> components(std::string_view rest) {
    std::vector<std::string> parts;
    std::string cur;
    auto flush = [&]() {
        if (cur.empty() || cur == ".") {
        } else if (cur == "..") {
            if (!parts.empty()) parts.pop_back();
        } else {
            parts.push_back(cur);
        }
        cur.clear();
    };
    for (char c : rest) {
        if (c == '\0') return std::nullopt;
        if (c == '\\' || c == '/') {
            flush();
        } else {
            cur += c;
        }
    }
    flush();
    return parts;
}

// The entry of `dir` that names `want` on a case-blind file system: the exact
// spelling first, else the first (in name order) that differs only in case.
std::optional<std::string> matchEntry(const fs::path& dir, const std::string& wantNative) {
    std::error_code ec;
    if (fs::exists(dir / wantNative, ec)) return wantNative;
    if (!fs::is_directory(dir, ec)) return std::nullopt;
    const QString want = QString::fromUtf8(wantNative.c_str());
    QStringList names = QDir(QString::fromStdString(dir.string()))
                            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                       QDir::Name);
    for (const QString& n : names) {
        if (n.compare(want, Qt::CaseInsensitive) == 0) return n.toStdString();
    }
    return std::nullopt;
}

}  // namespace

void setRoot(const fs::path& r) { rootSlot() = r; }
const fs::path& root() { return rootSlot(); }

fs::path chooseRoot(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--root" && i + 1 < argc) return fs::path(argv[i + 1]);
        if (a.rfind("--root=", 0) == 0) return fs::path(a.substr(7));
    }
    if (const char* e = std::getenv("TRESKO_ROOT"); e && *e) return fs::path(e);
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "tresko";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "tresko";
}

std::optional<fs::path> resolve(std::string_view w) {
    if (w.size() < 2 || w[1] != ':') return std::nullopt;
    const unsigned char letter = static_cast<unsigned char>(w[0]);
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) return std::nullopt;
    auto parts = components(w.substr(2));
    if (!parts) return std::nullopt;
    fs::path cur = root() / std::string(1, static_cast<char>(std::tolower(letter)));
    bool found = true;  // below a missing folder nothing can exist
    {
        std::error_code ec;
        found = fs::exists(cur, ec);
    }
    for (const std::string& p : *parts) {
        const std::string native = namePart(p);
        if (found) {
            if (auto m = matchEntry(cur, native)) {
                cur /= *m;
                continue;
            }
            found = false;
        }
        cur /= native;
    }
    return cur;
}

bool fileExists(std::string_view w) {
    auto p = resolve(w);
    std::error_code ec;
    return p && fs::is_regular_file(*p, ec);
}

bool folderExists(std::string_view w) {
    auto p = resolve(w);
    std::error_code ec;
    return p && fs::is_directory(*p, ec);
}

long long fileLength(std::string_view w) {
    auto p = resolve(w);
    std::error_code ec;
    if (!p || !fs::is_regular_file(*p, ec)) return -1;
    auto n = fs::file_size(*p, ec);
    return ec ? -1 : static_cast<long long>(n);
}

bool removeFile(std::string_view w) {
    auto p = resolve(w);
    if (!p) return true;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(*p, ec))) return true;
    if (fs::is_directory(*p, ec)) return false;
    fs::remove(*p, ec);
    return !fs::exists(fs::symlink_status(*p, ec));
}

bool makeFolders(std::string_view w) {
    auto p = resolve(w);
    if (!p) return false;
    std::error_code ec;
    fs::create_directories(*p, ec);
    return fs::is_directory(*p, ec);
}

void layOutInstallation() {
    std::error_code ec;
    if (fileExists("c:\\disco.ute")) return;
    if (!fs::exists(root(), ec)) {
        fs::create_directories(root(), ec);
        // The archives hold personal data: the root is its owner's alone.
        fs::permissions(root(), fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    makeFolders("c:\\vonk\\vk770\\2024\\dati");
    makeFolders("c:\\vonk\\tabcom");
    if (auto p = resolve("c:\\disco.ute")) {
        std::ofstream out(*p, std::ios::binary);
        out << "c:        ";
    }
}

}  // namespace platform
