#pragma once
// What a run's summary tells about the levels played: every state change, the last state, the
// counters of the level on screen at the end, and the coin balance.

#include <nlohmann/json.hpp>

namespace sc {

class LevelEventRecorder;
class StateRecorder;

/// Adds "level" ("Desert:4"), "car" (garage index), "states" ([{"state", "t"}]), "result" (the
/// last state, or null), the game manager's "coins", "total_coins", "front_flips",
/// "back_flips", "fails" (respawn offers and level fails reached), and "checkpoints"
/// ([{"index", "t"}] for each crossing), "props_broken", "respawns" and "cash" (the balance at
/// the end) to summary.
void AddLevelSummary(nlohmann::ordered_json& summary, const StateRecorder& recorder,
                     const LevelEventRecorder& events);

}  // namespace sc
