// The menu's frame rate against the gameplay frame's, as a player sees them: `stuntcar` in a
// 1280x720 window on SDL's offscreen driver (OpenGL on Mesa's llvmpipe where there is no GPU)
// for 9 s, the summary's fps (median frame time, inverted), median of 3 runs each:
//  - Garage: the main-menu scene with the garage open from 4 s on, the shown car on its stage.
//  - Gameplay: level 1 of the desert, the car standing at its start.
//
//   build/release/bench/menu_frame_bench

#include <benchmark/benchmark.h>

#include <filesystem>

#include "process_run.h"

namespace sc::bench {
namespace {

constexpr int kRuns = 3;

void WindowFps(benchmark::State& state, const std::vector<std::string>& args) {
    const std::filesystem::path folder = FreshFolder("menu-frame-bench");
    std::vector<double> fps;
    for (auto _ : state) {
        for (int i = 0; i < kRuns; ++i) {
            const ProcessRun run =
                RunStuntcar(STUNTCAR_BINARY, args, folder, {"SDL_VIDEODRIVER=offscreen"});
            if (run.exitCode != 0 || !run.summary.is_object() || !run.summary["fps"].is_number()) {
                state.SkipWithError("no window frames; see output.txt in the benchmark folder");
                return;
            }
            fps.push_back(run.summary["fps"].get<double>());
        }
    }
    state.counters["fps"] = Median(fps);
    std::filesystem::remove_all(folder);
}

void Garage(benchmark::State& state) {
    WindowFps(state, {"--scene", "MainMenu", "--max-seconds", "9", "--press",
                      "MainMenuScreen.GarageButtonPressed@4"});
}
BENCHMARK(Garage)->Iterations(1)->Unit(benchmark::kMillisecond);

void Gameplay(benchmark::State& state) {
    WindowFps(state, {"--level", "Desert:1", "--max-seconds", "9"});
}
BENCHMARK(Gameplay)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sc::bench

BENCHMARK_MAIN();
