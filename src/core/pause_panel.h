#pragma once
// The pause panel. On Paused it pauses the level's sounds and shows what the attempt has earned
// so far (nothing is credited). Resume, Restart and Home each first set the time scale back to 1,
// so the game time the scene switch and the interstitial wait for runs again. Buttons work only
// while the game is paused and no panel is leaving the scene.

#include <string>

#include "core/base_component.h"
#include "core/game_events.h"
#include "platform/ui/text.h"

namespace sc {

class PausePanel final : public BaseComponent {
public:
    Ref<Text> challegne, front_f, back_f, collected, totalCoinsText;
    std::string f_mod_sound_name;
    sc::OnGameStateChanged* OnGameStateChangedEvent = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    void HandleOnGameStateChangedEvent(GameState gameState);
    void ResumeButton();
    void RestartButton();
    void HomeButton();

    static void Describe(Fields<PausePanel>& f);
};

}  // namespace sc
