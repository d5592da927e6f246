#pragma once
// A track piece that assembles itself in front of the car: it starts scattered beside and above
// its place, and once the car comes within distanceFromPlayer it slides and turns into place,
// faster the nearer the car is, and lands with a sound. On a Low-tier device it never moves.
//
// Both the position and the rotation step spend the frame time, so the assembly uses up
// lerpTime in half that many seconds, and both parts snap into place in the same frame.

#include "core/base_component.h"
#include "core/game_events.h"
#include "platform/engine/math.h"

namespace sc {

class DynamicPlatform final : public BaseComponent {
public:
    float distanceFromPlayer = 40;  ///< metres from the car at which the assembly starts
    float lerpTime = 3;             ///< seconds of assembly budget
    bool lerpPos = false;           ///< the position part is running
    bool lerpRot = false;           ///< the rotation part is running (never switched on)
    Vec3 startPos{0};               ///< the assembled position, world
    Quat startRot{1, 0, 0, 0};      ///< the assembled rotation, world
    float timeElapsed = 0;          ///< seconds of assembly spent
    bool check = false;             ///< active: the level has started, not yet assembled
    float distance = 0;             ///< metres to the car, last measured
    float maxdistance = 0;          ///< distanceFromPlayer, taken at start
    float speed_max_value = 7;      ///< speed factor with the car at the piece
    float speed = 0;                ///< current speed factor
    bool playsound = false;         ///< the landing sound has played

    /// The share of the remaining way a step covers: elapsed / budget times the speed factor,
    /// clamped to [0, 1]; 1 for a budget of 0 or less.
    static float StepFraction(float timeElapsed, float lerpTime, float speed);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Describe(Fields<DynamicPlatform>& f);

private:
    void Scatter();
    void Listen();
    void HandleLevelStarted();
    void StepPosition(float dt);
    void StepRotation(float dt);
    void PlayLandingSound();

    OnLevelStarted* levelStarted_ = nullptr;  // the game manager's event, once subscribed
    bool listening_ = false;
    bool reported_ = false;
};

}  // namespace sc
