#pragma once
// Keeps every game-state change and every scene load of a run, with the simulated time each
// happened at, for the run's summary. Lives on an object kept across scene loads, so it hears
// every level of the run.

#include <string>
#include <vector>

#include "core/game_events.h"
#include "platform/engine/component.h"
#include "platform/engine/scene_manager.h"

namespace sc {

class StateRecorder final : public Component {
public:
    struct Change {
        GameState state;
        double seconds;  ///< simulated unscaled time of the change
    };

    struct SceneLoad {
        std::string name;
        int buildIndex;
        double seconds;  ///< simulated unscaled time the scene became active
    };

    /// Starts listening to `event` (the game's OnGameStateChanged asset).
    void Listen(OnGameStateChanged& event);
    /// Starts listening to the scene manager's scene changes.
    void ListenToScenes(SceneManager& scenes);
    void OnDestroy() override;

    /// Every change so far, in order.
    const std::vector<Change>& changes() const { return changes_; }
    /// Every scene load so far, in order.
    const std::vector<SceneLoad>& sceneLoads() const { return sceneLoads_; }

private:
    void HandleGameStateChanged(GameState state);
    void HandleSceneChanged(Scene previous, Scene next);

    OnGameStateChanged* event_ = nullptr;
    SceneManager* scenes_ = nullptr;
    std::vector<Change> changes_;
    std::vector<SceneLoad> sceneLoads_;
};

}  // namespace sc
