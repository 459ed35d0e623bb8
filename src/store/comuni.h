#pragma once
// The comuni table, data drive & "\vonk\tabcom\comici.dat": a common table of
// the installation, only ever read. Its record is one field table here, with
// its reader, and not beside the other common tables (archive/tables.h),
// because the store's birth data reads it and the store lies below the
// archive layer.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "store/layout.h"

namespace store {

inline constexpr int kComuneRecord = 164;

struct Comune {
    std::string code;  // cadastral code
    std::string name;
    std::string province;
    std::string postalCode;
};

// Slots 1 to 4: code (2, 4 characters), name (11, 24), province (36, 2) and
// postal code (38, 5).
std::span<const Field> comuneLayout();
// The four fields of a record as stored, blanks included.
Comune parseComune(const std::string& record);
// True when the record's characters from the first of the name on begin with
// `search`; a search longer than the name goes on comparing what follows it.
bool comuneNameBegins(const std::string& record, std::string_view search);

std::string comuniPath();

// Reads the table on the comuni channel, read only, record by record from the
// first: each active one goes with its number to `visit`, until `visit`
// returns false or a read fails (the store says why, once). The table is
// closed afterwards; the current channel and the record number are the
// scan's. Gives the number of whole records the table holds, or nothing when
// it could not be opened.
std::optional<long long> scanComuni(const std::function<bool(int number, const std::string& record)>& visit);
// Record `number` of the table, read alone the same way; nothing when the
// table cannot be opened or the read fails.
std::optional<std::string> readComune(int number);

}  // namespace store
