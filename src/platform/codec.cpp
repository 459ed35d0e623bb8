#include "platform/codec.h"

#include <array>

namespace platform {
namespace {

// Code points of bytes 0x80 to 0x9F; the five bytes Windows leaves undefined
// keep their C1 code point, so every byte survives a round trip.
// clang-format off
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
// clang-format on

char16_t unit(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F) return kHigh[b - 0x80];
    return b;
}

int byteOf(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u) return 0x80 + i;
    return -1;
}

}  // namespace

QString decode(std::string_view bytes) {
    QString s;
    s.reserve(static_cast<qsizetype>(bytes.size()));
    for (char c : bytes) s.append(QChar(unit(static_cast<unsigned char>(c))));
    return s;
}

QString toDisplay(std::string_view bytes) {
    QString s = decode(bytes);
    s.replace(QChar(0), QChar(' '));
    return s;
}

std::string encode(const QString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
        const int b = byteOf(c.unicode());
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

bool isWindows1252(QChar c) { return byteOf(c.unicode()) >= 0; }

std::string namePart(std::string_view bytes) { return decode(bytes).toStdString(); }

}  // namespace platform
