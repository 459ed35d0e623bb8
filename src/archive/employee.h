#pragma once
// The employee record: 6000 characters, positions 1 to 5545 laid out, the
// rest belonging to no field. Entries 1 to 500 (without 49) of the field table
// fill positions 2 to 4117, entries 1 to 131 of the second field table
// positions 4118 to 5545. Every page and output that reads or writes an
// employee goes through these operations; none has a layout of its own.
#include <span>
#include <string>

#include "archive/files.h"
#include "store/layout.h"

namespace archive {

inline constexpr int kEmployeeEntries = 500;        // field table, without entry 49
inline constexpr int kEmployeeSkippedEntry = 49;    // has no place in the record
inline constexpr int kEmployeeSecondEntries = 131;  // second field table
inline constexpr int kEmployeeLayoutEnd = 5545;
// Second entry 104 closes the extras block at position 5265. The foreign
// residence page writes up to there only, so the extra module and bonus
// blocks (5266 to 5545), which other pages keep, stay as stored.
inline constexpr int kEmployeeExtrasEnd = 104;
// Entries of the pension-code rule: the complementary pension code and the
// three amounts that decide whether it stands.
inline constexpr int kPensionCodeEntry = 176;

// Every field of the record in position order: first the field table, then
// the second field table.
std::span<const store::Field> employeeLayout();
// The field of entry n of the field table (1 to 500, not 49) and of entry n of
// the second field table (1 to 131); std::out_of_range for any other.
const store::Field& employeeField(int entry);
const store::Field& employeeSecondField(int entry);

// Cuts `record` into both shared field tables, exactly as stored (a short
// record reads its missing characters as blanks), then applies the
// pension-code rule: entry 176 becomes 4 blanks when entries 177, 178 and 179
// add up to 0. Entry 49 and the entries above 500 and 131 are not touched.
void cutEmployeeRecord(const std::string& record);
// The same cut into the tables given (a print's or a page's own) instead of
// the shared ones.
void cutEmployeeRecord(const std::string& record, store::Slots first, store::Slots second);
// The same cut without the pension-code rule: entry 176 as stored. The
// telematic file sends the stored code.
void cutEmployeeRecordAsStored(const std::string& record);
// "$" and the entries at their widths: field-table entries 1 to 500 without
// 49, then second entries 1 to `lastSecond`; 5545 characters with 131, 5265
// with kEmployeeExtrasEnd.
std::string buildEmployeeRecord(int lastSecond = kEmployeeSecondEntries);
// The same from the tables given.
std::string buildEmployeeRecord(store::ConstSlots first, store::ConstSlots second,
                                int lastSecond = kEmployeeSecondEntries);

// The record at the shared record number of the current channel (the
// employee file open at record length 6000), read and cut. The active mark is
// not looked at. False when the read failed: the tables then hold blanks and
// the caller must not save over the record.
bool readEmployeeRecord();
// Builds the record and writes it at the shared record number of the current
// channel; the rest of the slot keeps what the file holds. False when the
// write failed.
bool writeEmployeeRecord(int lastSecond = kEmployeeSecondEntries);
// Takes the record at the shared record number out of use: 6000 blanks.
bool eraseEmployeeRecord();

// Opens the employee file of archive set `cuCode` on `channel` at record
// length 6000 and makes it the current channel; the path is spelled as the
// data pages spell it.
bool openEmployeeFile(int channel, const std::string& cuCode);

}  // namespace archive
