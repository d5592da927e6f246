#include "ads/ads_manager.h"

#include "ads/rewarded_ad_loading_panel.h"
#include "core/persistent_instance.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"

namespace sc {

void Ads_Manager::Awake() { ClaimPersistentInstance(Instance, *this); }

void Ads_Manager::ShowSmallAdmobBanner() {
    calls.push_back("ShowSmallAdmobBanner()");
    smallBannerShown = true;
}

void Ads_Manager::HideSmallAdmobBanner() {
    calls.push_back("HideSmallAdmobBanner()");
    smallBannerShown = false;
}

void Ads_Manager::ShowLargeAdmobBanner() {
    calls.push_back("ShowLargeAdmobBanner()");
    largeBannerShown = true;
}

void Ads_Manager::HideLargeAdmobBanner() {
    calls.push_back("HideLargeAdmobBanner()");
    largeBannerShown = false;
}

void Ads_Manager::ShowInterstitial(float delayTime, std::function<void(bool shown)> callback) {
    calls.push_back(Format("ShowInterstitial({0})", delayTime));
    smallBannerShown = false;
    if (!interstitialAvailable) {
        callback(false);
        return;
    }
    DispatchOnShowEvent(true);
    StartCoroutine(ViewInterstitialWithDelay(delayTime, std::move(callback)));
}

Routine Ads_Manager::ViewInterstitialWithDelay(float delayTime,
                                               std::function<void(bool)> callback) {
    if (delayTime > 0)
        co_await WaitForSeconds{delayTime};
    else
        co_await WaitForEndOfFrame{};
    if (RewardedAdLoadingPanel* panel = RewardedAdLoadingPanel::Instance.get())
        panel->ShowIconAndText(false);
    callback(true);
}

void Ads_Manager::ShowRewardedVideo(float delayTime, const std::string& rewardInfo) {
    calls.push_back(Format("ShowRewardedVideo({0}, {1})", delayTime, rewardInfo));
    Log::Info("Rewarded ad is not loaded :{0}", rewardInfo);
    DispatchOnShowEvent(false);
}

void Ads_Manager::DispatchOnShowEvent(bool show) {
    Log::Info("DispatchOnShowEvent(): Dispatching -{0}", show);
    if (RewardedAdLoadingPanel* panel = RewardedAdLoadingPanel::Instance.get())
        panel->ShowIconAndText(show);
    if (OnAdShownEvent) OnAdShownEvent->InvokeEvent(show);
}

void Ads_Manager::Describe(Fields<Ads_Manager>& f) {
    f.add("interstitialAvailable", &Ads_Manager::interstitialAvailable)
        .add("OnAdShownEvent", &Ads_Manager::OnAdShownEvent);
    f.op("ShowSmallAdmobBanner", &Ads_Manager::ShowSmallAdmobBanner)
        .op("HideSmallAdmobBanner", &Ads_Manager::HideSmallAdmobBanner)
        .op("ShowLargeAdmobBanner", &Ads_Manager::ShowLargeAdmobBanner)
        .op("HideLargeAdmobBanner", &Ads_Manager::HideLargeAdmobBanner);
}

}  // namespace sc
