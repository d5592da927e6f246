/*
 * Stores each game state with its unscaled time, in the order heard; the last entry is what
 * decides whether a level has ended.
 */
#include "app/state_recorder.h"

#include "platform/engine/engine.h"

namespace sc {

void StateRecorder::Listen(OnGameStateChanged& event) {
    event_ = &event;
    event.AddListener(*this, &StateRecorder::HandleGameStateChanged);
}

void StateRecorder::OnDestroy() {
    if (event_) event_->RemoveListener(*this, &StateRecorder::HandleGameStateChanged);
}

void StateRecorder::HandleGameStateChanged(GameState state) {
    changes_.push_back({state, Time::unscaledTime()});
}

}  // namespace sc
