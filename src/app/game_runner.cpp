#include "app/game_runner.h"

#include <chrono>
#include <memory>

#include "app/desktop_player.h"
#include "app/frame_rate.h"
#include "app/game_setup.h"
#include "app/game_start.h"
#include "app/hazard_hit_recorder.h"
#include "app/level_picture.h"
#include "app/menu_summary.h"
#include "app/level_validator.h"
#include "app/press_script.h"
#include "app/replay.h"
#include "app/run_driver.h"
#include "app/run_recording.h"
#include "app/run_summary.h"
#include "app/scene_load_recorder.h"
#include "app/services_summary.h"
#include "core/game_events.h"
#include "platform/engine/engine.h"
#include "platform/engine/event_asset_registry.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/input/input.h"
#include "platform/render/game_window.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "save/hub.h"

namespace sc {
namespace {

// Headless runs stop by themselves even when the game never quits.
constexpr double kDefaultHeadlessSeconds = 60;
// A level's picture is taken once it is built, with the car on its start.
constexpr double kPictureSeconds = 0.5;

// The counter of the hazards the car meets, on an object kept across scene loads.
const HazardHitRecorder& CreateHazardHitRecorder(Engine& engine) {
    GameObject& holder = engine.CreateObject("HeadlessHazardHitRecorder", nullptr);
    engine.DontDestroyOnLoad(holder);
    HazardHitRecorder& recorder = holder.AddComponent<HazardHitRecorder>();
    auto* hazards = engine.events().Get<OnHazardHit>("OnHazardHit");
    auto* props = engine.events().Get<OnUserHitObstacle>("OnUserHitObstacle");
    if (hazards && props) recorder.Listen(*hazards, *props);
    return recorder;
}

// The listener that keeps the run's scene loads.
const SceneLoadRecorder& CreateSceneLoadRecorder(Engine& engine) {
    GameObject& holder = engine.CreateObject("HeadlessSceneRecorder", nullptr);
    engine.DontDestroyOnLoad(holder);
    SceneLoadRecorder& recorder = holder.AddComponent<SceneLoadRecorder>();
    recorder.Listen(engine.scenes());
    return recorder;
}

// A level with faults is not played: one line names it and its first fault.
bool LevelCanBeBuilt(const CommandLine& options, const LevelChoice& level) {
    Resources::SetRoot(options.assetsDir.empty() ? STUNTCAR_ASSETS_DIR : options.assetsDir);
    const LevelValidation check = ValidateLevel(level.environment, level.number);
    if (check.faults.empty()) return true;
    Log::Error("stuntcar: level {0}:{1} cannot be built ({2} faults, the first: {3}); "
               "stuntcar --validate-levels lists them",
               level.environment, level.number, static_cast<int>(check.faults.size()),
               check.faults.front());
    return false;
}

// The run a replay file asks for, or nothing with its one line of refusal logged. A re-stamp
// (--record with it) takes a replay of any game version and writes it as this one's.
std::optional<Replay> LoadReplay(CommandLine& options) {
    std::string problem;
    const bool restamp = !options.record.empty();
    std::optional<Replay> replay =
        Replay::Load(options.replay, restamp ? "" : STUNTCAR_VERSION, problem);
    if (!replay) {
        Log::Error("stuntcar: replay {0} refused: {1}", options.replay, problem);
        return std::nullopt;
    }
    options.seed = replay->seed;
    options.level = replay->level;
    options.car = replay->car;
    options.frameDt = replay->frameDt;
    options.maxSeconds = replay->seconds;
    return replay;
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
    if (options.validateLevels) return RunLevelValidation(options);
    if (options.level && !LevelCanBeBuilt(options, *options.level)) return 2;
    if (!options.headless && (options.autopilot || !options.replay.empty())) {
        // The driver of replays and the autopilot steps with the fixed frame of headless runs.
        Log::Info("stuntcar: --autopilot and --replay run headless");
        options.headless = true;
        if (options.summary.empty()) options.summary.push_back('-');
    }
    if (!options.headless) {
        std::string problem;
        if (std::unique_ptr<GameWindow> window = GameWindow::Open(WindowFor(options), problem))
            return PlayInWindow(options, *window);
        Log::Info("stuntcar: {0}; playing the headless autopilot run instead", problem);
        options.autopilot = true;
        if (options.summary.empty()) options.summary.push_back('-');  // show the player what happened
    }

    std::optional<Replay> replay;
    if (!options.replay.empty() && !(replay = LoadReplay(options))) return 2;
    if (replay && !LevelCanBeBuilt(options, replay->level)) return 2;

    const auto wallStart = std::chrono::steady_clock::now();
    GameSetup setup(options);
    Engine& engine = setup.engine();
    const RunWatchers run = CreateRunWatchers(engine, options);
    if (replay)
        run.driver.PlayBack(replay->events);
    else if (options.autopilot)
        run.driver.UseAutopilot();
    const HazardHitRecorder& hazardHits = CreateHazardHitRecorder(engine);
    const SceneLoadRecorder& sceneLoads = CreateSceneLoadRecorder(engine);
    // Nothing feeds pointers, keys or controllers headless, so the UI has no events to handle;
    // and particles are only worth moving when a screenshot will show them.
    engine.SetInputHook([&] {
        Input::BeginEvents();
        Input::EndEvents(static_cast<float>(options.frameDt));
    });
    const bool picture = !options.levelPicture.empty() || !options.environmentPicture.empty();
    ParticleSystem::SetSimulated(!options.screenshot.empty() || picture);
    if (!PressScript::AllAccepted(options.presses)) return 2;
    NullRenderer renderer;  // a screenshot is drawn once, after the run
    engine.SetDrawHook([&] { renderer.Render(); });
    if (!StartGame(setup, options)) {
        if (!options.level) Log::Error("stuntcar: cannot start scene \"{0}\"", options.scene);
        return 2;
    }
    PressScript presses(options.presses);
    const double maxSeconds =
        options.maxSeconds.value_or(picture ? kPictureSeconds : kDefaultHeadlessSeconds);
    // A new recording ends with its level, so that its playback stops where the run's result
    // is settled.
    const bool endsWithLevel = !options.record.empty() && !replay;
    while (engine.clock().unscaledTime < maxSeconds - 1e-9 && !setup.quitRequested() &&
           !(endsWithLevel && LevelEnded(run.states))) {
        presses.RunDue(engine.clock().unscaledTime);
        setup.Frame(options.frameDt);
    }
    FrameRate rate;
    bool screenshotFailed = !options.screenshot.empty() && !WriteOffscreenScreenshot(options, rate);
    for (const auto& [file, view] : {std::pair{options.levelPicture, PictureView::Level},
                                     std::pair{options.environmentPicture, PictureView::Environment}}) {
        if (file.empty()) continue;
        CommandLine picture = options;
        picture.screenshot = file;
        if (!FrameLevelPicture(view) || !WriteOffscreenScreenshot(picture, rate)) screenshotFailed = true;
    }

    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (!options.summary.empty() || !options.record.empty()) {
        nlohmann::ordered_json summary = setup.Summary();
        summary["wall_seconds"] = wallSeconds;
        AddRunResult(summary, run);
        summary["hazard_hits"] = hazardHits.ToJson();
        AddServicesSummary(summary, sceneLoads);
        AddMenuSummary(summary);
        if (!options.screenshot.empty()) rate.AddTo(summary);
        if (!options.summary.empty() && !WriteRunSummary(summary, options.summary)) return 1;
        if (!options.record.empty() &&
            !SaveRecording(Recording(options, run, engine.clock().unscaledTime, replay, summary),
                           options.record))
            return 1;
    }
    return screenshotFailed ? 1 : 0;
}

}  // namespace sc
