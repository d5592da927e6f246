/*
 * Shows the coin balance, changes it, and turns button presses into screen openings. A credit goes
 * through CreditCoins, while a debit edits the live record and saves it; both then redraw the
 * label from Cash(), so the text holds no balance of its own. The openers look the UiController up
 * at the moment of the press and open nothing when there is none. Reward and splash events reach
 * the bar through listeners that OnEnable adds and OnDisable removes.
 */
#include "menus/top_bar.h"

#include "core/loading_screen.h"
#include "core/panel_actions.h"
#include "menus/confirmation_panels.h"
#include "menus/environment_selection_screen.h"
#include "menus/garage_panel_screen.h"
#include "menus/level_selection_screen.h"
#include "menus/main_menu_screen.h"
#include "menus/menu_records.h"
#include "platform/engine/format.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "save/hub.h"
#include "telemetry/device_performance.h"

namespace sc {
namespace {

// Fetched afresh on each call rather than kept, because the controller goes with its menu scene.
// Callers must test for null.
UiController* Controller() { return UiController::Instance.get(); }

}  // namespace

int Cash() {
    const HUB* hub = HUB::Instance();
    return hub ? hub->database.cash : 0;
}

void TopBar::Awake() {
    Instance = this;
    RegisterPanel(*this);
}

void TopBar::Start() {
    showCash();
    // Only the presence of the key matters here, not its value: once it is set, later starts skip
    // the automatic settings.
    if (!PlayerPrefs::HasKey("SetQuality")) {
        DevicePerformance::ModifySettingsBasedOnPerformance();
        PlayerPrefs::SetInt("SetQuality", 1);
    }
    change_btn_img(false);
}

void TopBar::OnEnable() {
    // Either event pointer may be unset. The removal in OnDisable must name the same handler, so
    // that the bar listens only while it is enabled.
    if (OnUserEarnedRewardEvent)
        OnUserEarnedRewardEvent->AddListener(*this, &TopBar::HandleUserEarnedReward);
    if (OnSplashAnimationEndedEvent)
        OnSplashAnimationEndedEvent->AddListener(*this, &TopBar::HandleSplashEnded);
    // The balance may have changed while the bar was disabled, so the label is drawn again.
    showCash();
}

void TopBar::OnDisable() {
    if (OnUserEarnedRewardEvent)
        OnUserEarnedRewardEvent->RemoveListener(*this, &TopBar::HandleUserEarnedReward);
    if (OnSplashAnimationEndedEvent)
        OnSplashAnimationEndedEvent->RemoveListener(*this, &TopBar::HandleSplashEnded);
}

void TopBar::OnDestroy() {
    // Cleared only if it still refers to this bar: a newer bar may have put itself there in its
    // Awake, and must stay reachable.
    if (Instance.get() == this) Instance.reset();
    MenuPanel::OnDestroy();
}

void TopBar::showCash() {
    if (CashText) CashText->text = Format("{0}", Cash());
}

void TopBar::addCash(int amount) {
    Log::Info("AddCash: {0}", amount);
    CreditCoins(amount);
    showCash();
}

void TopBar::DeductCash(int amount) {
    GameData* data = Record();
    if (!data) return;
    // A debit is taken whole or not at all. With 300 coins, a debit of 500 is logged and leaves
    // 300, while a debit of 300 passes the test and leaves 0.
    if (amount > data->cash) {
        Log::Warning("TopBar: {0} coins cannot be taken from a balance of {1}", amount, data->cash);
        return;
    }
    data->cash -= amount;
    SaveRecord();
    showCash();
}

void TopBar::HandleUserEarnedReward(std::string rewardInfo) {
    // The string must match exactly; a reward with another name gives no coins here.
    if (rewardInfo == "Earn500Coins") addCash(500);
}

void TopBar::HandleSplashEnded() { ShowAdFrame(AdFrame); }

void TopBar::change_btn_img(bool pressed) {
    if (BackButtonLabel) BackButtonLabel->text = pressed ? "BACK" : "QUIT";
}

void TopBar::BackBtn() {
    PlayPanelSound(f_mod_sound_name, "Back");
    if (UiController* controller = Controller()) controller->BackButton();
}

void TopBar::openLevelSelection() {
    PlayPanelSound(f_mod_sound_name, "Play_Button");
    if (UiController* controller = Controller()) controller->OpenPanel<LevelSelectionScreen>();
}

void TopBar::OpenEnvironmentSelection() {
    PlayPanelSound(f_mod_sound_name, "Play_Button");
    if (UiController* controller = Controller())
        controller->OpenPanel<EnvironmentSelectionScreen>();
}

void TopBar::openGarage() {
    UiController* controller = Controller();
    if (!controller) return;
    controller->SetUIState(UIState::CarSelection);
    PlayPanelSound(f_mod_sound_name, "Play_Button");
    controller->OpenPanel<GaragePanelScreen>();
    // Opening a panel does not hide the one below it, so the main menu is hidden by hand. It is
    // disabled rather than closed, which keeps it on the back stack for Back to return to.
    if (MainMenuScreen* menu = MainMenuScreen::Instance.get()) menu->disableThis();
    if (LoadingScreen* loading = LoadingScreen::Instance.get()) loading->AnimGotoGarage();
}

void TopBar::openSettings() {
    PlayPanelSound(f_mod_sound_name, "Select");
    // Found by object name instead of class. When no registered screen has that name, OpenNamed
    // logs a warning and nothing opens.
    if (UiController* controller = Controller()) controller->OpenNamed("SettingsPanel");
}

void TopBar::OpenShopPanel() {
    PlayPanelSound(f_mod_sound_name, "Store_Open");
    UiController* controller = Controller();
    if (!controller) return;
    // The shop replaces a purchase prompt or a not-enough-cash notice on top.
    ConfirmPurchasePanel::CloseIfOpen();
    NotEnoughCashPanel::CloseIfOpen();
    controller->OpenNamed("Shop");
    // UiController sets the label to "QUIT" again when Back arrives on the main menu.
    change_btn_img(true);
}

void TopBar::showDailyReward() {
    if (UiController* controller = Controller()) controller->OpenNamed("DailyRewardPanel");
}

// Binds fields and operations to the strings they are looked up by. Renaming a C++ member is
// harmless as long as its string stays the same.
void TopBar::Describe(Fields<TopBar>& f) {
    f.add("CashText", &TopBar::CashText)
        .add("BackButtonLabel", &TopBar::BackButtonLabel)
        .add("AdFrame", &TopBar::AdFrame)
        .add("OnUserEarnedRewardEvent", &TopBar::OnUserEarnedRewardEvent)
        .add("OnSplashAnimationEndedEvent", &TopBar::OnSplashAnimationEndedEvent);
    f.op("showCash", &TopBar::showCash)
        .op("addCash", &TopBar::addCash)
        .op("DeductCash", &TopBar::DeductCash)
        .op("addCashDebugButton", &TopBar::addCashDebugButton)
        .op("BackBtn", &TopBar::BackBtn)
        .op("openLevelSelection", &TopBar::openLevelSelection)
        .op("OpenEnvironmentSelection", &TopBar::OpenEnvironmentSelection)
        .op("openGarage", &TopBar::openGarage)
        .op("openSettings", &TopBar::openSettings)
        .op("OpenShopPanel", &TopBar::OpenShopPanel)
        .op("showDailyReward", &TopBar::showDailyReward);
}

}  // namespace sc
