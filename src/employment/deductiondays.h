#pragma once
// The count of the deduction days: the days of the income year that an
// employment covers, from its start and end dates as typed (ddmmyyyy).
#include <optional>
#include <string>
#include <string_view>

namespace employment {

inline constexpr const char* kIncomeYear = "2023";

// The text box 3 ("GG. detrazioni fiscali") gets from the texts of box 1
// (start) and box 2 (end). February has 28 days and days count as typed. A
// start before the income year (or none) counts from 1 January; an empty end
// (or zeros) and an end in a later year count to 31 December. A start in a
// later year or an end in an earlier one gives 0, and the count is held to
// 0..365. Nothing when either text is neither blank, nor the eight zeros of
// a date not known, nor a day of the calendar ("31022023", "15"): box 3
// stays as it is.
std::optional<std::string> countDeductionDays(std::string_view start, std::string_view end,
                                              std::string_view incomeYear = kIncomeYear);

}  // namespace employment
