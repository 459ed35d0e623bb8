#include "employment/deductiondays.h"

#include <algorithm>
#include <array>

#include "shell/pagemodel.h"
#include "store/text.h"

namespace employment {
namespace {

// Index 0 holds 0: a month 00 of the income year counts no days of its own.
constexpr std::array<int, 13> kMonthLength = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kYearDays = 365;

struct Day {
    long long day = 0;
    long long month = 0;
};

Day parsed(std::string_view date) {
    return {store::intVal(store::mid(date, 1, 2)), store::intVal(store::mid(date, 3, 2))};
}

bool inTable(long long month) { return month >= 0 && month < static_cast<long long>(kMonthLength.size()); }

}  // namespace

std::optional<std::string> countDeductionDays(std::string_view start, std::string_view end,
                                              std::string_view incomeYear) {
    // A date that is no day counts nothing: its days would be a figure made
    // of a month or a day that does not exist.
    for (std::string_view date : {start, end})
        if (!shell::isDateOrBlank(date)) return std::nullopt;
    const double year = store::val(incomeYear);
    // A start after the income year or an end before it covers none of it.
    bool outside = false;
    Day from{1, 1};
    if (store::mid(start, 5, 4) == incomeYear) {
        from = parsed(start);
    } else if (year <= store::val(store::mid(start, 5, 4))) {
        outside = true;
    }
    Day to{31, 12};
    if (store::val(end) != 0) {
        if (store::mid(end, 5, 4) == incomeYear) {
            to = parsed(end);
        } else if (store::val(store::mid(end, 5, 4)) < year) {
            outside = true;
        }
    }
    if (!inTable(from.month) || !inTable(to.month)) return std::nullopt;
    // An end before the start within the year covers no day; the month
    // arithmetic below would count the months between them backwards.
    if (outside || to.month < from.month || (to.month == from.month && to.day < from.day)) return "0";

    long long count;
    if (to.month == from.month) {
        count = to.day - from.day + 1;
    } else {
        count = kMonthLength[static_cast<size_t>(from.month)] - from.day + 1;
        for (long long m = from.month + 1; m <= to.month; ++m) count += kMonthLength[static_cast<size_t>(m)];
        count += to.day - kMonthLength[static_cast<size_t>(to.month)];
    }
    return store::digits(std::clamp<long long>(count, 0, kYearDays));
}

}  // namespace employment
