#pragma once
// The self-employed record: 800 characters, the active mark and fields 1 to
// 55 at positions 2 to 584, filler after them. Field n is entry n of the field
// table. Fields 1 to 21 lie where entries 1 to 21 of the employee record lie.
#include <span>
#include <string>

#include "archive/files.h"
#include "store/layout.h"

namespace archive {

inline constexpr int kSelfEmployedFields = 55;
inline constexpr int kSelfEmployedLayoutEnd = 584;  // what a save writes

std::span<const store::Field> selfEmployedLayout();
// Field n (1 to 55); std::out_of_range for any other.
const store::Field& selfEmployedField(int n);

// Cuts `record` into field-table entries 1 to 55. A record without the active
// mark gives blanks of each field's width. Then a field made only of NUL
// characters becomes blanks, and every field is upper-cased.
void cutSelfEmployedRecord(const std::string& record);
// The same cut into the table given (a print's or a page's own) instead of
// the shared one.
void cutSelfEmployedRecord(const std::string& record, store::Slots table);
// The record as that cut reads it, in place: blanks for a record without the
// active mark, blanks for a field of NUL characters only, upper case.
void prepareSelfEmployedRecord(std::string& record);
// "$" and fields 1 to 55 at their widths: 584 characters.
std::string buildSelfEmployedRecord();
// The same from the table given.
std::string buildSelfEmployedRecord(store::ConstSlots table);

// The record at the shared record number of the current channel (the
// self-employed file open at record length 800), read and cut. False when
// the read failed: the fields then hold blanks and the caller must not save.
bool readSelfEmployedRecord();
// Writes the rebuilt 584 characters at the shared record number; positions
// 585 to 800 keep what the file holds.
bool writeSelfEmployedRecord();
// Takes the record at the shared record number out of use: 800 blanks.
bool eraseSelfEmployedRecord();

// Opens the self-employed file of archive set `cuCode` on `channel` at record
// length 800 and makes it the current channel; the path is spelled as the
// data pages spell it.
bool openSelfEmployedFile(int channel, const std::string& cuCode);

}  // namespace archive
