#pragma once
// The settings every path is built from: year text, file extension and data
// drive, and the folders built from them.
#include <string>
#include <string_view>

namespace store {

inline constexpr const char* kDriveFile = "c:\\disco.ute";

// Year text "2024" and the extension derived from it.
void setYear();
// Reads record 1 of the drive file on its channel and keeps the data drive; a
// drive file that does not hold one letter and a colon gives "c:".
void readDataDrive();
// Start-up of the program: year, extension, data drive.
void startUp();

// data drive & "\vonk\vk770\" & year: the program's folder of that year,
// where the certificate PDFs go, beside the page templates, the ATECO table
// and the sibling programs.
std::string programFolder(std::string_view year);
// The same of the year text.
std::string programFolder();
// programFolder() & "\" & name: a page template of the installation.
std::string templatePath(const std::string& name);

// programFolder() & "\dati": the work path of the data pages.
std::string dataFolder();
// The same folder as the windows of the archive sets spell it, "\DATI".
std::string dataFolderOfSets();
// data drive & "\vonk\tabcom\" & name
std::string tablePath(const std::string& name);

}  // namespace store
