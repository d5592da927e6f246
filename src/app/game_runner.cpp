#include "app/game_runner.h"

#include <chrono>
#include <memory>

#include "app/desktop_player.h"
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
#include "platform/input/input.h"
#include "platform/render/game_window.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_event_system.h"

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

WindowOptions WindowFor(const CommandLine& options) {
    WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    window.fullscreen = options.fullscreen;
    return window;
}

}  // namespace

int RunGame(const CommandLine& commandLine) {
    CommandLine options = commandLine;
    if (!options.headless) {
        std::string problem;
        if (std::unique_ptr<GameWindow> window = GameWindow::Open(WindowFor(options), problem))
            return PlayInWindow(options, *window);
        Log::Info("stuntcar: {0}; playing the headless run instead", problem);
        if (options.summary.empty()) options.summary.push_back('-');  // show the player what happened
    }

    const auto wallStart = std::chrono::steady_clock::now();
    GameSetup setup(options);
    Engine& engine = setup.engine();
    const StateRecorder& recorder = CreateStateRecorder(engine);
    engine.SetInputHook([&] {
        Input::BeginEvents();
        Input::EndEvents(static_cast<float>(options.frameDt));
        UiEventSystem::Process();
    });
    NullRenderer renderer;  // a screenshot is drawn once, after the run
    engine.SetDrawHook([&] { renderer.Render(); });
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
    const bool screenshotFailed = !options.screenshot.empty() && !WriteOffscreenScreenshot(options);

    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (!options.summary.empty()) {
        nlohmann::ordered_json summary = setup.Summary();
        summary["wall_seconds"] = wallSeconds;
        AddLevelSummary(summary, recorder);
        if (!WriteRunSummary(summary, options.summary)) return 1;
    }
    return screenshotFailed ? 1 : 0;
}

}  // namespace sc
