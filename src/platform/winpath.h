#pragma once
// Windows paths of the suite (c:\vonk\..., D:\...\FCU12.024) mapped onto a data
// root on this machine: drive X: is the folder <root>/x, and every component is
// matched without regard to case, as the original file system did.
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

void setRoot(const std::filesystem::path& root);
const std::filesystem::path& root();

// The root chosen by `--root DIR`, else TRESKO_ROOT, else the XDG data folder.
std::filesystem::path chooseRoot(int argc, char** argv);

// Native path of a Windows path text (Windows-1252 bytes). No value for a text
// that is not drive letter, colon and path: such a path does not exist. A
// folder's names are listed once and again only when the folder changes.
std::optional<std::filesystem::path> resolve(std::string_view winPath);

// The native path of a Windows path as the user's file manager shows it
// (Windows-1252, as every message text), or nothing for a text that is not
// drive letter, colon and path.
std::optional<std::string> shownPath(std::string_view winPath);
// What a message naming a file of the program adds after its own text: a
// line with the file's native path ("" when it has none).
std::string onDisk(std::string_view winPath);

// What the folder listings of `resolve` ask of the system: a folder's status
// and the time on a clock. Tests put in their own to stand for a file system
// whose time stamps cannot tell apart changes made close together; nothing
// puts the system's back. Either way the folders are listed afresh.
struct FolderTimes {
    std::function<int(const char* path, struct stat* status)> stat;
    std::function<timespec(clockid_t clock)> now;
};
void setFolderTimes(std::optional<FolderTimes> times);

// A regular file (or a link to one) is at the path: nothing else can be read
// as records.
bool fileExists(std::string_view winPath);
// Something of any kind is at the path, a folder, a pipe or a dangling link
// too: such a name is taken, and nothing is created at it or through it.
bool nameExists(std::string_view winPath);
bool folderExists(std::string_view winPath);
// Deletes a file; true when no file is left at the path afterwards.
bool removeFile(std::string_view winPath);
// Creates the folder and its parents; true when it exists afterwards.
bool makeFolders(std::string_view winPath);

// Lays out on an empty root what the installation of the suite provides: the
// drive file and the data and table folders. A root that has the drive file is
// left untouched.
void layOutInstallation();

}  // namespace platform
