#include "archive/counters.h"

#include <array>

#include "store/state.h"
#include "store/text.h"

namespace archive {
namespace {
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

std::string buildCounters(const Counters& boxes) {
    store::FieldTable& t = store::shared().fieldTable;
    t[1] = store::trim(boxes.kind);
    t[2] = store::trim(boxes.employees);
    t[3] = store::trim(boxes.selfEmployed);
    t[4] = store::trim(boxes.withholdings);
    return store::buildFields(kCounters, t);
}

long long limitOf(const std::string& field) { return store::intVal(field); }

}  // namespace archive
