/*
 * Builds one tile per available environment the first time the screen opens; later openings only
 * bring those tiles up to date with the player's record. A tile takes its look from the record and
 * caches whether it may be chosen. Choosing goes through an interstitial request, whose callback
 * stores the environment, opens the level selection and closes this screen. For an advert unlock
 * the tile requests a rewarded video under a name that carries its environment, and the earned
 * reward comes back as an event that the matching tile answers by unlocking, refreshing and
 * announcing.
 */
#include "menus/environment_selection_screen.h"

#include "core/panel_actions.h"
#include "menus/confirmation_panels.h"
#include "menus/menu_pictures.h"
#include "menus/menu_records.h"
#include "menus/top_bar.h"
#include "platform/engine/format.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "save/game_data.h"

namespace sc {
namespace {

constexpr int kTiles = 3;  // Desert, Beach, City

}  // namespace

// Paired with OnDisable, so a tile hears rewards only between the two calls.
void EnvironmentSelector::OnEnable() {
    if (OnUserEarnedRewardEvent)
        OnUserEarnedRewardEvent->AddListener(*this, &EnvironmentSelector::HandleOnUserEarnedRewardEvent);
}

void EnvironmentSelector::OnDisable() {
    if (OnUserEarnedRewardEvent)
        OnUserEarnedRewardEvent->RemoveListener(*this,
                                                &EnvironmentSelector::HandleOnUserEarnedRewardEvent);
}

void EnvironmentSelector::SetEnvironmentDetail(GameplayEnvironment environment) {
    Log::Info("Trying to set environment details for {0}", EnumName(environment));
    // Set before the refresh below, which looks up the lock state by environment_name.
    environment_name = environment;
    if (environment_image) ShowEnvironmentPicture(*environment_image, environment);
    RefreshEnvironmentSelector();
}

void EnvironmentSelector::RefreshEnvironmentSelector() {
    const GameData* data = Record();
    // With no record the tile keeps its last state; a new tile has environment_unlocked false and
    // so can't be chosen.
    if (!data) return;
    // Despite its name, CheckEnvironmentLockedState answers true for an open environment, which is
    // why the result is used unnegated here and in the reward handler.
    const bool unlocked = data->CheckEnvironmentLockedState(environment_name);
    const bool viaAds = data->CheckEnvironmentUnlockViaAdsState(environment_name);
    Show(locked_state, !unlocked);
    if (environment_selector_btn) environment_selector_btn->interactable = unlocked;
    // A locked tile shows exactly one of these two: with unlocked false and viaAds true the advert
    // button, with both false the coming-soon mark. An open tile shows neither.
    Show(UnlockViaAdsGameobject, !unlocked && viaAds);
    Show(ComingSoonObject, !unlocked && !viaAds);
    environment_unlocked = unlocked;
    if (environment_name_text) environment_name_text->text = std::string(EnumName(environment_name));
}

void EnvironmentSelector::Select_Environment() {
    if (!environment_unlocked) return;
    // Copied now, so the callback stores the environment that was clicked, whatever the tile holds
    // by then.
    const GameplayEnvironment environment = environment_name;
    Ref<EnvironmentSelector> self(this);
    RequestInterstitial([self, environment](bool shown) {
        if (!shown) HideLargeBanner();
        // Looked up inside the callback, which may run later than the click; without a record
        // nothing is selected and the screen stays open.
        GameData* data = Record();
        if (!data) return;
        std::string sound;
        PlayPanelSound(sound, "Launch_Stage");
        data->SelectedEnvironment = environment;
        Log::Info("Selected Game Environment :{0}", EnumName(environment));
        if (TopBar* bar = TopBar::Instance.get()) bar->openLevelSelection();
        if (EnvironmentSelectionScreen* screen = EnvironmentSelectionScreen::Instance.get())
            screen->disableThis();
    });
}

void EnvironmentSelector::UnlockEnvironmentViaAd() {
    RequestRewardedVideo(Format("UnlockEnvironment_{0}", EnumName(environment_name)));
}

void EnvironmentSelector::HandleOnUserEarnedRewardEvent(std::string rewardInfo) {
    if (rewardInfo.find("UnlockEnvironment") == std::string::npos) return;
    // Cuts at the first underscore: "UnlockEnvironment_Beach" splits at index 17 and leaves
    // "Beach".
    const std::size_t split = rewardInfo.find('_');
    if (split == std::string::npos) return;
    const std::string name = rewardInfo.substr(split + 1);
    // The reward reaches each listening tile, so the name test lets only the one it was earned for
    // go on.
    if (name != EnumName(environment_name) || environment_name == GameplayEnvironment::None) return;
    GameData* data = Record();
    if (!data || data->CheckEnvironmentLockedState(environment_name)) return;  // open already
    Log::Info("Unlocking environment: {0}", name);
    data->UnlockEnvironment(environment_name);  // saves
    RefreshEnvironmentSelector();
    const AssetRef<Texture> picture = EnvironmentPicture(environment_name);
    AnnounceItem("UNLOCKED", Format("{0} levels", name),
                 picture ? PanelPicture::Of(picture) : PanelPicture{});
}

void EnvironmentSelector::Describe(Fields<EnvironmentSelector>& f) {
    using E = EnvironmentSelector;
    f.add("locked_state", &E::locked_state)
        .add("UnlockViaAdsGameobject", &E::UnlockViaAdsGameobject)
        .add("ComingSoonObject", &E::ComingSoonObject)
        .add("environment_name_text", &E::environment_name_text)
        .add("environment_selector_btn", &E::environment_selector_btn)
        .add("environment_image", &E::environment_image)
        .add("OnUserEarnedRewardEvent", &E::OnUserEarnedRewardEvent);
    f.op("Select_Environment", &E::Select_Environment)
        .op("UnlockEnvironmentViaAd", &E::UnlockEnvironmentViaAd);
}

void EnvironmentSelectionScreen::Awake() {
    Instance = this;
    RegisterPanel(*this);
    gameObject().SetActive(false);
}

void EnvironmentSelectionScreen::OnDestroy() {
    // Cleared only when it still points here, so destroying an old screen can't drop a newer one
    // that has taken its place.
    if (Instance.get() == this) Instance.reset();
    MenuPanel::OnDestroy();
}

void EnvironmentSelectionScreen::enableThis() {
    if (UiController* controller = UiController::Instance.get())
        controller->SetUIState(UIState::EnvironmentSelection);
    MenuPanel::enableThis();
    SetupEnvironmentSelectionScreen();
}

void EnvironmentSelectionScreen::SetupEnvironmentSelectionScreen() {
    // Tiles are made once; later calls reread the record, so an unlock made elsewhere shows up on
    // reopening.
    if (AvailableEnvironmentsLoaded) {
        for (const auto& tile : EnvironmentSelectors)
            if (tile) tile->RefreshEnvironmentSelector();
        return;
    }
    EnvironmentSelectors.clear();
    const Template* tile = Environment_Selector_Object.get();
    // The loaded flag stays false on this path, so the next opening tries again.
    if (!tile) {
        Log::Error("Environment selection: no tile template");
        return;
    }
    for (GameplayEnvironment environment : GameData::AvailableEnvironmentNames()) {
        if (environment == GameplayEnvironment::None) continue;
        GameObject& object = Instantiate(*tile, EnvironmentSelectorTileHolder.get());
        object.SetName(std::string(EnumName(environment)));
        // The cell comes from the tiles kept so far, not the loop position, so skipping None
        // leaves no gap: the first three tiles get 0, 1 and 2.
        PlaceInGrid(object, static_cast<int>(EnvironmentSelectors.size()), kTiles, kTiles);
        EnvironmentSelector* selector = object.GetComponent<EnvironmentSelector>();
        if (!selector) continue;
        selector->SetEnvironmentDetail(environment);
        EnvironmentSelectors.emplace_back(selector);
    }
    AvailableEnvironmentsLoaded = true;
}

EnvironmentSelector* EnvironmentSelectionScreen::TileOf(int environment) const {
    for (const auto& tile : EnvironmentSelectors)
        if (tile && static_cast<int>(tile->environment_name) == environment) return tile.get();
    Log::Warning("Environment selection: no tile for environment {0}", environment);
    return nullptr;
}

void EnvironmentSelectionScreen::SelectEnvironment(int environment) {
    // A locked tile still refuses, as Select_Environment checks environment_unlocked itself.
    if (EnvironmentSelector* tile = TileOf(environment)) tile->Select_Environment();
}

void EnvironmentSelectionScreen::UnlockEnvironmentViaAd(int environment) {
    if (EnvironmentSelector* tile = TileOf(environment)) tile->UnlockEnvironmentViaAd();
}

void EnvironmentSelectionScreen::Describe(Fields<EnvironmentSelectionScreen>& f) {
    using S = EnvironmentSelectionScreen;
    f.add("Environment_Selector_Object", &S::Environment_Selector_Object)
        .add("EnvironmentSelectorTileHolder", &S::EnvironmentSelectorTileHolder);
    f.op("SelectEnvironment", &S::SelectEnvironment)
        .op("UnlockEnvironmentViaAd", &S::UnlockEnvironmentViaAd);
}

}  // namespace sc
