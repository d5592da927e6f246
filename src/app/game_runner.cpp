#include "app/game_runner.h"

#include <chrono>
#include <memory>

#include "app/desktop_player.h"
#include "app/game_setup.h"
#include "app/run_summary.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/input/input.h"
#include "platform/render/game_window.h"
#include "platform/ui/ui_event_system.h"

namespace sc {
namespace {

WindowOptions WindowFor(const CommandLine& options) {
    WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    window.fullscreen = options.fullscreen;
    return window;
}

// Headless runs stop by themselves even when the game never quits.
constexpr double kDefaultHeadlessSeconds = 60;

}  // namespace

int RunGame(const CommandLine& options) {
    if (!options.headless) {
        std::string problem;
        if (std::unique_ptr<GameWindow> window = GameWindow::Open(WindowFor(options), problem))
            return PlayInWindow(options, *window);
        Log::Info("stuntcar: {0}; playing the headless run instead", problem);
    }

    const auto wallStart = std::chrono::steady_clock::now();
    GameSetup setup(options);
    Engine& engine = setup.engine();
    engine.SetInputHook([&] {
        Input::BeginEvents();
        Input::EndEvents(static_cast<float>(options.frameDt));
        UiEventSystem::Process();
    });
    if (!setup.LoadStartScene()) return 2;

    const double maxSeconds = options.maxSeconds.value_or(kDefaultHeadlessSeconds);
    while (engine.clock().unscaledTime < maxSeconds - 1e-9 && !setup.quitRequested())
        engine.Frame(options.frameDt);
    const bool screenshotFailed = !options.screenshot.empty() && !WriteOffscreenScreenshot(options);

    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (!options.summary.empty()) {
        nlohmann::ordered_json summary = setup.Summary();
        summary["wall_seconds"] = wallSeconds;
        if (!WriteRunSummary(summary, options.summary)) return 1;
    }
    return screenshotFailed ? 1 : 0;
}

}  // namespace sc
