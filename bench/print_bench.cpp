// The long prints over page templates of realistic size, from the click to
// the finished file, each with the peak of memory its run took beside its
// time:
// - the ordinary CU of 1,000 dense employees (every entry of the record
//   filled, quadro CT and both module copies, so 14 pages each), with the
//   bound its file must stay under: the templates' size plus 2 KB a page;
// - the summary CU of 9,999 employees (7 pages each, 9 with the choice
//   pages), the longest document a set can give;
// - the 770 print of 9,999 withholding rows (twelve to a page);
// - the ordinary CU of one and of ten employees, the common case, whose
//   fixed cost the templates make.
// Each memory figure is the peak of the resident set during the run (peak_MB),
// what the run added to the resident set it started from (added_MB), and that
// per page (added_KB_per_page); allocs is how often the run called operator
// new. Run one at a time for the cleanest figures:
//   build/bench/print_bench --benchmark_filter=Summary
// PRINT_BENCH_KEEP=folder keeps each print's file there, to compare the
// bytes of two builds; PRINT_BENCH_THREADS=n has n threads compress the
// pages (1: the print's own), instead of the machine's choice.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <qpdf/QPDF.hh>
#include <random>
#include <string>
#include <vector>

#include "archive/cuheader.h"
#include "archive/employee.h"
#include "archive/files.h"
#include "archive/withholding.h"
#include "m770/print770.h"
#include "peakmemory.h"
#include "platform/pdffixture.h"
#include "platform/pdfwriter.h"
#include "platform/viewer.h"
#include "platform/winpath.h"
#include "print/kit/printfiles.h"
#include "print/ordinary/ordinaryprint.h"
#include "print/summary/summaryprint.h"
#include "store/config.h"
#include "store/layout.h"
#include "store/state.h"
#include "store/text.h"

namespace fs = std::filesystem;

// Every allocation of the program counted, the libraries' too.
namespace {
std::atomic<unsigned long long> allocations{0};
void* allocate(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace
void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Drawing that compresses poorly: each template comes to about 280 KB.
constexpr size_t kTemplateBulk = 750 * 1024;

// clang-format off
const std::vector<std::string> kOrdinaryTemplates = {
    "cuo124.pdf", "cuo224.pdf", "cuO324.pdf", "cuo424.pdf",  "cuo524.pdf",  "cuo624.pdf",  "cuo724.pdf",
    "cuo824.pdf", "cuo924.pdf", "cuo1024.pdf", "cuo1124.pdf", "cuo1224.pdf", "cuo1324.pdf"};
const std::vector<std::string> kSummaryTemplates = {"cus124.pdf", "cus224.pdf", "cus324.pdf",  "cus424.pdf", "cus524.pdf",
                                                    "cus624.pdf", "cus724.pdf", "cus1024.pdf", "cus1124.pdf"};
const std::vector<std::string> k770Templates = {"fr0124.pdf", "fr0224.pdf", "fr0324.pdf", "st0124.pdf",
                                                "ST0224.pdf", "sv0124.pdf", "sx0124.pdf", "sx0224.pdf"};
// clang-format on

void writeFile(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// Employee e with every entry a number of its own that does not read 0.
std::string denseEmployee(int e) {
    store::FieldTable a{}, b{};
    for (const store::Field& f : archive::employeeLayout()) {
        const long v = (f.slot * 7919L + e * 104729L) % 99991 + 1;
        const std::string text = f.width == 1 ? std::string(1, static_cast<char>('1' + v % 9))
                                              : std::to_string(v) + "." + std::to_string(v % 100);
        (f.table == store::Table::First ? a : b)[static_cast<size_t>(f.slot)] = store::fit(text, f.width);
    }
    a[1] = store::fit("RSSMRA80A01H" + std::to_string(1000 + e), 16);
    return store::pad(store::buildFields(archive::employeeLayout(), a, b), archive::kEmployeeLength);
}

// Withholding row n: its kind in turn ST, ST part II, SV, its amounts its own.
std::string withholdingRow(int n) {
    archive::WithholdingRow row{};
    for (const store::Field& f : archive::withholdingLayout()) {
        const long v = (f.slot * 7919L + n * 104729L) % 99991 + 1;
        row[static_cast<size_t>(f.slot)] = store::fit(std::to_string(v), f.width);
    }
    for (int f : archive::kRowAmountFields) row[static_cast<size_t>(f)] = store::fit(std::to_string(n) + ".5", 12);
    row[archive::kRowKindField] = std::to_string(n % 3 + 1);
    row[archive::kPrintMarkField] = " ";
    return store::pad(archive::buildWithholdingRow(row), 300);
}

// A data root with its installation, the templates, a set "1" whose company
// file holds `company1` and the counters of `employees` employees and
// `rows` withholding rows.
struct Root {
    fs::path dir;
    uintmax_t templateBytes = 0;
    Root(const std::vector<std::string>& templates, int employees, int rows) {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("tresko-bench-" + std::to_string(rd()));
        fs::create_directories(dir);
        platform::setRoot(dir);
        if (const char* threads = std::getenv("PRINT_BENCH_THREADS"))
            platform::setPageCompressionThreads(static_cast<unsigned>(std::atoi(threads)));
        platform::layOutInstallation();
        store::startUp();
        for (const std::string& t : templates) {
            const fs::path p = *platform::resolve("c:\\vonk\\vk770\\2024\\" + t);
            pdffixture::writeMarkedTemplate(p, t, kTemplateBulk);
            templateBytes += fs::file_size(p);
        }
        std::string company = store::pad("$", archive::kCompanyLength);
        company.replace(static_cast<size_t>(archive::cuHeaderField(3).pos - 1), 16, "RSSMRA80A01H501U");
        company[static_cast<size_t>(archive::cuHeaderField(16).pos - 1)] = 'X';
        const std::string counters =
            "$1" + store::pad(std::to_string(employees), 4) + "0   " + store::pad(std::to_string(rows), 4);
        writeFile(*platform::resolve(archive::companyFile("1")),
                  company + store::pad(counters, archive::kCompanyLength) + store::pad("$", archive::kCompanyLength));
        std::string file;
        for (int e = 1; e <= employees; ++e) file += denseEmployee(e);
        writeFile(*platform::resolve(archive::employeeFile("1")), file);
        file.clear();
        for (int r = 1; r <= rows; ++r) file += withholdingRow(r);
        writeFile(*platform::resolve(archive::withholdingFile("1")), file);
        writeFile(*platform::resolve(archive::kCurrentCodeFile), "$1");
        store::shared().currentCuCode = "1";
        platform::setViewer([](const fs::path&) { return true; });
    }
    ~Root() {
        platform::setViewer({});
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// The pages of a finished file, from its page tree's count (the pages
// themselves are not loaded).
double pagesOf(const fs::path& file) {
    QPDF pdf;
    pdf.processFile(file.c_str());
    return static_cast<double>(pdf.getRoot().getKey("/Pages").getKey("/Count").getIntValueAsInt());
}

// Runs `print` for each iteration with the peak of memory measured around
// it, then puts the figures of the file at `out` beside the time.
template <typename Print>
void measure(benchmark::State& state, const Root& root, const std::string& out, double expectedPages, Print print) {
    double peak = 0, added = 0, allocs = 0;
    for (auto _ : state) {
        bench_memory::resetPeak();
        const double start = bench_memory::residentMb();
        const unsigned long long before = allocations.load();
        if (!print()) state.SkipWithError("the print did not complete");
        allocs = std::max(allocs, static_cast<double>(allocations.load() - before));
        peak = std::max(peak, bench_memory::peakMb());
        added = std::max(added, bench_memory::peakMb() - start);
    }
    const fs::path file = *platform::resolve(out);
    const double pages = pagesOf(file);
    if (const char* keep = std::getenv("PRINT_BENCH_KEEP")) {
        const std::string name = file.stem().string() + "-" + std::to_string(static_cast<long>(pages)) + ".pdf";
        fs::copy_file(file, fs::path(keep) / name, fs::copy_options::overwrite_existing);
    }
    if (pages != expectedPages) state.SkipWithError("pages missing");
    state.counters["pages"] = pages;
    state.counters["bytes"] = static_cast<double>(fs::file_size(file));
    state.counters["templates"] = static_cast<double>(root.templateBytes);
    state.counters["peak_MB"] = peak;
    state.counters["added_MB"] = added;
    state.counters["added_KB_per_page"] = added * 1024 / pages;
    state.counters["allocs"] = allocs;
}

void BM_OrdinaryCuOfDenseEmployees(benchmark::State& state) {
    constexpr int kEmployees = 1000;
    Root root(kOrdinaryTemplates, kEmployees, 0);
    printkit::FrontTable front{};
    printkit::loadFrontespizio(front);
    const std::string out = ordinary::ordinaryOutputPath();
    measure(state, root, out, 1 + 14.0 * kEmployees, [&] {
        const auto run = ordinary::printOrdinaryCU(front, "1", std::to_string(kEmployees), out);
        return run.written && run.payees == kEmployees;
    });
    const double bound = static_cast<double>(root.templateBytes) + 2048 * state.counters["pages"];
    state.counters["bound"] = bound;
    if (state.counters["bytes"] >= bound) state.SkipWithError("the file is larger than the templates plus 2 KB a page");
}
BENCHMARK(BM_OrdinaryCuOfDenseEmployees)->Unit(benchmark::kMillisecond)->Iterations(3);

// The ordinary CU of one and of ten dense employees: the common print,
// whose fixed cost (reading the thirteen templates and copying them into
// the document) outweighs its pages. Each run makes its templates anew, so
// its first print (first_print_ms) also meets them for the first time.
void BM_OrdinaryCuOfFewEmployees(benchmark::State& state) {
    const int employees = static_cast<int>(state.range(0));
    Root root(kOrdinaryTemplates, employees, 0);
    printkit::FrontTable front{};
    printkit::loadFrontespizio(front);
    const std::string out = ordinary::ordinaryOutputPath();
    double first = -1;
    measure(state, root, out, 1 + 14.0 * employees, [&] {
        const auto start = std::chrono::steady_clock::now();
        const auto run = ordinary::printOrdinaryCU(front, "1", std::to_string(employees), out);
        if (first < 0)
            first = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        return run.written && run.payees == employees;
    });
    state.counters["first_print_ms"] = first;
}
BENCHMARK(BM_OrdinaryCuOfFewEmployees)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// Argument 1: with the choice pages.
void BM_SummaryCuOf9999Employees(benchmark::State& state) {
    constexpr int kEmployees = 9999;
    const bool choices = state.range(0) != 0;
    Root root(kSummaryTemplates, kEmployees, 0);
    printkit::FrontTable front{};
    printkit::loadFrontespizio(front);
    const std::string out = summary::summaryOutputPath();
    measure(state, root, out, (choices ? 9.0 : 7.0) * kEmployees, [&] {
        const auto run = summary::printSummaryCU(front, "1", std::to_string(kEmployees), choices ? "S" : "N", out);
        return run.written && run.payees == kEmployees;
    });
}
BENCHMARK(BM_SummaryCuOf9999Employees)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Print770Of9999Rows(benchmark::State& state) {
    constexpr int kRows = 9999;
    Root root(k770Templates, 0, kRows);
    // 3,333 rows of each kind, twelve to a page; three frontespizio and two
    // quadro SX pages.
    const double pages = 3 + 3 * ((kRows / 3 + 11) / 12) + 2;
    measure(state, root, "c:\\vonk\\vk770\\2024\\770out.pdf", pages, [&] {
        const auto start = m770::open770Print();
        if (!start) return false;
        const m770::Run770 run = m770::print770(*start, {});
        return run.written && run.rowsWritten;
    });
}
BENCHMARK(BM_Print770Of9999Rows)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
