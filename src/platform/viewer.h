#pragma once
// Shows a finished file with the desktop's default program, never through a
// shell. Tests put a fake in its place.
#include <filesystem>
#include <functional>

namespace platform {

using Viewer = std::function<bool(const std::filesystem::path&)>;

// Asks the viewer to open the native file `file` and returns at once; true
// when the request was taken.
bool openInViewer(const std::filesystem::path& file);

// Replaces the viewer; an empty function puts the desktop's back.
void setViewer(Viewer viewer);

}  // namespace platform
