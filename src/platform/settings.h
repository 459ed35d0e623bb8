#pragma once
// Settings of the program that are not fixed in the build: the INI file
// "tresko.ini" at the data root, read afresh at each call.
#include <string>

namespace platform {

inline constexpr const char* kSettingsFile = "tresko.ini";

// The value of `key` ("section/name") as Windows-1252 bytes; empty when the
// file or the key is missing.
std::string setting(const std::string& key);

}  // namespace platform
