#pragma once
// The files of an archive set and the current-code file: their names, their
// record lengths, and whether the current set is there to work on. Every
// window, page and output finds its files through here.
#include <array>
#include <optional>
#include <string>

namespace archive {

inline constexpr int kCompanyLength = 1200;
inline constexpr int kEmployeeLength = 6000;
inline constexpr int kSelfEmployedLength = 800;
inline constexpr int kWithholdingLength = 300;
inline constexpr int kLastCuCode = 499;

inline constexpr const char* kCurrentCodeFile = "c:\\vonk\\dcu.dat";
inline constexpr int kCurrentCodeLength = 8;

// A record is in use when position 1 holds the active mark.
inline constexpr char kActiveMark = '$';
bool isActiveRecord(std::string_view record);

// A CU code is 1 to 3 decimal digits worth 1 to 499; anything else is none.
bool isCuCode(const std::string& code);

// The data folder is one folder that the windows spell two ways: those of
// the archive sets (creation, limits, deletion, the chooser, the menus, the
// frontespizio and the recount) write "\DATI", the data pages build on the
// work path, "\dati". A message shows a path as its window spelled it; the
// resolver finds the same files either way.
enum class Spelling { Sets, Pages };

// The file of an archive set: prefix FCU, DCU, ACU or RCU, the code and the
// extension, in the data folder.
std::string archivePath(const std::string& prefix, const std::string& code, Spelling spelling = Spelling::Sets);
std::string companyFile(const std::string& code, Spelling spelling = Spelling::Sets);
std::string employeeFile(const std::string& code, Spelling spelling = Spelling::Sets);
std::string selfEmployedFile(const std::string& code, Spelling spelling = Spelling::Sets);
std::string withholdingFile(const std::string& code, Spelling spelling = Spelling::Sets);

// One file of an archive set.
struct ArchiveFile {
    std::string path;
    int recordLength;
};
// The four files of a set, in the order of creation: company, employee,
// self-employed, withholding rows.
std::array<ArchiveFile, 4> archiveFiles(const std::string& code);

// The current CU code without blanks.
std::string currentCode();
// Whether a current archive set is chosen and its company file exists; a
// window that works on the set does nothing otherwise, and creates no file.
bool archiveSetChosen();

// Record n of the company file of a code, read without creating anything; no
// value when the file is missing or the read failed.
std::optional<std::string> readCompanyRecord(const std::string& code, int n, Spelling spelling = Spelling::Sets);

// Empties "c:\vonk\dcu.dat" and writes "$" & the current CU code; true when
// every step succeeded.
bool writeCurrentCodeFile();
// The current CU code := the code the current-code file holds, or empty when
// there is none, it is missing or it holds anything but a code from 1 to 499.
// Nothing is created.
void readCurrentCodeFile();
// The code that a record of the current-code file holds: positions 2 to 4
// without blanks, when they are 1 to 3 digits worth 1 to 499; else empty.
std::string codeOfCurrentCodeRecord(const std::string& record);

}  // namespace archive
