/*
 * Plays the ad manager inside a complete game world against a scripted ad network, so load
 * failures, show failures and silence happen on demand. A test builds an AdsWorld, runs start-up
 * or a level, usually enters the menu, puts an advert in place with LoadAdvert, asks for it and
 * closes it. Simulated time moves through the Run calls and the AdsWorld helpers that use them, so
 * an expectation directly after a request sees what the manager did inside the call itself. Device
 * tier, network reachability and menu state are global, so tests that change them must mind what
 * later cases inherit.
 */
#include "ads/ads_manager.h"

#include <gtest/gtest.h>

#include "ads/ads_test_world.h"
#include "platform/ads/house_ad_view.h"
#include "platform/device/device.h"
#include "telemetry/device_tier.h"

namespace sc::test {
namespace {

// Emptying the unfilled list lets every format load, and the half second after start-up gives the
// answers time to arrive.
TEST(AdsManager, StartUpLoadsEveryFormatAndKeepsTheSmallBannerHidden) {
    AdsWorld ads([](AdNetwork::Settings& s) { s.unfilled.clear(); });
    ASSERT_TRUE(ads.StartUp());
    ads.world.RunFor(0.5);
    Ads_Manager& manager = ads.ads();
    EXPECT_TRUE(manager.AdmobInitialized);
    EXPECT_TRUE(manager.SmallBannerOnceLoaded);
    EXPECT_TRUE(manager.LargeBannerOnceLoaded);
    EXPECT_TRUE(manager.admob_interstitial && manager.admob_interstitial->IsLoaded());
    EXPECT_TRUE(manager.RewardIsAvailable());
    EXPECT_FALSE(manager.SmallBannerVisible()) << "a loaded banner waits for a screen to ask";
    EXPECT_FALSE(manager.LargeBannerVisible());
}

TEST(AdsManager, StartUpCompletesWithoutAdvertsOnLowTierOfflineOrASilentNetwork) {
    const struct {
        const char* device;
        DeviceTier tier;
        bool online;
        bool networkAnswers;
        // Latest unscaled clock reading at which start-up may end; the silent network is allowed
        // the manager's whole wait limit plus the same half second as the others.
        double latest;  // seconds
    } cases[] = {{"Low tier", DeviceTier::Low, true, true, 0.5},
                 {"offline", DeviceTier::High, false, true, 0.5},
                 {"network never answers", DeviceTier::High, true, false,
                  0.5 + Ads_Manager::kStartupWaitLimit}};
    for (const auto& c : cases) {
        RecordDeviceTier(c.tier);
        // An empty optional removes the override instead of forcing "reachable". Tier and
        // reachability are set before the world is built so that start-up already sees them.
        Device::SetNetworkReachable(c.online ? std::nullopt : std::optional<bool>(false));
        AdsWorld ads([&](AdNetwork::Settings& s) { s.initAnswers = c.networkAnswers; });
        const bool started = ads.StartUp(10);
        const double at = Time::unscaledTime();
        Ads_Manager& manager = ads.ads();
        // Stays empty until the callback runs, so comparing it with false also catches a request
        // that was never answered. No time passes before that check.
        std::optional<bool> shown;
        manager.ShowInterstitial(2, [&](bool s) { shown = s; });
        // Both settings are global and would otherwise leak into the next case and into later
        // tests.
        RecordDeviceTier(DeviceTier::High);
        Device::SetNetworkReachable(std::nullopt);
        EXPECT_TRUE(started) << c.device << ": the menu must follow";
        EXPECT_LE(at, c.latest) << c.device;
        EXPECT_FALSE(manager.admob_smallbannerView || manager.admob_interstitial ||
                     manager.admob_rewarded_video_ad)
            << c.device << ": nothing requested";
        EXPECT_EQ(shown, false) << c.device << ": answered at once";
    }
}

TEST(AdsManager, OfTwoInterstitialRequestsInARowOnlyTheFirstShows) {
    AdsWorld ads;
    ASSERT_TRUE(ads.StartUp());
    ads.EnterMenu();
    // Holds answers in the order they arrive, not the order of asking: after the double tap the
    // first entry, false, belongs to the second request, and the first request's true follows two
    // seconds later.
    std::vector<bool> answers;
    auto ask = [&] { ads.ads().ShowInterstitial(2, [&](bool shown) { answers.push_back(shown); }); };

    ASSERT_TRUE(ads.world.LoadAdvert(AdFormat::Interstitial));
    ask();
    ask();  // a double tap while the first waits out its delay
    EXPECT_EQ(answers, std::vector<bool>{false}) << "the second is refused at once";
    ads.world.RunFor(2.1);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_EQ(ads.ads().shownAds.back().format, "interstitial");
    ASSERT_TRUE(ads.CloseFullScreenAdvert());

    // Waits for the manager's own reload, so that the next refusal is down to pacing and not to a
    // missing advert.
    ads.world.RunUntil([&] { return ads.ads().admob_interstitial &&
                                    ads.ads().admob_interstitial->IsLoaded(); }, 2);
    // The last answer so far is true, so finding false proves this request was answered; the true
    // after the third request is proved the same way.
    ask();
    EXPECT_EQ(answers.back(), false) << "right after one was shown: refused, and the pacing resets";
    ask();
    ads.world.RunFor(2.1);
    EXPECT_EQ(answers.back(), true) << "the third may show again";
}

TEST(AdsManager, AnInterstitialClosedOnTheExitPromptLeavesTheLargeBannerUp) {
    AdsWorld ads;
    ASSERT_TRUE(ads.StartUp());
    ads.EnterMenu();
    // The small banner starts out visible so the end of the test can show that it gave way to the
    // large one.
    ads.ads().ShowSmallAdmobBanner();
    EXPECT_TRUE(ads.ads().SmallBannerVisible());
    ASSERT_TRUE(ads.world.LoadAdvert(AdFormat::Interstitial));
    MenuScreenState::CurrentUIState = UIState::Exit;
    MenuScreenState::currentOpenedPanel = "ExitPromptPanel";
    ads.ads().ShowInterstitial(2, [](bool) {});
    ads.world.RunFor(2.1);
    ASSERT_TRUE(ads.CloseFullScreenAdvert());
    EXPECT_TRUE(ads.ads().LargeBannerVisible());
    EXPECT_FALSE(ads.ads().SmallBannerVisible());
}

TEST(AdsManager, RewardKeysArePaidOnceAndDecideTheBanners) {
    const struct {
        std::string key;
        bool smallHiddenAtShow;
        bool smallShownAtReward;
    } cases[] = {{"UnlockEnvironment_City", true, false},
                 {"UnlockEnvironment_Beach", true, true},
                 {"Earn2X", false, false},
                 {"LevelRespawn", false, false}};
    for (const auto& c : cases) {
        AdsWorld ads;
        ASSERT_TRUE(ads.StartUp());
        ads.EnterMenu();
        Ads_Manager& manager = ads.ads();
        manager.ShowSmallAdmobBanner();
        ASSERT_TRUE(ads.world.LoadAdvert(AdFormat::Rewarded));
        manager.ShowRewardedVideo(2, c.key);
        EXPECT_EQ(manager.SmallBannerVisible(), !c.smallHiddenAtShow) << c.key;
        // Hidden by hand so that a small banner seen after the payout can only have been brought
        // back by the payout. The Beach key does that; the City key leaves it hidden.
        manager.HideSmallAdmobBanner();
        // Two seconds of delay, the network's watching time and a small margin: the reward is paid
        // while the advert is still open, before anything closes it.
        ads.world.RunFor(2 + AdNetwork::Current().settings().rewardSeconds + 0.2);
        EXPECT_EQ(ads.log->Count("reward " + c.key), 1u) << c.key;
        EXPECT_EQ(manager.SmallBannerVisible(), c.smallShownAtReward) << c.key;
        ASSERT_TRUE(ads.CloseFullScreenAdvert());
        EXPECT_EQ(ads.log->Count("reward " + c.key), 1u) << c.key << ": paid once";
        EXPECT_FALSE(manager.RewardIsAvailable()) << "used up";
        // Closing has already run 0.1 s, so 1.6 s have passed in all, enough for the reload that
        // comes after one second.
        ads.world.RunFor(1.5);
        EXPECT_TRUE(manager.RewardIsAvailable()) << "in the menu the next one is loaded 1 s later";
    }
}

TEST(AdsManager, ARewardedAdvertThatFailsOrIsCutShortPaysNothing) {
    AdsWorld ads;
    ASSERT_TRUE(ads.StartUp());
    ads.EnterMenu();
    ASSERT_TRUE(ads.world.LoadAdvert(AdFormat::Rewarded));
    // The second rate makes the show fail although the advert has loaded.
    AdNetwork::Current().SetRates(0, 1);
    ads.ads().ShowRewardedVideo(2, "Earn500Coins");
    ads.world.RunFor(2.2);
    EXPECT_EQ(ads.log->Count("failed to show"), 1u);
    EXPECT_EQ(ads.log->events.back(), "shown false") << "the overlay and the panels are told";

    AdNetwork::Current().SetRates(0, 0);
    ASSERT_TRUE(ads.world.LoadAdvert(AdFormat::Rewarded));
    ads.ads().ShowRewardedVideo(2, "Earn500Coins");
    // Two seconds of delay leave about one second of watching, too short to earn the reward.
    ads.world.RunFor(3);
    ASSERT_TRUE(ads.CloseFullScreenAdvert());
    // Runs well past the moment when a full viewing would have paid, so a late payout would be
    // counted too.
    ads.world.RunFor(6);
    EXPECT_EQ(ads.log->Count("reward Earn500Coins"), 0u);
}

TEST(AdsManager, ARewardedAdvertClosedAtLevelEndIsNotRequestedAgainUntilTheNextScene) {
    AdsWorld ads;
    ads.world.Play(GameplayEnvironment::Desert, 1);
    ASSERT_TRUE(ads.world.RunUntilState(GameState::GamePlay, 10));
    ASSERT_TRUE(ads.world.LoadAdvert(AdFormat::Rewarded));
    ads.world.game().SetGameState(GameState::LevelComplete);
    ads.ads().ShowRewardedVideo(2, "Earn2X");
    ads.world.RunFor(7.5);
    ASSERT_TRUE(ads.CloseFullScreenAdvert());
    // Twice the one-second delay after which the menu reloads, so a null advert here means that no
    // new request was made.
    ads.world.RunFor(2);
    EXPECT_FALSE(ads.ads().admob_rewarded_video_ad);
    ads.EnterMenu();
    ads.world.RunFor(0.5);
    EXPECT_TRUE(ads.ads().RewardIsAvailable()) << "the scene change refills it";
}

TEST(AdsManager, LoadFailuresRetryOnceThenWaitForTheNextScene) {
    AdsWorld ads([](AdNetwork::Settings& s) {
        s.unfilled.clear();
        s.loadFailRate = 1;
    });
    ASSERT_TRUE(ads.StartUp());
    ads.world.RunFor(4);
    Ads_Manager& manager = ads.ads();
    EXPECT_EQ(manager.admobInterstitialRetryCounter, 2) << "a failure and one retry";
    EXPECT_EQ(manager.smallBannerRetryCounter, 2);
    EXPECT_EQ(manager.admobRewardedRetryCounter, 2);
    EXPECT_EQ(manager.largeBannerRetryCounter, 1)
        << "a retry does nothing while the failed large banner exists";

    // The network must recover before the scene loads, because the requests made on the scene
    // change are the ones expected to succeed.
    AdNetwork::Current().SetRates(0, 0);
    ads.EnterMenu();
    ads.world.RunFor(1);
    EXPECT_TRUE(manager.admob_interstitial->IsLoaded()) << "the exhausted budget is reset";
    EXPECT_TRUE(manager.RewardIsAvailable());
    EXPECT_TRUE(manager.SmallBannerOnceLoaded);
    EXPECT_FALSE(manager.LargeBannerOnceLoaded) << "the large banner stays gone for the run";
}

}  // namespace
}  // namespace sc::test
