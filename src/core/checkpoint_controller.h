#pragma once
// Keeps the level's checkpoints in registration order and the point where the car comes back
// after a fail: the spawn point first, then each checkpoint the car crosses.

#include <vector>

#include "core/base_component.h"
#include "core/game_events.h"
#include "platform/engine/math.h"

namespace sc {

class Checkpoint;

class CheckpointController final : public BaseComponent {
public:
    static inline Ref<CheckpointController> Instance;

    std::vector<Ref<Checkpoint>> LevelCheckPoints;  ///< in registration order
    Vec3 LastCheckPointPosition{0};  ///< world position of the respawn point, metres
    OnCheckPointCrossed* OnCheckPointCrossedEvent = nullptr;
    OnCheckPointAdded* OnCheckPointAddedEvent = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Makes position the respawn point.
    void SaveCheckpointManual(Vec3 position);
    /// The respawn point.
    Vec3 GetCheckPointPosition() const;
    void HandleOnCheckPointAddedEvent(Checkpoint& checkpoint);
    void HandleOnCheckPointCrossedEvent(Checkpoint& checkpoint);

    static void Describe(Fields<CheckpointController>& f);

private:
    void SaveCheckpoint(Vec3 position);
};

}  // namespace sc
