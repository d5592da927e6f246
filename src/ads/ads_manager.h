#pragma once
// The one owner of advertising: banners, interstitials and rewarded adverts. Created once at
// start-up and kept across scene loads. Until the advertising service is wired in, it behaves as
// on a device without adverts: every interstitial request is answered "none shown" at once and
// no rewarded advert exists. Tests may set interstitialAvailable to have interstitials shown.
// Every call is listed in `calls`.

#include <functional>
#include <string>
#include <vector>

#include "core/base_component.h"
#include "core/game_events.h"
#include "platform/engine/routine.h"

namespace sc {

class Ads_Manager final : public BaseComponent {
public:
    static inline Ref<Ads_Manager> Instance;

    /// An interstitial is loaded and may be shown (false: none ever is).
    bool interstitialAvailable = false;
    bool smallBannerShown = false;  ///< the small banner is on screen
    bool largeBannerShown = false;  ///< the large banner is on screen
    OnAdShown* OnAdShownEvent = nullptr;  ///< raised when an advert comes, or does not come
    /// The operations called, in order, such as "ShowInterstitial(2)".
    std::vector<std::string> calls;

    void Awake() override;

    void ShowSmallAdmobBanner();
    void HideSmallAdmobBanner();
    void ShowLargeAdmobBanner();
    void HideLargeAdmobBanner();
    /// Shows an interstitial after delayTime seconds of game time and then calls callback(true);
    /// when none can be shown calls callback(false) at once. The small banner goes off first.
    void ShowInterstitial(float delayTime, std::function<void(bool shown)> callback);
    /// Asks for the rewarded advert that pays rewardInfo; with none loaded it answers with
    /// OnAdShown(false) and pays nothing.
    void ShowRewardedVideo(float delayTime, const std::string& rewardInfo);

    static void Describe(Fields<Ads_Manager>& f);

private:
    /// Tells the loading overlay and the OnAdShown listeners whether an advert is coming.
    void DispatchOnShowEvent(bool show);
    Routine ViewInterstitialWithDelay(float delayTime, std::function<void(bool)> callback);
};

}  // namespace sc
