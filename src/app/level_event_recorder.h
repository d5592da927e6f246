#pragma once
// Keeps what happens along the level during a run, for its summary: each checkpoint crossing
// (the checkpoint's number and the simulated time), each prop broken for good and each respawn.
// Lives on an object kept across scene loads, so it hears every level of the run.

#include <vector>

#include "core/game_events.h"
#include "platform/engine/component.h"

namespace sc {

class LevelEventRecorder final : public Component {
public:
    struct Crossing {
        int checkpoint;  ///< the checkpoint's registration number, 1 for the first
        double seconds;  ///< simulated unscaled time of the crossing
    };

    /// Starts listening to the game's event assets of that registry.
    void Listen(EventAssetRegistry& events);
    void OnDestroy() override;

    const std::vector<Crossing>& crossings() const { return crossings_; }
    int propsBroken() const { return propsBroken_; }
    int respawns() const { return respawns_; }

private:
    void HandleCheckPointCrossed(Checkpoint& checkpoint);
    void HandlePropDestroyed(PropType kind, std::shared_ptr<PropItemCoordinate> where);
    void HandlePlayerRespawned();

    OnCheckPointCrossed* crossed_ = nullptr;
    OnPropDestroyed* destroyed_ = nullptr;
    OnPlayerRespawned* respawned_ = nullptr;
    std::vector<Crossing> crossings_;
    int propsBroken_ = 0;
    int respawns_ = 0;
};

}  // namespace sc
