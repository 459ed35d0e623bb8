#pragma once
// The common tables of the installation (the comuni table, the ATECO table,
// the intermediary register): read only and never created. A table that is
// not there is no error of the store's: the user is told once a session,
// with the folder as the file manager shows it and what the program does
// without it.
#include <string>

namespace store {

// What a table that is missing leaves undone, in the message that says so.
struct CommonTable {
    std::string path;  // Windows path of the table
    int recordLength;
    std::string without;  // what the program does without it
};

// Opens the table read only on `channel` (the current channel then). False
// when it could not be opened: a missing table said once a session, any
// other failure by the store.
bool openCommonTable(int channel, const CommonTable& table);
// The message that says the table is missing.
std::string missingTableText(const CommonTable& table);

}  // namespace store
