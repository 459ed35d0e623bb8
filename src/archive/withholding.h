#pragma once
// The withholding-rows file of an archive set ("RCU" & code): one record of
// 300 characters per payment of withheld amounts reported in the quadri ST
// and SV, filled by a sibling program. "$" at position 1, then 18 fields from
// position 2 to 127; positions 128 to 300 belong to no field, and a row
// written back leaves them as the file holds them.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "store/layout.h"

namespace archive {

inline constexpr int kWithholdingFields = 18;
inline constexpr int kRowKindField = 11;    // "1" ST, "2" ST part II, "3" SV
inline constexpr int kPrintMarkField = 18;  // "X" once the 770 print drew the row
// Fields 3 and 7 to 9, the amounts the 770 print shows.
inline constexpr std::array<int, 4> kRowAmountFields = {3, 7, 8, 9};

// The fields of one row: entries 1 to 18 (entry 0 unused).
using WithholdingRow = std::array<std::string, kWithholdingFields + 1>;

std::span<const store::Field> withholdingLayout();
const store::Field& withholdingField(int n);

// Fields 1 to 18 of a record in use; blanks of their widths for one that is
// not. True when the record is in use.
bool cutWithholdingRow(const std::string& record, WithholdingRow& row);
// "$" and fields 1 to 18 at exactly their widths: positions 1 to 127.
std::string buildWithholdingRow(const WithholdingRow& row);

struct StoredRow {
    int number = 0;           // record number in the rows file
    WithholdingRow fields{};  // as a caller changes them
    WithholdingRow asRead{};  // as the file held them when read
};
// The rows in use among records 1 to `limit` of a set's rows file, in record
// order. The file is only read: a missing one holds no row and is not
// created; records past its end are not in use; a record whose read fails
// is passed over (the store has said why).
std::vector<StoredRow> readWithholdingRows(const std::string& code, int limit);
// The rows written back, each at its record, positions 1 to 127 only, on the
// file that is there (never created, and opened for writing only when there
// are rows). Each record is read again just before its write, so what a
// sibling program saved since the rows were read stays: the print mark is
// set, and any other field changed here is written only where the file still
// holds the text that was read. A record no longer in use is left alone. All
// rows or none: after a failed write the records already written get their
// bytes back. True when every row was written (or there was none).
bool writeWithholdingRows(const std::string& code, const std::vector<StoredRow>& rows);

}  // namespace archive
