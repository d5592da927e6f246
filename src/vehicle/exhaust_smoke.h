#pragma once
// Dust kicked up behind the car at speed, coloured for the environment.

#include "core/base_component.h"
#include "platform/render/particle_system.h"
#include "platform/physics/rigidbody.h"

namespace sc {

class CarController;

class ExhaustSmoke final : public BaseComponent {
public:
    Ref<ParticleSystem> dirt;    ///< the dust emitter; this object's at start
    Ref<Rigidbody> rgdbdy;        ///< the car's body
    Ref<CarController> car;
    Color beachColor{0.85f, 0.8f, 0.7f, 1};   ///< outside the Desert
    Color desertColor{0.8f, 0.65f, 0.4f, 1};  ///< in the Desert
    float curve_rate = 3;               ///< dust per metre at the reference speed
    float MaxRigidBodyMagnitude = 30;   ///< reference speed, m/s
    float MinVelocityForEmission = 15;  ///< forward speed needed for dust, m/s

    void Start() override;
    void Update() override;

    static void Describe(Fields<ExhaustSmoke>& f);
};

}  // namespace sc
