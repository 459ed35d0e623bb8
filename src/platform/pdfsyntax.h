#pragma once
// Numbers in the PDF writer's syntax: of the content streams, the objects
// and the cross-reference table. Inline: every text of a print places itself
// with two of them.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::pdfsyntax {

// A number in content-stream syntax: to three decimals, without trailing
// zeros, "-0" as "0". Always the C form whatever the locale, and never a
// value a reader would refuse (PDF 1.3 readers stop at 32767).
//
// They are made from the number's thousandths as an integer. That is the
// correctly rounded value to_chars gives whenever the product lies clearly
// off a half: its error is below 10^-8 here, so only a number within 10^-7
// of a half thousandth takes to_chars itself. `p` has room for 32
// characters; the number's end is given back.
inline char* putNum(char* p, double v) {
    if (!std::isfinite(v)) v = 0;
    v = std::clamp(v, -32767.0, 32767.0);
    const double scaled = v * 1000.0;
    // Within the clamp the thousandths fit an int.
    const int n = static_cast<int>(scaled + (scaled < 0 ? -0.5 : 0.5));
    if (0.5 - std::abs(scaled - n) > 1e-7) {
        unsigned whole = static_cast<unsigned>(n < 0 ? -n : n);
        unsigned frac = whole % 1000;
        whole /= 1000;
        if (n < 0 && (whole != 0 || frac != 0)) *p++ = '-';
        char digits[5];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + whole % 10);
            whole /= 10;
        } while (whole != 0);
        while (count > 0) *p++ = digits[--count];
        if (frac != 0) {
            *p++ = '.';
            *p++ = static_cast<char>('0' + frac / 100);
            if ((frac %= 100) != 0) {
                *p++ = static_cast<char>('0' + frac / 10);
                if ((frac %= 10) != 0) *p++ = static_cast<char>('0' + frac);
            }
        }
        return p;
    }
    auto [end, ec] = std::to_chars(p, p + 32, v, std::chars_format::fixed, 3);
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
    if (end - p == 2 && p[0] == '-' && p[1] == '0') {
        p[0] = '0';
        return p + 1;
    }
    return end;
}

inline std::string num(double v) {
    char buf[32];
    return std::string(buf, putNum(buf, v));
}

inline void appendInt(std::string& out, uint64_t v) {
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, end);
}

// `v` in `width` digits of `base`, zeros in front.
inline void appendPadded(std::string& out, uint64_t v, size_t width, int base = 10) {
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, base);
    const auto n = static_cast<size_t>(end - buf);
    if (n < width) out.append(width - n, '0');
    out.append(buf, n);
}

}  // namespace platform::pdfsyntax
