// The telematic supplies over archive sets of 9,999 payees (the most the
// counters record holds), from the release of "Elabora" to the success
// message, each beside a durable copy of the file it wrote: the same bytes
// read and written to a temporary file beside it, synced and renamed into
// place, the floor of any run that must leave its file whole on disk.
// - employees with tax, family and social-security data;
// - self-employed payees with registry data and a fee.
// Each run reports the time of the copy (durable_copy_ms) and how many
// copies its own time is (x_durable_copy); each is made both into a new file
// and over the file of the run before, which it replaces. The employee file is also made
// through the window, from the release of "Elabora" to the file in place,
// over a set whose payee file was written record by record, as the pages
// and the sibling programs write it. Run by hand:
//   build/bench/telematic_bench
// With TRESKO_BENCH_KEEP set to a folder, each file written is copied there,
// so that two builds' files can be compared byte for byte.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "store/channels.h"
#include "store/config.h"
#include "store/recordstore.h"
#include "telematic/employeerun.h"
#include "telematic/fixtures.h"
#include "telematic/selfemployedrun.h"
#include "telematic/ui/supplydialog.h"

namespace fs = std::filesystem;

namespace {

using namespace telematic_fixtures;
constexpr int kPayees = 9999;

// The archive set, written once for every benchmark of the run: employees
// and self-employed payees alike.
struct BigSet {
    testing_support::TempRoot root;
    BigSet() {
        std::string employees, payees;
        employees.reserve(static_cast<size_t>(kPayees) * archive::kEmployeeLength);
        payees.reserve(static_cast<size_t>(kPayees) * archive::kSelfEmployedLength);
        for (int n = 1; n <= kPayees; ++n) {
            employees += typicalEmployee(n).text();
            const std::string fee = std::to_string(1000 + n % 1000) + ".50";
            payees += minimalPayee().set(22, fee).set(25, fee).text();
        }
        const std::string count = std::to_string(kPayees);
        root.write(archive::companyFile(kCode),
                   company().set(14, count).set(15, count).text() +
                       store::fit("$3" + store::pad(count, 4) + store::pad(count, 4) + "100 ", 1200));
        root.write(archive::employeeFile(kCode), employees);
        root.write(archive::selfEmployedFile(kCode), payees);
        root.write(archive::kCurrentCodeFile, "$" + kCode);
        store::shared().currentCuCode = kCode;
    }
    telematic::SupplyRequest request(const char* name) const {
        telematic::SupplyRequest r;
        r.cuCode = kCode;
        r.supplyType = "N";
        r.folder = store::dataFolder();
        r.fileName = name;
        return r;
    }
    fs::path output(const char* name) const { return root.native(store::dataFolder() + "\\" + name); }
};

BigSet& bigSet() {
    static BigSet set;
    return set;
}

// The durable copy: `from` read and written to a temporary file beside
// `to`, synced, renamed onto `to`. Seconds it took.
double durableCopy(const fs::path& from, const fs::path& to) {
    const auto start = std::chrono::steady_clock::now();
    const fs::path temp = to.string() + ".tmp";
    const int in = ::open(from.c_str(), O_RDONLY);
    const int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    bool ok = in >= 0 && out >= 0;
    std::vector<char> buffer(1 << 20);
    while (ok) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = ::write(out, buffer.data(), static_cast<size_t>(n)) == n;
    }
    ok = ok && ::fsync(out) == 0;
    if (in >= 0) ::close(in);
    if (out >= 0) ok = ::close(out) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), to.c_str()) == 0;
    if (!ok) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The median of a few durable copies of `file`.
double medianCopy(const fs::path& file) {
    std::vector<double> t;
    for (int i = 0; i < 5; ++i) t.push_back(durableCopy(file, file.parent_path() / "copy"));
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// The run of `create` over `name`, from its start to the success message;
// the copy of its file beside it. Argument 1: each run replaces the file
// the run before wrote (as the user's next run does), 0: each writes a new
// file (the one before is removed, untimed). The time to the run's return
// (to_return_ms) also holds what follows the message: the report, and the
// freeing of the file replaced.
template <typename Create>
void runBesideCopy(benchmark::State& state, const char* name, Create create) {
    BigSet& set = bigSet();
    const bool replacing = state.range(0) != 0;
    const fs::path file = set.output(name);
    testing_support::RecordingMessages messages;
    std::chrono::steady_clock::time_point done;
    messages.onShown = [&](const testing_support::Shown& shown) {
        if (shown.text == telematic::kDoneMessage) done = std::chrono::steady_clock::now();
    };
    std::error_code ec;
    if (replacing && !fs::exists(file, ec)) create(set.request(name));
    std::vector<double> runs, returns;
    for (auto _ : state) {
        if (!replacing) fs::remove(file, ec);
        messages.clear();
        done = {};
        const auto start = std::chrono::steady_clock::now();
        const bool completed = create(set.request(name)) == telematic::RunEnd::Completed;
        const auto end = std::chrono::steady_clock::now();
        if (!completed || done == std::chrono::steady_clock::time_point{}) {
            state.SkipWithError("the run did not complete");
            break;
        }
        runs.push_back(std::chrono::duration<double>(done - start).count());
        returns.push_back(std::chrono::duration<double>(end - start).count());
        state.SetIterationTime(runs.back());
    }
    const auto bytes = static_cast<int64_t>(fs::file_size(file, ec));
    if (ec || runs.empty()) return state.SkipWithError("no file written");
    if (const char* keep = std::getenv("TRESKO_BENCH_KEEP"))
        fs::copy_file(file, fs::path(keep) / name, fs::copy_options::overwrite_existing, ec);
    const double copy = medianCopy(file);
    std::sort(runs.begin(), runs.end());
    std::sort(returns.begin(), returns.end());
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["to_return_ms"] = returns[returns.size() / 2] * 1000;
    state.counters["durable_copy_ms"] = copy * 1000;
    state.counters["x_durable_copy"] = runs[runs.size() / 2] / copy;
    state.SetBytesProcessed(state.iterations() * bytes);
}

// Into a new file and over the file of the run before.
void toFile(benchmark::internal::Benchmark* b) {
    b->ArgName("replacing")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2);
}

void BM_EmployeeSupplyToFile(benchmark::State& state) {
    runBesideCopy(state, "TCU724", telematic::createTelematicEmployees);
}
BENCHMARK(BM_EmployeeSupplyToFile)->Apply(toFile);

void BM_SelfEmployedSupplyToFile(benchmark::State& state) {
    runBesideCopy(state, "TCA724", telematic::createTelematicSelfEmployed);
}
BENCHMARK(BM_SelfEmployedSupplyToFile)->Apply(toFile);

// The loop alone: the employee records built and counted, nothing written.
void BM_EmployeeSupplyToCountingSink(benchmark::State& state) {
    BigSet& set = bigSet();
    long long bytes = 0;
    for (auto _ : state) {
        auto supply = telematic::prepareEmployeeSupply(set.request("TCU724"));
        telematic::CountingSink sink;
        if (!supply || telematic::writeEmployeeSupply(*supply, sink) != telematic::RunEnd::Completed)
            state.SkipWithError("the run did not complete");
        bytes = sink.count;
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_EmployeeSupplyToCountingSink)->Unit(benchmark::kMillisecond);

// The durable copies alone, of the files the two runs write.
void durableCopyOf(benchmark::State& state, const char* name,
                   telematic::RunEnd (*create)(const telematic::SupplyRequest&)) {
    BigSet& set = bigSet();
    if (create(set.request(name)) != telematic::RunEnd::Completed) state.SkipWithError("the run did not complete");
    const fs::path file = set.output(name);
    if (!fs::exists(file)) return state.SkipWithError("no file written");
    for (auto _ : state)
        if (durableCopy(file, file.parent_path() / "copy") < 0) state.SkipWithError("the copy failed");
    const auto bytes = static_cast<int64_t>(fs::file_size(file));
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(state.iterations() * bytes);
}
void BM_DurableCopyOfTheEmployeeFile(benchmark::State& state) {
    durableCopyOf(state, "TCU724", telematic::createTelematicEmployees);
}
BENCHMARK(BM_DurableCopyOfTheEmployeeFile)->Unit(benchmark::kMillisecond);
void BM_DurableCopyOfTheSelfEmployedFile(benchmark::State& state) {
    durableCopyOf(state, "TCA724", telematic::createTelematicSelfEmployed);
}
BENCHMARK(BM_DurableCopyOfTheSelfEmployedFile)->Unit(benchmark::kMillisecond);

// ---- Through the window -------------------------------------------------------

// The set of code 8 beside the other: the same employees, their file written
// one record at a time through the record store.
constexpr const char* kWindowCode = "8";

void writeWindowSet(BigSet& set) {
    const std::string count = std::to_string(kPayees);
    set.root.write(archive::companyFile(kWindowCode),
                   company().set(14, count).text() +
                       store::fit("$3" + store::pad(count, 4) + store::pad(count, 4) + "100 ", 1200));
    set.root.write(archive::employeeFile(kWindowCode), "");
    if (!store::openChannel(1, archive::employeeFile(kWindowCode), archive::kEmployeeLength)) return;
    for (int n = 1; n <= kPayees; ++n) store::writeAt(n, typicalEmployee(n).text());
    store::closeAllChannels();
}

// The window's time of each click, from the release of "Elabora" to the
// message that the file is in place.
void BM_EmployeeSupplyThroughTheWindow(benchmark::State& state) {
    BigSet& set = bigSet();
    static const bool written = (writeWindowSet(set), true);
    (void)written;
    set.root.write(archive::kCurrentCodeFile, std::string("$") + kWindowCode);
    store::shared().currentCuCode = kWindowCode;
    testing_support::RecordingMessages messages;
    std::chrono::steady_clock::time_point done;
    messages.onShown = [&](const testing_support::Shown& shown) {
        if (shown.text == telematic::kDoneMessage) done = std::chrono::steady_clock::now();
    };
    telematic::createl dialog;
    dialog.show();
    auto* elabora = dialog.findChild<QPushButton*>(QStringLiteral("Command2"));
    std::vector<double> runs;
    for (auto _ : state) {
        messages.clear();
        done = {};
        QTest::mousePress(elabora, Qt::LeftButton);
        const auto release = std::chrono::steady_clock::now();
        QTest::mouseRelease(elabora, Qt::LeftButton);
        if (done == std::chrono::steady_clock::time_point{}) {
            state.SkipWithError("the run did not complete");
            break;
        }
        runs.push_back(std::chrono::duration<double>(done - release).count());
        state.SetIterationTime(runs.back());
    }
    const char* name = "TCU824";
    const fs::path file = set.output(name);
    set.root.write(archive::kCurrentCodeFile, "$" + kCode);
    store::shared().currentCuCode = kCode;
    std::error_code ec;
    const auto bytes = static_cast<int64_t>(fs::file_size(file, ec));
    if (ec || runs.empty()) return state.SkipWithError("no file written");
    const double copy = medianCopy(file);
    std::sort(runs.begin(), runs.end());
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["durable_copy_ms"] = copy * 1000;
    state.counters["x_durable_copy"] = runs[runs.size() / 2] / copy;
}
BENCHMARK(BM_EmployeeSupplyThroughTheWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2);

}  // namespace

// The window needs an application; it runs headless.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
