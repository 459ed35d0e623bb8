// The telematic runs make nothing on the heap for a payee or a row: a
// number or a name becomes a text only in a message that stops the run. The
// heap allocations of this test program are counted, and a run over more
// payees of the same kinds makes no more of them than one over fewer.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "store/config.h"
#include "telematic/employeerun.h"
#include "telematic/fixtures.h"
#include "telematic/selfemployedrun.h"

namespace {

std::atomic<long long> allocations{0};

void* counted(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n == 0 ? 1 : n);
}

}  // namespace

void* operator new(std::size_t n) {
    if (void* p = counted(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = counted(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using namespace telematic_fixtures;

// Payees of every kind a run meets: dense and typical employees, names
// that are not their own file form, a payee without a birth date (skipped),
// a slot not in use, amounts the bonus and severance rules rewrite.
std::vector<std::string> employeeKinds() {
    // clang-format off
    return {
        typicalEmployee(1).text(),
        fullEmployee().text(),
        typicalEmployee(2).set(2, "Nicol\xF2 d'Arc\xE8").set(3, "Jos\xE9").set(11, "Forl\xEC").text(),
        minimalEmployee().set(5, "").text(),
        unusedRecord(),
        typicalEmployee(3).set(10, "2").set(22, "").set(23, "").second(17, "100").second(18, "90").second(22, "20")
            .set(211, "12").set(212, "300").set(441, "").text(),
    };
    // clang-format on
}

std::vector<std::string> payeeKinds() {
    return {
        minimalPayee().set(22, "1250.50").set(24, "300").set(55, "7").set(25, "950.50").text(),
        minimalPayee()
            .set(2, "Citt\xE0 s.r.l. di prova molto lunga")
            .set(6, "Forl\xEC")
            .set(22, "1")
            .set(25, "1")
            .text(),
        Payee().set(1, "BNCGPP70A01F205F").set(2, "VUOTO").text(),
        unusedRecord(),
    };
}

// The heap allocations of the writing of each supply over `count` payees of
// the kinds above, one after another.
std::pair<long long, long long> allocationsOf(int count) {
    testing_support::TempRoot root;
    testing_support::RecordingMessages msgs;
    std::string employees, payees;
    const auto ofEmployees = employeeKinds(), ofPayees = payeeKinds();
    for (int n = 0; n < count; ++n) {
        employees += ofEmployees[static_cast<size_t>(n) % ofEmployees.size()];
        payees += store::fit(ofPayees[static_cast<size_t>(n) % ofPayees.size()], archive::kSelfEmployedLength);
    }
    const std::string held = std::to_string(count);
    makeSet(root, company().set(14, held).set(15, held).text(), {employees},
            "$3" + store::pad(held, 4) + store::pad(held, 4) + "100 ");
    root.write(archive::selfEmployedFile(kCode), payees);
    telematic::SupplyRequest r;
    r.cuCode = kCode;
    r.supplyType = "N";
    r.folder = store::dataFolder();
    r.fileName = "TCU724";

    auto employeeSupply = telematic::prepareEmployeeSupply(r);
    auto selfEmployedSupply = telematic::prepareSelfEmployedSupply(r);
    EXPECT_TRUE(employeeSupply && selfEmployedSupply);
    if (!employeeSupply || !selfEmployedSupply) return {};
    telematic::CountingSink employeeFile, selfEmployedFile;
    const long long before = allocations.load();
    EXPECT_EQ(telematic::writeEmployeeSupply(*employeeSupply, employeeFile), telematic::RunEnd::Completed);
    const long long between = allocations.load();
    EXPECT_EQ(telematic::writeSelfEmployedSupply(*selfEmployedSupply, selfEmployedFile), telematic::RunEnd::Completed);
    const long long after = allocations.load();
    EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().front();
    EXPECT_GT(employeeFile.count, 1900LL * count / 2);
    return {between - before, after - between};
}

TEST(Allocations, ARunOverMorePayeesAllocatesNoMore) {
    // What a run allocates for itself (its tables, the block read ahead,
    // the paths it resolves) does not depend on its payees: one heap string
    // for each payee would add hundreds.
    constexpr int kFewer = 120, kMore = 480;
    const auto [employeesFewer, payeesFewer] = allocationsOf(kFewer);
    const auto [employeesMore, payeesMore] = allocationsOf(kMore);
    EXPECT_LE(employeesMore, employeesFewer + 8) << employeesFewer << " for " << kFewer << " employees";
    EXPECT_LE(payeesMore, payeesFewer + 8) << payeesFewer << " for " << kFewer << " payees";
    EXPECT_GT(employeesFewer, 0);  // the count does count
}

}  // namespace
