/*
 * Turns the employee record into two field tables and back through one layout computed at compile
 * time. Reading fetches the text, cuts it into the tables and applies the pension-code rule;
 * writing joins the entries again and stores the result. The read, write and erase operations work
 * on the current channel and the shared record number, so the file must be opened and the number
 * set first. The variants that take tables leave the shared ones alone.
 */
#include "archive/employee.h"

#include <stdexcept>

#include "archive/layoutruns.h"
#include "store/config.h"
#include "store/recordstore.h"
#include "store/state.h"
#include "store/text.h"

namespace archive {
namespace {

using detail::Run;
using store::Field;
using store::Table;

// Entry 49 has no field, so 500 entries make 499 fields: the runs step from 48 straight to 50.
constexpr int kFirstFields = kEmployeeEntries - 1;
// The second table's runs start counting here. The first table must end exactly one position
// earlier, so a width changed there fails the build instead of silently shifting the second half.
constexpr int kSecondStart = 4118;

// clang-format off
constexpr auto kFirst = detail::fieldsFromRuns<kFirstFields>({
    // registry: 2-233
    {1, 1, 16}, {2, 3, 24}, {4, 4, 1}, {5, 5, 8}, {6, 6, 24}, {7, 9, 2}, {10, 10, 1}, {11, 11, 24},
    {12, 12, 2}, {13, 13, 4}, {14, 14, 24}, {15, 15, 2}, {16, 16, 4}, {17, 17, 16}, {18, 19, 24},
    {20, 20, 1}, {21, 21, 3},
    // income and withholding: 234-509
    {22, 26, 12}, {27, 28, 3}, {29, 30, 8}, {31, 32, 1}, {33, 48, 12},
    // payroll link: 510-515 (entry 49 has no place in the record)
    {50, 51, 3},
    // tax assistance: 516-1418
    {52, 54, 1}, {55, 62, 12}, {63, 63, 2}, {64, 67, 12}, {68, 68, 4}, {69, 80, 12}, {81, 81, 1},
    {82, 82, 12}, {83, 83, 4}, {84, 85, 12}, {86, 86, 1}, {87, 110, 12}, {111, 111, 2},
    {112, 115, 12}, {116, 116, 4}, {117, 128, 12}, {129, 129, 1}, {130, 130, 12}, {131, 131, 4},
    {132, 133, 12}, {134, 134, 1}, {135, 137, 12},
    // deductions and other fiscal data: 1419-3024
    {138, 138, 3}, {139, 139, 12}, {140, 140, 3}, {141, 141, 12}, {142, 142, 3}, {143, 143, 12},
    {144, 144, 3}, {145, 145, 12}, {146, 146, 3}, {147, 147, 12}, {148, 148, 3}, {149, 163, 12},
    {164, 164, 3}, {165, 165, 4}, {166, 167, 12}, {168, 168, 1}, {169, 171, 12}, {172, 172, 1},
    {173, 174, 12}, {175, 175, 16}, {176, 176, 4}, {177, 179, 12}, {180, 180, 8}, {181, 184, 12},
    {185, 185, 2}, {186, 188, 12}, {189, 192, 16}, {193, 193, 12}, {194, 194, 3}, {195, 195, 12},
    {196, 196, 3}, {197, 197, 12}, {198, 198, 3}, {199, 204, 12}, {205, 205, 16}, {206, 206, 1},
    {207, 215, 12}, {216, 216, 3}, {217, 218, 12}, {219, 219, 4}, {220, 220, 3}, {221, 221, 12},
    {222, 222, 3}, {223, 223, 12}, {224, 224, 4}, {225, 228, 12}, {229, 229, 1}, {230, 230, 2},
    {231, 234, 12}, {235, 235, 3}, {236, 236, 12}, {237, 237, 3}, {238, 239, 12}, {240, 241, 2},
    {242, 242, 6}, {243, 243, 12}, {244, 244, 16}, {245, 254, 12}, {255, 255, 4}, {256, 260, 12},
    {261, 261, 4}, {262, 262, 16}, {263, 267, 12}, {268, 268, 16}, {269, 269, 2}, {270, 282, 12},
    {283, 283, 2}, {284, 284, 12}, {285, 285, 2}, {286, 292, 12}, {293, 293, 16}, {294, 294, 1},
    // family, spouse and first child: 3025-3072
    {295, 295, 1}, {296, 296, 16}, {297, 297, 2}, {298, 299, 1}, {300, 300, 16}, {301, 302, 2},
    {303, 303, 6}, {304, 304, 1},
    // family, seven further children of 30 characters each: 3073-3282
    {305, 307, 1}, {308, 308, 16}, {309, 310, 2}, {311, 311, 6}, {312, 312, 1},
    {313, 315, 1}, {316, 316, 16}, {317, 318, 2}, {319, 319, 6}, {320, 320, 1},
    {321, 323, 1}, {324, 324, 16}, {325, 326, 2}, {327, 327, 6}, {328, 328, 1},
    {329, 331, 1}, {332, 332, 16}, {333, 334, 2}, {335, 335, 6}, {336, 336, 1},
    {337, 339, 1}, {340, 340, 16}, {341, 342, 2}, {343, 343, 6}, {344, 344, 1},
    {345, 347, 1}, {348, 348, 16}, {349, 350, 2}, {351, 351, 6}, {352, 352, 1},
    {353, 355, 1}, {356, 356, 16}, {357, 358, 2}, {359, 359, 6}, {360, 360, 1},
    // family, large-family percentage: 3283-3288
    {361, 361, 6},
    // INPS: 3289-3351
    {362, 362, 12}, {363, 364, 1}, {365, 367, 12}, {368, 380, 1},
    // collaborator social security: 3352-3412
    {381, 384, 12}, {385, 397, 1},
    // reserved, carried unchanged: 3413-3711
    {398, 398, 11}, {399, 400, 12}, {401, 401, 1}, {402, 402, 3}, {403, 404, 1}, {405, 405, 4},
    {406, 415, 12}, {416, 428, 1}, {429, 429, 11}, {430, 430, 40}, {431, 433, 3}, {434, 437, 12},
    {438, 438, 1}, {439, 439, 12},
    // INAIL: 3712-3736
    {440, 440, 1}, {441, 441, 11}, {442, 445, 2}, {446, 446, 4}, {447, 447, 1},
    // severance: 3737-4117
    {448, 460, 12}, {461, 462, 8}, {463, 463, 12}, {464, 464, 3}, {465, 465, 1}, {466, 466, 16},
    {467, 470, 2}, {471, 471, 12}, {472, 472, 1}, {473, 474, 2}, {475, 475, 12}, {476, 476, 4},
    {477, 477, 12}, {478, 478, 1}, {479, 479, 12}, {480, 480, 4}, {481, 481, 16}, {482, 485, 2},
    {486, 487, 6}, {488, 489, 12}, {490, 490, 1}, {491, 492, 2}, {493, 493, 12}, {494, 497, 2},
    {498, 498, 4}, {499, 499, 12}, {500, 500, 6},
}, 2);
// clang-format on

// clang-format off
constexpr auto kSecond = detail::fieldsFromRuns<kEmployeeSecondEntries>({
    // severance, continued: 4118-4701
    {1, 2, 12}, {3, 3, 1}, {4, 4, 12}, {5, 5, 4}, {6, 6, 16}, {7, 8, 1}, {9, 9, 16}, {10, 15, 2},
    {16, 16, 6}, {17, 18, 12}, {19, 21, 1}, {22, 22, 12}, {23, 23, 4}, {24, 25, 12}, {26, 26, 1},
    {27, 27, 12}, {28, 28, 4}, {29, 29, 16}, {30, 32, 2}, {33, 33, 12}, {34, 34, 1}, {35, 35, 12},
    {36, 36, 4}, {37, 37, 16}, {38, 38, 1}, {39, 39, 12}, {40, 41, 2}, {42, 42, 12}, {43, 43, 1},
    {44, 44, 12}, {45, 45, 2}, {46, 46, 12}, {47, 47, 1}, {48, 48, 12}, {49, 49, 6}, {50, 52, 12},
    {53, 53, 1}, {54, 54, 6}, {55, 55, 2}, {56, 56, 6}, {57, 57, 2}, {58, 71, 12}, {72, 73, 16},
    {74, 74, 12},
    // annotations: 4702-5229
    {75, 93, 2}, {94, 100, 70},
    // extras: 5230-5265
    {101, 101, 2}, {102, 102, 16}, {103, 103, 12}, {104, 104, 6},
    // extra module: 5266-5425
    {105, 109, 12}, {110, 110, 4}, {111, 111, 16}, {112, 116, 12}, {117, 117, 4}, {118, 118, 16},
    // no block, carried unchanged: 5426-5431
    {119, 120, 3},
    // bonus: 5432-5545
    {121, 121, 1}, {122, 125, 12}, {126, 126, 1}, {127, 130, 12}, {131, 131, 16},
}, kSecondStart, Table::Second);
// clang-format on

static_assert(detail::endOf(kFirst) == kSecondStart);
// endOf gives the position after the last field, hence the added 1: the last field ends at 5545
// and the next free position is 5546.
static_assert(detail::endOf(kSecond) == kEmployeeLayoutEnd + 1);
// Guards the shortened write that stops at second entry 104. That entry is 6 wide and must cover
// 5260 to 5265; if it ended elsewhere, such a write would cut into the next block or leave part of
// its own unwritten.
static_assert(kSecond[kEmployeeExtrasEnd - 1].pos + kSecond[kEmployeeExtrasEnd - 1].width - 1 == 5265);

// Puts the 499 fields of the first table before the 131 of the second, 630 in all.
// buildEmployeeRecord depends on this order, because it shortens a record by taking fewer fields
// from the front.
constexpr std::array<Field, kFirst.size() + kSecond.size()> join() {
    std::array<Field, kFirst.size() + kSecond.size()> all{};
    for (size_t i = 0; i < kFirst.size(); ++i) all[i] = kFirst[i];
    for (size_t i = 0; i < kSecond.size(); ++i) all[kFirst.size() + i] = kSecond[i];
    return all;
}

constexpr auto kLayout = join();

// Entry 176 (the complementary pension code) stands only while the amounts
// of entries 177, 178 and 179 do not add up to 0.
void applyPensionCodeRule(store::Slots table) {
    // Only the sum counts, not the single amounts: 100, 0 and 0 keep the code, while 50, -50 and 0
    // clear it. The change is made in the table alone, but a later save from that table carries
    // the blanks into the file.
    const double sum = store::val(table[177]) + store::val(table[178]) + store::val(table[179]);
    if (sum == 0.0) table[kPensionCodeEntry] = store::blanks(employeeField(kPensionCodeEntry).width);
}

// Holds the count to 0..131 so that the field span taken in buildEmployeeRecord never reaches past
// the layout. With 0 the record ends after entry 500, at position 4117.
int clampSecond(int lastSecond) {
    if (lastSecond < 0) return 0;
    return lastSecond > kEmployeeSecondEntries ? kEmployeeSecondEntries : lastSecond;
}

}  // namespace

std::span<const Field> employeeLayout() { return kLayout; }

const Field& employeeField(int entry) {
    if (entry < 1 || entry > kEmployeeEntries || entry == kEmployeeSkippedEntry)
        throw std::out_of_range("employee entry " + std::to_string(entry));
    // Past the gap at 49 the index falls one further behind the entry: entry 48 is at index 47 and
    // entry 50 at index 48. The check above must refuse 49, which would otherwise return the field
    // of entry 48.
    return kFirst[static_cast<size_t>(entry < kEmployeeSkippedEntry ? entry - 1 : entry - 2)];
}

const Field& employeeSecondField(int entry) {
    if (entry < 1 || entry > kEmployeeSecondEntries)
        throw std::out_of_range("employee second entry " + std::to_string(entry));
    // The second table has no gap, so entry n is simply at index n - 1.
    return kSecond[static_cast<size_t>(entry - 1)];
}

// Without the rule a code in entry 176 survives even when its three amounts are 0, and a record
// built from the shared tables afterwards holds that code again.
void cutEmployeeRecordAsStored(const std::string& record) {
    store::SharedState& s = store::shared();
    store::cutFields(record, employeeLayout(), s.fieldTable, s.secondFieldTable);
}

// The rule must follow the cut, because it reads the amounts the cut has just put into the table.
// It needs the first table only, where entries 176 to 179 all lie.
void cutEmployeeRecord(const std::string& record, store::Slots first, store::Slots second) {
    store::cutFields(record, employeeLayout(), first, second);
    applyPensionCodeRule(first);
}

void cutEmployeeRecord(const std::string& record) {
    store::SharedState& s = store::shared();
    cutEmployeeRecord(record, s.fieldTable, s.secondFieldTable);
}

std::string buildEmployeeRecord(store::ConstSlots first, store::ConstSlots second, int lastSecond) {
    // Takes the fields from the front of the joined layout: the 499 of the first table in every
    // case, then as many of the second as asked for. With 104 that makes 603 fields and a text of
    // 5265 characters.
    const auto fields = employeeLayout().first(kFirst.size() + static_cast<size_t>(clampSecond(lastSecond)));
    return store::buildFields(fields, first, second);
}

std::string buildEmployeeRecord(int lastSecond) {
    const store::SharedState& s = store::shared();
    return buildEmployeeRecord(s.fieldTable, s.secondFieldTable, lastSecond);
}

bool readEmployeeRecord() {
    // The cut runs before the failure is known, so the previous contents of the laid-out entries
    // are gone even when this returns false.
    cutEmployeeRecord(store::readAt(store::shared().recordNumber));
    return !store::lastFailed();
}

// Writes every entry in the chosen range, not just changed ones. The shared tables must therefore
// hold this same record, normally from readEmployeeRecord; entries left from another employee
// would be stored under this number.
bool writeEmployeeRecord(int lastSecond) {
    return store::writeAt(store::shared().recordNumber, buildEmployeeRecord(lastSecond));
}

// Covers the whole slot, including positions 5546 to 6000 that no field reaches and a normal save
// leaves alone. With position 1 blank, isActiveRecord no longer accepts the record.
bool eraseEmployeeRecord() { return store::writeAt(store::shared().recordNumber, store::blanks(kEmployeeLength)); }

bool openEmployeeFile(int channel, const std::string& cuCode) {
    return store::openChannel(channel, employeeFile(cuCode, Spelling::Pages), kEmployeeLength);
}

}  // namespace archive
