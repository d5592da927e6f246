#pragma once
// Keeps every game-state change of a run, with the simulated time it happened at, for the run's
// summary. Lives on an object kept across scene loads, so it hears every level of the run.

#include <vector>

#include "core/game_events.h"
#include "platform/engine/component.h"

namespace sc {

class StateRecorder final : public Component {
public:
    struct Change {
        GameState state;
        double seconds;  ///< simulated unscaled time of the change
    };

    /// Starts listening to `event` (the game's OnGameStateChanged asset).
    void Listen(OnGameStateChanged& event);
    void OnDestroy() override;

    /// Every change so far, in order.
    const std::vector<Change>& changes() const { return changes_; }

private:
    void HandleGameStateChanged(GameState state);

    OnGameStateChanged* event_ = nullptr;
    std::vector<Change> changes_;
};

}  // namespace sc
