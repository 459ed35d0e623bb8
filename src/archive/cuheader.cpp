/*
 * Maps record 1 of the company file to slots 1 to 49 of the shared field table and back. Reads
 * open the company channel, fetch the text, close the channel and only then cut it.
 * rewriteCuHeader keeps the channel open across a fresh read, the caller's change and the write,
 * so slots the caller leaves alone go back as just read.
 */
#include "archive/cuheader.h"

#include <array>

#include "store/channels.h"
#include "store/layout.h"
#include "store/recordstore.h"
#include "store/state.h"

namespace archive {
namespace {

// clang-format off
constexpr std::array<int, kCuHeaderFields> kWidths = {
    1, 1, 16, 1, 24, 24, 12, 35, 16, 2,   // 1-10
    11, 24, 24, 4, 4, 1, 1, 2, 2, 16,     // 11-20
    1, 8, 1, 1, 3, 8, 6, 24, 2, 5,        // 21-30
    24, 3, 1, 12, 1, 1, 3, 3, 12, 1,      // 31-40
    45, 17, 6, 3, 16, 2, 12, 12, 2};      // 41-49
// clang-format on

constexpr std::array<store::Field, kCuHeaderFields> makeLayout() {
    std::array<store::Field, kCuHeaderFields> f{};
    // Position 1 belongs to the "$" mark, so the running sum starts at 2. Field 1 lands on 2,
    // field 2 on 3, field 3 on 4 to 19 and field 4 on 20.
    int pos = 2;
    for (int i = 0; i < kCuHeaderFields; ++i) {
        f[static_cast<size_t>(i)] = store::Field{i + 1, pos, kWidths[static_cast<size_t>(i)]};
        pos += kWidths[static_cast<size_t>(i)];
    }
    return f;
}

constexpr auto kLayout = makeLayout();
// A wrong width anywhere in the list shifts the last field and stops the build here.
static_assert(kLayout[kCuHeaderFields - 1].pos + kLayout[kCuHeaderFields - 1].width - 1 == 457);

}  // namespace

std::span<const store::Field> cuHeaderLayout() { return kLayout; }

// Number 0 or less wraps to a huge index, so at() throws for it just as for 50.
const store::Field& cuHeaderField(int n) { return kLayout.at(static_cast<size_t>(n - 1)); }

void cutCuHeader(const std::string& record, int lastField) {
    // The limits keep first() inside the 49 fields, since a longer count is undefined. A negative
    // number cuts nothing.
    if (lastField < 0) lastField = 0;
    if (lastField > kCuHeaderFields) lastField = kCuHeaderFields;
    store::cutFields(record, cuHeaderLayout().first(static_cast<size_t>(lastField)), store::shared().fieldTable);
}

std::string buildCuHeader() { return store::buildFields(cuHeaderLayout(), store::shared().fieldTable, kCompanyLength); }

namespace {
constexpr int kChannel = store::channel::kCompanyFile;

// Opens the company file and reads record 1; the text, or nothing.
bool readRecordOne(std::string& record) {
    // On success the channel stays open and the caller must close it; a failed read closes it
    // here.
    if (!archiveSetChosen()) return false;
    if (!store::openChannel(kChannel, companyFile(currentCode()), kCompanyLength)) return false;
    record = store::readAt(1);
    if (store::lastFailed()) {
        store::closeChannel(kChannel);
        return false;
    }
    return true;
}
}  // namespace

bool readCuHeaderText(std::string& record) {
    if (!readRecordOne(record)) return false;
    store::closeChannel(kChannel);
    return true;
}

bool readCuHeaderRecord(int lastField) {
    std::string record;
    if (!readCuHeaderText(record)) return false;
    cutCuHeader(record, lastField);
    return true;
}

bool rewriteCuHeader(const std::function<void(store::FieldTable&)>& change) {
    if (!archiveSetChosen()) return false;
    if (!store::openChannel(kChannel, companyFile(currentCode()), kCompanyLength)) return false;
    // Held against another instance's save from the read to the write.
    store::shared().recordNumber = 1;
    // The lock takes no arguments, so the channel and record number are put in the shared state
    // before it is made. A busy lock skips the read and ends without calling the change.
    store::RecordLock held;
    const std::string record = held.busy() ? std::string() : store::readAt(1);
    if (held.busy() || store::lastFailed()) {
        store::closeChannel(kChannel);
        return false;
    }
    cutCuHeader(record);
    change(store::shared().fieldTable);
    store::shared().currentChannel = kChannel;  // whatever `change` did with it
    const bool written = store::writeAt(1, buildCuHeader());
    store::closeChannel(kChannel);
    return written;
}

}  // namespace archive
