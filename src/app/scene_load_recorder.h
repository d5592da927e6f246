#pragma once
// Keeps every scene load of a run, with the simulated time it happened at, for the summary.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/scene_manager.h"

namespace sc {

class SceneLoadRecorder final : public Component {
public:
    struct Load {
        std::string scene;
        double seconds;  ///< simulated unscaled time of the load
    };

    /// Starts listening to the scene manager's active-scene changes.
    void Listen(SceneManager& scenes);
    void OnDestroy() override;
    const std::vector<Load>& loads() const { return loads_; }

private:
    void HandleSceneChanged(Scene from, Scene to);

    SceneManager* scenes_ = nullptr;
    std::vector<Load> loads_;
};

}  // namespace sc
