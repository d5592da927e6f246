#pragma once
// The one owner of advertising: loads, caches and shows the small and large banners, the
// interstitial and the rewarded advert, paces interstitials and announces rewards. Created once
// at start-up and kept across scene loads; started by OnRemoteConfigLoaded.
//
// The ad network calls back on its own thread. Every handler hands its whole continuation to
// the main-thread queue, so the manager's state is only ever touched on the main thread; the
// one exception is the network's "initialised" answer, a shared atomic flag.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base_component.h"
#include "core/game_events.h"
#include "platform/ads/ad_types.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_manager.h"
#include "telemetry/event_state.h"

namespace sc {

class AdNetwork;
class BannerAd;
class FullScreenAd;
class LowEndDevices;

class Ads_Manager final : public BaseComponent {
public:
    static inline Ref<Ads_Manager> Instance;

    enum class AdState { Request = 0, Closed = 1, FailedToLoad = 2, FailedToShow = 3, Opened = 4 };

    /// Real seconds start-up waits for the web-view warm-up and for the network's start before
    /// it goes on without adverts.
    static constexpr double kStartupWaitLimit = 4;
    /// Real seconds a rewarded advert may take to open before it counts as failed.
    static constexpr double kRewardedOpenLimit = 5;

    // Settings (scene data).
    std::string smallBannerID, largeBannerID, interstitialID, staticInterstitialID,
        AdmobRewardedAdID;
    AdPosition bannerSmallPosition = AdPosition::Top;
    AdPosition bannerLargePosition = AdPosition::Top;
    bool enableTestMode = false;
    std::string testDeviceID;
    int maxRetryCounter = 2;

    std::shared_ptr<BannerAd> admob_smallbannerView, admob_largebannerView;
    std::shared_ptr<FullScreenAd> admob_interstitial, admob_rewarded_video_ad;

    bool SmallBannerOnceLoaded = false;
    bool LargeBannerOnceLoaded = false;
    bool isAdInitialized = false;  ///< initialisation of the network has been started
    bool InterstitialShowedInRecentActivity = false;
    bool LowMemoryforGameplay = false;  ///< tier not High: the static interstitial unit
    bool AdmobInitialized = false;  ///< the network said it is ready
    /// OnAdsInitializationComplete has been raised (the scene loader, enabled later, reads it).
    bool initializationComplete = false;

    OnSplashAnimationEnded* OnSplashAnimationEndedEvent = nullptr;
    OnUserEarnedReward* OnUserEarnedRewardEvent = nullptr;
    OnAdShown* OnAdShownEvent = nullptr;
    OnRewardedAdFailedToShow* OnRewardedAdFailedToShowEvent = nullptr;
    OnAdsInitializationComplete* OnAdsInitializationCompleteEvent = nullptr;
    OnRemoteConfigLoaded* OnRemoteConfigLoadedEvent = nullptr;
    LowEndDevices* LowEndDeviceData = nullptr;

    int smallBannerRetryCounter = 0, largeBannerRetryCounter = 0, admobInterstitialRetryCounter = 0,
        admobRewardedRetryCounter = 0;
    int currentSceneIndex = 0;
    int AdCounter = 0;
    EventState firebaseKey = EventState::Application_State;
    AdState adState = AdState::Request;
    std::string RewardInfo;  ///< key of the rewarded advert being shown; kept after the reward

    /// Each full-screen advert shown and each time a banner came on screen, for the run summary.
    struct ShownAd {
        std::string format;  ///< "small_banner", "large_banner", "interstitial", "rewarded"
        double seconds;      ///< unscaled time
    };
    std::vector<ShownAd> shownAds;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void ShowSmallAdmobBanner();
    void HideSmallAdmobBanner();
    void ShowLargeAdmobBanner();
    void HideLargeAdmobBanner();
    /// Shows an interstitial after delayTime seconds of game time and then calls callback(true);
    /// when none can be shown calls callback(false) at once. The small banner goes off first.
    void ShowInterstitial(float delayTime, std::function<void(bool shown)> callback);
    /// Shows the rewarded advert after delayTime seconds; OnUserEarnedReward(rewardInfo) follows
    /// once the player has watched it.
    void ShowRewardedVideo(float delayTime, const std::string& rewardInfo);
    bool RewardIsAvailable() const;
    /// True from a rewarded show being accepted until its reward has been paid out, it failed,
    /// or it closed unwatched: the screen that asked must stay to receive the reward.
    bool RewardedRequestPending() const { return rewardedShowing_ || rewardPaying_; }
    static bool IsInternetConnection();
    /// True on a device of tier Low: no advert is ever requested or shown.
    bool CheckAdsRemovalStatus() const;
    bool AdsRemoved() const { return CheckAdsRemovalStatus(); }
    /// True once initialisation has started; otherwise starts it and answers false.
    bool CheckInitialization();

    /// On the screen now (tests, the summary).
    bool SmallBannerVisible() const;
    bool LargeBannerVisible() const;

    void StartAdsManager();
    void HandleOnSplashAnimationEndedEvent();
    void AdjustAdsCache(Scene from, Scene to);

    static void Describe(Fields<Ads_Manager>& f);

    // Requests, each handed to the main-thread queue by the caller.
    Routine RequestSmallBanner(float waitTime);
    Routine RequestLargeBanner(float waitTime);
    Routine RequestInterstitial();
    Routine RequestAdmobRewardedVideoAd(float waitTime);

private:
    AdNetwork& Network() const;
    Routine InitializeAds();
    Routine RetryLoadingAds();
    /// Hands a routine to the main-thread queue, which starts it at its next frame.
    void Post(std::function<Routine(Ads_Manager&)> routine);
    /// Runs work on the main thread at its next frame, if the manager still lives. Any thread.
    static void OnMainThread(Ref<Ads_Manager> self, std::function<void(Ads_Manager&)> work);
    void RaiseInitializationComplete();

    void HandleSmallBannerLoaded(const std::shared_ptr<BannerAd>& banner);
    void HandleLargeBannerLoaded(const std::shared_ptr<BannerAd>& banner);
    void HandleLoadFailed(EventState key, const std::string& error);
    void HandleInterstitialClosed();
    void RestoreMenuBanners();
    void HandleRewardEarned();
    void HandleRewardedClosed();
    void HandleRewardedFailedToShow();
    Routine ViewInterstitialWithDelay(float delayTime, std::function<void(bool)> callback);
    Routine ViewRewardedWithDelay(float delayTime);
    Routine RewardRoutine();
    Routine RewardedOpenWatchdog(std::shared_ptr<FullScreenAd> ad);
    Routine DispatchOnShowEventAfterFrame(bool show);

    /// Tells the loading overlay and the OnAdShown listeners whether an advert is coming.
    void DispatchOnShowEvent(bool show);
    void ShowLoadingIconAndText(bool show);
    /// Records the crash-report key of the operation; written at the end of the frame.
    void RecordCrashKey(EventState key, AdState state);
    Routine WriteCrashKeyAtEndOfFrame();
    void RecordShown(const char* format);

    SceneManager* scenes_ = nullptr;  // whose scene changes this listens to
    std::shared_ptr<std::atomic<bool>> networkReady_ = std::make_shared<std::atomic<bool>>(false);
    bool initializing_ = false;        // the initialisation routine runs
    bool interstitialPending_ = false; // an interstitial waits out its delay
    bool rewardedOpened_ = false;      // the rewarded advert being shown has opened or failed
    bool rewardOwed_ = false;          // a shown rewarded advert has not paid yet
    bool rewardedShowing_ = false;     // a rewarded show was accepted and has not ended
    bool rewardPaying_ = false;        // a reward earned waits for its payout routine
};
SC_ENUM_NAMES(Ads_Manager::AdState, Request, Closed, FailedToLoad, FailedToShow, Opened)

}  // namespace sc
