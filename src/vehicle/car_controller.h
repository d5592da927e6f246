#pragma once
// The player's car: turns the driving controls into forces on the car's body every physics step
// (drive through the wheels, speed cap, drag and down force, flip torque, wheelie push, stability
// assist), counts front and back flips, feeds the engine sound and the exhaust and speed effects,
// and offers the impulse, derail and freeze operations that hazards, props and the level use.

#include <vector>

#include "core/base_component.h"
#include "core/game_events.h"
#include "core/game_state.h"
#include "platform/render/particle_system.h"
#include "platform/engine/routine.h"
#include "platform/physics/fixed_joint.h"
#include "platform/physics/rigidbody.h"
#include "save/gameplay_environment.h"
#include "vehicle/vehicle_type.h"
#include "vehicle/wheel.h"

namespace sc {

class CarController final : public BaseComponent {
public:
    static inline Ref<CarController> Instance;

    VehicleType _currentVehicleType = VehicleType::RocketCar_Red;
    std::vector<Ref<Wheel>> input_wheel;  ///< wheels that get the drive value
    Ref<GameObject> com;                  ///< centre-of-mass marker, a child of the car
    Ref<Rigidbody> rigid;                 ///< the body all forces act on
    Ref<Wheel> fr, fl;                    ///< front-right and front-left wheels
    Ref<Wheel> lb, lr;                    ///< back wheels, lb on the left
    bool is_in_air = false;               ///< neither fr nor lb touches ground
    int maxMotorTorque = 8000;
    int enignemaxspeed = 120;
    float motor = 0;                      ///< drive value of the last step
    float rot_speed = 0;                  ///< flip torque, newton metres per kilogram
    float acceleration = 0;               ///< top speed, metres per second
    float DownForce = 0;                  ///< down-force strength
    std::vector<Ref<ParticleSystem>> gasParticles;    ///< exhaust flames
    std::vector<Ref<ParticleSystem>> smokeParticles;  ///< exhaust smoke
    Ref<ParticleSystem> speedi_effects;  ///< speed lines
    bool isCarOnTrack = true;             ///< false while derailed: no driving
    bool set_once = false;                ///< the centre of mass has been lowered
    int _initialRigidbodyConstraints = 0; ///< freeze flags as configured
    float total_slip = 1;                 ///< smoothed skid measure, in [1, 55]
    bool oneshot = false;                 ///< the skid played in this ground phase
    std::string f_mod_sound_name = "Flip_Car";
    bool isStability = false;             ///< stability assist on
    float StabilityAdjusterMultiplier = 2;  ///< assist rate, per second
    int front_flip_count = 0;             ///< front flips of the current jump
    int back_flip_count = 0;              ///< back flips of the current jump
    Ref<Transform> FollowObject;          ///< the point the gameplay camera follows
    Ref<GameObject> CarRootBone;          ///< camera target during the intro
    OnCutSceneStarted* OnCutSceneStartedEvent = nullptr;
    OnCutSceneEnded* OnCutSceneEndedEvent = nullptr;
    bool disableBehaviour = false;        ///< switched off by hazards, props and the finish
    float _oldDownForce = 0;              ///< DownForce from before the running impulse
    std::string speed_parameter_name = "Speed";
    std::string skid_sound_name = "event:/Gameplay/Skids";
    float inAirTime = 0;                  ///< seconds in the air since the last landing sound
    float total_angle = 0;                ///< degrees of pitch turned in the air
    float last_angle = 0;                 ///< degrees, pitch at the previous airborne step
    float engineParameter = 0;            ///< last value given to the engine sound, 0.1..1

    VehicleType CurrentVehicleType() const { return _currentVehicleType; }
    bool BackWheelsGrounded() const;
    bool FrontWheelsGrounded() const;
    /// Metres per second (not scaled to any range).
    float Normalized_speed() const;
    bool IsPressingInput() const;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void FixedUpdate() override;

    /// Stops the car and pushes it, with the down force off for one second.
    void AddForce(Vec3 direction, float force, ForceMode forceMode = ForceMode::Impulse);
    void ResetDownForce();
    void DerailCarFromTrack(bool val) { isCarOnTrack = !val; }
    void DisableControllerBehaviour(bool val) { disableBehaviour = val; }
    /// true: stop, level the car and restore its freeze flags; false: free it and throw it.
    void EnableRigidbodyConstraints(bool val);
    void AddRandomSelfForce();
    void SetDrag(int _value);
    void AdjustVehicleStability(bool val);
    void SetVehicleStability() { isStability = false; }
    void DisableSmokeParticles();
    void EndCutScene();
    Transform* GetFollowObject() const { return FollowObject.get(); }
    void ReleaseCarFromMagnet();

    // The step's rules, as pure functions.
    /// -(gas x maxMotorTorque x enignemaxspeed) in 32-bit integers.
    static float DriveValue(int gas, int maxMotorTorque, int enignemaxspeed);
    /// The velocity rescaled to `cap` m/s when faster.
    static Vec3 CapSpeed(Vec3 velocity, float cap);
    /// Pitch in degrees from the car's forward vector: 180 level facing +z.
    static float PitchAngle(Vec3 forward);
    /// Adds one airborne step's pitch; +1 a front flip done, -1 a back flip, 0 none.
    static int CountFlip(float& total_angle, float& last_angle, float pitch);
    /// One step of air time; true when the landing sound is due.
    static bool LandingStep(float& inAirTime, bool grounded, float dt);
    /// Engine-sound parameter of a step.
    static float EngineParameter(bool airborne, int gas, bool forward, float speed);
    /// Linear drag while parked (disabled or derailed).
    static float ParkedDrag(GameplayEnvironment environment, int level, GameState state);
    /// Next emission rate of an exhaust emitter.
    static float EaseEmission(float rate, int gas);

    static void Describe(Fields<CarController>& f);

private:
    void Drive();
    void CapSpeed();
    void DetectAir();
    void DragAndDownForce();
    void StabilityAssist();
    void FlipTorque();
    void WheeliePush();
    void EngineSound();
    void SpeedEffect();
    void CountFlips();
    void Exhaust();
    void LowerCentreOfMass();
    void StartMagnetIntro();
    void HandleCutSceneStarted();
    void HandleCutSceneEnded();
    Routine CutSceneRoutine();
    GameState CurrentState() const;
    bool CheckParts() const;

    bool downForceSuspended_ = false;  // an impulse's second is running
    Ref<FixedJoint> magnetJoint_;
};

}  // namespace sc
