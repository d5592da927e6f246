#include "app/state_recorder.h"

#include "platform/engine/engine.h"

namespace sc {

void StateRecorder::Listen(OnGameStateChanged& event) {
    event_ = &event;
    event.AddListener(*this, &StateRecorder::HandleGameStateChanged);
}

void StateRecorder::ListenToScenes(SceneManager& scenes) {
    scenes_ = &scenes;
    scenes.activeSceneChanged().AddListener(*this, &StateRecorder::HandleSceneChanged);
}

void StateRecorder::OnDestroy() {
    if (event_) event_->RemoveListener(*this, &StateRecorder::HandleGameStateChanged);
    if (scenes_)
        scenes_->activeSceneChanged().RemoveListener(*this, &StateRecorder::HandleSceneChanged);
}

void StateRecorder::HandleGameStateChanged(GameState state) {
    changes_.push_back({state, Time::unscaledTime()});
}

}  // namespace sc

namespace sc {

void StateRecorder::HandleSceneChanged(Scene /*previous*/, Scene next) {
    sceneLoads_.push_back({next.name, next.buildIndex, Time::unscaledTime()});
}

}  // namespace sc
