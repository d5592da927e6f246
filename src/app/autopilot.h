#pragma once
// The headless runs' driver: it holds the gas while the level is played, leans to bring the car
// level in the air, and takes the respawn when it is offered. It sees what a player sees: the
// game state, whether the car is in the air, and how the car is pitched and turning.

#include "core/game_state.h"

namespace sc {

struct CarObservation {
    GameState state = GameState::Loading;
    bool inAir = false;
    float noseUpDegrees = 0;      ///< pitch of the car's nose above the horizon, -90..90
    bool upsideDown = false;      ///< the roof faces the ground
    float noseUpRate = 0;         ///< degrees per second the nose turns up
};

struct AutopilotChoice {
    bool gas = false;
    bool frontLean = false;  ///< nose down
    bool backLean = false;   ///< nose up
    bool respawn = false;

    friend bool operator==(const AutopilotChoice&, const AutopilotChoice&) = default;
};

class Autopilot {
public:
    /// What to hold for this fixed step. A respawn is taken once per offer.
    AutopilotChoice Decide(const CarObservation& seen);

private:
    bool respawnTaken_ = false;
};

}  // namespace sc
