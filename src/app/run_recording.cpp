/*
 * Creates the objects that watch a run and turns what they saw into a saved replay. The watchers
 * must exist before the run. Afterwards AddRunResult fills a summary from them, Recording stamps a
 * replay with that summary, and SaveRecording writes it, so the summary has to be filled before
 * Recording is called.
 */
#include "app/run_recording.h"

#include "app/car_tracker.h"
#include "app/ghost_keeper.h"
#include "app/level_event_recorder.h"
#include "app/level_summary.h"
#include "app/run_driver.h"
#include "app/state_recorder.h"
#include "core/game_events.h"
#include "platform/engine/engine.h"
#include "platform/engine/event_asset_registry.h"
#include "platform/engine/log.h"
#include "save/hub.h"

namespace sc {
namespace {

// Keeping the object across scene loads keeps the references in RunWatchers valid from one level
// to the next.
template <class T>
T& CreateKept(Engine& engine, const char* name) {
    GameObject& holder = engine.CreateObject(name, nullptr);
    engine.DontDestroyOnLoad(holder);
    return holder.AddComponent<T>();
}

}  // namespace

RunWatchers CreateRunWatchers(Engine& engine, const CommandLine& options) {
    StateRecorder& states = CreateKept<StateRecorder>(engine, "RunStateRecorder");
    // If the event asset is not found the recorder hears nothing, and LevelEnded then stays false.
    if (auto* event = engine.events().Get<OnGameStateChanged>("OnGameStateChanged"))
        states.Listen(*event);
    LevelEventRecorder& levelEvents =
        CreateKept<LevelEventRecorder>(engine, "RunLevelEventRecorder");
    levelEvents.Listen(engine.events());
    RunDriver& driver = CreateKept<RunDriver>(engine, "RunCarDriver");
    if (auto* event = engine.events().Get<OnPlayerRespawned>("OnPlayerRespawned"))
        driver.Listen(*event);
    CarTracker& tracker = driver.gameObject().AddComponent<CarTracker>();
    if (GhostKeeper* ghosts = GhostKeeper::Instance.get()) ghosts->UseDriver(driver, options);
    return {states, levelEvents, driver, tracker};
}

// Only the latest change counts, so a finished level followed by another state no longer reads as
// ended.
bool LevelEnded(const StateRecorder& states) {
    if (states.changes().empty()) return false;
    const GameState last = states.changes().back().state;
    return last == GameState::LevelComplete || last == GameState::LevelFail;
}

void AddRunResult(nlohmann::ordered_json& summary, const RunWatchers& watchers) {
    AddLevelSummary(summary, watchers.states, watchers.levelEvents);
    const std::optional<uint64_t> carHash = watchers.tracker.carStateHash();
    // Written as text because a 64-bit hash can exceed 2^53, above which JSON readers that use
    // doubles round it. Without a hash the member is null.
    summary["car_state_hash"] =
        carHash ? nlohmann::ordered_json(std::to_string(*carHash)) : nlohmann::ordered_json();
    summary["distance"] = watchers.tracker.distance();
    if (const GhostKeeper* ghosts = GhostKeeper::Instance.get()) summary["ghost"] = ghosts->ToJson();
}

int ChosenCar(const CommandLine& options) {
    // Tests whether a car was named, not its value, so naming car 0 still overrides the saved
    // choice.
    if (options.car) return *options.car;
    const HUB* hub = HUB::Instance();
    return hub ? hub->database.currentlySelectedCarIndex : 0;
}

Replay Recording(const CommandLine& options, const RunWatchers& watchers, double seconds,
                 const std::optional<Replay>& played, const nlohmann::ordered_json& summary) {
    Replay replay;
    if (played) {
        // The whole replay is copied, with its seed, car, steps and any ghost, and `options`,
        // `seconds` and the driver's log are ignored. Only the version and the expected result
        // below are replaced.
        replay = *played;
    } else {
        replay.seed = options.seed;
        replay.level = options.level.value_or(LevelChoice{});
        replay.car = ChosenCar(options);
        replay.frameDt = options.frameDt;
        replay.seconds = seconds;
        replay.steps = watchers.driver.steps();
        replay.events = watchers.driver.made();
    }
    replay.gameVersion = STUNTCAR_VERSION;
    replay.expect = ReplayExpect::FromSummary(summary);
    return replay;
}

bool SaveRecording(const Replay& recording, const std::string& file) {
    if (recording.Save(file)) {
        Log::Info("stuntcar: recorded {0} ({1} steps, {2})", file, recording.steps,
                  recording.expect && recording.expect->result ? *recording.expect->result
                                                                : std::string("no level"));
        return true;
    }
    Log::Error("stuntcar: cannot write the replay {0}", file);
    return false;
}

}  // namespace sc
