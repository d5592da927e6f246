#pragma once
// A ramp or structure that breaks apart when the car enters its trigger volume: each listed
// piece becomes a loose body pushed along its own up axis, the listed animators start, and the
// break sounds. Every entry breaks and pushes again. A respawn puts the pieces back where they
// stood, so a checkpoint before the structure never leaves the track broken.

#include <string>
#include <vector>

#include "core/base_component.h"
#include "core/game_events.h"
#include "platform/engine/math.h"

namespace sc {

class Animator;

class DestroyThings final : public BaseComponent {
public:
    std::vector<Ref<GameObject>> todestory;  ///< the pieces that break loose
    float ForceMultiplier = 0;               ///< newtons of the push on each piece
    std::string f_mod_sound_name;            ///< "WoodRamp_Broken" from the first break on
    std::vector<Ref<Animator>> pipeanimator; ///< switched on when the structure breaks
    OnPlayerRespawned* OnPlayerRespawnedEvent = nullptr;

    /// True from a break until the next respawn.
    bool broken() const { return broken_; }
    /// Breaks the structure, as a car entering the volume does.
    void Break();

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;

    static void Describe(Fields<DestroyThings>& f);

private:
    void HandlePlayerRespawned();

    struct Pose {
        Ref<GameObject> piece;
        Vec3 position{0};  // local
        Quat rotation{1, 0, 0, 0};
    };
    std::vector<Pose> standing_;  // every piece as it stood before the first break
    bool broken_ = false;
    bool subscribed_ = false;
};

}  // namespace sc
