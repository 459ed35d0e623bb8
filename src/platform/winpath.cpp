#include "platform/winpath.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <unordered_map>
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

bool entryAt(const fs::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
}

// The key under which two spellings of a name that differ only in case meet.
std::string folded(const std::string& native) {
    bool ascii = true;
    for (char c : native) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (!ascii)
        return QString::fromUtf8(native.data(), static_cast<qsizetype>(native.size())).toCaseFolded().toStdString();
    std::string k = native;
    for (char& c : k)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return k;
}

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

double seconds(const timespec& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9; }

// The names of one folder as listed once: each spelling under its folded key,
// the first in name order winning. Scans look up hundreds of names that are not
// there, so a folder is listed again only when it has changed.
struct Listing {
    dev_t dev = 0;
    ino_t ino = 0;
    timespec mtime{}, ctime{};
    // The folder had not changed for longer than its time stamps can tell
    // apart when it was listed, so any later change shows in them.
    bool settled = false;
    timespec listedAt{};  // monotonic
    std::unordered_map<std::string, std::string> names;
};

constexpr size_t kMaxListings = 256;
// A listing is trusted at most this long, for file systems whose folder
// times do not follow every change.
constexpr double kListingLife = 2.0;

std::unordered_map<std::string, Listing>& listings() {
    static std::unordered_map<std::string, Listing> l;
    return l;
}

std::optional<FolderTimes>& folderTimes() {
    static std::optional<FolderTimes> t;
    return t;
}

timespec now(clockid_t clock) {
    if (folderTimes()) return folderTimes()->now(clock);
    timespec t{};
    ::clock_gettime(clock, &t);
    return t;
}

int statusOf(const fs::path& dir, struct stat& st) {
    return folderTimes() ? folderTimes()->stat(dir.c_str(), &st) : ::stat(dir.c_str(), &st);
}

bool stillValid(const Listing& l, const struct stat& st) {
    return l.settled && l.dev == st.st_dev && l.ino == st.st_ino && sameTime(l.mtime, st.st_mtim) &&
           sameTime(l.ctime, st.st_ctim) && seconds(now(CLOCK_MONOTONIC)) - seconds(l.listedAt) < kListingLife;
}

// Whether any change after `listed` must show in the times of a folder last
// changed at `changed`, that is whether the two lie further apart than one
// time stamp can: file systems that keep whole seconds stamp to the second
// (or two), the others to a clock tick.
bool settledSince(const timespec& changed, const timespec& listed) {
    const double grain = changed.tv_nsec == 0 ? 3.0 : 0.05;
    return seconds(listed) - seconds(changed) > grain;
}

const Listing* listingOf(const fs::path& dir) {
    const timespec listed = now(CLOCK_REALTIME);
    struct stat st {};
    if (statusOf(dir, st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
    auto& all = listings();
    const std::string key = dir.native();
    if (auto it = all.find(key); it != all.end() && stillValid(it->second, st)) return &it->second;
    if (all.size() >= kMaxListings) all.clear();
    Listing l;
    l.dev = st.st_dev;
    l.ino = st.st_ino;
    l.mtime = st.st_mtim;
    l.ctime = st.st_ctim;
    l.settled = settledSince(st.st_mtim, listed) && settledSince(st.st_ctim, listed);
    l.listedAt = now(CLOCK_MONOTONIC);
    if (DIR* d = ::opendir(dir.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name == "." || name == "..") continue;
            auto [at, fresh] = l.names.try_emplace(folded(name), name);
            if (!fresh && name < at->second) at->second = name;
        }
        ::closedir(d);
    } else {
        l.settled = false;
    }
    return &(all[key] = std::move(l));
}

// The entry of `dir` that names `want` on a case-blind file system: the exact
// spelling first (an entry of any kind, a dangling link too), else the first
// in name order that differs only in case.
std::optional<std::string> matchEntry(const fs::path& dir, const std::string& wantNative) {
    if (entryAt(dir / wantNative)) return wantNative;
    const Listing* l = listingOf(dir);
    if (!l) return std::nullopt;
    auto it = l->names.find(folded(wantNative));
    if (it == l->names.end()) return std::nullopt;
    return it->second;
}

}  // namespace

void setRoot(const fs::path& r) { rootSlot() = r; }

void setFolderTimes(std::optional<FolderTimes> times) {
    folderTimes() = std::move(times);
    listings().clear();
}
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
    bool found = entryAt(cur);  // below a missing folder nothing can exist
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

std::optional<std::string> shownPath(std::string_view w) {
    const auto p = resolve(w);
    if (!p) return std::nullopt;
    return encode(QString::fromStdString(p->lexically_normal().string()));
}

std::string onDisk(std::string_view w) {
    const auto shown = shownPath(w);
    return shown ? "\nSul disco: " + *shown : std::string();
}

bool fileExists(std::string_view w) {
    auto p = resolve(w);
    std::error_code ec;
    return p && fs::is_regular_file(*p, ec);
}

bool nameExists(std::string_view w) {
    auto p = resolve(w);
    return p && entryAt(*p);
}

bool folderExists(std::string_view w) {
    auto p = resolve(w);
    std::error_code ec;
    return p && fs::is_directory(*p, ec);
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
    // A drive file in any form, a dangling link too, is the user's: nothing
    // is written through it.
    if (nameExists("c:\\disco.ute")) return;
    if (!fs::exists(root(), ec)) {
        fs::create_directories(root(), ec);
        // The archives hold personal data: the root is its owner's alone.
        fs::permissions(root(), fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    makeFolders("c:\\vonk\\vk770\\2024\\dati");
    makeFolders("c:\\vonk\\tabcom");
    if (auto p = resolve("c:\\disco.ute")) {
        const int fd = ::open(p->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) return;
        static constexpr char kDrive[] = "c:        ";
        [[maybe_unused]] const ssize_t n = ::write(fd, kDrive, sizeof kDrive - 1);
        ::close(fd);
    }
}

}  // namespace platform
