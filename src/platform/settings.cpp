#include "platform/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <cerrno>
#include <string_view>

#include "platform/codec.h"
#include "platform/regularfile.h"
#include "platform/winpath.h"

namespace platform {
namespace {

// Blanks and tabs off both ends.
std::string_view trimmed(std::string_view s) {
    const size_t from = s.find_first_not_of(" \t");
    if (from == std::string_view::npos) return {};
    return s.substr(from, s.find_last_not_of(" \t") - from + 1);
}

// A value as the INI file writes it: a quoted text with its escapes, or the
// text up to a comment.
std::string valueOf(std::string_view v) {
    v = trimmed(v);
    if (v.empty() || v.front() != '"') return std::string(trimmed(v.substr(0, v.find(';'))));
    std::string out;
    for (size_t i = 1; i < v.size() && v[i] != '"'; ++i) {
        if (v[i] == '\\' && i + 1 < v.size()) {
            const char e = v[++i];
            out += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
        } else {
            out += v[i];
        }
    }
    return out;
}

// The value of `key` ("section/name", or a name of the general section) in
// the text of an INI file; the last one written counts.
std::string findKey(std::string_view text, const std::string& key) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::string section;
    std::string found;
    while (!text.empty()) {
        const size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = trimmed(line);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            section = std::string(trimmed(line.substr(1, line.find(']') - 1)));
            if (section == "General") section.clear();
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string name = std::string(trimmed(line.substr(0, eq)));
        if ((section.empty() ? name : section + "/" + name) == key) found = valueOf(line.substr(eq + 1));
    }
    return found;
}

}  // namespace

std::string setting(const std::string& key) {
    // Only a regular file is read, and from the descriptor that was checked:
    // a pipe or a folder of that name would hold the reader for good, a file
    // larger than any settings file is someone else's; these, and a file
    // that cannot be read whole, count as no file.
    int error = 0;
    const int fd = openRegularFile(root() / kSettingsFile, O_RDONLY, Create::No, error);
    if (fd < 0) return std::string();
    std::string text;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size <= static_cast<off_t>(kSettingsLimit)) {
        // One byte more than the limit tells a file that grew since.
        text.resize(kSettingsLimit + 1);
        size_t got = 0;
        bool whole = true;  // a read that failed half way would cut a value short
        while (got < text.size()) {
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) whole = false;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        text.resize(whole && got <= kSettingsLimit ? got : 0);
    }
    ::close(fd);
    const std::string value = findKey(text, key);
    return encode(QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
}

}  // namespace platform
