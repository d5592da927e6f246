// The heaviest shipped level, chosen when the benchmark runs by what each level holds (the most
// shapes drawn, then the most colliders, as `stuntcar --validate-levels` counts them), so the
// figure follows the levels as they change:
//   - Window: `stuntcar --level ENV:N --quality 2` in a 1280x720 window on SDL's offscreen driver
//     (OpenGL on Mesa's llvmpipe where there is no GPU) for 9 s, gas from 3 s on so the view
//     moves along the track: the summary's fps and the peak resident memory, median of 3 runs;
//   - WindowWithSound: the same with SDL's dummy sound device open, so the sounds are rendered
//     and mixed as for a player's speakers;
//   - Frame: the frame without the game's frame-rate cap, as render_bench measures the flat
//     track (engine frame, drawing, the buffer swap and glFinish), median of 300 frames, at each
//     quality level, a camera following the car;
//   - BM_LevelStep: one fixed step of that level built on our layer with the player's car
//     driving at full gas, against BM_RawBulletStep, the same colliders copied onto Bullet alone
//     with the benchmarks' raw car, in the same run: "heaviest_level_step_ratio R".
//
//   heaviest_level_bench --benchmark_repetitions=5    the benchmarks and the ratio (best runs)

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_scene.h"
#include "core/game_manager.h"
#include "level/level_items_container.h"
#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/render_settings.h"
#include "platform/engine/template.h"
#include "platform/input/screen.h"
#include "platform/render/camera.h"
#include "platform/render/game_window.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/light.h"
#include "process_run.h"
#include "ratio_against_raw.h"
#include "raw_level.h"
#include "save/hub.h"
#include "vehicle/inputs.h"

namespace sc::bench {
namespace {

struct Heaviest {
    std::string environment, file;
    int number = 0, shapes = -1, colliders = 0;
    std::string level() const { return environment + ":" + std::to_string(number); }
};

// The shipped level holding the most, from the validator's summary of every level.
Heaviest FindHeaviest() {
    const std::filesystem::path folder = FreshFolder("heaviest-level-bench");
    const ProcessRun run = RunStuntcar(STUNTCAR_BINARY, {"--validate-levels"}, folder);
    Heaviest heaviest;
    if (run.summary.is_object() && run.summary["levels"].is_array())
        for (const auto& level : run.summary["levels"]) {
            const std::string environment = level.value("environment", "");
            if (environment != "Desert" && environment != "Beach" && environment != "City") continue;
            const int shapes = level.value("shapes", 0), colliders = level.value("colliders", 0);
            if (shapes > heaviest.shapes ||
                (shapes == heaviest.shapes && colliders > heaviest.colliders))
                heaviest = {environment, level.value("file", ""), level.value("number", 0), shapes,
                            colliders};
        }
    std::filesystem::remove_all(folder);
    return heaviest;
}

void Window(benchmark::State& state, const Heaviest& level,
            const std::vector<std::string>& environment) {
    const std::filesystem::path folder = FreshFolder("heaviest-level-bench");
    std::vector<double> fps, megabytes;
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            const ProcessRun run = RunStuntcar(
                STUNTCAR_BINARY,
                {"--level", level.level(), "--quality", "2", "--max-seconds", "9", "--press",
                 "Inputs.gas_input=true@3"},
                folder, environment);
            if (run.exitCode != 0 || !run.summary.is_object() || !run.summary["fps"].is_number()) {
                state.SkipWithError("no window frames; see output.txt in the benchmark folder");
                return;
            }
            fps.push_back(run.summary["fps"].get<double>());
            megabytes.push_back(run.peakResidentMB);
        }
    }
    state.counters["fps"] = Median(fps);
    state.counters["peak_rss_MB"] = Median(megabytes);
    state.counters["shapes"] = level.shapes;
    std::filesystem::remove_all(folder);
}

// The level built as the game builds it, with the player's car on its start at full gas.
struct LevelScene {
    Log::Capture quiet;
    BenchData data{"stuntcar-heaviest-level-bench",
                   {"pieces", "animations", "materials", "vehicles", "scenery", "levels"}};
    Engine engine;
    Rigidbody* car = nullptr;
    Vec3 start{0};
    Quat startRotation{1, 0, 0, 0};
    float finishZ = 0;
    float progressZ = -1e9f;  // furthest z since the car last moved on
    int stuckSteps = 0;

    LevelScene(const std::string& file, bool withCar) {
        StartBenchScene(engine, data, kDt);
        GameObject& level = Instantiate(*Template::Load(file));
        LevelItemsContainer* container = level.GetComponent<LevelItemsContainer>();
        if (!container || !container->start_pos || !container->final_pos) return;
        container->SetQualityPreference(EnvironmentLight{});
        start = container->start_pos->position() + Vec3(0, 1.5f, 0);
        startRotation = container->start_pos->rotation();
        finishZ = container->final_pos->position().z;
        if (!withCar) return;
        // The progress record the game keeps in every scene (the car asks it for the level),
        // on a save of its own.
        DataFolder::SetOverride(data.root / "data");
        GameObject::Create("HUB").AddComponent<HUB>();
        GameObject::Create("GameManager").AddComponent<GameManager>()._currentGameState = GameState::GamePlay;
        GameObject::Create("Inputs").AddComponent<Inputs>().gas_input(true);
        car = Instantiate(*Template::Load("vehicles/rocket_car_red"), start, startRotation)
                  .GetComponent<Rigidbody>();
    }
};

// Back to the start at the finish, after a fall or when it has got stuck (3 s without 2 m
// of progress), so the car keeps driving the level.
__attribute__((noinline)) void StepLevel(LevelScene& s) {
    const Vec3 at = s.car->position();
    if (at.z > s.progressZ + 2) {
        s.progressZ = at.z;
        s.stuckSteps = 0;
    }
    if (at.z > s.finishZ || at.y < s.start.y - 40 || ++s.stuckSteps > 150) {
        s.progressZ = s.start.z;
        s.stuckSteps = 0;
        s.car->SetPosition(s.start);
        s.car->SetRotation(s.startRotation);
        s.car->SetVelocity(Vec3(0));
        s.car->SetAngularVelocity(Vec3(0));
    }
    s.engine.Frame(kDt);
}

void LevelStep(benchmark::State& state, const Heaviest& level) {
    LevelScene scene(level.file, true);
    if (!scene.car) {
        state.SkipWithError(("cannot build " + level.file).c_str());
        return;
    }
    for (int i = 0; i < kSettleSteps; ++i) StepLevel(scene);
    for (auto _ : state) StepLevel(scene);
    benchmark::DoNotOptimize(scene.car->position());
    state.counters["car_z"] = scene.car->position().z;
}

// The frame as the renderer alone draws it, uncapped (the game holds a window to the level's
// frame-rate cap): the level at one quality level, a camera following the car, 300 frames.
void Frame(benchmark::State& state, const Heaviest& level) {
    WindowOptions options;
    options.offscreen = true;
    options.vsync = false;
    std::string problem;
    std::unique_ptr<GameWindow> window = GameWindow::Open(options, problem);
    std::unique_ptr<GlRenderer> renderer = window ? GlRenderer::Create(problem) : nullptr;
    if (!renderer) {
        state.SkipWithError(("no offscreen OpenGL: " + problem).c_str());
        return;
    }
    Screen::SetSize(window->drawableSize().x, window->drawableSize().y);
    QualitySettings::chosenByPlayer = true;
    QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
    LevelScene scene(level.file, true);
    if (!scene.car) {
        state.SkipWithError(("cannot build " + level.file).c_str());
        return;
    }
    GameObject& eye = GameObject::Create("Main Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>();
    if (!Light::sun()) {
        GameObject& sun = GameObject::Create("Sun");
        sun.transform().SetEulerAngles(Vec3(50, 30, 0));
        sun.AddComponent<Light>().shadows = true;
    }
    scene.engine.SetDrawHook([&] { renderer->Render(); });
    std::vector<double> frames;
    for (auto _ : state) {
        for (int i = 0; i < 300; ++i) {
            const auto start = std::chrono::steady_clock::now();
            const Vec3 car = scene.car->position();
            eye.transform().SetPosition(car + Vec3(0, 3.5f, -9));
            eye.transform().LookAt(car + Vec3(0, 1, 6));
            StepLevel(scene);
            window->Present();
            frames.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    }
    state.counters["fps"] = 1 / Median(frames);
    state.counters["draws"] = renderer->stats().drawCalls;
}

void RawLevelStep(benchmark::State& state, const Heaviest& level) {
    const LevelScene ours(level.file, false);
    RawLevel scene(ours.engine);
    for (int i = 0; i < kSettleSteps; ++i) StepRaw(scene);
    for (auto _ : state) StepRaw(scene);
    benchmark::DoNotOptimize(scene.wheelHits);
    state.counters["bodies"] = scene.bodies;
}

}  // namespace
}  // namespace sc::bench

int main(int argc, char** argv) {
    using namespace sc::bench;
    static const Heaviest level = FindHeaviest();
    if (level.file.empty()) {
        std::fprintf(stderr, "heaviest_level_bench: no shipped level found by --validate-levels\n");
        return 1;
    }
    std::printf("heaviest_level %s %s shapes %d colliders %d\n", level.level().c_str(),
                level.file.c_str(), level.shapes, level.colliders);
    const std::vector<std::string> offscreen{"SDL_VIDEODRIVER=offscreen"};
    benchmark::RegisterBenchmark("Window", Window, level, offscreen)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("WindowWithSound", Window, level,
                                 std::vector<std::string>{"SDL_VIDEODRIVER=offscreen",
                                                          "SDL_AUDIODRIVER=dummy"})
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Frame", Frame, level)
        ->Arg(2)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_LevelStep", LevelStep, level)
        ->Unit(benchmark::kMicrosecond)->MinTime(1.0);
    benchmark::RegisterBenchmark("BM_RawBulletStep", RawLevelStep, level)
        ->Unit(benchmark::kMicrosecond)->MinTime(1.0);
    return RunAgainstRaw(argc, argv, "heaviest_level_step", "BM_LevelStep", level.level().c_str());
}
