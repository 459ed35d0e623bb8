#pragma once
// The settings every path is built from: year text, file extension and data
// drive, and the paths of an archive set.
#include <string>

namespace store {

inline constexpr const char* kDriveFile = "c:\\disco.ute";
inline constexpr const char* kCurrentCodeFile = "c:\\vonk\\dcu.dat";

// Year text "2024" and the extension derived from it.
void setYear();
// Reads record 1 of the drive file on channel 10 and keeps the data drive; a
// drive file that does not hold one letter and a colon gives "c:".
void readDataDrive();
// Start-up of the program: year, extension, data drive.
void startUp();

// data drive & "\vonk\vk770\" & year text & "\dati"
std::string dataFolder();
// The file of an archive set: prefix FCU, DCU, ACU or RCU, the code and the
// extension, in the data folder.
std::string archivePath(const std::string& prefix, const std::string& code);
std::string companyFile(const std::string& code);
std::string employeeFile(const std::string& code);
std::string selfEmployedFile(const std::string& code);
std::string withholdingFile(const std::string& code);

// data drive & "\vonk\tabcom\" & name
std::string tablePath(const std::string& name);

// A CU code is 1 to 3 decimal digits worth 1 to 499; anything else is none.
bool isCuCode(const std::string& code);

}  // namespace store
