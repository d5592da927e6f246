/*
 * Runs the main menu: its buttons hand navigation to the top bar or the UI controller, and a
 * rewarded advert unlocks a Christmas paint for the selected car. The panel registers in Awake and
 * has the controller build its base in Start. While enabled it listens for the splash and reward
 * events. The paint's state lives in the player preferences, one key per car.
 */
#include "menus/main_menu_screen.h"

#include "core/panel_actions.h"
#include "menus/menu_records.h"
#include "menus/top_bar.h"
#include "platform/device/device.h"
#include "platform/device/link_opener.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "save/hub.h"

namespace sc {
namespace {

constexpr const char* kXmasReward = "UnlockXmasSkin";
constexpr int kXmasOn = 1;
constexpr int kXmasOff = 2;  // granted, switched off by the player

TopBar* Bar() { return TopBar::Instance.get(); }

int SelectedCar() {
    // Without a record the first car, index 0, stands in, so the paint keys can still be formed.
    const GameData* data = Record();
    return data ? data->currentlySelectedCarIndex : 0;
}

}  // namespace

// Car 3 gives "XmasThemeSelected_3". Changing this format would lose the paints players have
// already unlocked.
std::string XmasThemeKey(int carIndex) { return "XmasThemeSelected_" + std::to_string(carIndex); }

void MainMenuScreen::Awake() {
    Instance = this;
    RegisterPanel(*this);
}

void MainMenuScreen::Start() {
    if (UiController* controller = UiController::Instance.get()) controller->BuildBase();
}

// Listeners added here are removed in OnDisable; the two lists must match, or a disabled menu
// would go on reacting to events.
void MainMenuScreen::OnEnable() {
    if (OnSplashAnimationEndedEvent)
        OnSplashAnimationEndedEvent->AddListener(*this, &MainMenuScreen::HandleAdFrameView);
    if (OnUserEarnedRewardEvent)
        OnUserEarnedRewardEvent->AddListener(*this, &MainMenuScreen::HandleUserEarnedReward);
    if (UiController* controller = UiController::Instance.get())
        controller->SetUIState(UIState::MainMenu);
    MenuScreenState::currentOpenedPanel = PanelName();
    if (TopBar* bar = Bar()) bar->change_btn_img(false);
    // Also called directly, so the advert frame is brought up to date on each enable without
    // waiting for the splash event.
    HandleAdFrameView();
}

void MainMenuScreen::OnDisable() {
    if (OnSplashAnimationEndedEvent)
        OnSplashAnimationEndedEvent->RemoveListener(*this, &MainMenuScreen::HandleAdFrameView);
    if (OnUserEarnedRewardEvent)
        OnUserEarnedRewardEvent->RemoveListener(*this, &MainMenuScreen::HandleUserEarnedReward);
}

void MainMenuScreen::OnDestroy() {
    // Cleared only if it still points here, so a newer menu that has taken the reference keeps it.
    if (Instance.get() == this) Instance.reset();
    MenuPanel::OnDestroy();
}

void MainMenuScreen::HandleAdFrameView() { ShowAdFrame(AdFrame); }

void MainMenuScreen::PlayButtonPressed() {
    if (TopBar* bar = Bar()) {
        bar->openLevelSelection();
        bar->change_btn_img(true);
    }
    PlayPanelSound(f_mod_sound_name, "Play_Button");
    // The menu hides itself last, after level selection has been opened and the sound requested.
    disableThis();  // Back shows the menu again
}

void MainMenuScreen::GarageButtonPressed() {
    if (TopBar* bar = Bar()) {
        bar->openGarage();
        bar->change_btn_img(true);
    }
}

void MainMenuScreen::SettingsButtonPressed() {
    if (TopBar* bar = Bar()) {
        bar->openSettings();
        bar->change_btn_img(true);
    }
}

void MainMenuScreen::RewardsButton() {
    PlayPanelSound(f_mod_sound_name, "Select");
    if (TopBar* bar = Bar()) bar->showDailyReward();
}

void MainMenuScreen::EnableLeaderBoard() {
    if (UiController* controller = UiController::Instance.get())
        controller->OpenNamed("LeaderBoardPanel");
}

void MainMenuScreen::openshoppanel() {
    if (TopBar* bar = Bar()) bar->OpenShopPanel();
}

// Only asks for the advert. The paint is granted in HandleUserEarnedReward, when the reward event
// brings back this same name.
void MainMenuScreen::UnlockXmasThemeSkin() { RequestRewardedVideo(kXmasReward); }

void MainMenuScreen::ToggleXmasTheme() {
    const std::string key = XmasThemeKey(SelectedCar());
    // No key means the paint was never granted for this car, so the press leads to the advert.
    // Once the key exists, presses switch between 1 and 2 and no further advert is needed.
    if (!PlayerPrefs::HasKey(key)) {
        UnlockXmasThemeSkin();
        return;
    }
    PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key) == kXmasOn ? kXmasOff : kXmasOn);
}

void MainMenuScreen::HandleUserEarnedReward(std::string rewardInfo) {
    // The event carries a name for the reward earned, so any other reward is ignored here.
    if (rewardInfo != kXmasReward) return;
    Log::Info("Christmas paint granted for car {0}", SelectedCar());
    // The paint goes to the car selected when the reward arrives, and it is switched on straight
    // away.
    PlayerPrefs::SetInt(XmasThemeKey(SelectedCar()), kXmasOn);
}

void MainMenuScreen::RateUS() {
    packageName = Device::identifier();
    // The encoded identifier is appended at the very end, so storeUrl has to stop exactly where
    // the identifier belongs.
    LinkOpener::Open(storeUrl + LinkOpener::PercentEncode(packageName));
}

void MainMenuScreen::Describe(Fields<MainMenuScreen>& f) {
    using M = MainMenuScreen;
    f.add("AdFrame", &M::AdFrame)
        .add("storeUrl", &M::storeUrl)
        .add("OnSplashAnimationEndedEvent", &M::OnSplashAnimationEndedEvent)
        .add("OnUserEarnedRewardEvent", &M::OnUserEarnedRewardEvent);
    // Operations are looked up by these names. Settings is registered under two of them, and both
    // run the same method.
    f.op("PlayButtonPressed", &M::PlayButtonPressed)
        .op("GarageButtonPressed", &M::GarageButtonPressed)
        .op("SettingsButtonPressed", &M::SettingsButtonPressed)
        .op("SettingsButton", &M::SettingsButtonPressed)
        .op("RewardsButton", &M::RewardsButton)
        .op("EnableLeaderBoard", &M::EnableLeaderBoard)
        .op("openshoppanel", &M::openshoppanel)
        .op("UnlockXmasThemeSkin", &M::UnlockXmasThemeSkin)
        .op("ToggleXmasTheme", &M::ToggleXmasTheme)
        .op("RateUS", &M::RateUS)
        .op("HandleAdFrameView", &M::HandleAdFrameView);
}

}  // namespace sc
