/*
 * Checks a reward button and the loading overlay against the real ad manager in a running world.
 * MakeButton wires a handler to the event assets and the game manager; from then on the button
 * changes through timed availability checks, presses, game state changes and the reward event. The
 * tests read the result from the button's interactable flag and the handler's own counters, and
 * the payout from the world's event log.
 */
#include "ads/reward_btn_handler.h"

#include <gtest/gtest.h>

#include "ads/ads_test_world.h"
#include "ads/rewarded_ad_loading_panel.h"
#include "platform/device/device.h"
#include "platform/engine/component_registry.h"

namespace sc::test {
namespace {

// A reward button as scene data makes it: a Button whose RewardAction asks for a reward.
struct RewardButton {
    // Both pointers are borrowed: the components belong to the object MakeButton creates and go
    // when it does.
    Button* button;
    RewardBtnHandler* handler;
};

// The object is not kept across scene loads, so call this after EnterMenu or Play, not before.
RewardButton MakeButton(GameplayWorld& world, const std::string& operation) {
    GameObject& object = GameObject::Create("RewardButton");
    Button& button = object.AddComponent<Button>();
    // The cast is unchecked and relies on the registry giving this name to a RewardBtnHandler.
    auto& handler = static_cast<RewardBtnHandler&>(
        object.AddComponent(*ComponentRegistry::Find("RewardBtnHandler")));
    handler.RewardBtn = &button;
    EventAssetRegistry& events = world.engine.events();
    handler.OnGameStateChangedEvent = events.Get<OnGameStateChanged>("OnGameStateChanged");
    handler.OnAdShownEvent = events.Get<OnAdShown>("OnAdShown");
    handler.OnUserEarnedRewardEvent = events.Get<OnUserEarnedReward>("OnUserEarnedReward");
    handler.OnRewardedAdFailedToShowEvent =
        events.Get<OnRewardedAdFailedToShow>("OnRewardedAdFailedToShow");
    handler.RewardAction = {{Ref<Component>(GameManager::Instance ? static_cast<Component*>(
                                                  GameManager::Instance.get())
                                                                   : nullptr),
                             operation, {}}};
    // The engine calls OnEnable before the fields are set; listen as the scene's button would.
    handler.SetEnabled(false);
    handler.SetEnabled(true);
    return {&button, &handler};
}

TEST(RewardButton, WithoutAnAdvertAMenuButtonIsRecheckedFiveTimesThreeSecondsApart) {
    AdsWorld ads;
    ASSERT_TRUE(ads.StartUp());
    ads.EnterMenu();
    const RewardButton reward = MakeButton(ads.world, "");
    ads.world.RunFor(0.05);
    EXPECT_FALSE(reward.button->interactable);
    // Five re-checks three seconds apart take 15 s; the extra 0.1 s lets the fifth one finish.
    ads.world.RunFor(15.1);
    EXPECT_EQ(reward.handler->retryCounter, 5);
    EXPECT_FALSE(reward.button->interactable);

    ASSERT_TRUE(ads.world.LoadAdvert(AdFormat::Rewarded));
    // Longer than one re-check interval, so a sixth check would have found the advert and enabled
    // the button.
    ads.world.RunFor(3.1);
    EXPECT_FALSE(reward.button->interactable) << "the five re-checks are spent";
    // Clearing the counter restores the budget, and the direct call checks at once without waiting
    // for a timer.
    reward.handler->retryCounter = 0;
    reward.handler->CheckForRewardAvailability();
    EXPECT_TRUE(reward.button->interactable);

    Device::SetNetworkReachable(false);
    reward.handler->OnClickHandler();
    // Restored before the expectation because reachability is global. An online press disables the
    // button at once, as the next test shows, so a button still enabled means the press was turned
    // away.
    Device::SetNetworkReachable(std::nullopt);
    EXPECT_TRUE(reward.button->interactable) << "a press while offline leaves the button";
}

TEST(RewardButton, TheRespawnButtonIsSpentByThePayoutNotByThePress) {
    AdsWorld ads;
    ads.world.Play(GameplayEnvironment::Desert, 1);
    ASSERT_TRUE(ads.world.RunUntilState(GameState::GamePlay, 10));
    ASSERT_TRUE(ads.world.LoadAdvert(AdFormat::Rewarded));
    // The operation is called on the game manager, and the log later shows it as the reward key
    // LevelRespawn.
    const RewardButton reward = MakeButton(ads.world, "RespawnWithAds");
    reward.handler->CheckForRewardAvailability();
    ASSERT_TRUE(reward.button->interactable);

    AdNetwork::Current().SetRates(0, 1);  // this show fails
    reward.handler->OnClickHandler();
    EXPECT_FALSE(reward.button->interactable);
    ads.world.RunFor(2.2);
    EXPECT_FALSE(reward.handler->RewardClaimed) << "a failed advert spends nothing";
    ASSERT_TRUE(ads.world.LoadAdvert(AdFormat::Rewarded));
    // The handler listens for state changes, so entering Respawn re-evaluates the button within
    // this call.
    ads.world.game().SetGameState(GameState::Respawn);
    EXPECT_TRUE(reward.button->interactable) << "the respawn offer's button is usable again";

    AdNetwork::Current().SetRates(0, 0);
    reward.handler->OnClickHandler();
    ads.world.RunFor(7.5);
    EXPECT_EQ(ads.log->Count("reward LevelRespawn"), 1u);
    EXPECT_TRUE(reward.handler->RewardClaimed);
    ASSERT_TRUE(ads.CloseFullScreenAdvert());
    // With another advert ready, a disabled button can only be due to the claimed reward, not to a
    // lack of adverts.
    ASSERT_TRUE(ads.world.LoadAdvert(AdFormat::Rewarded));
    ads.world.game().SetGameState(GameState::Respawn);
    EXPECT_FALSE(reward.button->interactable) << "once per level";
}

TEST(LoadingOverlay, FollowsTheAdvertFromWaitToClose) {
    AdsWorld ads;
    ASSERT_TRUE(ads.StartUp());
    ads.EnterMenu();
    ASSERT_TRUE(ads.world.LoadAdvert(AdFormat::Interstitial));
    RewardedAdLoadingPanel& panel = *RewardedAdLoadingPanel::Instance;
    GameObject& overlay = *panel.AdLoadingPanel;
    ads.ads().ShowInterstitial(2, [](bool) {});
    // Far inside the two-second delay, so the overlay is seen before the advert opens; the next
    // run passes the delay.
    ads.world.RunFor(0.05);
    EXPECT_TRUE(overlay.activeSelf()) << "shown while the advert is coming";
    EXPECT_TRUE(panel.TruckIcon->activeSelf());
    EXPECT_FALSE(panel.AdCloseButton->activeSelf());
    ads.world.RunFor(2.1);
    EXPECT_FALSE(overlay.activeSelf()) << "hidden once the advert has opened";
    EXPECT_TRUE(panel.AdCloseButton->activeSelf());
}

}  // namespace
}  // namespace sc::test
