#include "archive/withholding.h"

#include <algorithm>

#include "archive/files.h"
#include "archive/layoutruns.h"
#include "platform/winpath.h"
#include "store/recordstore.h"
#include "store/state.h"
#include "store/text.h"

namespace archive {
namespace {

constexpr int kRowsChannel = 2;

constexpr auto kLayout = detail::fieldsFromRuns<kWithholdingFields>(
    {{1, 1, 2}, {2, 2, 4}, {3, 9, 12}, {10, 11, 1}, {12, 12, 2}, {13, 13, 10}, {14, 14, 4}, {15, 15, 1},
     {16, 17, 8}, {18, 18, 1}},
    2);
static_assert(detail::endOf(kLayout) == 128, "the fields end at position 127");

}  // namespace

std::span<const store::Field> withholdingLayout() { return kLayout; }

const store::Field& withholdingField(int n) { return kLayout.at(static_cast<size_t>(n - 1)); }

bool cutWithholdingRow(const std::string& record, WithholdingRow& row) {
    if (isActiveRecord(record)) {
        store::cutFields(record, withholdingLayout(), row);
        return true;
    }
    for (const store::Field& f : kLayout) row[static_cast<size_t>(f.slot)] = store::blanks(f.width);
    return false;
}

std::string buildWithholdingRow(const WithholdingRow& row) { return store::buildFields(withholdingLayout(), row); }

std::vector<StoredRow> readWithholdingRows(const std::string& code, int limit) {
    std::vector<StoredRow> rows;
    const std::string path = withholdingFile(code);
    if (limit < 1 || !platform::fileExists(path)) return rows;
    if (store::openChannel(kRowsChannel, path, kWithholdingLength, true)) {
        const int last = std::min(limit, store::recordsHeld(kRowsChannel));
        StoredRow row;
        for (int n = 1; n <= last; ++n) {
            store::shared().currentChannel = kRowsChannel;
            const std::string& record = store::readAt(n);
            if (store::lastFailed() || !cutWithholdingRow(record, row.fields)) continue;
            row.number = n;
            rows.push_back(row);
        }
    }
    store::closeChannel(kRowsChannel);
    return rows;
}

bool writeWithholdingRows(const std::string& code, const std::vector<StoredRow>& rows) {
    const std::string path = withholdingFile(code);
    if (!platform::fileExists(path)) return rows.empty();
    bool ok = store::openChannel(kRowsChannel, path, kWithholdingLength);
    for (const StoredRow& row : rows) {
        if (!ok) break;
        store::shared().currentChannel = kRowsChannel;
        ok = store::writeAt(row.number, buildWithholdingRow(row.fields));
    }
    store::closeChannel(kRowsChannel);
    return ok;
}

}  // namespace archive
