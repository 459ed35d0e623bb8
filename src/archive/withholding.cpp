#include "archive/withholding.h"

#include <algorithm>

#include "archive/files.h"
#include "archive/layoutruns.h"
#include "platform/winpath.h"
#include "store/channels.h"
#include "store/recordstore.h"
#include "store/state.h"
#include "store/text.h"

namespace archive {
namespace {

constexpr int kRowsChannel = store::channel::kWithholdingRows;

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
            row.asRead = row.fields;
            rows.push_back(row);
        }
    }
    store::closeChannel(kRowsChannel);
    return rows;
}

bool writeWithholdingRows(const std::string& code, const std::vector<StoredRow>& rows) {
    if (rows.empty()) return true;
    const std::string path = withholdingFile(code);
    if (!platform::fileExists(path)) return false;
    store::SharedState& s = store::shared();
    struct Undo {
        int number;
        std::string bytes;  // positions 1 to 127 before the write
    };
    std::vector<Undo> written;
    bool ok = store::openChannel(kRowsChannel, path, kWithholdingLength);
    for (const StoredRow& row : rows) {
        if (!ok) break;
        s.currentChannel = kRowsChannel;
        const std::string record = store::readAt(row.number);
        if (store::lastFailed()) {
            ok = false;
            break;
        }
        WithholdingRow now;
        if (!cutWithholdingRow(record, now)) continue;
        for (int f = 1; f <= kWithholdingFields; ++f) {
            const size_t k = static_cast<size_t>(f);
            if (f == kPrintMarkField || (row.fields[k] != row.asRead[k] && now[k] == row.asRead[k]))
                now[k] = row.fields[k];
        }
        const std::string before = record.substr(0, static_cast<size_t>(detail::endOf(kLayout) - 1));
        s.currentChannel = kRowsChannel;
        ok = store::writeAt(row.number, buildWithholdingRow(now));
        if (ok) written.push_back({row.number, before});
    }
    if (!ok) {
        // Every row or none: the rows already marked get their bytes back.
        for (auto it = written.rbegin(); it != written.rend(); ++it) {
            s.currentChannel = kRowsChannel;
            store::writeAt(it->number, it->bytes);
        }
    }
    store::closeChannel(kRowsChannel);
    return ok;
}

}  // namespace archive
