#pragma once
// Settings of the program that are not fixed in the build: the INI file
// "tresko.ini" at the data root (UTF-8, sections, "name=value" lines, ";"
// and "#" comments, values plain or quoted), read afresh at each call.
#include <cstddef>
#include <string>

namespace platform {

inline constexpr const char* kSettingsFile = "tresko.ini";
// A settings file larger than this counts as no file.
inline constexpr size_t kSettingsLimit = 64 * 1024;

// The value of `key` ("section/name") as Windows-1252 bytes; empty when the
// file or the key is missing.
std::string setting(const std::string& key);

}  // namespace platform
