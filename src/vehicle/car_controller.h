#pragma once
// The player's car. Until the driving model is built the car keeps its top speed forward while
// the level is being played, so that a level can be driven to its finish without a player; the
// operations other parts of the game call are all here.

#include "core/base_component.h"
#include "core/game_events.h"
#include "platform/physics/rigidbody.h"
#include "vehicle/vehicle_type.h"

namespace sc {

class CarController final : public BaseComponent {
public:
    static inline Ref<CarController> Instance;

    VehicleType _currentVehicleType = VehicleType::RocketCar_Red;  ///< which car this is
    Ref<Rigidbody> rigid;           ///< the body all forces act on
    float acceleration = 0;         ///< top speed, metres per second
    bool isCarOnTrack = true;       ///< false while derailed: no driving
    bool disableBehaviour = false;  ///< the controller is switched off
    int front_flip_count = 0;       ///< front flips counted in the current jump
    int back_flip_count = 0;        ///< back flips counted in the current jump
    bool smokeEmitting = true;      ///< the exhaust smoke and flames emit
    OnCutSceneEnded* OnCutSceneEndedEvent = nullptr;

    void OnEnable() override;
    void FixedUpdate() override;

    /// Stops the car, then pushes it with direction x force (newton seconds for an impulse).
    void AddForce(Vec3 direction, float force, ForceMode forceMode = ForceMode::Impulse);
    /// Takes the car off the track (true) or puts it back (false).
    void DerailCarFromTrack(bool val) { isCarOnTrack = !val; }
    /// Stops the exhaust smoke and flames.
    void DisableSmokeParticles() { smokeEmitting = false; }
    /// Ends the opening of a level that the car starts itself.
    void EndCutScene();

    static void Describe(Fields<CarController>& f);
};

}  // namespace sc
