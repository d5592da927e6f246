#pragma once
// Scenes: the build list (index -> name and template), loading one scene at a time, and the
// active scene. A load destroys every object of the current scene except those kept with
// DontDestroyOnLoad, then instantiates the scene template's children as the new scene's root
// objects and makes it the active scene; objects created afterwards join it.
//
// LoadScene loads at once. LoadSceneAsync loads at the start of the next frame, before its
// fixed steps and updates, so the caller's frame finishes on the old scene; one asynchronous load
// is done per frame, in the order asked. The active-scene-changed event is raised after the new
// scene's objects have had Awake and OnEnable, before their Start.

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/event_asset.h"
#include "platform/engine/routine.h"

namespace sc {

class Engine;

/// One loaded scene.
struct Scene {
    int handle = 0;       ///< distinct for every load; 0 is no scene
    int buildIndex = -1;  ///< place in the build list; -1 is no scene
    std::string name;

    bool isValid() const { return handle != 0; }
    friend bool operator==(const Scene&, const Scene&) = default;
};

/// An entry of the build list.
struct SceneEntry {
    std::string name;          ///< "InitializationScene", "Gameplay", ...
    std::string templatePath;  ///< the scene template under assets/, "scenes/gameplay"
};

/// The progress of a LoadSceneAsync. `co_await` it in a routine to wait until it is done.
class SceneLoad {
public:
    /// True once the scene is loaded, or at once for a request that named no scene.
    bool isDone() const { return !state_ || state_->done; }
    /// 0 until the scene is loaded, then 1.
    float progress() const { return state_ && state_->done ? 1.0f : 0.0f; }
    /// False for a request that named no scene.
    bool valid() const { return state_ != nullptr; }
    operator WaitUntil() const {
        return WaitUntil{[state = state_] { return !state || state->done; }};
    }

private:
    friend class SceneManager;
    struct State {
        int buildIndex = -1;
        bool done = false;
    };
    std::shared_ptr<State> state_;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine);

    /// Sets the scenes the game can load, by build index.
    void SetBuildList(std::vector<SceneEntry> scenes);
    int sceneCountInBuildSettings() const { return static_cast<int>(build_.size()); }

    /// Loads the scene now; false, with a log line and nothing changed, when there is no such
    /// scene or its template cannot be read. Called while a load is under way (from an Awake
    /// of the new scene), it loads right after that one.
    bool LoadScene(int buildIndex);
    bool LoadScene(std::string_view name);
    /// Asks for the scene to be loaded at the start of the next frame.
    SceneLoad LoadSceneAsync(int buildIndex);
    SceneLoad LoadSceneAsync(std::string_view name);

    /// The active scene; not valid before the first load.
    const Scene& activeScene() const { return active_; }
    /// Number of loaded scenes (objects kept across loads are not counted as one).
    int sceneCount() const { return active_.isValid() ? 1 : 0; }
    /// Raised with (old scene, new scene) each time a load makes a scene active.
    EventAsset<Scene, Scene>& activeSceneChanged() { return activeSceneChanged_; }

    /// Does the oldest asynchronous load asked for; the engine calls it at the start of a frame.
    void RunPendingLoad();

private:
    int IndexOf(std::string_view name) const;
    bool CheckIndex(int buildIndex) const;
    bool Load(int buildIndex);

    Engine& engine_;
    std::vector<SceneEntry> build_;
    Scene active_;
    int nextHandle_ = 1;
    std::deque<std::shared_ptr<SceneLoad::State>> asyncLoads_;
    bool loading_ = false;
    std::deque<int> chainedLoads_;  // LoadScene calls made while a load was under way
    EventAsset<Scene, Scene> activeSceneChanged_;
};

}  // namespace sc
