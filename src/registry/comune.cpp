#include "registry/comune.h"

#include "archive/files.h"
#include "store//birthdata.h"
#include "store/config.h"
#include "store/recordstore.h"
#include "store/state.h"
#include "store/text.h"

namespace registry {
namespace {

bool openComuni() {
    return store::openChannel(kComuneChannel, store::tablePath("comici.dat"), store::kComuneRecord, true);
}

}  // namespace

std::string comuneRow(const std::string& rec) {
    return store::midFit(rec, 11, 24) + ' ' + store::midFit(rec, 36, 2) + ' ' + store::midFit(rec, 38, 5) + ' ' +
           store::midFit(rec, 2, 4);
}

std::optional<ComuneRows> comunePickRows(const std::string& searchText) {
    store::SharedState& s = store::shared();
    if (!openComuni()) {
        s.pickCount = 0;
        return std::nullopt;
    }
    const long long length = store::channelLength(kComuneChannel);
    const long long records = length > 0 ? length / store::kComuneRecord : 0;
    const int rowCount = static_cast<int>(records < store::kPickRows ? records : store::kPickRows);
    const std::string search = store::upper(store::trim(searchText));

    for (int i = 1; i <= rowCount; ++i) s.pickList[static_cast<size_t>(i)].clear();
    ComuneRows rows;
    for (long long r = 1; r <= records && static_cast<int>(rows.size()) < rowCount; ++r) {
        const std::string& rec = store::readAt(static_cast<int>(r));
        if (store::lastFailed()) break;  // said once; the rows found so far stand
        if (!archive::isActiveRecord(rec) || store::mid(rec, 11, static_cast<int>(search.size())) != search) continue;
        rows.push_back(static_cast<int>(r));
        s.pickList[rows.size()] = comuneRow(rec);
    }
    store::closeChannel(kComuneChannel);
    s.pickCount = rowCount;
    return rows;
}

bool applyComuneChoice(const ComuneRows& rows, int chosenIndex) {
    if (chosenIndex < 1 || chosenIndex > static_cast<int>(rows.size())) return false;
    if (!openComuni()) return false;
    const std::string rec = store::readAt(rows[static_cast<size_t>(chosenIndex - 1)]);
    const bool ok = !store::lastFailed();
    store::closeChannel(kComuneChannel);
    if (!ok) return false;
    store::SharedState& s = store::shared();
    s.comuneCode = store::mid(rec, 2, 4);
    s.comuneName = store::mid(rec, 11, 24);
    s.comuneProvince = store::mid(rec, 36, 2);
    s.comunePostalCode = store::mid(rec, 38, 5);
    return true;
}

bool pickComune(const std::string& searchText, const store::ShowPicker& showPicker) {
    store::SharedState& s = store::shared();
    const int channel = s.currentChannel;
    const int recordNumber = s.recordNumber;
    bool chosen = false;
    if (const auto rows = comunePickRows(searchText)) {
        showPicker();
        chosen = s.resultFlag == 0 && applyComuneChoice(*rows, s.chosenIndex);
        if (!chosen) s.resultFlag = 1;  // nothing taken: the caller changes no box
    } else {
        s.resultFlag = 1;
    }
    s.currentChannel = channel;
    s.recordNumber = recordNumber;
    return chosen;
}

}  // namespace registry
