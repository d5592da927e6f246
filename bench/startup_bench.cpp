// Starting the game, measured from outside as a player waits for it, median of 15 runs each:
//  - FirstFrame: `stuntcar` in a 1280x720 window on SDL's offscreen driver (OpenGL on Mesa's
//    llvmpipe where there is no GPU) until its first frame is shown: the summary's
//    first_frame_seconds, from exec, loader included, and the spawn-to-exit time. A level opens
//    under its fade at full black, so its first frame is the cover alone; the run also draws
//    the second, which builds and draws the scene unseen, before it exits.
//  - HeadlessLevel: `stuntcar --headless --level Desert:1 --autopilot --max-seconds 30`, spawn
//    to exit, and the share of it the game's own run (the summary's wall_seconds) takes.
//
//   build/release/bench/startup_bench

#include <benchmark/benchmark.h>

#include <filesystem>

#include "process_run.h"

namespace sc::bench {
namespace {

constexpr int kRuns = 15;

void FirstFrame(benchmark::State& state) {
    const std::filesystem::path folder = FreshFolder("startup-bench");
    std::vector<double> first, whole;
    for (auto _ : state) {
        for (int i = 0; i < kRuns; ++i) {
            const ProcessRun run = RunStuntcar(STUNTCAR_BINARY, {"--max-seconds", "0.001"}, folder,
                                               {"SDL_VIDEODRIVER=offscreen"});
            if (run.exitCode != 0 || !run.summary.is_object() ||
                !run.summary["first_frame_seconds"].is_number()) {
                state.SkipWithError("no window frame; see output.txt in the benchmark folder");
                return;
            }
            first.push_back(run.summary["first_frame_seconds"].get<double>());
            whole.push_back(run.wallSeconds);
        }
    }
    state.counters["first_frame_ms"] = Median(first) * 1000;
    state.counters["process_ms"] = Median(whole) * 1000;
    std::filesystem::remove_all(folder);
}
BENCHMARK(FirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void HeadlessLevel(benchmark::State& state) {
    const std::filesystem::path folder = FreshFolder("startup-bench");
    std::vector<double> whole, game;
    for (auto _ : state) {
        for (int i = 0; i < kRuns; ++i) {
            const ProcessRun run = RunStuntcar(
                STUNTCAR_BINARY,
                {"--headless", "--level", "Desert:1", "--autopilot", "--max-seconds", "30"}, folder);
            if (run.exitCode != 0 || !run.summary.is_object()) {
                state.SkipWithError("the run failed; see output.txt in the benchmark folder");
                return;
            }
            whole.push_back(run.wallSeconds);
            game.push_back(run.summary["wall_seconds"].get<double>());
        }
    }
    state.counters["process_ms"] = Median(whole) * 1000;
    state.counters["game_ms"] = Median(game) * 1000;
    state.counters["game_share"] = Median(game) / Median(whole);
    std::filesystem::remove_all(folder);
}
BENCHMARK(HeadlessLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sc::bench

BENCHMARK_MAIN();
