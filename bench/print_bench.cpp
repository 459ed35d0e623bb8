// The ordinary CU of 1,000 dense employees (every entry of the record filled,
// quadro CT and both module copies, so 14 pages each) over page templates of
// realistic size, from the click to the finished file. Reports the pages, the
// bytes and the bound the file must stay under: the templates' size plus 2 KB
// a page.
#include <benchmark/benchmark.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "archive/cuheader.h"
#include "archive/employee.h"
#include "archive/files.h"
#include "platform/pdffixture.h"
#include "platform/viewer.h"
#include "platform/winpath.h"
#include "print/kit/printfiles.h"
#include "print/ordinary/ordinaryprint.h"
#include "store/config.h"
#include "store/layout.h"
#include "store/state.h"
#include "store/text.h"

namespace fs = std::filesystem;

namespace {

constexpr int kEmployees = 1000;
// Drawing that compresses poorly: each template comes to about 280 KB.
constexpr size_t kTemplateBulk = 750 * 1024;

const char* const kTemplates[] = {"cuo124.pdf", "cuo224.pdf",  "cuO324.pdf",  "cuo424.pdf",  "cuo524.pdf",
                                  "cuo624.pdf", "cuo724.pdf",  "cuo824.pdf",  "cuo924.pdf",  "cuo1024.pdf",
                                  "cuo1124.pdf", "cuo1224.pdf", "cuo1324.pdf"};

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

struct Root {
    fs::path dir;
    uintmax_t templateBytes = 0;
    Root() {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("tresko-bench-" + std::to_string(rd()));
        fs::create_directories(dir);
        platform::setRoot(dir);
        platform::layOutInstallation();
        store::startUp();
        for (const char* t : kTemplates) {
            const fs::path p = *platform::resolve(std::string("c:\\vonk\\vk770\\2024\\") + t);
            pdffixture::writeMarkedTemplate(p, t, kTemplateBulk);
            templateBytes += fs::file_size(p);
        }
        std::string company = store::pad("$", archive::kCompanyLength);
        company.replace(static_cast<size_t>(archive::cuHeaderField(3).pos - 1), 16, "RSSMRA80A01H501U");
        company[static_cast<size_t>(archive::cuHeaderField(16).pos - 1)] = 'X';
        writeFile(*platform::resolve(archive::companyFile("1")),
                  company + store::pad("$1" + store::pad(std::to_string(kEmployees), 4), archive::kCompanyLength));
        std::string employees;
        for (int e = 1; e <= kEmployees; ++e) employees += denseEmployee(e);
        writeFile(*platform::resolve(archive::employeeFile("1")), employees);
        store::shared().currentCuCode = "1";
        platform::setViewer([](const fs::path&) { return true; });
    }
    ~Root() {
        platform::setViewer({});
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void BM_OrdinaryCuOfDenseEmployees(benchmark::State& state) {
    Root root;
    printkit::FrontTable front{};
    printkit::loadFrontespizio(front);
    const std::string out = ordinary::ordinaryOutputPath();
    for (auto _ : state) {
        const auto run = ordinary::printOrdinaryCU(front, "1", std::to_string(kEmployees), out);
        if (!run.written || run.payees != kEmployees) state.SkipWithError("the print did not complete");
    }
    const fs::path file = *platform::resolve(out);
    QPDF pdf;
    pdf.processFile(file.c_str());
    const double pages = static_cast<double>(QPDFPageDocumentHelper(pdf).getAllPages().size());
    if (pages != 1 + 14.0 * kEmployees) state.SkipWithError("pages missing");
    const double bytes = static_cast<double>(fs::file_size(file));
    const double bound = static_cast<double>(root.templateBytes) + 2048 * pages;
    state.counters["pages"] = pages;
    state.counters["bytes"] = bytes;
    state.counters["templates"] = static_cast<double>(root.templateBytes);
    state.counters["bound"] = bound;
    if (bytes >= bound) state.SkipWithError("the file is larger than the templates plus 2 KB a page");
}
BENCHMARK(BM_OrdinaryCuOfDenseEmployees)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
