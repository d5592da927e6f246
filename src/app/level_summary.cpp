/*
 * Gathers the summary from four sources: the two recorders for what happened over the run, the
 * game manager for the level's counters, and the HUB for the car and the cash. The manager and the
 * HUB are read as they stand at the call and may be absent; the level and the car are then null,
 * and the counters and the cash 0.
 */
#include "app/level_summary.h"

#include <string>

#include "app/level_event_recorder.h"
#include "app/state_recorder.h"
#include "core/game_manager.h"
#include "save/hub.h"

namespace sc {

void AddLevelSummary(nlohmann::ordered_json& summary, const StateRecorder& recorder,
                     const LevelEventRecorder& events) {
    const GameManager* game = GameManager::Instance.get();
    const HUB* hub = HUB::Instance();
    summary["level"] = game ? nlohmann::ordered_json(Format("{0}:{1}", game->CurrentSelectedEnvironment(),
                                                           game->GetCurrentLevel()))
                            : nlohmann::ordered_json();
    summary["car"] = hub ? nlohmann::ordered_json(hub->database.currentlySelectedCarIndex)
                         : nlohmann::ordered_json();
    nlohmann::ordered_json states = nlohmann::ordered_json::array();
    int fails = 0;
    for (const StateRecorder::Change& change : recorder.changes()) {
        states.push_back({{"state", std::string(EnumName(change.state))}, {"t", change.seconds}});
        // Both states count, so two Respawn changes followed by one LevelFail give 3.
        if (change.state == GameState::Respawn || change.state == GameState::LevelFail) ++fails;
    }
    summary["states"] = states;
    // back() needs a non-empty array, so a run without state changes takes the null branch.
    summary["result"] = recorder.changes().empty() ? nlohmann::ordered_json()
                                                   : states.back()["state"];
    summary["coins"] = game ? game->coinsToAdd : 0;
    summary["total_coins"] = game ? game->totalLevelCoins : 0;
    summary["front_flips"] = game ? game->frontFlipsToAdd : 0;
    summary["back_flips"] = game ? game->backflipsToAdd : 0;
    summary["fails"] = fails;
    nlohmann::ordered_json crossings = nlohmann::ordered_json::array();
    for (const LevelEventRecorder::Crossing& crossing : events.crossings())
        crossings.push_back({{"index", crossing.checkpoint}, {"t", crossing.seconds}});
    summary["checkpoints"] = crossings;
    summary["props_broken"] = events.propsBroken();
    summary["respawns"] = events.respawns();
    summary["cash"] = hub ? hub->database.cash : 0;
}

}  // namespace sc
