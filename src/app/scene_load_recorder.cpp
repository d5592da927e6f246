/*
 * Notes the name and unscaled time of each scene that becomes active. scenes_ stays null until
 * Listen, so OnDestroy removes the listener only if one was added.
 */
#include "app/scene_load_recorder.h"

#include "platform/engine/engine.h"

namespace sc {

void SceneLoadRecorder::Listen(SceneManager& scenes) {
    scenes_ = &scenes;
    scenes.activeSceneChanged().AddListener(*this, &SceneLoadRecorder::HandleSceneChanged);
}

void SceneLoadRecorder::OnDestroy() {
    if (scenes_)
        scenes_->activeSceneChanged().RemoveListener(*this, &SceneLoadRecorder::HandleSceneChanged);
    scenes_ = nullptr;
}

void SceneLoadRecorder::HandleSceneChanged(Scene /*from*/, Scene to) {
    loads_.push_back({to.name, Time::unscaledTime()});
}

}  // namespace sc
