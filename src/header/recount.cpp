#include "header/recount.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "archive/counters.h"
#include "archive/cuheader.h"
#include "archive/employee.h"
#include "archive/files.h"
#include "archive/selfemployed.h"
#include "store/channels.h"
#include "store/recordstore.h"
#include "store/state.h"
#include "store/text.h"

namespace header {
namespace {

using Amounts = std::vector<store::Field>;

// A payee counts when the amounts of these entries do not add up to 0.
const Amounts& employeeAmounts() {
    static const Amounts a = [] {
        Amounts v;
        for (int e : {22, 23, 150, 251, 252, 365}) v.push_back(archive::employeeField(e));
        return v;
    }();
    return a;
}
const Amounts& selfEmployedAmounts() {
    static const Amounts a = [] {
        Amounts v;
        for (int e = 22; e <= 26; ++e) v.push_back(archive::selfEmployedField(e));
        return v;
    }();
    return a;
}

bool counts(const std::string& rec, const Amounts& amounts) {
    if (!archive::isActiveRecord(rec)) return false;
    double sum = 0;
    for (const store::Field& a : amounts) sum += store::val(store::mid(rec, a.pos, a.width));
    // The amounts are decimal texts, which doubles hold only nearly: amounts
    // that add up to 0 on paper leave a remainder of the order of 1E-17
    // (0.1 + 0.2 - 0.3), and a test for exactly 0 would count a payee whose
    // amounts are all settled. 1E-9 lies far below a cent and far above that
    // remainder: dropping it would change what is counted.
    return std::abs(sum) > 1e-9;
}

// Active payees among records 1 to `limit` of a payee file; nothing when the
// file could not be opened or a record could not be read.
std::optional<int> countPayees(int channel, const std::string& path, int length, long long limit,
                               const Amounts& amounts) {
    if (!store::openChannel(channel, path, length, true)) return std::nullopt;
    int n = 0;
    // Records past the end of the file are blank and never count.
    const long long last = std::min<long long>(limit, store::recordsHeld(channel));
    for (long long r = 1; r <= last; ++r) {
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
    if (!archive::archiveSetChosen()) return false;
    const std::string code = archive::currentCode();

    const auto limits = archive::readCounters(code);
    if (!limits) return false;
    const long long kind = archive::limitOf(limits->kind);
    const long long employeeLimit = archive::limitOf(limits->employees);
    const long long selfEmployedLimit = archive::limitOf(limits->selfEmployed);

    std::optional<int> employees = 0, selfEmployed = 0;
    if (kind == 1 || kind == 3)
        employees = countPayees(store::channel::kScan, archive::employeeFile(code), archive::kEmployeeLength,
                                employeeLimit, employeeAmounts());
    if (kind == 2 || kind == 3)
        selfEmployed = countPayees(store::channel::kScan, archive::selfEmployedFile(code), archive::kSelfEmployedLength,
                                   selfEmployedLimit, selfEmployedAmounts());
    if (!employees || !selfEmployed) return false;

    // Each count left-aligned in its field.
    return archive::rewriteCuHeader([&](store::FieldTable& f) {
        f[14] = store::fit(store::digits(*employees), archive::cuHeaderField(14).width);
        f[15] = store::fit(store::digits(*selfEmployed), archive::cuHeaderField(15).width);
    });
}

}  // namespace header
