/*
 * Cuts the counters record into four fields and builds it back from the same layout. parseCounters
 * uses a table of its own, while cutCounters and buildCounters overwrite slots 1 to 4 of the
 * shared field table.
 */
#include "store/counters.h"

#include <array>

#include "store/state.h"
#include "store/text.h"

namespace store {
namespace {
constexpr std::array<Field, 4> kCounters = {{{1, 2, 1}, {2, 3, 4}, {3, 7, 4}, {4, 11, 4}}};
}  // namespace

std::span<const Field> countersLayout() { return kCounters; }

Counters parseCounters(const std::string& record) {
    FieldTable t{};
    cutFields(record, kCounters, t);
    return {t[1], t[2], t[3], t[4]};
}

Counters cutCounters(const std::string& record) {
    FieldTable& t = shared().fieldTable;
    cutFields(record, kCounters, t);
    return {t[1], t[2], t[3], t[4]};
}

std::string buildCounters(const Counters& boxes) {
    FieldTable& t = shared().fieldTable;
    t[1] = trim(boxes.kind);
    t[2] = trim(boxes.employees);
    t[3] = trim(boxes.selfEmployed);
    t[4] = trim(boxes.withholdings);
    // With no length given the record ends with its last field, at 11 + 4 - 1 = 14 characters.
    return buildFields(kCounters, t);
}

long long limitOf(const std::string& field) { return intVal(field); }

}  // namespace store
