// The CU chooser's scan of codes 1 to 499 in a data folder crowded with other
// files: each code's company file is looked up by a name spelled in another
// case than the folder's entries, so every miss goes through the resolver.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/winpath.h"
#include "shell/chooser.h"
#include "store/config.h"
#include "store/state.h"

namespace fs = std::filesystem;

namespace {

struct Root {
    fs::path dir;
    explicit Root(int others) {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("tresko-bench-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(dir);
        platform::setRoot(dir);
        store::resetShared();
        platform::layOutInstallation();
        store::startUp();
        const fs::path data = *platform::resolve(store::dataFolder());
        for (int i = 0; i < others; ++i) std::ofstream(data / ("altro" + std::to_string(i) + ".dat"));
        // Ten present sets among the codes scanned.
        const std::string record1 = "$" + std::string(1199, ' ');
        for (int code = 10; code <= 100; code += 10)
            std::ofstream(data / ("fcu" + std::to_string(code) + ".024"), std::ios::binary) << record1;
    }
    ~Root() {
        store::resetShared();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void BM_ChooserScan(benchmark::State& state) {
    Root root(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (shell::listArchiveSets() != 10) state.SkipWithError("the ten sets were not listed");
    }
}
BENCHMARK(BM_ChooserScan)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
