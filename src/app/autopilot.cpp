#include "app/autopilot.h"

namespace sc {
namespace {

constexpr float kLevelBand = 8;        // degrees of nose pitch left alone in the air
constexpr float kLookAhead = 0.35f;    // seconds of turning counted ahead, so it does not overshoot

}  // namespace

AutopilotChoice Autopilot::Decide(const CarObservation& seen) {
    AutopilotChoice choice;
    if (seen.state != GameState::Respawn) respawnTaken_ = false;
    if (seen.state == GameState::Respawn && !respawnTaken_) {
        respawnTaken_ = true;
        choice.respawn = true;
        return choice;
    }
    if (seen.state != GameState::GamePlay) return choice;
    choice.gas = true;
    if (!seen.inAir) return choice;
    if (seen.upsideDown) {
        // Keep turning the way the car already turns, to come round onto the wheels.
        choice.backLean = seen.noseUpRate >= 0;
        choice.frontLean = !choice.backLean;
        return choice;
    }
    const float ahead = seen.noseUpDegrees + seen.noseUpRate * kLookAhead;
    choice.backLean = ahead < -kLevelBand;
    choice.frontLean = ahead > kLevelBand;
    return choice;
}

}  // namespace sc
