/*
 * Drives the simulated advert network through loading, showing, closing and paying a reward. Each
 * test creates a unit, gives it handlers that write to a shared log, and runs engine frames until
 * the answer is due. The handlers are called from the network's thread, so the log is locked and
 * also notes the calling thread. Service time runs in lockstep, which makes the delays depend on
 * the frames run and not on the machine's speed.
 */
#include "platform/ads/ad_network.h"

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/component_types.h"
#include "platform/ads/house_ad_view.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/ui/text.h"

namespace sc {
namespace {

// Records which handler the network called, and whether it was called off the main thread.
struct HandlerLog {
    std::mutex mutex;
    std::vector<std::string> calls;
    // Starts true and is cleared for good by one call on the main thread. It is also true when
    // nothing was called, so check it only after a call has been logged.
    bool offMainThread = true;
    std::thread::id main = std::this_thread::get_id();

    void Add(const std::string& call) {
        const std::lock_guard lock(mutex);
        calls.push_back(call);
        if (std::this_thread::get_id() == main) offMainThread = false;
    }
    AdUnit::Handlers Handlers() {
        // The callbacks hold a pointer to this log, which must therefore outlive the units. The
        // tests keep units and networks as locals, and they go before the fixture's log.
        return {.loaded = [this] { Add("loaded"); },
                .failedToLoad = [this](const std::string& e) { Add("failedToLoad: " + e); },
                .opening = [this] { Add("opening"); },
                .closed = [this] { Add("closed"); },
                .failedToShow = [this](const std::string&) { Add("failedToShow"); },
                .earnedReward = [this] { Add("earnedReward"); }};
    }
    std::vector<std::string> Take() {
        const std::lock_guard lock(mutex);
        // Taking the calls empties the log, so each comparison sees only what happened since the
        // last one.
        return std::exchange(calls, {});
    }
};

class AdNetworkTest : public ::testing::Test {
protected:
    AdNetworkTest() {
        Resources::SetRoot(STUNTCAR_ASSETS);
        RegisterComponentTypes();
        ServiceClock::SetLockstep(true);
    }
    ~AdNetworkTest() override { ServiceClock::SetLockstep(false); }

    void RunFor(double seconds) {
        // The small margin stops rounding from adding a frame: 0.1 seconds is 6 frames even when
        // the six added steps come to slightly less than 0.1.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) engine.Frame(1.0 / 60);
    }
    GameObject* FindView(const char* name) { return GameObject::Find(name); }

    Log::Capture quiet;
    Engine engine;
    HandlerLog log;
};

TEST_F(AdNetworkTest, LoadsTakeTheirTimeAndAnswerOnTheNetworkThread) {
    AdNetwork network(AdNetwork::Settings{});
    auto banner = network.CreateBanner("unit", BannerSize::AnchoredAdaptive, AdPosition::Bottom);
    banner->SetHandlers(log.Handlers());
    banner->Load();
    // The default load is still pending after 0.7 seconds and has answered by 0.9.
    RunFor(0.7);
    EXPECT_TRUE(log.Take().empty());
    EXPECT_FALSE(banner->IsLoaded());
    RunFor(0.2);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"loaded"});
    EXPECT_TRUE(banner->IsLoaded());
    EXPECT_TRUE(log.offMainThread);

    banner->Show();
    GameObject* view = FindView("HouseBanner");
    ASSERT_TRUE(view) << "the banner is drawn through the UI layer";
    EXPECT_TRUE(view->activeSelf());
    banner->Hide();
    EXPECT_FALSE(view->activeSelf());
    banner->Destroy();
    // The view is looked for only after another frame, which gives the removal time to take
    // effect.
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(FindView("HouseBanner")) << "a destroyed banner leaves the screen";
}

TEST_F(AdNetworkTest, FailuresFollowTheSettings) {
    AdNetwork::Settings settings;
    // A rate of 1 makes every load fail, so the outcome does not depend on chance.
    settings.loadFailRate = 1;
    AdNetwork failing(settings);
    auto ad = failing.CreateInterstitial("unit");
    ad->SetHandlers(log.Handlers());
    ad->Load();
    RunFor(1);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"failedToLoad: No fill"});
    ad->Show();
    RunFor(0.1);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"failedToShow"}) << "not loaded";

    settings = *AdNetwork::Named("flaky");
    AdNetwork flaky(settings);
    int filled = 0;
    for (int i = 0; i < 40; ++i) {
        auto unit = flaky.CreateRewarded("unit");
        unit->Load();
        // Each unit gets 3.05 seconds to answer. Filling is random, so of 40 units anything from
        // 11 to 29 is accepted as about half.
        RunFor(3.05);
        filled += unit->IsLoaded();
    }
    EXPECT_GT(filled, 10) << "flaky fills about half";
    EXPECT_LT(filled, 30);
}

TEST_F(AdNetworkTest, ARewardedAdvertPaysOnlyWhenItsCountdownRunsOut) {
    AdNetwork network(AdNetwork::Settings{});
    auto watched = network.CreateRewarded("unit");
    watched->SetHandlers(log.Handlers());
    watched->Load();
    RunFor(1);
    // This throws away the "loaded" entry, so the next check sees only what Show causes.
    log.Take();
    watched->Show();
    RunFor(0.1);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"opening"});
    GameObject* view = FindView("HouseFullScreenAd");
    ASSERT_TRUE(view);
    const HouseAdView* card = view->GetComponent<HouseAdView>();
    EXPECT_EQ(card->countdown->text, "Reward in 5");
    // The countdown is 5 seconds. At 4.9 seconds there must be no reward yet, and at 5.1 it must
    // have arrived once.
    RunFor(4.8);
    EXPECT_TRUE(log.Take().empty()) << "no reward before the countdown ends";
    RunFor(0.2);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"earnedReward"});
    EXPECT_EQ(card->countdown->text, "Reward earned");
    view->GetComponent<HouseAdView>()->Close();
    RunFor(0.05);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"closed"});
    EXPECT_FALSE(FindView("HouseFullScreenAd"));

    auto skipped = network.CreateRewarded("unit");
    skipped->SetHandlers(log.Handlers());
    skipped->Load();
    RunFor(1);
    skipped->Show();
    RunFor(2);
    FindView("HouseFullScreenAd")->GetComponent<HouseAdView>()->Close();
    // The advert was closed after 2 seconds. Running 6 more goes well past the 5-second countdown,
    // so a reward paid late would show up in the log.
    RunFor(6);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"loaded", "opening", "closed"}))
        << "closed early: no reward";
}

TEST_F(AdNetworkTest, AHeadlessPlayerClosesFullScreenAdvertsAfterTheirTime) {
    AdNetwork::Settings settings;
    // With this set the advert closes by itself, since nobody is there to press its close button.
    settings.closeAfterSeconds = 6;
    AdNetwork network(settings);
    auto ad = network.CreateInterstitial("unit");
    ad->SetHandlers(log.Handlers());
    ad->Load();
    RunFor(1);
    ad->Show();
    // Showing begins within the Show call itself, before another frame has run.
    EXPECT_TRUE(ad->showing());
    EXPECT_FALSE(ad->IsLoaded()) << "a shown advert is used up";
    RunFor(6.1);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"loaded", "opening", "closed"}));
    EXPECT_FALSE(ad->showing());
}

}  // namespace
}  // namespace sc
