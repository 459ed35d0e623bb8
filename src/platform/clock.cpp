/*
 * Gives the system date unless setToday has fixed one; an empty optional returns to the system
 * date.
 */
#include "platform/clock.h"

namespace platform {
namespace {
std::optional<QDate>& fixedSlot() {
    static std::optional<QDate> d;
    return d;
}
}  // namespace

QDate today() { return fixedSlot() ? *fixedSlot() : QDate::currentDate(); }
void setToday(std::optional<QDate> fixed) { fixedSlot() = fixed; }

}  // namespace platform
