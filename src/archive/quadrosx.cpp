/*
 * Moves the quadro SX between record text and table slots through one layout; a record that cannot
 * be read is passed on as an empty one, so the table ends up with blanks instead of old values.
 */
#include "archive/quadrosx.h"

#include "archive/files.h"
#include "archive/layoutruns.h"
#include "store/text.h"

namespace archive {
namespace {

constexpr auto kLayout = detail::fieldsFromRuns<kQuadroSxFields>(
    {{1, 17, 12}, {18, 18, 2}, {19, 20, 1}, {21, 21, 6}, {22, 22, 1}, {23, 34, 12}, {35, 37, 1}, {38, 76, 12}}, 2);
static_assert(detail::endOf(kLayout) == 832, "the fields end at position 831");
// Pins the start of the second and third runs of amounts: field 23 (index 22) at 276 - 59 = 217
// and field 38 at 456 - 92 = 364. A wrong width before them fails the build.
static_assert(kLayout[22].pos == 12 * 23 - 59 && kLayout[37].pos == 12 * 38 - 92);

}  // namespace

std::span<const store::Field> quadroSxLayout() { return kLayout; }

const store::Field& quadroSxField(int n) { return kLayout.at(static_cast<size_t>(n - 1)); }

bool isQuadroSxAmount(int n) { return !((n >= 18 && n <= 22) || (n >= 35 && n <= 37)); }

bool cutQuadroSx(const std::string& record, store::Slots table) {
    if (isActiveRecord(record)) {
        store::cutFields(record, quadroSxLayout(), table);
        return true;
    }
    for (const store::Field& f : kLayout) table[static_cast<size_t>(f.slot)] = store::blanks(f.width);
    return false;
}

std::string buildQuadroSx(store::ConstSlots table) {
    return store::buildFields(quadroSxLayout(), table, kCompanyLength);
}

bool readQuadroSx(const std::string& code, store::Slots table) {
    return cutQuadroSx(readCompanyRecord(code, kQuadroSxRecord).value_or(std::string()), table);
}

}  // namespace archive
