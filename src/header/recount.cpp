#include "header/recount.h"

#include <cmath>
#include <optional>
#include <span>
#include <string>

#include "header/cuheader.h"
#include "store/config.h"
#include "store/counters.h"
#include "store/recordstore.h"
#include "store/state.h"
#include "store/text.h"

namespace header {
namespace {

struct Amount {
    int pos, width;
};

// Employee record: the amounts of entries 22, 23, 150, 251, 252 and 365.
constexpr Amount kEmployeeAmounts[] = {{234, 12}, {246, 12}, {1509, 12}, {2542, 12}, {2554, 12}, {3303, 12}};
// Self-employed record: fields 22 to 26.
constexpr Amount kSelfEmployedAmounts[] = {{234, 12}, {246, 12}, {258, 12}, {270, 12}, {282, 12}};

constexpr int kEmployeeRecord = 6000;
constexpr int kSelfEmployedRecord = 800;

bool counts(const std::string& rec, std::span<const Amount> amounts) {
    if (rec.empty() || rec[0] != '$') return false;
    double sum = 0;
    for (const Amount& a : amounts) sum += store::val(store::mid(rec, a.pos, a.width));
    // Amounts that cancel out leave only the noise of binary fractions.
    return std::abs(sum) > 1e-9;
}

// Active payees among records 1 to `limit` of a payee file; nothing when the
// file could not be opened or a record could not be read.
std::optional<int> countPayees(int channel, const std::string& path, int length, long long limit,
                               std::span<const Amount> amounts) {
    if (!store::openChannel(channel, path, length, true)) return std::nullopt;
    int n = 0;
    for (long long r = 1; r <= limit; ++r) {
        const std::string& rec = store::readAt(static_cast<int>(r));
        if (store::lastFailed()) {
            store::closeChannel(channel);
            return std::nullopt;
        }
        if (counts(rec, amounts)) ++n;
    }
    store::closeChannel(channel);
    return n;
}

}  // namespace

bool recountCertificates() {
    if (!archiveSetChosen()) return false;
    const std::string code = currentCode();

    if (!store::openChannel(1, store::companyFile(code), kCompanyRecord)) return false;
    const std::string counters = store::readAt(store::kCountersRecord);
    const bool unread = store::lastFailed();
    store::closeChannel(1);
    if (unread) return false;
    const store::Counters limits = store::parseCounters(counters);
    const long long kind = store::limitOf(limits.kind);
    const long long employeeLimit = store::limitOf(limits.employees);
    const long long selfEmployedLimit = store::limitOf(limits.selfEmployed);

    std::optional<int> employees = 0, selfEmployed = 0;
    if (kind == 1 || kind == 3)
        employees = countPayees(2, store::employeeFile(code), kEmployeeRecord, employeeLimit, kEmployeeAmounts);
    if (kind == 2 || kind == 3)
        selfEmployed = countPayees(3, store::selfEmployedFile(code), kSelfEmployedRecord, selfEmployedLimit,
                                   kSelfEmployedAmounts);
    if (!employees || !selfEmployed) return false;

    return rewriteCuHeader([&](store::FieldTable& f) {
        f[14] = fieldText(14, store::digits(*employees));
        f[15] = fieldText(15, store::digits(*selfEmployed));
    });
}

}  // namespace header
