#pragma once
// Starting a sibling program of the suite: by absolute path, never through a
// shell, with no arguments, without waiting. The starter is replaceable so
// tests can see what would have been started.
#include <filesystem>
#include <functional>
#include <string_view>

namespace platform {

// Starts the program at a native path detached; true when it was started.
using ProgramStarter = std::function<bool(const std::filesystem::path& program)>;

// Installs a starter; an empty one puts back the real one.
void setProgramStarter(ProgramStarter starter);

// Starts the program at a Windows path when it resolves to an executable
// file; otherwise, or when the start fails, says "Programma non disponibile: "
// and the path, and the caller goes on. True when the start was asked for.
bool startProgram(std::string_view winPath);

}  // namespace platform
