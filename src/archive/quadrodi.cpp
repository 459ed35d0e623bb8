/*
 * Cuts a quadro DI record into table slots and rebuilds it through one layout computed at compile
 * time, so both directions use the same positions, while the credit total reads the record text
 * directly without a table.
 */
#include "archive/quadrodi.h"

#include "archive/files.h"
#include "archive/layoutruns.h"
#include "store/text.h"

namespace archive {
namespace {

// clang-format off
constexpr auto kLayout = detail::fieldsFromRuns<kQuadroDiFields>(
    {{1, 1, 16}, {2, 2, 1}, {3, 3, 4}, {4, 4, 12},      // row 1
     {5, 5, 16}, {6, 6, 1}, {7, 7, 4}, {8, 8, 12},      // row 2
     {9, 9, 16}, {10, 10, 1}, {11, 11, 4}, {12, 12, 12}},  // row 3
    2);
// clang-format on
static_assert(detail::endOf(kLayout) == 101, "the rows end at position 100");

}  // namespace

std::span<const store::Field> quadroDiLayout() { return kLayout; }

// Slots count from 1; slot 0 or 13 throws std::out_of_range.
const store::Field& quadroDiField(int slot) { return kLayout.at(static_cast<size_t>(slot - 1)); }

void cutQuadroDi(const std::string& record, store::FieldTable& table) {
    if (isActiveRecord(record)) return store::cutFields(record, quadroDiLayout(), table);
    for (const store::Field& f : kLayout) table.at(static_cast<size_t>(f.slot)) = store::blanks(f.width);
}

std::string buildQuadroDi(const store::FieldTable& table) {
    return store::buildFields(quadroDiLayout(), table, kCompanyLength);
}

double quadroDiCredits(const std::string& record) {
    double sum = 0;
    for (int row = 1; row <= kQuadroDiRows; ++row) {
        // The credit closes each row of four slots, so rows 1 to 3 give slots 4, 8 and 12, at
        // positions 23, 56 and 89.
        const store::Field& f = quadroDiField(4 * row);
        sum += store::val(store::mid(record, f.pos, f.width));
    }
    return sum;
}

}  // namespace archive
