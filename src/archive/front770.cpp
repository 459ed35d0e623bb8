/*
 * Lays out the Modello 770 frontespizio as consecutive slots and looks up a single slot's position
 * and width. The layout is computed at compile time from runs of equal width, and the checks below
 * it stop the build if a width slips.
 */
#include "archive/front770.h"

#include <stdexcept>
#include <string>

#include "archive/layoutruns.h"

namespace archive {
namespace {

using detail::Run;

// Both ends count, so slots 50 to 109 make 60 fields.
constexpr int kSlots = kFront770LastSlot - kFront770FirstSlot + 1;

constexpr auto kLayout = detail::fieldsFromRuns<kSlots>({
    // substitute: 2-41
    {50, 50, 1}, {51, 51, 24}, {52, 52, 2}, {53, 53, 8}, {54, 55, 1}, {56, 56, 2}, {57, 57, 1},
    // representative: 42-168
    {58, 59, 8}, {60, 60, 1}, {61, 61, 8}, {62, 62, 24}, {63, 63, 2}, {64, 64, 4}, {65, 67, 24},
    // quadri, separate management, signatures, commitment: 169-277
    {68, 73, 1}, {74, 74, 16}, {75, 76, 1}, {77, 77, 2}, {78, 78, 1}, {79, 79, 16}, {80, 80, 1},
    {81, 81, 16}, {82, 82, 1}, {83, 83, 16}, {84, 85, 1}, {86, 86, 8}, {87, 87, 2}, {88, 88, 12},
    {89, 89, 8},
    // extraordinary operations, representative again: 278-390
    {90, 90, 16}, {91, 91, 2}, {92, 92, 16}, {93, 94, 24}, {95, 95, 2}, {96, 96, 1}, {97, 97, 12},
    {98, 101, 1}, {102, 102, 12},
    // conformity, second intermediary row, commitment intermediary, DI: 391-442
    {103, 103, 16}, {104, 104, 1}, {105, 105, 16}, {106, 107, 1}, {108, 108, 16}, {109, 109, 1},
}, 2);

static_assert(detail::endOf(kLayout) == 443);
// A second fixed point inside the record: slot 102 covers 379 to 390. It catches two wrong widths
// that cancel out by the end of the record.
static_assert(kLayout[102 - kFront770FirstSlot].pos == 379);

}  // namespace

std::span<const store::Field> front770Layout() { return kLayout; }

const store::Field& front770Field(int slot) {
    if (slot < kFront770FirstSlot || slot > kFront770LastSlot)
        throw std::out_of_range("770 frontespizio slot " + std::to_string(slot));
    // Slot 50 is at index 0; the range check keeps the unchecked [] within the array.
    return kLayout[static_cast<size_t>(slot - kFront770FirstSlot)];
}

}  // namespace archive
