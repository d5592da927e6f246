// The menu's frame rate against the gameplay frame's, as a player sees them: `stuntcar` in a
// 1280x720 window on SDL's offscreen driver (OpenGL on Mesa's llvmpipe where there is no GPU).
// Each scene runs twice, for 8 s and for 14 s of real time; the frames the longer run drew in its
// last 6 s are those of the screen measured alone (the menu's intro and the level's loading fall
// in the first seconds of both): fps = (frames14 - frames8) / 6, median of 3 pairs.
//  - Garage: the main-menu scene with the garage open from 4 s on, the shown car turning on its
//    lit 3D stage.
//  - Gameplay: level 1 of the desert, the car at its start.
//
//   build/release/bench/menu_frame_bench

#include <benchmark/benchmark.h>

#include <filesystem>

#include "process_run.h"

namespace sc::bench {
namespace {

constexpr int kRuns = 3;
constexpr double kShortSeconds = 8;
constexpr double kLongSeconds = 14;

void WindowFps(benchmark::State& state, const std::vector<std::string>& args) {
    const std::filesystem::path folder = FreshFolder("menu-frame-bench");
    std::vector<double> fps;
    for (auto _ : state) {
        for (int i = 0; i < kRuns; ++i) {
            double frames[2] = {0, 0};
            for (int run = 0; run < 2; ++run) {
                std::vector<std::string> timed = args;
                timed.insert(timed.end(), {"--max-seconds",
                                           std::to_string(run == 0 ? kShortSeconds : kLongSeconds)});
                const ProcessRun result =
                    RunStuntcar(STUNTCAR_BINARY, timed, folder, {"SDL_VIDEODRIVER=offscreen"});
                if (result.exitCode != 0 || !result.summary.is_object() ||
                    !result.summary["fps"].is_number()) {
                    state.SkipWithError("no window frames; see output.txt in the benchmark folder");
                    return;
                }
                frames[run] = result.summary["frames"].get<double>();
            }
            fps.push_back((frames[1] - frames[0]) / (kLongSeconds - kShortSeconds));
        }
    }
    state.counters["fps"] = Median(fps);
    std::filesystem::remove_all(folder);
}

void Garage(benchmark::State& state) {
    WindowFps(state, {"--scene", "MainMenu", "--date", "2026-12-24", "--press",
                      "DailyReward.ClosePanel@3.8", "--press",
                      "MainMenuScreen.GarageButtonPressed@4"});
}
BENCHMARK(Garage)->Iterations(1)->Unit(benchmark::kMillisecond);

void Gameplay(benchmark::State& state) { WindowFps(state, {"--level", "Desert:1"}); }
BENCHMARK(Gameplay)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sc::bench

BENCHMARK_MAIN();
