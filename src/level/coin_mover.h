#pragma once
// A coin. When the car touches it, it is counted at once (once), leaves a sparkle and plays
// "Coins", then flies each physics step up to 1 metre toward the point 5 m in front of the camera
// under the HUD coin icon, and is switched off on arriving. It spins 1 degree per step while the
// game is in play.

#include <string>

#include "core/base_component.h"
#include "platform/engine/template.h"

namespace sc {

class CoinMover final : public BaseComponent {
public:
    Ref<GameObject> ui_element_gameobject;  ///< the HUD coin icon, from the game manager
    TemplateRef star_hit_particle;          ///< effect created where the coin is picked up
    std::string f_mod_sound_name;
    bool move = false;  ///< picked up: flying to the HUD icon

    /// One flight step from `from` toward `target`: at most 1 metre, onto the target when closer.
    static Vec3 FlightStep(Vec3 from, Vec3 target);

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void FixedUpdate() override;

    static void Describe(Fields<CoinMover>& f);

private:
    /// The world point 5 m in front of the camera under the HUD icon, or false without one.
    bool FlightTarget(Vec3& target) const;
};

}  // namespace sc
