// A long print: 10,000 pages over one page template, each with the texts of a
// payee's page, from the first call to the finished file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/pdffixture.h"
#include "platform/pdfwriter.h"
#include "platform/winpath.h"

namespace fs = std::filesystem;

namespace {

// Windows-style names that resolve under the root set in Root: c:\modelli is its subfolder
// c/modelli, so these two must stay in step with the native paths spelled out in Root and in the
// bytes counter.
const std::string kTemplate = "c:\\modelli\\cuo424.pdf";
const std::string kOut = "c:\\stampe\\cuo2024-1.pdf";

struct Root {
    fs::path dir;
    Root() {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("tresko-bench-" + std::to_string(rd()));
        fs::create_directories(dir / "c" / "modelli");
        fs::create_directories(dir / "c" / "stampe");
        platform::setRoot(dir);
        pdffixture::writeTemplate(dir / "c" / "modelli" / "cuo424.pdf", pdffixture::bulkyContent(40 * 1024));
    }
    ~Root() {
        // The error code keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void BM_TenThousandPages(benchmark::State& state) {
    Root root;
    const int pages = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // A new writer per iteration puts its setup and the finishing of the file inside the
        // measured time; the template was written once, before the loop.
        platform::PdfWriter pdf;
        pdffixture::beginPrint(pdf, kOut);
        pdffixture::payeePages(pdf, kTemplate, pages, 20);
        if (!pdf.EndDoc()) state.SkipWithError("the document was not written");
    }
    // Makes the reported rate pages per second: 3 iterations of 10,000 pages count as 30,000
    // items.
    state.SetItemsProcessed(state.iterations() * pages);
    std::error_code ec;
    // Every iteration writes the same path, so this is the last file's size, read before root's
    // destructor deletes the folder.
    state.counters["bytes"] = static_cast<double>(fs::file_size(root.dir / "c" / "stampe" / "cuo2024-1.pdf", ec));
}
BENCHMARK(BM_TenThousandPages)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
