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

// clang-format off
constexpr auto kLayout = detail::fieldsFromRuns<kWithholdingFields>(
    {{1, 1, 2}, {2, 2, 4}, {3, 9, 12}, {10, 11, 1}, {12, 12, 2}, {13, 13, 10}, {14, 14, 4}, {15, 15, 1},
     {16, 17, 8}, {18, 18, 1}},
    2);
// clang-format on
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
    constexpr size_t kFieldsEnd = static_cast<size_t>(detail::endOf(kLayout) - 1);
    // A print marks thousands of rows: each is merged with its record as it
    // stands now, and rows of consecutive records go back in one write. Each
    // record keeps the bytes past its fields as they were.
    struct Run {
        int first = 0;
        int count = 0;
        std::string bytes;   // the records from `first`, the last to its fields' end
        std::string before;  // the same bytes as they were
        std::string tail;    // what follows the last record's fields
    };
    std::vector<Run> runs;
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
        const std::string text = buildWithholdingRow(now).substr(0, static_cast<size_t>(kWithholdingLength));
        // A record joins the run it follows when the run's last record was
        // written whole up to its fields' end.
        const bool joins = !runs.empty() && runs.back().first + runs.back().count == row.number &&
                           runs.back().bytes.size() % static_cast<size_t>(kWithholdingLength) == kFieldsEnd &&
                           text.size() == kFieldsEnd;
        if (joins) {
            Run& run = runs.back();
            run.bytes += run.tail;
            run.before += run.tail;
        } else {
            runs.push_back({row.number, 0, {}, {}, {}});
        }
        Run& run = runs.back();
        run.bytes += text;
        run.before += record.substr(0, text.size());
        run.tail = record.size() > text.size() ? record.substr(text.size()) : std::string();
        ++run.count;
    }
    std::vector<const Run*> written;
    for (const Run& run : runs) {
        if (!ok) break;
        s.currentChannel = kRowsChannel;
        ok = store::writeRecordsAt(run.first, run.bytes);
        if (ok) written.push_back(&run);
    }
    if (!ok) {
        // Every row or none: the rows already marked get their bytes back.
        for (auto it = written.rbegin(); it != written.rend(); ++it) {
            s.currentChannel = kRowsChannel;
            store::writeRecordsAt((*it)->first, (*it)->before);
        }
    }
    store::closeChannel(kRowsChannel);
    return ok;
}

}  // namespace archive
