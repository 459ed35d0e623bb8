// The employee telematic supply over an archive set of 9,999 employees (the
// most the counters record holds) with tax, family and social-security data,
// beside the copy of a file of the size it writes. Run by hand:
//   build/bench/telematic_bench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "store/config.h"
#include "telematic/employeerun.h"
#include "telematic/fixtures.h"

namespace {

using namespace telematic_fixtures;
constexpr int kEmployees = 9999;

// The archive set, written once for every benchmark of the run.
struct BigSet {
    testing_support::TempRoot root;
    std::string output;
    BigSet() {
        std::string employees;
        employees.reserve(static_cast<size_t>(kEmployees) * archive::kEmployeeLength);
        for (int n = 1; n <= kEmployees; ++n) employees += typicalEmployee(n).text();
        root.write(archive::companyFile(kCode),
                   company().set(14, std::to_string(kEmployees)).text() + store::fit("$19999  50  100 ", 1200));
        root.write(archive::employeeFile(kCode), employees);
        root.write(archive::kCurrentCodeFile, "$" + kCode);
        store::shared().currentCuCode = kCode;
        output = store::dataFolder() + "\\TCU724";
    }
    telematic::SupplyRequest request() const {
        telematic::SupplyRequest r;
        r.cuCode = kCode;
        r.supplyType = "N";
        r.folder = store::dataFolder();
        r.fileName = "TCU724";
        return r;
    }
};

BigSet& bigSet() {
    static BigSet set;
    return set;
}

void BM_EmployeeSupplyToFile(benchmark::State& state) {
    BigSet& set = bigSet();
    for (auto _ : state) {
        if (telematic::createTelematicEmployees(set.request()) != telematic::RunEnd::Completed)
            state.SkipWithError("the run did not complete");
    }
    const auto bytes = static_cast<int64_t>(std::filesystem::file_size(set.root.native(set.output)));
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_EmployeeSupplyToFile)->Unit(benchmark::kMillisecond);

void BM_EmployeeSupplyToCountingSink(benchmark::State& state) {
    BigSet& set = bigSet();
    long long bytes = 0;
    for (auto _ : state) {
        auto supply = telematic::prepareEmployeeSupply(set.request());
        telematic::CountingSink sink;
        if (!supply || telematic::writeEmployeeSupply(*supply, sink) != telematic::RunEnd::Completed)
            state.SkipWithError("the run did not complete");
        bytes = sink.count;
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_EmployeeSupplyToCountingSink)->Unit(benchmark::kMillisecond);

// The floor: copying a file of the size the run writes.
void BM_CopyFileOfTheSameSize(benchmark::State& state) {
    BigSet& set = bigSet();
    if (telematic::createTelematicEmployees(set.request()) != telematic::RunEnd::Completed)
        state.SkipWithError("the run did not complete");
    const auto from = set.root.native(set.output);
    const auto to = from.parent_path() / "copy";
    for (auto _ : state) std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    const auto bytes = static_cast<int64_t>(std::filesystem::file_size(from));
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_CopyFileOfTheSameSize)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
