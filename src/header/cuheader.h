#pragma once
// Record 1 of the company file: the CU frontespizio of the archive set. Fields
// 1 to 49 follow each other from position 2 to 457; the rest is filler.
#include <span>
#include <string>

#include "store/layout.h"

namespace header {

inline constexpr int kCuHeaderFields = 49;
inline constexpr int kCompanyRecord = 1200;

// The field table of the record: field n into slot n.
std::span<const store::Field> cuHeaderLayout();
// Field n of the layout (1 to 49).
const store::Field& cuHeaderField(int n);

// Fields 1 to `lastField` of the record into the shared field table; a short
// record reads its missing fields as blanks.
void cutCuHeader(const std::string& record, int lastField = kCuHeaderFields);
// "$", fields 1 to 49 of the shared field table at their widths, blanks to 1200.
std::string buildCuHeader();

}  // namespace header
