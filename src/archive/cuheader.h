#pragma once
// Record 1 of the company file: the CU frontespizio of the archive set. Fields
// 1 to 49 follow each other from position 2 to 457; the rest is filler.
#include <functional>
#include <span>
#include <string>

#include "archive/files.h"
#include "store/layout.h"

namespace archive {

inline constexpr int kCuHeaderFields = 49;

// The field table of the record: field n into slot n.
std::span<const store::Field> cuHeaderLayout();
// Field n of the layout (1 to 49).
const store::Field& cuHeaderField(int n);

// Fields 1 to `lastField` of the record into the shared field table; a short
// record reads its missing fields as blanks.
void cutCuHeader(const std::string& record, int lastField = kCuHeaderFields);
// "$", fields 1 to 49 of the shared field table at their widths, blanks to 1200.
std::string buildCuHeader();

// Record 1 of the current set's company file as read on its channel; false when
// no set is chosen or the read failed.
bool readCuHeaderText(std::string& record);
// The same record cut into
// fields 1 to `lastField` of the shared field table. False (nothing cut) when
// no set is chosen or the read failed.
bool readCuHeaderRecord(int lastField = kCuHeaderFields);

// The writer's cycle every page and the recount share: read record 1 again
// just before writing, cut all its fields, let `change` put in its own, and
// write the rebuilt record, the record held against another instance's save
// from the read to the write. Nothing is written when no set is chosen or the
// read failed; true only when the record was written.
bool rewriteCuHeader(const std::function<void(store::FieldTable&)>& change);

}  // namespace archive
