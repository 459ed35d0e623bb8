#pragma once
// Record 3 of the company file: the frontespizio of the Modello 770. The 770
// side keeps records 1 and 3 in one table of 109 slots: slots 1 to 49 are the
// fields of record 1 (archive/cuheader.h), slots 50 to 109 the fields of
// record 3, which follow each other from position 2 to 442. The 770 side
// writes both records with NUL filler after their last field.
#include <span>
#include <string>

#include "archive/files.h"
#include "store/layout.h"

namespace archive {

inline constexpr int kFront770Record = 3;
inline constexpr int kFront770FirstSlot = 50;
inline constexpr int kFront770Slots = 109;
// "X" when the quadro DI is compiled.
inline constexpr int kDiMarkSlot = 109;

// Slots 50 to 109 at their record-3 positions.
std::span<const store::Field> front770Layout();
// Slot 1 to 109: a field of record 1 or of record 3.
const store::Field& front770Field(int slot);

// Slots 50 to 109 of `table` from a record 3; a short record gives blanks.
void cutFront770(const std::string& record3, store::FieldTable& table);
// Slots 50 to 109 as blanks of their widths: a record 3 not in use.
void blankFront770(store::FieldTable& table);

// Records 1 and 3 into `table`: slots 1 to 49 from record 1 and 50 to 109
// from record 3, each exactly its width (a short record reads its missing
// characters as blanks); a record 3 without the active mark gives blanks of
// each width in slots 50 to 109. No other slot changes. True when record 3
// is in use.
bool cutFrontespizio(const std::string& record1, const std::string& record3, store::FieldTable& table);

// What readFrontespizio found.
struct FrontespizioRead {
    bool read = false;  // record 1 was read, and both records cut
    bool record3InUse = false;
};
// Records 1 and 3 of the company file of set `code`, read without creating
// anything and closed again, cut into `table` as above. Nothing is cut when
// the file is missing or record 1 cannot be read (the store has said why); a
// record 3 that cannot be read counts as not in use. The frontespizio every
// print and telematic run shows comes from here; a message names the file as
// `spelling` spells it.
FrontespizioRead readFrontespizio(const std::string& code, Spelling spelling, store::FieldTable& table);

// "$", slots 1 to 49 (or 50 to 109) at exactly their widths, then NUL
// characters up to the record length.
std::string buildFront770Record1(const store::FieldTable& table);
std::string buildFront770Record3(const store::FieldTable& table);

}  // namespace archive
