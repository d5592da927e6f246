#include "app/game_runner.h"

#include <chrono>

#include "app/game_setup.h"
#include "app/game_start.h"
#include "app/level_summary.h"
#include "app/press_script.h"
#include "app/run_summary.h"
#include "app/state_recorder.h"
#include "core/game_events.h"
#include "platform/engine/engine.h"
#include "platform/engine/event_asset_registry.h"
#include "platform/engine/log.h"

namespace sc {
namespace {

// Headless runs stop by themselves even when the game never quits.
constexpr double kDefaultHeadlessSeconds = 60;

// The listener that keeps the run's state changes, on an object kept across scene loads.
StateRecorder& CreateStateRecorder(Engine& engine) {
    GameObject& holder = engine.CreateObject("HeadlessStateRecorder", nullptr);
    engine.DontDestroyOnLoad(holder);
    StateRecorder& recorder = holder.AddComponent<StateRecorder>();
    if (auto* event = engine.events().Get<OnGameStateChanged>("OnGameStateChanged"))
        recorder.Listen(*event);
    return recorder;
}

}  // namespace

int RunGame(const CommandLine& commandLine) {
    CommandLine options = commandLine;
    if (!options.headless) {
        Log::Info("stuntcar: this build has no window yet; playing the headless run instead");
        if (options.summary.empty()) options.summary.push_back('-');  // show the player what happened
    }

    const auto wallStart = std::chrono::steady_clock::now();
    GameSetup setup(options);
    Engine& engine = setup.engine();
    const StateRecorder& recorder = CreateStateRecorder(engine);
    if (!StartGame(setup, options)) {
        Log::Error("stuntcar: cannot start scene \"{0}\"", options.scene);
        return 2;
    }

    PressScript presses(options.presses);
    const double maxSeconds = options.maxSeconds.value_or(kDefaultHeadlessSeconds);
    while (engine.clock().unscaledTime < maxSeconds - 1e-9 && !setup.quitRequested()) {
        presses.RunDue(engine.clock().unscaledTime);
        engine.Frame(options.frameDt);
    }

    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (!options.summary.empty()) {
        nlohmann::ordered_json summary = setup.Summary();
        summary["wall_seconds"] = wallSeconds;
        AddLevelSummary(summary, recorder);
        if (!WriteRunSummary(summary, options.summary)) return 1;
    }
    return 0;
}

}  // namespace sc
