#pragma once
// The common tables of the installation that the pages read and never write:
// each record as one field table, with its reader. Every reader of a table
// goes through here. (The comuni table is in store/comuni.h, below, because
// the store's birth data reads it; the foreign states, built into the program,
// are in archive/foreignstates.h.)
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "store/layout.h"

namespace archive {

// ---- ATECO table: the program's folder & "\ateco.dat" ----------------------

inline constexpr int kAtecoRecord = 80;

struct Ateco {
    std::string section;      // the letter of the section
    std::string code;         // six digits
    std::string description;  // 65 characters, of which each list shows its own part
};

// Slots 1 to 3: section (2, 1 character), code (3, 6), description (9, 65).
std::span<const store::Field> atecoLayout();
Ateco parseAteco(const std::string& record);
std::string atecoPath();
// The entries from record 1 up to the first record without "$" or the end of
// the table, read on the ATECO channel and only read; the record number is 1
// afterwards. None when the table cannot be opened (the store has said why).
std::vector<Ateco> readAtecoTable();

// ---- Intermediary register: data drive & "\vonk\tabcom\SOGGETO" -------------

inline constexpr int kRegisterRecord = 500;
// The records a list offers: 1 to 99.
inline constexpr int kRegisterLast = 99;

struct Intermediary {
    std::string supplierType;     // 2, 2 characters
    std::string fiscalCode;       // 4, 16
    std::string firstName;        // 20, 24: the first part of the name
    std::string secondName;       // 44, 20: the second part
    std::string alternativeName;  // 197, 44
    std::string alternativeFlag;  // 421, 1: the byte 1 when the lists show the alternative name
    std::string email;            // 434, 45
    std::string mobile;           // 489, 11
};

// Slots 1 to 8 in the order above.
std::span<const store::Field> registerLayout();
Intermediary parseIntermediary(const std::string& record);
std::string registerPath();
// Record n of the register, read only on the register channel; none when it
// could not be read (or n is below 1).
std::optional<Intermediary> readIntermediary(int n);
// The active records among 1 to kRegisterLast with their numbers, in order;
// records past the end of the register are blank and never among them, and
// a failed read ends the list (told once).
std::vector<std::pair<int, Intermediary>> activeIntermediaries();

// The two parts of the name joined as stored (44 characters).
std::string fullName(const Intermediary& who);
// The name a list shows: the alternative name when the flag is the byte 1,
// else the two parts.
std::string listedName(const Intermediary& who);

}  // namespace archive
