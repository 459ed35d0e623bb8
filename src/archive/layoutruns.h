#pragma once
// Record layouts of the payee registry, written as runs of consecutive slots
// of one width, the way the records are documented. Positions follow from the
// widths, so a layout can have neither gaps nor overlaps.
#include <array>
#include <cstddef>
#include <initializer_list>

#include "store/layout.h"

namespace archive::detail {

struct Run {
    int first;  // first slot
    int last;   // last slot, inclusive
    int width;  // width of each slot
};

// The N fields of `runs`, the first at position `pos`. Evaluated at compile
// time, a count that does not match N fails the build.
template <std::size_t N>
constexpr std::array<store::Field, N> fieldsFromRuns(std::initializer_list<Run> runs, int pos,
                                                     store::Table table = store::Table::First) {
    std::array<store::Field, N> out{};
    std::size_t i = 0;
    for (const Run& r : runs) {
        for (int slot = r.first; slot <= r.last; ++slot) {
            if (i >= N) throw "more fields than the layout holds";
            out[i++] = store::Field{slot, pos, r.width, table};
            pos += r.width;
        }
    }
    if (i != N) throw "fewer fields than the layout holds";
    return out;
}

// Position just after the last field.
template <std::size_t N>
constexpr int endOf(const std::array<store::Field, N>& fields) {
    return fields[N - 1].pos + fields[N - 1].width;
}

}  // namespace archive::detail
