/*
 * Picks the dust colour once at start, then on each Update scales the emission with the car's
 * speed and starts or stops the emitter. Dust needs the GamePlay state, grounded back wheels and
 * enough forward speed; otherwise the emitter is stopped.
 */
#include "vehicle/exhaust_smoke.h"

#include <cmath>

#include "core/game_manager.h"
#include "vehicle/car_controller.h"

namespace sc {

void ExhaustSmoke::Start() {
    // An emitter or body that is already assigned is kept; these lookups only fill the gaps.
    if (!dirt) dirt = gameObject().GetComponent<ParticleSystem>();
    car = CarController::Instance;
    if (!rgdbdy && car) rgdbdy = car->rigid;
    const GameManager* game = GameManager::Instance.get();
    const bool desert = game && game->CurrentSelectedEnvironment() == GameplayEnvironment::Desert;
    if (dirt) dirt->startColor = desert ? desertColor : beachColor;
}

void ExhaustSmoke::Update() {
    if (!dirt) return;
    const GameManager* game = GameManager::Instance.get();
    if (!game || game->GetGameState() != GameState::GamePlay) {
        dirt->Stop();
        return;
    }
    const float speed = car ? car->Normalized_speed() : 0;
    // With the defaults a speed of 15 gives 3 * (15 / 30) = 1.5. Nothing caps it, so speeds above
    // the reference exceed curve_rate.
    dirt->rateOverDistance = curve_rate * (speed / MaxRigidBodyMagnitude);
    // The sign is dropped, so motion either way along z counts.
    const float forwardSpeed = rgdbdy ? std::abs(rgdbdy->velocity().z) : 0;
    if (forwardSpeed > MinVelocityForEmission && car && car->BackWheelsGrounded()) {
        if (!dirt->isPlaying()) dirt->Play();
    } else {
        dirt->Stop();
    }
}

void ExhaustSmoke::Describe(Fields<ExhaustSmoke>& f) {
    f.add("dirt", &ExhaustSmoke::dirt)
        .add("beachColor", &ExhaustSmoke::beachColor)
        .add("desertColor", &ExhaustSmoke::desertColor)
        .add("curve_rate", &ExhaustSmoke::curve_rate)
        .add("MaxRigidBodyMagnitude", &ExhaustSmoke::MaxRigidBodyMagnitude)
        .add("MinVelocityForEmission", &ExhaustSmoke::MinVelocityForEmission);
}

}  // namespace sc
