#pragma once
// What the in-level panels (level complete, level fail, pause, respawn offer) do alike: their
// button sound, the banners, the interstitial before they leave, pausing and stopping the level's
// sounds, and the check that a press belongs to the panel on screen.

#include <functional>
#include <string>

#include "core/game_state.h"
#include "platform/engine/component.h"

namespace sc {

constexpr int kMenuScene = 2;  ///< build index of the main-menu scene

/// The panel of `state` takes presses: the level is in that state and no panel is leaving the
/// scene. Otherwise logs that `press` was ignored.
bool PanelTakesPress(GameState state, const char* press);

/// Adds coins to the player's balance and writes the save file at once, so nothing earned
/// waits in memory for a later save.
void CreditCoins(int coins);

/// Plays the UI one-shot `name` and keeps its name in the panel's `f_mod_sound_name`.
void PlayPanelSound(std::string& f_mod_sound_name, const std::string& name);

void HideLargeBanner();
void HideSmallBanner();

/// Asks the ad manager for the interstitial of a transition (2 s) and then calls back with
/// whether one was shown; without an ad manager the call comes at once with false.
void RequestInterstitial(std::function<void(bool shown)> callback);

/// The way home from a panel: the interstitial (2 s), then, unless one was shown, the small
/// banner (and with `bothBanners` the large one too) hidden, and the menu scene. Acts only for
/// the scene that asked.
void ShowInterstitialThenGoHome(bool bothBanners);

/// Asks for the rewarded advert that pays `rewardKey` (2 s).
void RequestRewardedVideo(const std::string& rewardKey);
/// True while a rewarded advert asked for has not paid, failed or closed: the screen that asked
/// stays, so Back and Close do nothing meanwhile.
bool RewardedVideoPending();

/// The level's gameplay music, car engine and ambience paused (true) or resumed (false).
void PauseLevelSounds(bool paused);
/// The car engine alone paused or resumed.
void PauseEngineSound(bool paused);
/// The car engine, gameplay music and ambience stopped and released.
void SwitchOffLevelSounds();
/// New car engine, gameplay music and ambience instances, started.
void SwitchOnLevelSounds();

/// Build index of the active scene.
int ActiveSceneIndex();

}  // namespace sc
