#include "shell/pagemodel.h"

#include "store/text.h"

namespace shell {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool allDigits(std::string_view s) {
    for (char c : s)
        if (!isDigit(c)) return false;
    return true;
}

}  // namespace

std::optional<std::string> italianAmount(std::string_view typed) {
    std::string_view t = store::trimmed(typed);
    const size_t comma = t.find(',');
    if (comma == std::string_view::npos || t.find(',', comma + 1) != std::string_view::npos) return std::nullopt;
    std::string out;
    size_t from = 0;
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
        out += t[0];
        from = 1;
    }
    std::string whole;
    for (char c : t.substr(from, comma - from)) {
        if (c == '.') continue;  // a thousands separator
        if (!isDigit(c)) return std::nullopt;
        whole += c;
    }
    const std::string_view decimals = t.substr(comma + 1);
    // The comma stands before the decimals.
    if (decimals.empty() || !allDigits(decimals)) return std::nullopt;
    out += whole.empty() ? "0" : whole;
    out += '.';
    out += decimals;
    return out;
}

std::optional<std::string> separatedDate(std::string_view typed) {
    std::string_view t = store::trimmed(typed);
    std::string_view parts[3];
    for (int i = 0; i < 3; ++i) {
        const size_t sep = i < 2 ? t.find_first_of("/-.") : t.size();
        if (sep == std::string_view::npos) return std::nullopt;
        parts[i] = t.substr(0, sep);
        t = i < 2 ? t.substr(sep + 1) : std::string_view();
        if (!allDigits(parts[i])) return std::nullopt;
    }
    if (parts[0].empty() || parts[0].size() > 2 || parts[1].empty() || parts[1].size() > 2 || parts[2].size() != 4)
        return std::nullopt;
    auto two = [](std::string_view p) { return (p.size() == 1 ? "0" : "") + std::string(p); };
    return two(parts[0]) + two(parts[1]) + std::string(parts[2]);
}

std::string storedForm(BoxKind kind, std::string_view typed) {
    std::optional<std::string> converted;
    if (kind == BoxKind::Amount) converted = italianAmount(typed);
    if (kind == BoxKind::Date) converted = separatedDate(typed);
    return converted ? *converted : std::string(typed);
}

}  // namespace shell
