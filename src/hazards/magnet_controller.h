#pragma once
// A magnet that grabs the car driving into its trigger volume: the car turns kinematic, becomes
// a child of the attach point and is pulled up against it within 0.7 s of real time while the
// magnet shakes; then the magnet itself comes loose under physics, carrying the car pinned to
// its attach point. A magnet grabs once per level load.
//
// The car is let go again (back under its own physics, no longer a child of the magnet, its
// body as before the grab) when the player respawns, when the level ends or the magnet goes
// away, and once the loose magnet has come to rest, so a grab never leaves the car stuck.

#include <string>

#include "core/base_component.h"
#include "core/game_events.h"
#include "platform/engine/math.h"

namespace sc {

class Animator;
class Rigidbody;

class MagnetController final : public BaseComponent {
public:
    Ref<Transform> attachPoint;     ///< where the car is held; the car becomes its child
    Ref<Transform> busAttachPoint;  ///< where the school bus (car index 3) is held
    bool isPlayerAttached = false;  ///< the pull is in progress
    Ref<GameObject> playerVehicle;  ///< the grabbed car
    std::string f_mod_sound_name;   ///< "Magnet_Pull" once it has played
    float timer = 0;                ///< real seconds since the grab
    bool isVehicleAttached = false; ///< this magnet has grabbed; it never grabs again
    bool isShake = false;           ///< the shake plays while pulling
    Vec3 rediusOffset{0};           ///< the car's offset below the attach point, metres
    float radiusMultiply = 0;       ///< capsule radii between attach point and car centre
    Ref<GameObject> MagnetTrailEffect;  ///< the trail, hidden when the pull ends
    Ref<Animator> shakeAnimator;    ///< plays "magnetShake"; the animator on this object if unset
    OnPlayerRespawned* OnPlayerRespawnedEvent = nullptr;
    sc::OnGameStateChanged* OnGameStateChangedEvent = nullptr;
    float restSpeed = 0.2f;    ///< m/s (and rad/s) below which the loose magnet counts as still
    float restSeconds = 1;     ///< seconds still before the car is let go
    float maxHoldSeconds = 8;  ///< seconds after the release at which the car is let go anyway

    /// Seconds of real time the pull lasts.
    static constexpr float kPullSeconds = 0.7f;
    /// The share of the way to the attach point the pull covers in a frame of `dt` seconds.
    static float PullFraction(float dt) { return Mathf::Clamp01(dt * 6); }
    /// The share of the turn toward the attach point's rotation in a frame of `dt` seconds.
    static float TurnFraction(float dt) { return Mathf::Clamp01(dt * 8); }

    /// True while the car is held (pulled or pinned) by this magnet.
    bool holdsCar() const { return holding_; }
    /// Lets go of the car: no longer a child of the magnet, its body as before the grab.
    void ReleaseCar();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void OnTriggerEnter(Collider& other) override;

    static void Describe(Fields<MagnetController>& f);

private:
    void Grab(GameObject& car);
    void Pull(float dt);
    void Pin();
    void PlayShake();
    void WatchRest(float dt);
    void HandlePlayerRespawned();
    void HandleGameStateChanged(GameState state);

    // The car's body and place as they were before the grab.
    struct Before {
        Ref<Transform> parent;
        int constraints = 0;
        bool useGravity = true;
        bool isKinematic = false;
    };
    Before before_;
    Ref<Rigidbody> carBody_;
    bool holding_ = false;
    bool released_ = false;  // the magnet has come loose
    float stillFor_ = 0;     // seconds the loose magnet has been still
    Vec3 lastPosition_{0};  // the magnet's position a frame ago
    float looseFor_ = 0;     // seconds since the magnet came loose
    bool subscribed_ = false;
};

}  // namespace sc
