/*
 * Converts self-employed records between file text and a field table, and reads, writes or erases
 * them in the open file. Every cut first normalises a copy of the record, then splits it by the
 * layout that the build also uses. Reading, writing and erasing act on the current channel at the
 * shared record number, so the file must be opened and that number set beforehand.
 */
#include "archive/selfemployed.h"

#include <algorithm>
#include <stdexcept>

#include "archive/files.h"
#include "archive/layoutruns.h"
#include "store/config.h"
#include "store/recordstore.h"
#include "store/state.h"
#include "store/text.h"

namespace archive {
namespace {

// clang-format off
constexpr auto kLayout = detail::fieldsFromRuns<kSelfEmployedFields>({
    // registry, as in the employee record: 2-233
    {1, 1, 16}, {2, 3, 24}, {4, 4, 1}, {5, 5, 8}, {6, 6, 24}, {7, 9, 2}, {10, 10, 1}, {11, 11, 24},
    {12, 12, 2}, {13, 13, 4}, {14, 14, 24}, {15, 15, 2}, {16, 16, 4}, {17, 17, 16}, {18, 19, 24},
    {20, 20, 1}, {21, 21, 3},
    // amounts and the accounting record: 234-584
    {22, 26, 12}, {27, 27, 4}, {28, 39, 12}, {40, 40, 11}, {41, 41, 24}, {42, 42, 10}, {43, 43, 4},
    {44, 45, 12}, {46, 46, 1}, {47, 51, 12}, {52, 52, 2}, {53, 53, 4}, {54, 54, 1}, {55, 55, 2},
}, 2);
// clang-format on

static_assert(detail::endOf(kLayout) == kSelfEmployedLayoutEnd + 1);

}  // namespace

std::span<const store::Field> selfEmployedLayout() { return kLayout; }

const store::Field& selfEmployedField(int n) {
    // The subscript below is unchecked, so the range is tested here; field 1 is index 0.
    if (n < 1 || n > kSelfEmployedFields) throw std::out_of_range("self-employed field " + std::to_string(n));
    return kLayout[static_cast<size_t>(n - 1)];
}

void prepareSelfEmployedRecord(std::string& record) {
    // An empty slot reads as a blank record: every field blanks of its width.
    if (!isActiveRecord(record)) record.clear();
    // Runs before the loop, whose iterators reach position 584. A record just cleared becomes all
    // blanks here, and a short one gets blanks for its missing end.
    if (record.size() < static_cast<size_t>(kSelfEmployedLayoutEnd)) record.resize(kSelfEmployedLayoutEnd, ' ');
    for (const store::Field& f : kLayout) {
        const auto field = record.begin() + f.pos - 1;
        // Only a field that is NUL throughout is blanked; one with text followed by NULs keeps
        // them.
        if (std::all_of(field, field + f.width, [](char c) { return c == '\0'; })) std::fill_n(field, f.width, ' ');
    }
    store::upperInPlace(record);
}

void cutSelfEmployedRecord(const std::string& record, store::Slots table) {
    std::string prepared = record;
    prepareSelfEmployedRecord(prepared);
    store::cutFields(prepared, selfEmployedLayout(), table);
}

void cutSelfEmployedRecord(const std::string& record) { cutSelfEmployedRecord(record, store::shared().fieldTable); }

std::string buildSelfEmployedRecord(store::ConstSlots table) { return store::buildFields(selfEmployedLayout(), table); }

std::string buildSelfEmployedRecord() { return buildSelfEmployedRecord(store::shared().fieldTable); }

bool readSelfEmployedRecord() {
    // The cut runs even after a failed read, so the shared table does not keep the fields of the
    // record shown before.
    cutSelfEmployedRecord(store::readAt(store::shared().recordNumber));
    return !store::lastFailed();
}

bool writeSelfEmployedRecord() { return store::writeAt(store::shared().recordNumber, buildSelfEmployedRecord()); }

bool eraseSelfEmployedRecord() {
    // Covers the full 800 characters, so the active mark and the filler past position 584 go too,
    // unlike a save.
    return store::writeAt(store::shared().recordNumber, store::blanks(kSelfEmployedLength));
}

bool openSelfEmployedFile(int channel, const std::string& cuCode) {
    return store::openChannel(channel, selfEmployedFile(cuCode, Spelling::Pages), kSelfEmployedLength);
}

}  // namespace archive
