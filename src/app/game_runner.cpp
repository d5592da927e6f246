#include "app/game_runner.h"

#include <chrono>
#include <charconv>

#include "app/game_setup.h"
#include "app/run_summary.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"

namespace sc {
namespace {

// A scene named by its build name or by its index.
bool LoadStartScene(SceneManager& scenes, const std::string& scene) {
    if (scene.empty()) return scenes.LoadScene(0);
    int index = 0;
    const auto [end, error] = std::from_chars(scene.data(), scene.data() + scene.size(), index);
    if (error == std::errc{} && end == scene.data() + scene.size()) return scenes.LoadScene(index);
    return scenes.LoadScene(std::string_view(scene));
}

// Headless runs stop by themselves even when the game never quits.
constexpr double kDefaultHeadlessSeconds = 60;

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
    if (!LoadStartScene(engine.scenes(), options.scene)) {
        Log::Error("stuntcar: cannot start scene \"{0}\"", options.scene);
        return 2;
    }

    const double maxSeconds = options.maxSeconds.value_or(kDefaultHeadlessSeconds);
    while (engine.clock().unscaledTime < maxSeconds - 1e-9 && !setup.quitRequested())
        engine.Frame(options.frameDt);

    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (!options.summary.empty()) {
        nlohmann::ordered_json summary = setup.Summary();
        summary["wall_seconds"] = wallSeconds;
        if (!WriteRunSummary(summary, options.summary)) return 1;
    }
    return 0;
}

}  // namespace sc
