// Starting one level while the other levels are large: the whole headless process (spawn to exit)
// of `stuntcar --headless --level Desert:1 --max-seconds 1`, median of 9 runs, and its peak
// resident memory, with the shipped levels and with every other level's objects repeated 256
// times (a copy of the assets in a temporary folder). What is not played should cost nothing.
//
//   build/release/bench/loading_bench

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "process_run.h"

namespace sc::bench {
namespace {

constexpr int kRuns = 9;
constexpr int kGrowth = 256;
const std::filesystem::path kPlayed = "levels/desert/level_01.json";

// Repeats the top-level objects of every level file but the played one `growth` times.
void GrowLevels(const std::filesystem::path& assets, int growth) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets / "levels")) {
        if (entry.path().extension() != ".json" ||
            std::filesystem::relative(entry.path(), assets) == kPlayed)
            continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::ordered_json level = nlohmann::ordered_json::parse(text.str());
        nlohmann::ordered_json grown = nlohmann::ordered_json::array();
        for (int i = 0; i < growth; ++i)
            for (const auto& child : level["children"]) grown.push_back(child);
        level["children"] = std::move(grown);
        std::ofstream(entry.path()) << level.dump(2);
    }
}

void StartOneLevel(benchmark::State& state) {
    const int growth = static_cast<int>(state.range(0));
    const std::filesystem::path folder = FreshFolder("loading-bench");
    const std::filesystem::path assets = folder / "assets";
    std::filesystem::copy(STUNTCAR_ASSETS, assets, std::filesystem::copy_options::recursive);
    if (growth > 1) GrowLevels(assets, growth);
    std::vector<double> seconds, megabytes;
    for (auto _ : state) {
        for (int i = 0; i < kRuns; ++i) {
            const ProcessRun run = RunStuntcar(
                STUNTCAR_BINARY,
                {"--headless", "--assets", assets.string(), "--level", "Desert:1",
                 "--max-seconds", "1"},
                folder);
            if (run.exitCode != 0) {
                state.SkipWithError("the run failed; see output.txt in the benchmark folder");
                return;
            }
            seconds.push_back(run.wallSeconds);
            megabytes.push_back(run.peakResidentMB);
        }
    }
    state.counters["median_ms"] = Median(seconds) * 1000;
    state.counters["peak_rss_MB"] = Median(megabytes);
    std::filesystem::remove_all(folder);
}
BENCHMARK(StartOneLevel)->Arg(1)->Arg(kGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sc::bench

BENCHMARK_MAIN();
