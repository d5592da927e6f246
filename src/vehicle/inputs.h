#pragma once
// The state of the on-screen driving controls, and the respawn after a rewarded advert. Until the
// controls are built it listens for the respawn reward and counts the respawns asked for.

#include <string>

#include "core/base_component.h"
#include "core/game_events.h"

namespace sc {

class Inputs final : public BaseComponent {
public:
    static inline Ref<Inputs> Instance;

    int gas_value = 0;  ///< drive value: 1 forward, -1 reverse, 0 none
    bool forward = false;  ///< a drive control is held
    OnUserEarnedReward* OnUserEarnedRewardEvent = nullptr;
    int respawnsAsked = 0;  ///< how often RespawnPlayer ran

    void OnEnable() override;
    void OnDisable() override;
    /// Puts the car back at the last checkpoint.
    void RespawnPlayer();

    static void Describe(Fields<Inputs>& f);

private:
    void HandleUserEarnedReward(std::string rewardInfo);
};

}  // namespace sc
