#pragma once
// Sets a body moving or turning at a fixed velocity for a set time, from the level's start
// (`play` on) or from when the car enters its trigger. A respawn puts the body back at its start
// and lets the motion run again when the car reaches it.

#include "core/base_component.h"
#include "level/respawn_restore.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace sc {

class MoveOverTime final : public BaseComponent {
public:
    Ref<Rigidbody> rigid;
    bool play = true;
    bool isMover = false;    ///< sets the velocity
    bool isRotator = false;  ///< sets the angular velocity
    float MagnitudeX = 0, MagnitudeY = 0, MagnitudeZ = 0;  ///< metres (or radians) per second
    float totalAnimationTime = 0;  ///< seconds the motion lasts
    float elapsedTime = 0;         ///< seconds of motion so far
    Ref<Collider> collider;        ///< the trigger that starts the motion

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnTriggerEnter(Collider& other) override;

    static void Describe(Fields<MoveOverTime>& f);

private:
    void HandlePlayerRespawned();
    RespawnRestore start_;
    bool playAtStart_ = true;
};

}  // namespace sc
