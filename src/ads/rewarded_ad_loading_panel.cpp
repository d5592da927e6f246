/*
 * Turns the ad-shown event into an overlay that opens or closes. The listener is attached while
 * the component is enabled, and HandleAdShown passes the event to the main thread, where a
 * coroutine switches the overlay and its close button to opposite states. ShowIconAndText changes
 * the loading look separately, and the flag it stores decides whether Update animates the text.
 */
#include "ads/rewarded_ad_loading_panel.h"

#include "core/persistent_instance.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace sc {
namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

void RewardedAdLoadingPanel::Awake() { ClaimPersistentInstance(Instance, *this); }

void RewardedAdLoadingPanel::Start() {
    SetShown(AdLoadingPanel, false);
    SetShown(AdCloseButton, false);
}

void RewardedAdLoadingPanel::OnEnable() {
    if (OnAdShownEvent) OnAdShownEvent->AddListener(*this, &RewardedAdLoadingPanel::HandleAdShown);
}

void RewardedAdLoadingPanel::OnDisable() {
    if (OnAdShownEvent)
        OnAdShownEvent->RemoveListener(*this, &RewardedAdLoadingPanel::HandleAdShown);
}

void RewardedAdLoadingPanel::Update() {
    Text* dots = LoadingText.get();
    if (!iconAndTextShown || !dots) return;
    static constexpr const char* kFrames[] = {"Loading", "Loading.", "Loading..", "Loading..."};
    // The frame changes three times a second and the cycle repeats after four: at 2.5 s, 7.5
    // truncates to 7, and 7 % 4 picks "Loading...". Unscaled time keeps the dots moving while the
    // game is paused.
    dots->text = kFrames[static_cast<int>(Time::unscaledTime() * 3) % 4];
}

void RewardedAdLoadingPanel::ShowIconAndText(bool show) {
    iconAndTextShown = show;
    SetShown(AdCloseButton, !show);
    SetShown(SponsorTitleText, show);
    SetShown(TruckIcon, show);
    SetShown(LoadingAnimation, show);
}

void RewardedAdLoadingPanel::CloseAdPanel() { SetShown(AdLoadingPanel, false); }

void RewardedAdLoadingPanel::HandleAdShown(bool shown) {
    // The panel is looked up again when the posted work runs, and a null result drops the event.
    PostToMainThread([self = Ref<RewardedAdLoadingPanel>(this), shown] {
        if (RewardedAdLoadingPanel* panel = self.get())
            panel->StartCoroutine(panel->OpenCloseAdPanels(shown));
    });
}

Routine RewardedAdLoadingPanel::OpenCloseAdPanels(bool shown) {
    Log::Info("OpenCloseAdPanels: {0}", shown);
    co_await WaitForEndOfFrame{};
    SetShown(AdCloseButton, !shown);
    SetShown(AdLoadingPanel, shown);
}

void RewardedAdLoadingPanel::Describe(Fields<RewardedAdLoadingPanel>& f) {
    f.add("OnAdShownEvent", &RewardedAdLoadingPanel::OnAdShownEvent)
        .add("AdLoadingPanel", &RewardedAdLoadingPanel::AdLoadingPanel)
        .add("AdCloseButton", &RewardedAdLoadingPanel::AdCloseButton)
        .add("SponsorTitleText", &RewardedAdLoadingPanel::SponsorTitleText)
        .add("TruckIcon", &RewardedAdLoadingPanel::TruckIcon)
        .add("LoadingAnimation", &RewardedAdLoadingPanel::LoadingAnimation)
        .add("LoadingText", &RewardedAdLoadingPanel::LoadingText);
    f.op("CloseAdPanel", &RewardedAdLoadingPanel::CloseAdPanel);
}

}  // namespace sc
