#pragma once
// Shows a finished file with the desktop's default program, never through a
// shell. Tests put a fake in its place.
#include <filesystem>
#include <functional>
#include <string>

namespace platform {

// Asks for the native file to be shown and returns at once; true when the
// request was taken. It may still fail later: the desktop's viewer then says
// so with `cannotOpenMessage`.
using Viewer = std::function<bool(const std::filesystem::path&)>;

// Asks the viewer to open the native file `file` and returns at once; true
// when the request was taken. When it was not, or when the desktop finds no
// program for the file afterwards, a notice names the file.
bool openInViewer(const std::filesystem::path& file);

// Replaces the viewer; an empty function puts the desktop's back.
void setViewer(Viewer viewer);

// The desktop's viewer: `xdg-open` (found on PATH) started without a shell,
// whose exit status says whether a program took the file, or, without it, Qt's
// own means of the desktop (QDesktopServices).
bool desktopViewer(const std::filesystem::path& file);

// The requests to `xdg-open` that have not ended yet.
int openingsUnderWay();

// The notice of a file that no program opened (Windows-1252).
std::string cannotOpenMessage(const std::filesystem::path& file);

}  // namespace platform
