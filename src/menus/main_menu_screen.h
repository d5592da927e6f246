#pragma once
// The main menu: Play (straight to the level grid), the garage, settings, the daily reward, the
// shop, the store page, and the Christmas theme offered for a rewarded advert. It sets the stack's
// base (exit prompt below the menu) before its first frame.

#include <string>

#include "core/game_events.h"
#include "menus/menu_panel.h"

namespace sc {

class MainMenuScreen final : public MenuPanel {
public:
    static inline Ref<MainMenuScreen> Instance;
    static inline std::string packageName;

    Ref<GameObject> AdFrame;
    std::string f_mod_sound_name;
    /// The store page the application identifier is appended to.
    std::string storeUrl = "https://play.google.com/store/apps/details?id=";
    OnSplashAnimationEnded* OnSplashAnimationEndedEvent = nullptr;
    OnUserEarnedReward* OnUserEarnedRewardEvent = nullptr;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void HandleAdFrameView();
    void PlayButtonPressed();
    void GarageButtonPressed();
    void SettingsButtonPressed();
    void RewardsButton();
    void EnableLeaderBoard();
    void openshoppanel();
    void UnlockXmasThemeSkin();
    /// The Christmas paint of the selected car on or off once it was granted.
    void ToggleXmasTheme();
    void RateUS();
    void HandleUserEarnedReward(std::string rewardInfo);

    static void Describe(Fields<MainMenuScreen>& f);
};

/// The preference that puts the Christmas paint on car `carIndex`.
std::string XmasThemeKey(int carIndex);

}  // namespace sc
