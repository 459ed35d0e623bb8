#pragma once
// Today's date, which tests may fix.
#include <QDate>
#include <optional>

namespace platform {

QDate today();
void setToday(std::optional<QDate> fixed);

}  // namespace platform
