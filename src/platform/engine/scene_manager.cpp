/*
 * Swaps the loaded scene for another, by build index or name. Immediate and deferred requests both
 * end in Load. A deferred request waits in a queue, its state shared with the caller, until
 * RunPendingLoad hands it to LoadScene. Calls to LoadScene made during a load join a second queue,
 * which the outermost call empties.
 */
#include "platform/engine/scene_manager.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/template.h"
#include "platform/engine/template_builder.h"

namespace sc {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

void SceneManager::SetBuildList(std::vector<SceneEntry> scenes) { build_ = std::move(scenes); }

int SceneManager::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < build_.size(); ++i)
        if (build_[i].name == name) return static_cast<int>(i);
    Log::Error("SceneManager: no scene named {0} in the build list", name);
    return -1;
}

bool SceneManager::CheckIndex(int buildIndex) const {
    if (buildIndex >= 0 && buildIndex < sceneCountInBuildSettings()) return true;
    Log::Error("SceneManager: no scene with build index {0}", buildIndex);
    return false;
}

bool SceneManager::LoadScene(int buildIndex) {
    if (!CheckIndex(buildIndex)) return false;
    // A nested call returns true for being queued, not for having loaded. If an Awake in scene 1
    // calls LoadScene(2), the outer call finishes Load(1), then runs Load(2) and returns that last
    // result.
    if (loading_) {
        chainedLoads_.push_back(buildIndex);
        return true;
    }
    loading_ = true;
    bool loaded = Load(buildIndex);
    while (!chainedLoads_.empty()) {
        const int next = chainedLoads_.front();
        chainedLoads_.pop_front();
        loaded = Load(next);
    }
    loading_ = false;
    return loaded;
}

bool SceneManager::LoadScene(std::string_view name) {
    const int index = IndexOf(name);
    return index >= 0 && LoadScene(index);
}

SceneLoad SceneManager::LoadSceneAsync(int buildIndex) {
    SceneLoad operation;
    if (!CheckIndex(buildIndex)) return operation;
    operation.state_ = std::make_shared<SceneLoad::State>();
    operation.state_->buildIndex = buildIndex;
    asyncLoads_.push_back(operation.state_);
    return operation;
}

SceneLoad SceneManager::LoadSceneAsync(std::string_view name) {
    const int index = IndexOf(name);
    return index >= 0 ? LoadSceneAsync(index) : SceneLoad();
}

void SceneManager::RunPendingLoad() {
    if (asyncLoads_.empty()) return;
    const std::shared_ptr<SceneLoad::State> operation = asyncLoads_.front();
    asyncLoads_.pop_front();
    LoadScene(operation->buildIndex);
    // Set whether or not the load succeeded, so a routine waiting on it is released either way.
    operation->done = true;
}

bool SceneManager::Load(int buildIndex) {
    const SceneEntry& entry = build_[static_cast<size_t>(buildIndex)];
    std::string problem;
    // Fetched before anything is destroyed, so a failure leaves the old scene active. Holding the
    // pointer also keeps the template from being released before the build below.
    const std::shared_ptr<const Template> source = Template::Share(entry.templatePath, &problem);
    if (!source) {
        Log::Error("SceneManager: scene {0} ({1}) not loaded{2}", buildIndex, entry.name,
                   problem.empty() ? "" : ": " + problem);
        return false;
    }
    // The memory of what is destroyed here is kept until the end of the frame, so a component
    // of the old scene that asked for this load can still return.
    for (GameObject* root : engine_.Roots())
        if (root->scene() != kPersistentScene) engine_.DestroyImmediate(*root);
    engine_.ReleaseUnusedTemplates();

    const Scene previous = active_;
    // Reloading the same index still gets a new handle, so the event's two scenes differ.
    active_ = Scene{nextHandle_++, buildIndex, entry.name};
    engine_.SetActiveSceneHandle(active_.handle);
    {
        // The scope must close before the event is raised, since its end wakes the built objects.
        Engine::ConstructionScope scope(engine_);
        TemplateBuilder().BuildScene(*source);
    }
    activeSceneChanged_.Raise(previous, active_);
    return true;
}

}  // namespace sc
