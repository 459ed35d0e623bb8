/*
 * Brings the CU frontespizio of record 1 and the 770 data of record 3 together in one field table,
 * and builds both records from it again. The two layouts use separate slot ranges, so cutting one
 * leaves the other's slots alone. Reading goes from readFrontespizio through cutFrontespizio,
 * which blanks the 770 slots when record 3 is not in use. The table belongs to the caller.
 */
#include "archive/frontespizio770.h"

#include <array>

#include "archive/cuheader.h"
#include "archive/files.h"
#include "archive/layoutruns.h"
#include "store/text.h"

namespace archive {
namespace {

constexpr int kSlots = kFront770Slots - kFront770FirstSlot + 1;

// clang-format off
constexpr auto kLayout = detail::fieldsFromRuns<kSlots>(
    {{50, 50, 1},   {51, 51, 24},   {52, 52, 2},   {53, 53, 8},   {54, 55, 1},   {56, 56, 2},
     {57, 57, 1},   {58, 59, 8},    {60, 60, 1},   {61, 61, 8},   {62, 62, 24},  {63, 63, 2},
     {64, 64, 4},   {65, 67, 24},   {68, 73, 1},   {74, 74, 16},  {75, 76, 1},   {77, 77, 2},
     {78, 78, 1},   {79, 79, 16},   {80, 80, 1},   {81, 81, 16},  {82, 82, 1},   {83, 83, 16},
     {84, 85, 1},   {86, 86, 8},    {87, 87, 2},   {88, 88, 12},  {89, 89, 8},   {90, 90, 16},
     {91, 91, 2},   {92, 92, 16},   {93, 94, 24},  {95, 95, 2},   {96, 96, 1},   {97, 97, 12},
     {98, 101, 1},  {102, 102, 12}, {103, 103, 16}, {104, 104, 1}, {105, 105, 16}, {106, 107, 1},
     {108, 108, 16}, {109, 109, 1}},
    2);
// clang-format on
static_assert(detail::endOf(kLayout) == 443, "record 3 ends at position 442");

// Fills up to 1200 characters with NULs, where buildCuHeader uses blanks. Record 1 has 457
// characters of text and so gets 743 NULs.
std::string nulFilled(std::string record) {
    record.resize(static_cast<size_t>(kCompanyLength), '\0');
    return record;
}

}  // namespace

std::span<const store::Field> front770Layout() { return kLayout; }

const store::Field& front770Field(int slot) {
    // Lower slots belong to record 1, so one numbering serves both records. Numbers outside both
    // layouts throw std::out_of_range through at().
    if (slot < kFront770FirstSlot) return cuHeaderField(slot);
    return kLayout.at(static_cast<size_t>(slot - kFront770FirstSlot));
}

void cutFront770(const std::string& record3, store::FieldTable& table) {
    store::cutFields(record3, front770Layout(), table);
}

// Gives each slot blanks of its full width, so nothing from a set shown earlier remains.
void blankFront770(store::FieldTable& table) {
    for (const store::Field& f : kLayout) table.at(static_cast<size_t>(f.slot)) = store::blanks(f.width);
}

bool cutFrontespizio(const std::string& record1, const std::string& record3, store::FieldTable& table) {
    store::cutFields(record1, cuHeaderLayout(), table);
    // The result tells whether record 3 was in use; record 1 is cut in either case.
    if (!isActiveRecord(record3)) {
        blankFront770(table);
        return false;
    }
    cutFront770(record3, table);
    return true;
}

FrontespizioRead readFrontespizio(const std::string& code, Spelling spelling, store::FieldTable& table) {
    const auto record1 = readCompanyRecord(code, 1, spelling);
    // Without record 1 the table stays untouched. An unreadable record 3 becomes an empty text
    // below, which counts as not in use and gives blank 770 slots.
    if (!record1) return {};
    const auto record3 = readCompanyRecord(code, kFront770Record, spelling);
    return {true, cutFrontespizio(*record1, record3.value_or(std::string()), table)};
}

std::string buildFront770Record1(const store::FieldTable& table) {
    return nulFilled(store::buildFields(cuHeaderLayout(), table));
}

std::string buildFront770Record3(const store::FieldTable& table) {
    return nulFilled(store::buildFields(front770Layout(), table));
}

}  // namespace archive
