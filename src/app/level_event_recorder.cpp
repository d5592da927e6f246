/*
 * Subscribes to three event assets found by name and turns their calls into a list of crossings
 * and two counts. Nothing here resets them, so they add up over the levels.
 */
#include "app/level_event_recorder.h"

#include "core/checkpoint.h"
#include "platform/engine/engine.h"
#include "platform/engine/event_asset_registry.h"

namespace sc {

void LevelEventRecorder::Listen(EventAssetRegistry& events) {
    // An asset the registry does not give leaves its pointer null: it is not listened to, and
    // OnDestroy skips it by the same test.
    if ((crossed_ = events.Get<OnCheckPointCrossed>("OnCheckPointCrossed")))
        crossed_->AddListener(*this, &LevelEventRecorder::HandleCheckPointCrossed);
    if ((destroyed_ = events.Get<OnPropDestroyed>("OnPropDestroyed")))
        destroyed_->AddListener(*this, &LevelEventRecorder::HandlePropDestroyed);
    if ((respawned_ = events.Get<OnPlayerRespawned>("OnPlayerRespawned")))
        respawned_->AddListener(*this, &LevelEventRecorder::HandlePlayerRespawned);
}

void LevelEventRecorder::OnDestroy() {
    if (crossed_) crossed_->RemoveListener(*this, &LevelEventRecorder::HandleCheckPointCrossed);
    if (destroyed_) destroyed_->RemoveListener(*this, &LevelEventRecorder::HandlePropDestroyed);
    if (respawned_) respawned_->RemoveListener(*this, &LevelEventRecorder::HandlePlayerRespawned);
}

void LevelEventRecorder::HandleCheckPointCrossed(Checkpoint& checkpoint) {
    // Crossing the same checkpoint again adds another entry, so the list keeps the order of the
    // calls.
    crossings_.push_back({checkpoint.checkPointID, Time::unscaledTime()});
}

void LevelEventRecorder::HandlePropDestroyed(PropType, std::shared_ptr<PropItemCoordinate>) {
    ++propsBroken_;
}

void LevelEventRecorder::HandlePlayerRespawned() { ++respawns_; }

}  // namespace sc
