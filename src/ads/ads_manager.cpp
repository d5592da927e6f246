/*
 * Keeps a small banner, a large banner, an interstitial and a rewarded advert loaded from the ad
 * network, and shows or hides them by scene, game state and menu screen. Start-up follows the
 * remote configuration: it warms up the web view, starts the network, then requests the four
 * adverts one frame apart. Network callbacks do no work themselves but post it to the main thread,
 * where handlers count failures, request replacements and raise the events that other components
 * listen to. Handlers and coroutines share the advert pointers, which are replaced or reset
 * between frames, so code that has waited looks at them again before use.
 */
#include "ads/ads_manager.h"

#include <exception>

#include "ads/rewarded_ad_loading_panel.h"
#include "ads/webview_warmer.h"
#include "core/game_manager.h"
#include "core/persistent_instance.h"
#include "core/ui_state.h"
#include "platform/ads/ad_network.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "telemetry/fba_manager.h"
#include "telemetry/low_end_devices.h"

namespace sc {
namespace {

// Build indices, compared with the index of the scene just entered. AdjustAdsCache does no advert
// work for scenes below this one.
constexpr int kMenuScene = 2;
constexpr int kGameplayScene = 3;

// Without a game manager the state reads as Loading, which matches none of the paused, complete or
// failed tests, so no large banner appears in the gameplay scene.
GameState CurrentGameState() {
    const GameManager* game = GameManager::Instance.get();
    return game ? game->GetGameState() : GameState::Loading;
}

int ActiveSceneIndex() { return Engine::Current().scenes().activeScene().buildIndex; }

// Keys whose advert hides the small banner while it shows, and shows it again at the reward.
bool HidesSmallBanner(const std::string& key) {
    // The four plain keys must match whole, while the environment test accepts the text anywhere
    // in the key, so it covers environments without listing them.
    return key == "unlock_selected_car_via_ads" || key == "unlock_all_cars_via_ads" ||
           key == "Earn500Coins" || key == "Earn2XDailyReward" ||
           key.find("UnlockEnvironment_") != std::string::npos;
}
// Compares whole keys only. RewardRoutine asks this first and tries its separate Earn2X case when
// the answer is false.
bool ShowsSmallBannerAtReward(const std::string& key) {
    return key == "Earn500Coins" || key == "Earn2XDailyReward" ||
           key == "unlock_selected_car_via_ads" || key == "unlock_all_cars_via_ads" ||
           key == "UnlockEnvironment_Beach";
}

}  // namespace

// Lifecycle.

void Ads_Manager::Awake() {
    // A manager that fails to claim the shared instance gets no further set-up, and OnEnable turns
    // it away by comparing itself with Instance.
    if (!ClaimPersistentInstance(Instance, *this)) return;
    // True for every tier but High; RequestInterstitial then asks for the static unit instead of
    // the ordinary one.
    LowMemoryforGameplay = RecordedDeviceTier() != DeviceTier::High;
    LowEndDeviceData = &LowEndDevices::Shared();
}

// Subscribes only the manager that holds Instance, so that a second copy does not handle the same
// events twice. The event fields may be unset, hence the null tests.
void Ads_Manager::OnEnable() {
    if (Instance.get() != this) return;
    if (OnSplashAnimationEndedEvent)
        OnSplashAnimationEndedEvent->AddListener(*this, &Ads_Manager::HandleOnSplashAnimationEndedEvent);
    if (OnRemoteConfigLoadedEvent)
        OnRemoteConfigLoadedEvent->AddListener(*this, &Ads_Manager::StartAdsManager);
    // Remembered so that OnDisable unsubscribes from the same scene manager it subscribed to,
    // without asking for the current engine again.
    scenes_ = &Engine::Current().scenes();
    scenes_->activeSceneChanged().AddListener(*this, &Ads_Manager::AdjustAdsCache);
    // Remote configuration may have been raised before this manager listened.
    const FBAManager* analytics = FBAManager::Instance.get();
    // The two flags matter when the manager is enabled again. StartAdsManager clears the
    // once-loaded flags, so running it over banners that have already loaded would make the show
    // and hide methods ignore them.
    if (analytics && analytics->remoteConfigLoaded && !isAdInitialized && !initializing_)
        StartAdsManager();
}

void Ads_Manager::OnDisable() {
    if (OnSplashAnimationEndedEvent)
        OnSplashAnimationEndedEvent->RemoveListener(*this,
                                                    &Ads_Manager::HandleOnSplashAnimationEndedEvent);
    if (OnRemoteConfigLoadedEvent)
        OnRemoteConfigLoadedEvent->RemoveListener(*this, &Ads_Manager::StartAdsManager);
    // Still null if OnEnable returned early, in which case there is no scene subscription to
    // remove.
    if (scenes_) scenes_->activeSceneChanged().RemoveListener(*this, &Ads_Manager::AdjustAdsCache);
    scenes_ = nullptr;
}

AdNetwork& Ads_Manager::Network() const { return AdNetwork::Current(); }

// Queues a coroutine to be started on the main thread. The manager may be gone by the time the
// queue runs, so it is reached through a Ref and the work is dropped if that is empty. The
// functions passed in merely call a member coroutine with arguments taken by value, so they need
// not outlive the start.
void Ads_Manager::Post(std::function<Routine(Ads_Manager&)> routine) {
    PostToMainThread([self = Ref<Ads_Manager>(this), routine = std::move(routine)] {
        if (Ads_Manager* manager = self.get()) manager->StartCoroutine(routine(*manager));
    });
}

// The way back from a network callback to the main thread. It takes a Ref instead of using this,
// because the callback may come after the manager is destroyed; the Ref is looked up only when the
// queued work runs.
void Ads_Manager::OnMainThread(Ref<Ads_Manager> self, std::function<void(Ads_Manager&)> work) {
    PostToMainThread([self, work = std::move(work)] {
        if (Ads_Manager* manager = self.get()) work(*manager);
    });
}

// Start-up.

void Ads_Manager::StartAdsManager() {
    // Overwrites the configured units before anything is requested. Both interstitial units get
    // the same test value, so the choice by device tier makes no difference in test mode.
    if (enableTestMode) {
        smallBannerID = largeBannerID = AdNetwork::kTestBannerUnit;
        interstitialID = staticInterstitialID = AdNetwork::kTestInterstitialUnit;
        AdmobRewardedAdID = AdNetwork::kTestRewardedUnit;
        Network().SetTestDeviceIds({testDeviceID});
    }
    // Until a banner reports that it has loaded, these keep the show and hide methods from
    // touching it.
    SmallBannerOnceLoaded = false;
    LargeBannerOnceLoaded = false;
    StartCoroutine(InitializeAds());
}

// Runs in stages: web view warm-up, connection check, network start, then the four requests. Every
// way out past the first guard raises the completion event, so that listeners can go on even when
// there will be no adverts.
Routine Ads_Manager::InitializeAds() {
    // One initialisation at a time, and none at all where adverts are off.
    if (initializing_ || isAdInitialized) co_return;
    // Neither initialisation flag is set on this way out, so a later call makes the same test
    // again and ends here again while the condition holds.
    if (AdsRemoved() || (LowEndDeviceData && LowEndDeviceData->IsDeviceFiltered())) {
        AdmobInitialized = false;
        RaiseInitializationComplete();
        co_return;
    }
    // Set before the first wait, so a second call made during the warm-up or the network start
    // returns at the guard above.
    initializing_ = true;
    if (FBAManager* analytics = FBAManager::Instance.get())
        analytics->SetCustomKey(EventState::Application_State, "WebviewPrewarm");
    WebviewWarmer::PreWarming();
    // A deadline in real time: a warm-up that never reports completion holds start-up back by
    // about kStartupWaitLimit seconds and no longer.
    const double warmUpEnd = Time::realtimeSinceStartup() + kStartupWaitLimit;
    // Named, not a temporary: GCC 12 destroys a co_await operand's temporaries twice.
    WaitUntil warmedUp{[warmUpEnd] {
        return WebviewWarmer::IsOpertaionCompleted() || Time::realtimeSinceStartup() >= warmUpEnd;
    }};
    co_await std::move(warmedUp);
    co_await NextFrame{};
    if (!IsInternetConnection()) {
        // With isAdInitialized still false, going offline at start-up is not final: the next
        // CheckInitialization starts a new attempt, which a show method can trigger once the
        // connection is back.
        initializing_ = false;
        RaiseInitializationComplete();
        co_return;
    }
    // Set before the network answers and left set if it times out, so that Initialize is called
    // only once.
    isAdInitialized = true;
    // The network's thread only sets the shared flag.
    Network().Initialize([ready = networkReady_] { ready->store(true); });
    co_await WaitForEndOfFrame{};
    const double startEnd = Time::realtimeSinceStartup() + kStartupWaitLimit;
    // The lambda captures the flag itself and not the manager, and the flag is atomic in use: the
    // network's thread stores to it while this test loads it every time the wait is checked.
    WaitUntil started{[ready = networkReady_, startEnd] {
        return ready->load() || Time::realtimeSinceStartup() >= startEnd;
    }};
    co_await std::move(started);
    // The wait above ends on success and on timeout alike; reading the flag once more tells which.
    // A network that answers after this point leaves AdmobInitialized false.
    AdmobInitialized = networkReady_->load();
    initializing_ = false;
    if (!AdmobInitialized) {
        Log::Warning("Ads: the ad network did not start within {0} s; going on without adverts",
                     kStartupWaitLimit);
        RaiseInitializationComplete();
        co_return;
    }
    // The requests are spread over successive frames, small banner, large banner, interstitial,
    // rewarded, so that the four loads do not all begin in one frame.
    co_await WaitForEndOfFrame{};
    Post([](Ads_Manager& m) { return m.RequestSmallBanner(0); });
    co_await WaitForEndOfFrame{};
    Post([](Ads_Manager& m) { return m.RequestLargeBanner(0); });
    co_await WaitForEndOfFrame{};
    Post([](Ads_Manager& m) { return m.RequestInterstitial(); });
    co_await WaitForEndOfFrame{};
    Post([](Ads_Manager& m) { return m.RequestAdmobRewardedVideoAd(0); });
    co_await WaitForEndOfFrame{};
    // Completion means that the requests have been posted, not that any advert has loaded;
    // listeners that need a rewarded advert have to ask RewardIsAvailable.
    RaiseInitializationComplete();
}

// Raises the event at most once per manager. If start-up ended offline and a later attempt
// succeeds, listeners do not hear of it a second time.
void Ads_Manager::RaiseInitializationComplete() {
    if (initializationComplete) return;
    initializationComplete = true;
    if (OnAdsInitializationCompleteEvent) OnAdsInitializationCompleteEvent->InvokeEvent();
}

// The call that starts an initialisation still returns false, so its caller gives up instead of
// waiting: a banner asked for at that moment is not shown later on its own account.
bool Ads_Manager::CheckInitialization() {
    if (isAdInitialized) return true;
    if (!initializing_ && !AdsRemoved()) StartCoroutine(InitializeAds());
    return false;
}

bool Ads_Manager::IsInternetConnection() { return Device::networkReachable(); }

bool Ads_Manager::CheckAdsRemovalStatus() const {
    return RecordedDeviceTier() == DeviceTier::Low;
}

// False before the first request, while a load is under way, and after HandleRewardedClosed has
// reset the pointer until the replacement has loaded.
bool Ads_Manager::RewardIsAvailable() const {
    return admob_rewarded_video_ad && admob_rewarded_video_ad->IsLoaded();
}

// Requests.

Routine Ads_Manager::RequestSmallBanner(float waitTime) {
    // A wait of zero still gives up one frame, so the work below never runs inside the call that
    // posted it. Retries pass 1 to leave a second between attempts.
    if (waitTime > 0) co_await WaitForSeconds{waitTime}; else co_await NextFrame{};
    RecordCrashKey(EventState::Admob_Banner_Small, AdState::Request);
    // Tested after the wait because the connection may have changed meanwhile. Returning here does
    // not count as a failed load, so the retry counter stays as it was.
    if (!IsInternetConnection() || AdsRemoved()) co_return;
    try {
        Log::Info("Requesting Small Banner: {0}", Device::localDateTime());
        // The old banner is destroyed before its replacement is created, and the new one starts a
        // load of its own.
        if (admob_smallbannerView) admob_smallbannerView->Destroy();
        auto banner = Network().CreateBanner(smallBannerID, BannerSize::AnchoredAdaptive,
                                             bannerSmallPosition);
        // The banner holds its handlers, so a shared pointer captured in them would make the
        // banner keep itself alive. The weak one also lets the posted work find out that the
        // banner has gone.
        const std::weak_ptr<BannerAd> weak = banner;
        banner->SetHandlers({
            .loaded = [self = Ref<Ads_Manager>(this), weak] {
                OnMainThread(self, [weak](Ads_Manager& m) {
                    if (auto b = weak.lock()) m.HandleSmallBannerLoaded(b);
                });
            },
            .failedToLoad = [self = Ref<Ads_Manager>(this)](const std::string& error) {
                OnMainThread(self, [error](Ads_Manager& m) {
                    m.HandleLoadFailed(EventState::Admob_Banner_Small, error);
                });
            },
        });
        // Stored before Load, because HandleSmallBannerLoaded ignores any banner that is not the
        // current one.
        admob_smallbannerView = banner;
        banner->Load();
    } catch (const std::exception&) {
        Log::Error("Small baner Show issue");
    }
}

Routine Ads_Manager::RequestLargeBanner(float waitTime) {
    if (waitTime > 0) co_await WaitForSeconds{waitTime}; else co_await NextFrame{};
    RecordCrashKey(EventState::Admob_Banner_Large, AdState::Request);
    if (!IsInternetConnection() || AdsRemoved()) co_return;
    // The large banner is made once per run and never destroyed.
    if (admob_largebannerView) co_return;
    try {
        Log::Info("Requesting Large Banner: {0}", Device::localDateTime());
        auto banner = Network().CreateBanner(largeBannerID, BannerSize::MediumRectangle,
                                             bannerLargePosition);
        const std::weak_ptr<BannerAd> weak = banner;
        banner->SetHandlers({
            .loaded = [self = Ref<Ads_Manager>(this), weak] {
                OnMainThread(self, [weak](Ads_Manager& m) {
                    if (auto b = weak.lock()) m.HandleLargeBannerLoaded(b);
                });
            },
            .failedToLoad = [self = Ref<Ads_Manager>(this)](const std::string& error) {
                OnMainThread(self, [error](Ads_Manager& m) {
                    m.HandleLoadFailed(EventState::Admob_Banner_Large, error);
                });
            },
        });
        admob_largebannerView = banner;
        banner->Load();
        // Hidden at once, without waiting for the load, so that it stays off the screen until
        // ShowLargeAdmobBanner finds a state that calls for it.
        banner->Hide();
    } catch (const std::exception&) {
        Log::Error("Larg baner Req issue");
    }
}

// Takes no delay, unlike the other three requests, and starts its work at the end of the current
// frame. It is used at start-up, after a failure, after a close and on scene changes.
Routine Ads_Manager::RequestInterstitial() {
    co_await WaitForEndOfFrame{};
    RecordCrashKey(EventState::Admob_Interstitial, AdState::Request);
    if (!IsInternetConnection() || AdsRemoved()) co_return;
    try {
        const std::string& unit = LowMemoryforGameplay ? staticInterstitialID : interstitialID;
        Log::Info("Requesting interstitial Ad {0}", unit);
        // Whatever is held is destroyed first, so at most one interstitial is kept.
        if (admob_interstitial) admob_interstitial->Destroy();
        auto ad = Network().CreateInterstitial(unit);
        ad->SetHandlers({
            .loaded = [self = Ref<Ads_Manager>(this), unit] {
                OnMainThread(self, [unit](Ads_Manager& m) {
                    Log::Info("Interstitial Ad Loaded {0}", unit);
                    // Success clears the count, so the limit applies to failures in a row and not
                    // to the total over the run.
                    m.admobInterstitialRetryCounter = 0;
                });
            },
            .failedToLoad = [self = Ref<Ads_Manager>(this)](const std::string& error) {
                OnMainThread(self, [error](Ads_Manager& m) {
                    m.HandleLoadFailed(EventState::Admob_Interstitial, error);
                });
            },
            .opening = [self = Ref<Ads_Manager>(this)] {
                OnMainThread(self, [](Ads_Manager& m) {
                    Log::Info("HandleInterstitialOpened: Admob Opened :{0}", Device::localDateTime());
                    // ShowInterstitial announced true before the delay; once the advert is open,
                    // this announces false a frame later, which also takes the loading panel down.
                    m.Post([](Ads_Manager& n) { return n.DispatchOnShowEventAfterFrame(false); });
                });
            },
            .closed = [self = Ref<Ads_Manager>(this)] { OnMainThread(self, [](Ads_Manager& m) { m.HandleInterstitialClosed(); }); },
            .failedToShow = [self = Ref<Ads_Manager>(this)](const std::string& /*error*/) {
                OnMainThread(self, [](Ads_Manager& m) {
                    Log::Info("Admob Failed to Show:{0}", Device::localDateTime());
                    // Takes back the true that ShowInterstitial dispatched, so listeners do not go
                    // on waiting for an advert that will not appear.
                    m.DispatchOnShowEvent(false);
                    // A failed interstitial is used up: replace it.
                    if (m.admob_interstitial) m.admob_interstitial->Destroy();
                    m.admob_interstitial.reset();
                    m.Post([](Ads_Manager& n) { return n.RequestInterstitial(); });
                });
            },
        });
        admob_interstitial = ad;
        ad->Load();
    } catch (const std::exception&) {
        Log::Error("Floored Request issue");
    }
}

// Follows the same pattern as the interstitial request, with one more callback for the reward.
// Creating a new advert destroys the one held, so this is called when that one has been used, has
// failed or is missing.
Routine Ads_Manager::RequestAdmobRewardedVideoAd(float waitTime) {
    if (waitTime > 0) co_await WaitForSeconds{waitTime}; else co_await NextFrame{};
    RecordCrashKey(EventState::Admob_Rewarded, AdState::Request);
    if (!IsInternetConnection() || AdsRemoved()) co_return;
    try {
        Log::Info("Low Memory Device? : {0}", LowMemoryforGameplay);
        if (admob_rewarded_video_ad) admob_rewarded_video_ad->Destroy();
        auto ad = Network().CreateRewarded(AdmobRewardedAdID);
        ad->SetHandlers({
            .loaded = [self = Ref<Ads_Manager>(this)] {
                OnMainThread(self, [](Ads_Manager& m) {
                    m.admobRewardedRetryCounter = 0;
                    Log::Info("Rewarded Ad Loaded SUCCESS...");
                });
            },
            .failedToLoad = [self = Ref<Ads_Manager>(this)](const std::string& error) {
                OnMainThread(self, [error](Ads_Manager& m) {
                    m.HandleLoadFailed(EventState::Admob_Rewarded, error);
                });
            },
            .opening = [self = Ref<Ads_Manager>(this)] {
                OnMainThread(self, [](Ads_Manager& m) {
                    // Tells RewardedOpenWatchdog, which is waiting out its limit, that this show
                    // did open.
                    m.rewardedOpened_ = true;
                    m.DispatchOnShowEvent(false);
                    m.ShowLoadingIconAndText(false);
                });
            },
            .closed = [self = Ref<Ads_Manager>(this)] { OnMainThread(self, [](Ads_Manager& m) { m.HandleRewardedClosed(); }); },
            .failedToShow = [self = Ref<Ads_Manager>(this)](const std::string& /*error*/) {
                OnMainThread(self, [](Ads_Manager& m) { m.HandleRewardedFailedToShow(); });
            },
            .earnedReward = [self = Ref<Ads_Manager>(this)] { OnMainThread(self, [](Ads_Manager& m) { m.HandleRewardEarned(); }); },
        });
        admob_rewarded_video_ad = ad;
        ad->Load();
    } catch (const std::exception&) {
        Log::Error("Admob Rewarded issue");
    }
}

// Load results.

void Ads_Manager::HandleSmallBannerLoaded(const std::shared_ptr<BannerAd>& banner) {
    if (banner != admob_smallbannerView) return;  // a replaced banner's late answer
    smallBannerRetryCounter = 0;
    SmallBannerOnceLoaded = true;
    Log::Info("Small Banner view loaded: Hiding...{0}", currentSceneIndex);
    if (currentSceneIndex == kMenuScene && MenuScreenState::currentOpenedPanel != "MainMenuPanel" &&
        MenuScreenState::currentOpenedPanel != "GaragePanel")
        Log::Info("UIManager screen state is: {0}", MenuScreenState::currentOpenedPanel);
    // Done whatever the scene or panel, since the test above only decides whether to log. The
    // banner appears through ShowSmallAdmobBanner alone.
    banner->Hide();
}

void Ads_Manager::HandleLargeBannerLoaded(const std::shared_ptr<BannerAd>& banner) {
    // Work posted for a banner that is no longer the current one must not reset the counter or set
    // the flag.
    if (banner != admob_largebannerView) return;
    Log::Info("Large Banner view loaded");
    largeBannerRetryCounter = 0;
    LargeBannerOnceLoaded = true;
}

// Records the failure and counts it per kind of advert, so that one kind running out of attempts
// does not stop the others.
void Ads_Manager::HandleLoadFailed(EventState key, const std::string& error) {
    RecordCrashKey(key, AdState::FailedToLoad);
    const std::string now = Device::localDateTime();
    switch (key) {
        case EventState::Admob_Banner_Small:
            Log::Info("Small banner failed to load: {0} : {1}", now, error);
            // The counter is raised before the comparison. With maxRetryCounter at 3, the first
            // and second failures each post another request and the third does not; the counter
            // then stays at 3 until RetryLoadingAds sees it on a scene change and sets it back to
            // 0.
            if (++smallBannerRetryCounter < maxRetryCounter)
                Post([](Ads_Manager& m) { return m.RequestSmallBanner(1); });
            break;
        case EventState::Admob_Banner_Large:
            Log::Info("Large Banner Failed to load: {0} : {1}", now, error);
            if (++largeBannerRetryCounter < maxRetryCounter)
                Post([](Ads_Manager& m) { return m.RequestLargeBanner(1); });
            break;
        case EventState::Admob_Interstitial:
            Log::Info("Interstitial Failed to Load Ad {0} : {1}", now, error);
            // No one-second pause here: RequestInterstitial has no wait parameter, so the next
            // attempt starts at the end of a frame.
            if (++admobInterstitialRetryCounter < maxRetryCounter)
                Post([](Ads_Manager& m) { return m.RequestInterstitial(); });
            break;
        case EventState::Admob_Rewarded:
            Log::Info("Rewarded Ad Failed to Load: retrying...:{0}: {1} ", now, error);
            if (++admobRewardedRetryCounter < maxRetryCounter)
                Post([](Ads_Manager& m) { return m.RequestAdmobRewardedVideoAd(1); });
            break;
        default: break;
    }
}

// Banners.

void Ads_Manager::HandleOnSplashAnimationEndedEvent() {
    Log::Info("Splash Animation Ended");
    // Scheduled by name so that ShowInterstitial can cancel it; the text there must stay the same
    // as here.
    Invoke("ShowSmallAdmobBanner", 1);
}

void Ads_Manager::ShowSmallAdmobBanner() {
    RecordCrashKey(EventState::Admob_Banner_Small, AdState::Opened);
    // CheckInitialization comes first because it has a side effect: asking for the banner before
    // the network is set up starts the set-up, though this request is then dropped.
    if (!CheckInitialization() || !IsInternetConnection() || AdsRemoved()) return;
    Log::Info("ShowSmallAdmobBanner: AdsRemoved: [{0}] InternetAvailable: [{1}] Initialized: [{2}] "
              "Loaded: [{3}] ",
              AdsRemoved(), IsInternetConnection(), isAdInitialized, SmallBannerOnceLoaded);
    if (SmallBannerOnceLoaded && admob_smallbannerView) {
        // Recorded only on the change from hidden to visible, so calling this again while the
        // banner is up adds no second entry to shownAds.
        if (!admob_smallbannerView->visible()) RecordShown("small_banner");
        admob_smallbannerView->Show();
    }
}

void Ads_Manager::HideSmallAdmobBanner() {
    // The flag is tested before CheckInitialization, so hiding a banner that has never loaded does
    // not start the ad network.
    if (!SmallBannerOnceLoaded || !CheckInitialization()) return;
    try {
        if (admob_smallbannerView) admob_smallbannerView->Hide();
    } catch (const std::exception&) {
        Log::Error("small baner hide issue");
    }
}

void Ads_Manager::HideLargeAdmobBanner() {
    if (!LargeBannerOnceLoaded || !CheckInitialization()) return;
    try {
        if (admob_largebannerView) admob_largebannerView->Hide();
    } catch (const std::exception&) {
        Log::Error("Larg baner hide issue");
    }
}

void Ads_Manager::ShowLargeAdmobBanner() {
    // Only remembered at this point; RecordCrashKey below schedules the write once adverts are
    // known to be possible. A write already waiting for the end of the frame will pick up these
    // values too.
    firebaseKey = EventState::Admob_Banner_Large;
    adState = AdState::Opened;
    if (!IsInternetConnection() || AdsRemoved()) return;
    Log::Info("Showing large Admob banner: ");
    RecordCrashKey(EventState::Admob_Banner_Large, AdState::Opened);
    if (!LargeBannerOnceLoaded || !admob_largebannerView) return;
    // Stays false outside the menu and gameplay scenes. In the menu only the exit prompt allows
    // the large banner, and in gameplay only a paused, completed or failed level, so it never
    // covers a level being driven.
    bool show = false;
    if (currentSceneIndex == kMenuScene) {
        // No panel opened yet in this visit reads as "not the exit prompt".
        show = MenuScreenState::currentOpenedPanel == "ExitPromptPanel";
    } else if (currentSceneIndex == kGameplayScene) {
        const GameState state = CurrentGameState();
        Log::Info("Trying to Show Large Admob Baner Removed: {0} Internet: {1} currentState: {2}",
                  AdsRemoved(), IsInternetConnection(), state);
        show = state == GameState::Paused || state == GameState::LevelComplete ||
               state == GameState::LevelFail;
    }
    if (!show) return;
    try {
        if (!admob_largebannerView->visible()) RecordShown("large_banner");
        admob_largebannerView->Show();
    } catch (const std::exception&) {
        Log::Error("Larg baner Show issue");
    }
}

bool Ads_Manager::SmallBannerVisible() const {
    return admob_smallbannerView && admob_smallbannerView->visible();
}

bool Ads_Manager::LargeBannerVisible() const {
    return admob_largebannerView && admob_largebannerView->visible();
}

// Interstitial.

void Ads_Manager::ShowInterstitial(float delayTime, std::function<void(bool shown)> callback) {
    // The callback is told false straight away when nothing will be shown; otherwise it is handed
    // to ViewInterstitialWithDelay, which answers after the delay.
    RecordCrashKey(EventState::Admob_Interstitial, AdState::Opened);
    Log::Info("ShowInterstitial: PreStart() ");
    try {
        // Drops the showing that the end of the splash may have scheduled, so the small banner
        // does not come back up while the interstitial is on its way.
        CancelInvoke("ShowSmallAdmobBanner");
        HideSmallAdmobBanner();
        // A second request while the first waits out its delay is refused (a double tap).
        if (!AdsRemoved() && IsInternetConnection() && CheckInitialization() &&
            admob_interstitial && !InterstitialShowedInRecentActivity && !interstitialPending_) {
            const bool loaded = admob_interstitial->IsLoaded();
            if (!loaded) {
                // Leaves InterstitialShowedInRecentActivity alone, so an advert that is not ready
                // does not use up the pacing turn.
                callback(false);
                return;
            }
            Log::Info("ShowInterstitial: AdsRemoved: [{0}] InternetAvailable: [{1}] Initialized: "
                      "[{2}] Loaded: [{3}] ",
                      AdsRemoved(), IsInternetConnection(), isAdInitialized, loaded);
            // Sent before the delay, so the loading panel and the listeners react at once to the
            // request.
            DispatchOnShowEvent(true);
            interstitialPending_ = true;
            StartCoroutine(ViewInterstitialWithDelay(delayTime, std::move(callback)));
            return;
        }
        // Makes requests alternate. The first one shows an interstitial and sets the flag, the
        // second is refused here and clears it, and the third may show again. A request refused
        // because another is pending must not clear it, or the advert about to appear would not
        // count.
        const bool pacing = InterstitialShowedInRecentActivity && !interstitialPending_;
        if (pacing) InterstitialShowedInRecentActivity = false;
        callback(false);
    } catch (const std::exception&) {
        Log::Error("ShowInter issue");
        callback(false);
    }
}

Routine Ads_Manager::ViewInterstitialWithDelay(float delayTime, std::function<void(bool)> callback) {
    Log::Info("ViewAdmobInterstitialAdWithDelay: Trying to show Admob interstitial");
    if (delayTime > 0) co_await WaitForSeconds{delayTime}; else co_await WaitForEndOfFrame{};
    Log::Info("ViewAdmobInterstitialAdWithDelay: Passed waitTime");
    // Set before the frame's wait below, while interstitialPending_ is still true, so there is no
    // moment between the two flags when another request could get through.
    InterstitialShowedInRecentActivity = true;
    ShowLoadingIconAndText(false);
    co_await WaitForEndOfFrame{};
    interstitialPending_ = false;
    // The advert was there when the delay began, but a handler may have reset the pointer during
    // the waits.
    if (!admob_interstitial) {
        callback(false);
        co_return;
    }
    admob_interstitial->Show();
    RecordShown("interstitial");
    if (FBAManager* analytics = FBAManager::Instance.get())
        analytics->LogFirebaseEvent("ad_impression", "ad_counter", AdCounter);
    // True means that Show was called. Whether the advert then opened or failed arrives
    // separately, through the handlers set in RequestInterstitial.
    callback(true);
}

// An interstitial is used once, so it is destroyed and the pointer reset before anything else.
// What follows depends on where the player is: the menu restores its banners, and gameplay may
// show the large one.
void Ads_Manager::HandleInterstitialClosed() {
    if (admob_interstitial) admob_interstitial->Destroy();
    admob_interstitial.reset();
    Log::Info("HandleInterstitialClosed(): Admob Interstitial Closed: [{0}] timestamp: [{1}]",
              currentSceneIndex, Device::localDateTime());
    Post([](Ads_Manager& m) { return m.DispatchOnShowEventAfterFrame(false); });
    if (currentSceneIndex == kMenuScene) {
        RestoreMenuBanners();
    } else if (currentSceneIndex == kGameplayScene) {
        Log::Info("HandleInterstitialClosed: gameplay scene");
        Log::Info("HandleInterstitialClosed: gameplay scene");
        const GameState state = CurrentGameState();
        if (state == GameState::Paused) {
            ShowLargeAdmobBanner();
            // Requested here only for a paused level. After a completed or failed one, the next
            // scene change finds the pointer empty and RetryLoadingAds makes the request.
            Post([](Ads_Manager& m) { return m.RequestInterstitial(); });
        } else if (state == GameState::LevelComplete || state == GameState::LevelFail) {
            ShowLargeAdmobBanner();
        }
    }
}

// Puts the banners back as the current menu screen wants them. The three selection screens leave
// the large banner as it is, and a state without a case changes neither banner.
void Ads_Manager::RestoreMenuBanners() {
    const UIState state = MenuScreenState::CurrentUIState;
    Log::Info("HandleInterstitialClosed: Admob Interstitial Closed: [Scene: {0} UIState: [{1}]]",
              kMenuScene, state);
    switch (state) {
        case UIState::CarSelection:
        case UIState::EnvironmentSelection:
        case UIState::LevelSelection: ShowSmallAdmobBanner(); break;
        case UIState::LevelLoading:
            HideSmallAdmobBanner();
            HideLargeAdmobBanner();
            break;
        case UIState::Garage:
        case UIState::MainMenu:
            ShowSmallAdmobBanner();
            HideLargeAdmobBanner();
            break;
        case UIState::Exit:
            HideSmallAdmobBanner();
            ShowLargeAdmobBanner();
            break;
        default: break;
    }
    Log::Info("HandleInterstitialClosed: Passed ShowLargeAdmobBanner() call");
    // The replacement is requested whatever the screen, since the interstitial just closed has
    // been given up.
    Post([](Ads_Manager& m) { return m.RequestInterstitial(); });
}

// Rewarded.

void Ads_Manager::ShowRewardedVideo(float delayTime, const std::string& rewardInfo) {
    RecordCrashKey(EventState::Admob_Rewarded, AdState::Opened);
    Log::Info("Trying to show reward for :{0}", rewardInfo);
    if (!admob_rewarded_video_ad) {
        Log::Info("Rewarded ad is not loaded :{0}", rewardInfo);
        // Tells listeners that nothing is coming, so a panel that asked for the advert can leave
        // its waiting state.
        DispatchOnShowEvent(false);
        return;
    }
    if (!admob_rewarded_video_ad->IsLoaded()) return;
    Log::Info("ADMOB: Rewarded Ad is Loaded in cache:{0}", rewardInfo);
    // Kept in the manager because the network's reward callback carries no key; RewardRoutine
    // reads it to say what was earned.
    RewardInfo = rewardInfo;
    if (HidesSmallBanner(rewardInfo)) HideSmallAdmobBanner();
    DispatchOnShowEvent(true);
    rewardedShowing_ = true;
    StartCoroutine(ViewRewardedWithDelay(delayTime));
}

Routine Ads_Manager::ViewRewardedWithDelay(float delayTime) {
    Log::Info("ViewAdmobInterstitialAdWithDelay: Trying to show Admob interstitial");
    if (delayTime > 0) co_await WaitForSeconds{delayTime}; else co_await WaitForEndOfFrame{};
    Log::Info("ViewAdmobInterstitialAdWithDelay: Passed waitTime");
    // A local share keeps the advert alive through this function and gives the watchdog the exact
    // advert to compare with later.
    const std::shared_ptr<FullScreenAd> ad = admob_rewarded_video_ad;
    if (!ad) {
        HandleRewardedFailedToShow();
        co_return;
    }
    // Both flags are prepared before Show, so the handlers find the state of this show and not of
    // the last one. rewardOwed_ allows a single payment.
    rewardedOpened_ = false;
    rewardOwed_ = true;
    ad->Show();
    RecordShown("rewarded");
    ShowLoadingIconAndText(false);
    StartCoroutine(RewardedOpenWatchdog(ad));
}

Routine Ads_Manager::RewardedOpenWatchdog(std::shared_ptr<FullScreenAd> ad) {
    // Waits in real time, so a game whose time scale is zero does not hold the check up. Comparing
    // the advert afterwards keeps an old watchdog from failing a newer show: once the advert has
    // been closed or replaced, the pointers differ and it ends quietly.
    co_await WaitForSecondsRealtime{kRewardedOpenLimit};
    // A show that never opened nor failed would leave the asking panel waiting for ever.
    if (rewardedOpened_ || ad != admob_rewarded_video_ad) co_return;
    Log::Warning("Ads: the rewarded advert did not open within {0} s", kRewardedOpenLimit);
    HandleRewardedFailedToShow();
}

void Ads_Manager::HandleRewardedFailedToShow() {
    // Set although nothing opened, so that a watchdog still waiting does not report the same
    // failure again.
    rewardedOpened_ = true;
    // With this cleared, a reward callback handled after the failure pays nothing.
    rewardOwed_ = false;
    rewardedShowing_ = false;
    if (OnRewardedAdFailedToShowEvent) OnRewardedAdFailedToShowEvent->InvokeEvent();
    DispatchOnShowEvent(false);
    ShowLoadingIconAndText(false);
}

void Ads_Manager::HandleRewardEarned() {
    DispatchOnShowEvent(false);
    if (!rewardOwed_) return;  // each show pays once
    rewardOwed_ = false;
    // Stays true from here until RewardRoutine has raised the reward event, which is at least the
    // end of a frame later.
    rewardPaying_ = true;
    Post([](Ads_Manager& m) { return m.RewardRoutine(); });
}

// Brings back the banner that suits the key, then raises the reward event after the frame ends.
// The banner methods still apply their own checks, so for Earn2X the large banner appears only in
// a state that allows it.
Routine Ads_Manager::RewardRoutine() {
    if (ShowsSmallBannerAtReward(RewardInfo))
        ShowSmallAdmobBanner();
    else if (RewardInfo == "Earn2X")
        ShowLargeAdmobBanner();
    co_await WaitForEndOfFrame{};
    Log::Info("User Earned Reward: {0}", RewardInfo);
    if (OnUserEarnedRewardEvent) OnUserEarnedRewardEvent->InvokeEvent(RewardInfo);
    rewardPaying_ = false;
}

void Ads_Manager::HandleRewardedClosed() {
    if (admob_rewarded_video_ad) admob_rewarded_video_ad->Destroy();
    admob_rewarded_video_ad.reset();
    // Closing ends the claim: a reward callback handled after this is not paid. A RewardRoutine
    // already posted still runs, since it does not look at this flag.
    rewardOwed_ = false;
    rewardedShowing_ = false;
    ShowLoadingIconAndText(false);
    DispatchOnShowEvent(false);
    // Asks the engine for the scene and not currentSceneIndex. The next rewarded advert is
    // requested in the menu and during a level; after a completed or failed level it is left to
    // RetryLoadingAds on the next scene change.
    const int scene = ActiveSceneIndex();
    const GameState state = CurrentGameState();
    if (scene == kMenuScene || (scene == kGameplayScene && state != GameState::LevelComplete &&
                                state != GameState::LevelFail))
        Post([](Ads_Manager& m) { return m.RequestAdmobRewardedVideoAd(1); });
}

// Scene changes.

void Ads_Manager::AdjustAdsCache(Scene from, Scene to) {
    Log::Info("Scene loaded: from [{0}] to [{1}]", from.name, to.name);
    // Runs before the index test, so every scene change returns time to normal speed, even into a
    // scene without adverts.
    Time::SetTimeScale(1);
    currentSceneIndex = to.buildIndex;
    if (currentSceneIndex < kMenuScene) return;
    StartCoroutine(RetryLoadingAds());
    // Both the menu and gameplay start without the large banner. The small one is hidden only for
    // gameplay and is otherwise left as it was.
    HideLargeAdmobBanner();
    if (currentSceneIndex == kGameplayScene) {
        // The first interstitial request in a new gameplay scene is not refused for one shown
        // earlier.
        InterstitialShowedInRecentActivity = false;
        HideSmallAdmobBanner();
    }
}

// Gives adverts that used up their attempts a fresh set on each change to the menu or a later
// scene. The waits keep the requests in separate frames, as at start-up.
Routine Ads_Manager::RetryLoadingAds() {
    if (AdsRemoved()) co_return;
    // A counter below the limit is left alone, because HandleLoadFailed has already posted the
    // next attempt for it.
    if (smallBannerRetryCounter >= maxRetryCounter) {
        smallBannerRetryCounter = 0;
        co_await WaitForEndOfFrame{};
        Post([](Ads_Manager& m) { return m.RequestSmallBanner(0); });
    }
    if (largeBannerRetryCounter >= maxRetryCounter) {
        largeBannerRetryCounter = 0;
        co_await WaitForEndOfFrame{};
        Post([](Ads_Manager& m) { return m.RequestLargeBanner(0); });
    }
    // Full-screen adverts are used up by showing, so an empty pointer calls for a request as well,
    // even with no failures counted.
    if (admobInterstitialRetryCounter >= maxRetryCounter || !admob_interstitial) {
        admobInterstitialRetryCounter = 0;
        co_await WaitForEndOfFrame{};
        Post([](Ads_Manager& m) { return m.RequestInterstitial(); });
    }
    if (admobRewardedRetryCounter >= maxRetryCounter || !admob_rewarded_video_ad) {
        admobRewardedRetryCounter = 0;
        co_await WaitForEndOfFrame{};
        Post([](Ads_Manager& m) { return m.RequestAdmobRewardedVideoAd(0); });
    }
}

// Shown events and crash keys.

void Ads_Manager::DispatchOnShowEvent(bool show) {
    Log::Info("DispatchOnShowEvent(): Dispatching -{0}", show);
    ShowLoadingIconAndText(show);
    if (OnAdShownEvent) OnAdShownEvent->InvokeEvent(show);
}

Routine Ads_Manager::DispatchOnShowEventAfterFrame(bool show) {
    co_await WaitForEndOfFrame{};
    DispatchOnShowEvent(show);
}

void Ads_Manager::ShowLoadingIconAndText(bool show) {
    if (RewardedAdLoadingPanel* panel = RewardedAdLoadingPanel::Instance.get())
        panel->ShowIconAndText(show);
}

// Overwrites one shared pair of values and leaves the writing to the end of the frame. With two
// calls in a frame, both writes happen after the second call and carry its key and state.
void Ads_Manager::RecordCrashKey(EventState key, AdState state) {
    firebaseKey = key;
    adState = state;
    StartCoroutine(WriteCrashKeyAtEndOfFrame());
}

Routine Ads_Manager::WriteCrashKeyAtEndOfFrame() {
    co_await WaitForEndOfFrame{};
    if (FBAManager* analytics = FBAManager::Instance.get())
        analytics->SetCustomKey(firebaseKey, Format("{0}_{1}", adState, Device::localDateTime()));
}

void Ads_Manager::RecordShown(const char* format) {
    // Stamped in unscaled time, so entries stay comparable while the game is paused or slowed.
    shownAds.push_back({format, Time::unscaledTime()});
}

void Ads_Manager::Describe(Fields<Ads_Manager>& f) {
    // Lists the fields that can be set by name from outside the class. The event fields may be
    // left unset, which is why the code tests each one before using it.
    f.add("smallBannerID", &Ads_Manager::smallBannerID)
        .add("largeBannerID", &Ads_Manager::largeBannerID)
        .add("interstitialID", &Ads_Manager::interstitialID)
        .add("staticInterstitialID", &Ads_Manager::staticInterstitialID)
        .add("AdmobRewardedAdID", &Ads_Manager::AdmobRewardedAdID)
        .add("bannerSmallPosition", &Ads_Manager::bannerSmallPosition)
        .add("bannerLargePosition", &Ads_Manager::bannerLargePosition)
        .add("enableTestMode", &Ads_Manager::enableTestMode)
        .add("testDeviceID", &Ads_Manager::testDeviceID)
        .add("maxRetryCounter", &Ads_Manager::maxRetryCounter)
        .add("OnSplashAnimationEndedEvent", &Ads_Manager::OnSplashAnimationEndedEvent)
        .add("OnUserEarnedRewardEvent", &Ads_Manager::OnUserEarnedRewardEvent)
        .add("OnAdShownEvent", &Ads_Manager::OnAdShownEvent)
        .add("OnRewardedAdFailedToShowEvent", &Ads_Manager::OnRewardedAdFailedToShowEvent)
        .add("OnAdsInitializationCompleteEvent", &Ads_Manager::OnAdsInitializationCompleteEvent)
        .add("OnRemoteConfigLoadedEvent", &Ads_Manager::OnRemoteConfigLoadedEvent);
    // Only the four banner methods are offered by name; they take no arguments, while the
    // interstitial and rewarded shows need a delay and a callback or key.
    f.op("ShowSmallAdmobBanner", &Ads_Manager::ShowSmallAdmobBanner)
        .op("HideSmallAdmobBanner", &Ads_Manager::HideSmallAdmobBanner)
        .op("ShowLargeAdmobBanner", &Ads_Manager::ShowLargeAdmobBanner)
        .op("HideLargeAdmobBanner", &Ads_Manager::HideLargeAdmobBanner);
}

}  // namespace sc
