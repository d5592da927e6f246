/*
 * Free functions the level's panels call instead of reaching for the managers themselves. Each
 * looks its manager up through Instance at the moment of the call, so a manager that is absent
 * means a skipped action or a stated fallback, not a failed press. The one piece of state kept
 * between calls is what the managers hold.
 */
#include "core/panel_actions.h"

#include "ads/ads_manager.h"
#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "core/ui_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "save/hub.h"
#include "save/save_manager.h"

namespace sc {
namespace {

constexpr float kAdDelay = 2;  // seconds every advert request waits

SoundManager* Sound() { return SoundManager::Instance.get(); }
Ads_Manager* Ads() { return Ads_Manager::Instance.get(); }

}  // namespace

bool PanelTakesPress(GameState state, const char* press) {
    // Without a game manager no state can match, so the press is refused.
    const GameManager* game = GameManager::Instance.get();
    if (!game || game->GetGameState() != state) {
        Log::Info("Panels: {0} ignored: the level is not in {1}", press, state);
        return false;
    }
    if (UIManager::Leaving()) {
        Log::Info("Panels: {0} ignored: the scene is being left", press);
        return false;
    }
    return true;
}

void CreditCoins(int coins) {
    HUB* hub = HUB::Instance();
    if (!hub) {
        Log::Error("Panels: no progress record (HUB); {0} coins not credited", coins);
        return;
    }
    // The balance changes first so that the save includes it: 500 in cash and 200 coins write 700.
    // Without a record the function has already returned, and nothing is saved.
    hub->database.cash += coins;
    SaveManager::SaveData("");
}

void PlayPanelSound(std::string& f_mod_sound_name, const std::string& name) {
    // The name is stored even when there is no sound manager to play it.
    f_mod_sound_name = name;
    if (SoundManager* sound = Sound())
        sound->play_oneshot(sound->sfx, FmodEventmanager::UI, f_mod_sound_name);
}

void HideLargeBanner() {
    if (Ads_Manager* ads = Ads()) ads->HideLargeAdmobBanner();
}

void HideSmallBanner() {
    if (Ads_Manager* ads = Ads()) ads->HideSmallAdmobBanner();
}

void RequestInterstitial(std::function<void(bool shown)> callback) {
    // In the fallback branch the callback runs before this function returns, so a caller must
    // finish its own work before asking.
    if (Ads_Manager* ads = Ads())
        ads->ShowInterstitial(kAdDelay, std::move(callback));
    else
        callback(false);
}

void ShowInterstitialThenGoHome(bool bothBanners) {
    // The lambda keeps the game manager that was current at the request. Reading Instance when the
    // advert ends could find another scene's manager and switch a scene that never asked.
    RequestInterstitial([game = GameManager::Instance, bothBanners](bool shown) {
        if (!shown) {
            HideSmallBanner();
            if (bothBanners) HideLargeBanner();
        }
        if (GameManager* manager = game.get()) manager->SwitchScene(kMenuScene);
    });
}

void RequestRewardedVideo(const std::string& rewardKey) {
    if (Ads_Manager* ads = Ads()) ads->ShowRewardedVideo(kAdDelay, rewardKey);
}

bool RewardedVideoPending() {
    const Ads_Manager* ads = Ads();
    return ads && ads->RewardedRequestPending();
}

void PauseLevelSounds(bool paused) {
    if (SoundManager* sound = Sound()) {
        sound->gameplay.setPaused(paused);
        sound->car_engine.setPaused(paused);
        sound->ambience.setPaused(paused);
    }
}

void PauseEngineSound(bool paused) {
    if (SoundManager* sound = Sound()) sound->car_engine.setPaused(paused);
}

void SwitchOffLevelSounds() {
    if (SoundManager* sound = Sound()) {
        sound->StopGamePlayMusic();
        sound->StopEnvironmentAmbience();
    }
}

void SwitchOnLevelSounds() {
    SoundManager* sound = Sound();
    const GameManager* game = GameManager::Instance.get();
    if (!sound) return;
    sound->CarEngineSound(true);
    sound->GamePlayMusicInstance(true);
    // Ambience is still started without a game manager, with None as its environment.
    sound->AmbienceInstance(true, game ? game->CurrentSelectedEnvironment()
                                       : GameplayEnvironment::None);
}

int ActiveSceneIndex() { return Engine::Current().scenes().activeScene().buildIndex; }

}  // namespace sc
