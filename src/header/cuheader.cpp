/*
 * Derives each field's position in the company record from one list of widths, then uses that
 * layout both to cut a record into the shared field table and to build one from it, so reading and
 * writing follow the same positions.
 */
#include "header/cuheader.h"

#include <array>

#include "store/layout.h"
#include "store/state.h"

namespace header {
namespace {

constexpr std::array<int, kCuHeaderFields> kWidths = {
    1, 1, 16, 1, 24, 24, 12, 35, 16, 2,   // 1-10
    11, 24, 24, 4, 4, 1, 1, 2, 2, 16,     // 11-20
    1, 8, 1, 1, 3, 8, 6, 24, 2, 5,        // 21-30
    24, 3, 1, 12, 1, 1, 3, 3, 12, 1,      // 31-40
    45, 17, 6, 3, 16, 2, 12, 12, 2};      // 41-49

constexpr std::array<store::Field, kCuHeaderFields> makeLayout() {
    std::array<store::Field, kCuHeaderFields> f{};
    // Position 1 holds the "$" mark, so fields start at 2: fields 1 and 2 take one character each
    // and field 3, 16 wide, starts at 4.
    int pos = 2;
    for (int i = 0; i < kCuHeaderFields; ++i) {
        f[static_cast<size_t>(i)] = store::Field{i + 1, pos, kWidths[static_cast<size_t>(i)]};
        pos += kWidths[static_cast<size_t>(i)];
    }
    return f;
}

constexpr auto kLayout = makeLayout();
// Changing one width shifts the fields after it; the build stops unless the last still ends at
// 457.
static_assert(kLayout[kCuHeaderFields - 1].pos + kLayout[kCuHeaderFields - 1].width - 1 == 457);

}  // namespace

std::span<const store::Field> cuHeaderLayout() { return kLayout; }

// at() throws for n outside 1 to 49.
const store::Field& cuHeaderField(int n) { return kLayout.at(static_cast<size_t>(n - 1)); }

void cutCuHeader(const std::string& record, int lastField) {
    if (lastField < 0) lastField = 0;
    if (lastField > kCuHeaderFields) lastField = kCuHeaderFields;
    store::cutFields(record, cuHeaderLayout().first(static_cast<size_t>(lastField)), store::shared().fieldTable);
}

std::string buildCuHeader() { return store::buildFields(cuHeaderLayout(), store::shared().fieldTable, kCompanyRecord); }

}  // namespace header
