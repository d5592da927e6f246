#pragma once
// What a recorded run is made and judged with, in a window and headless alike: the driver of the
// car, the car's tracker and the listeners of the game states and level events, each on an
// object kept across scene loads and created before any scene, so that the driver runs first in
// every fixed step; and the replay the run becomes.

#include <optional>

#include <nlohmann/json.hpp>

#include "app/command_line.h"
#include "app/replay.h"

namespace sc {

class CarTracker;
class Engine;
class LevelEventRecorder;
class RunDriver;
class StateRecorder;

struct RunWatchers {
    StateRecorder& states;
    LevelEventRecorder& levelEvents;
    RunDriver& driver;
    CarTracker& tracker;
};

/// The watchers, with the ghost keeper told of the driver.
RunWatchers CreateRunWatchers(Engine& engine, const CommandLine& options);

/// True once the level's result is settled: completed, or failed for good.
bool LevelEnded(const StateRecorder& states);

/// The run's level members of the summary (level, states, result, coins, ...), its car's
/// (car_state_hash, distance) and its ghost's.
void AddRunResult(nlohmann::ordered_json& summary, const RunWatchers& watchers);

/// The car index the level runs with: the named one, or the saved choice.
int ChosenCar(const CommandLine& options);

/// The run just made, lasting `seconds` of game time, as a replay stamped with what `summary`
/// says it produced; a re-stamp keeps the `played` replay's events and length.
Replay Recording(const CommandLine& options, const RunWatchers& watchers, double seconds,
                 const std::optional<Replay>& played, const nlohmann::ordered_json& summary);

/// Writes the recording; false, logged, when it cannot.
bool SaveRecording(const Replay& recording, const std::string& file);

}  // namespace sc
