#pragma once
// The game's long-lived objects with fast, scripted services, started up to the point where the
// ad manager has loaded its adverts, and a recorder of the advertising events.

#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "core/gameplay_world.h"
#include "core/menu_intro_helper.h"
#include "core/ui_state.h"
#include "platform/ads/house_ad_view.h"

namespace sc::test {

/// Keeps what OnUserEarnedReward, OnAdShown and OnRewardedAdFailedToShow said, in order.
class AdEventLog final : public Component {
public:
    std::vector<std::string> events;
    void Reward(std::string key) { events.push_back("reward " + key); }
    void Shown(bool shown) { events.push_back(shown ? "shown true" : "shown false"); }
    void Failed() { events.push_back("failed to show"); }
    size_t Count(const std::string& event) const {
        return static_cast<size_t>(std::count(events.begin(), events.end(), event));
    }
};

class AdsWorld {
public:
    /// `prepare` may change the network's settings before the ad manager starts.
    explicit AdsWorld(const std::function<void(AdNetwork::Settings&)>& prepare = {}) {
        AdNetwork::Settings settings = AdNetwork::Current().settings();
        if (prepare) {
            prepare(settings);
            AdNetwork::Install(std::make_unique<AdNetwork>(settings));
        }
        GameObject& holder = GameObject::Create("AdEventLog");
        DontDestroyOnLoad(holder);
        log = &holder.AddComponent<AdEventLog>();
        EventAssetRegistry& events = world.engine.events();
        events.Get<OnUserEarnedReward>("OnUserEarnedReward")->AddListener(*log, &AdEventLog::Reward);
        events.Get<OnAdShown>("OnAdShown")->AddListener(*log, &AdEventLog::Shown);
        events.Get<OnRewardedAdFailedToShow>("OnRewardedAdFailedToShow")
            ->AddListener(*log, &AdEventLog::Failed);
        MenuScreenState::CurrentUIState = UIState::MainMenu;
        MenuScreenState::currentOpenedPanel.clear();
    }

    Ads_Manager& ads() { return world.ads(); }
    /// Runs until advertising has started; true when it did.
    bool StartUp(double seconds = 6) {
        return world.RunUntil([&] { return ads().initializationComplete; }, seconds);
    }
    /// Loads the menu scene as on a second visit, and runs until the menu's own small banner
    /// has come (1 s after the menu shows).
    void EnterMenu() {
        Helper::SplashAnimationShown = true;
        world.engine.scenes().LoadScene(2);
        world.RunFor(1.1);
    }
    /// Closes the full-screen advert on screen, as the player's tap on its close button.
    bool CloseFullScreenAdvert() {
        GameObject* view = GameObject::Find("HouseFullScreenAd");
        if (!view) return false;
        view->GetComponent<HouseAdView>()->Close();
        world.RunFor(0.1);
        return true;
    }

    GameplayWorld world;
    AdEventLog* log = nullptr;
};

}  // namespace sc::test
