#pragma once
// The respawn offer after a fail that is not final. On Respawn it pauses the car's engine sound
// and shows the free respawn while the game manager's fail counter is above 0, else the
// respawn for a rewarded advert and "No thanks". The engine sound is resumed when play resumes
// (GamePlay) and in no other state, so whichever panel hears a state change first, the engine
// is never left playing over a paused, failed or finished level, nor left paused in play.
// While an advert is about to show, "No thanks" is hidden; it comes back when the advert has
// shown or failed, so the player always has a way out.

#include "core/base_component.h"
#include "core/game_events.h"
#include "platform/engine/routine.h"
#include "platform/ui/button.h"

namespace sc {

class RespawnPanel final : public BaseComponent {
public:
    Ref<GameObject> RespawnBtn;         ///< free respawn
    Ref<GameObject> RespawnWithAdsBtn;  ///< respawn for a rewarded advert
    Ref<GameObject> NoThanksBtn;        ///< decline: the level ends
    sc::OnGameStateChanged* OnGameStateChangedEvent = nullptr;
    OnRewardedAdFailedToShow* OnRewardedAdFailedToShowEvent = nullptr;
    OnAdShown* OnAdShownEventEvent = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    void HandleOnGameStateChangedEvent(GameState gamestate);
    void HandleOnAdShownEvent(bool shown);
    void HandleOnRewardedAdFailedToShowEvent();

    /// The three buttons, clicked as a player would: only while the offer is on screen and the
    /// button shown.
    void PressRespawn() { Press(RespawnBtn, "Respawn"); }
    void PressRespawnWithAds() { Press(RespawnWithAdsBtn, "Respawn with ads"); }
    void PressNoThanks() { Press(NoThanksBtn, "No thanks"); }

    static void Describe(Fields<RespawnPanel>& f);

private:
    void Press(const Ref<GameObject>& button, const char* name);
    /// Queues the return of "No thanks" for the next frame.
    void QueueCloseButtonReset();
    Routine ResetCloseButton();
};

}  // namespace sc
