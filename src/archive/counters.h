#pragma once
// The counters record: record 2 of the company file, 14 characters written:
// "$", the CU kind (1), then the employee, self-employed and withholding row
// limits (4 each). Every window, page and output that needs a limit reads it
// through this layout.
#include <optional>
#include <span>
#include <string>

#include "archive/files.h"
#include "store/layout.h"

namespace archive {

inline constexpr int kCountersRecord = 2;

struct Counters {
    std::string kind;
    std::string employees;
    std::string selfEmployed;
    std::string withholdings;
};

// The four fields in field-table slots 1 to 4.
std::span<const store::Field> countersLayout();
// The four fields as stored (blanks included), touching no shared table.
Counters parseCounters(const std::string& record);
// The same, also into slots 1 to 4 of the field table, as the windows show it.
Counters cutCounters(const std::string& record);
// The 14 characters written, from slots 1 to 4 of `table`, each fitted to its
// width. The windows put their boxes into those slots first (by their rows'
// rule: without outer blanks).
std::string buildCounters(store::ConstSlots table);
// A limit (or the kind) as every window, page and output takes it: the
// numeric value of the stored text, rounded to the nearest whole number with
// a half to the even one, held to 0..9999 (what four characters can hold; a
// text such as "9e99" never makes a scan run past the files). Blank is 0.
int limitOf(const std::string& field);
// The counters record of a set, read without creating anything (the path
// spelled as the page load of the data pages spells it); no value when the
// company file is missing or the read failed.
std::optional<Counters> readCounters(const std::string& code, Spelling spelling = Spelling::Pages);

}  // namespace archive
