#pragma once
// The state of the driving controls, which the car and its wheels read every physics step, and
// the respawn that follows a rewarded advert or the respawn button.

#include <functional>
#include <string>

#include "core/base_component.h"
#include "core/game_events.h"

namespace sc {

class Inputs final : public BaseComponent {
public:
    static inline Ref<Inputs> Instance;

    int gas_value = 0;                  ///< drive value: 1 forward, -1 reverse, 0 none
    bool front_lean = false;            ///< front-lean (nose-down) control held
    bool back_lean = false;             ///< back-lean (nose-up) control held
    bool front_lean_ispressing = false; ///< as front_lean; the flip torque reads this one
    bool back_lean_ispressing = false;  ///< as back_lean; the flip torque reads this one
    std::string f_mod_sound_name;       ///< the last one-shot the respawn played
    OnUserEarnedReward* OnUserEarnedRewardEvent = nullptr;
    OnPlayerRespawned* OnPlayerRespawnedEvent = nullptr;
    bool forward = false;               ///< a drive control (gas or reverse) is held

    void OnEnable() override;
    void OnDisable() override;

    /// Each control: true when pressed, false when released.
    void gas_input(bool ispressed);
    void reverse_input(bool ispressed);
    /// Pressing stops the drive (the car coasts); releasing does nothing.
    void brake_input(bool ispressed);
    void front_flip(bool ispressed);
    void back_flip(bool ispressed);
    /// Puts the car back at the last checkpoint with every control released; handed to
    /// `respawnDeferral` instead when one is set.
    void RespawnPlayer();
    /// The respawn itself, at once.
    void RespawnNow();
    /// When set, takes the respawns the player asks for (a button, a rewarded advert), to be
    /// carried out with RespawnNow at a moment of its choosing: a recording of the player does it
    /// at the start of the next fixed step, where its playback will.
    static inline std::function<void()> respawnDeferral;

    static void Describe(Fields<Inputs>& f);

private:
    void HandleUserEarnedReward(std::string rewardInfo);
    void ClearControls();
};

}  // namespace sc
