/*
 * Reads the comuni table, either record by record through a visitor or one record by number, and
 * cuts a record into its four fields. A scan keeps the comuni channel open while the visitor runs,
 * so the visitor must not start another read on that channel, which would close the table under
 * the scan.
 */
#include "store/comuni.h"

#include <array>

#include "store/channels.h"
#include "store/commontable.h"
#include "store/config.h"
#include "store/recordstore.h"
#include "store/text.h"

namespace store {
namespace {

constexpr std::array<Field, 4> kComune = {{{1, 2, 4}, {2, 11, 24}, {3, 36, 2}, {4, 38, 5}}};

bool openComuni() {
    return openCommonTable(channel::kComuni,
                           {comuniPath(), kComuneRecord,
                            "sesso e data di nascita vengono presi dal codice fiscale, il comune va scritto a mano"});
}

}  // namespace

std::span<const Field> comuneLayout() { return kComune; }

Comune parseComune(const std::string& record) {
    std::array<std::string, 5> t{};
    cutFields(record, kComune, t);
    return {t[1], t[2], t[3], t[4]};
}

bool comuneNameBegins(const std::string& record, std::string_view search) {
    return mid(record, kComune[1].pos, static_cast<int>(search.size())) == search;
}

std::string comuniPath() { return tablePath("comici.dat"); }

std::optional<long long> scanComuni(const std::function<bool(int number, const std::string& record)>& visit) {
    if (!openComuni()) {
        closeChannel(channel::kComuni);
        return std::nullopt;
    }
    const long long length = channelLength(channel::kComuni);
    // The division drops an incomplete last record, so 400 bytes count as 2 records of 164.
    const long long records = length > 0 ? length / kComuneRecord : 0;
    for (long long r = 1; r <= records && r <= 2147483647LL; ++r) {
        const std::string& rec = readAt(static_cast<int>(r));
        if (lastFailed()) break;
        // Records not marked with $ are passed over but still count in the returned total.
        if (rec.empty() || rec[0] != '$') continue;
        if (!visit(static_cast<int>(r), rec)) break;
    }
    closeChannel(channel::kComuni);
    return records;
}

std::optional<std::string> readComune(int number) {
    if (!openComuni()) return std::nullopt;
    std::string rec = readAt(number);
    // The outcome is taken before the channel is closed, so that it speaks of the read.
    const bool ok = !lastFailed();
    closeChannel(channel::kComuni);
    if (!ok) return std::nullopt;
    return rec;
}

}  // namespace store
