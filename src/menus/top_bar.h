#pragma once
// The bar over every menu screen: the coin balance, the back (or, on the main menu, quit)
// button, and the coin operations and screen openings the other screens use. Every coin change
// is saved at once.

#include <string>

#include "core/game_events.h"
#include "menus/menu_panel.h"
#include "platform/ui/text.h"

namespace sc {

class TopBar final : public MenuPanel {
public:
    static inline Ref<TopBar> Instance;

    Ref<Text> CashText;
    Ref<Text> BackButtonLabel;  ///< reads "QUIT" on the main menu, "BACK" elsewhere
    Ref<GameObject> AdFrame;
    std::string f_mod_sound_name;
    OnUserEarnedReward* OnUserEarnedRewardEvent = nullptr;
    OnSplashAnimationEnded* OnSplashAnimationEndedEvent = nullptr;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void showCash();
    void addCash(int amount);
    /// Callers check the balance first; a debit the balance cannot cover is refused and logged.
    void DeductCash(int amount);
    void addCashDebugButton() { addCash(1000); }
    void HandleUserEarnedReward(std::string rewardInfo);
    void HandleSplashEnded();
    /// The back button reads "BACK" when pressed is true, "QUIT" otherwise.
    void change_btn_img(bool pressed);
    void BackBtn();
    void openLevelSelection();
    void OpenEnvironmentSelection();
    void openGarage();
    void openSettings();
    void OpenShopPanel();
    void showDailyReward();

    static void Describe(Fields<TopBar>& f);
};

/// The player's coins now (0 without a live record).
int Cash();

}  // namespace sc
