#pragma once
// Keeps the point where the car comes back after a fail: the spawn point first, then each
// checkpoint the car crosses.

#include "core/base_component.h"
#include "platform/engine/math.h"

namespace sc {

class CheckpointController final : public BaseComponent {
public:
    static inline Ref<CheckpointController> Instance;

    Vec3 LastCheckPointPosition{0};  ///< world position of the respawn point, metres

    void Awake() override;
    /// Makes position the respawn point.
    void SaveCheckpointManual(Vec3 position);
    Vec3 GetCheckPointPosition() const { return LastCheckPointPosition; }

    static void Describe(Fields<CheckpointController>& f);
};

}  // namespace sc
