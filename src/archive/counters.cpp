/*
 * Cuts and rebuilds the counters record through one four-field layout, so reading and writing
 * agree on positions. parseCounters works in a local field table, while cutCounters overwrites
 * slots 1 to 4 of the shared one; readCounters takes the first route.
 */
#include "archive/counters.h"

#include <array>
#include <cmath>

#include "archive/files.h"
#include "store/state.h"
#include "store/text.h"

namespace archive {
namespace {
constexpr int kMaxLimit = 9999;
constexpr std::array<store::Field, 4> kCounters = {{{1, 2, 1}, {2, 3, 4}, {3, 7, 4}, {4, 11, 4}}};
}  // namespace

std::span<const store::Field> countersLayout() { return kCounters; }

Counters parseCounters(const std::string& record) {
    store::FieldTable t{};
    store::cutFields(record, kCounters, t);
    return {t[1], t[2], t[3], t[4]};
}

Counters cutCounters(const std::string& record) {
    store::FieldTable& t = store::shared().fieldTable;
    store::cutFields(record, kCounters, t);
    return {t[1], t[2], t[3], t[4]};
}

std::string buildCounters(store::ConstSlots table) { return store::buildFields(kCounters, table); }

int limitOf(const std::string& field) {
    // "2.5" gives 2 and "3.5" gives 4. The upper bound is tested while the value is still a
    // double, because converting one too large for an int is undefined.
    const double v = std::nearbyint(store::val(field));  // the default rounding: half to even
    if (!(v > 0)) return 0;                              // NaN too
    return v > kMaxLimit ? kMaxLimit : static_cast<int>(v);
}

std::optional<Counters> readCounters(const std::string& code, Spelling spelling) {
    const auto rec = readCompanyRecord(code, kCountersRecord, spelling);
    if (!rec) return std::nullopt;
    return parseCounters(*rec);
}

}  // namespace archive
