#pragma once
// Records are Windows-1252 bytes end to end; QString exists only at the widget
// edge and for native file names, and goes through this one table.
#include <QString>
#include <string>
#include <string_view>

namespace platform {

// Exact decoding of Windows-1252 bytes.
QString decode(std::string_view bytes);
// What a box shows of stored bytes: a NUL byte shows as a blank.
QString toDisplay(std::string_view bytes);
// Encoding of typed text; a character outside Windows-1252 becomes '?', so one
// character is always one byte.
std::string encode(const QString& text);
// Whether Windows-1252 holds the character, so that encode keeps it.
bool isWindows1252(QChar c);
// A path component in the native (UTF-8) spelling.
std::string namePart(std::string_view bytes);

}  // namespace platform
