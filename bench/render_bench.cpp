// Frame time of the render test level at 1280x720 in an offscreen OpenGL context (Mesa
// llvmpipe where there is no GPU), median of 300 frames, at each quality level: the renderer
// alone (Render, then glFinish) and the whole frame (engine frame with input, UI and drawing,
// then the buffer swap and glFinish). Also the CPU time of the whole process per frame (llvmpipe
// draws on every core, so this counts its threads' work too, and it is steadier than the median
// when other programs load the machine), the resident memory once drawn, and the time from
// nothing to the first frame finished (window, context, shaders, level, one frame).
//
//   render_bench                         every benchmark
//   LP_NUM_THREADS=2 render_bench        llvmpipe on two threads, like a 2-core machine

#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/render_settings.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/render/game_window.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/render_components.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_event_system.h"

namespace sc::bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFrames = 300;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Resident memory of this process, megabytes.
double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return 0;
}

// The test level in a 1280x720 offscreen window, ready to draw.
struct Level {
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<Engine> engine;
    std::string problem;

    bool Open() {
        WindowOptions options;
        options.offscreen = true;
        options.vsync = false;
        window = GameWindow::Open(options, problem);
        if (!window) return false;
        renderer = GlRenderer::Create(problem);
        if (!renderer) return false;
        Screen::SetSize(window->drawableSize().x, window->drawableSize().y);
        Resources::SetRoot(STUNTCAR_TEST_ASSETS);
        engine = std::make_unique<Engine>();
        RegisterUiComponents();
        RegisterRenderComponents();
        engine->SetInputHook([] {
            Input::BeginEvents();
            Input::EndEvents(1.0f / 60);
            UiEventSystem::Process();
        });
        engine->SetDrawHook([this] { renderer->Render(); });
        engine->scenes().SetBuildList({{"RenderTest", "scenes/render_test"}});
        return engine->scenes().LoadScene(0);
    }
};

// CPU seconds this process's threads have used so far.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double Median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

void Report(benchmark::State& state, const std::vector<double>& frames, double cpuSeconds,
            const GlRenderer& renderer) {
    const double median = Median(frames);
    state.counters["median_ms"] = median * 1000;
    state.counters["cpu_ms"] = cpuSeconds / double(frames.size()) * 1000;
    state.counters["fps"] = 1 / median;
    state.counters["draws"] = renderer.stats().drawCalls;
    state.counters["rss_MB"] = ResidentMegabytes();
}

void RendererAlone(benchmark::State& state) {
    Level level;
    if (!level.Open()) {
        state.SkipWithError(("no offscreen OpenGL: " + level.problem).c_str());
        return;
    }
    QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
    level.engine->Frame(1.0 / 60);
    std::vector<double> frames;
    const double cpuStart = ProcessCpuSeconds();
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            const auto start = Clock::now();
            level.renderer->Render();
            glFinish();
            frames.push_back(Seconds(start));
        }
    }
    Report(state, frames, ProcessCpuSeconds() - cpuStart, *level.renderer);
}
BENCHMARK(RendererAlone)->Arg(2)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

void WholeFrame(benchmark::State& state) {
    Level level;
    if (!level.Open()) {
        state.SkipWithError(("no offscreen OpenGL: " + level.problem).c_str());
        return;
    }
    QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
    std::vector<double> frames;
    const double cpuStart = ProcessCpuSeconds();
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            const auto start = Clock::now();
            level.engine->Frame(1.0 / 60);
            level.window->Present();
            glFinish();
            frames.push_back(Seconds(start));
        }
    }
    Report(state, frames, ProcessCpuSeconds() - cpuStart, *level.renderer);
}
BENCHMARK(WholeFrame)->Arg(2)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

void TimeToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = Clock::now();
        Level level;
        if (!level.Open()) {
            state.SkipWithError(("no offscreen OpenGL: " + level.problem).c_str());
            return;
        }
        QualitySettings::SetQualityLevel(2);
        level.engine->Frame(1.0 / 60);
        level.window->Present();
        glFinish();
        state.counters["first_frame_ms"] = Seconds(start) * 1000;
    }
}
BENCHMARK(TimeToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sc::bench

BENCHMARK_MAIN();
