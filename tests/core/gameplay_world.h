#pragma once
// The game as a headless run has it, for tests: the shipped assets, every component type, the
// event assets, the long-lived objects (HUB and the managers) with a fresh data folder, fast
// services in lockstep (banners fill; interstitials and rewarded adverts only when a test loads
// one), and the gameplay scene of a chosen level, driven frame by frame.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ads_manager.h"
#include "platform/ads/ad_network.h"
#include "platform/analytics/analytics_services.h"
#include "platform/engine/service_thread.h"
#include "app/component_types.h"
#include "core/game_events.h"
#include "core/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/event_asset_registry.h"
#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/temp_dir.h"
#include "platform/engine/template.h"
#include "platform/physics/physics_world.h"
#include "save/hub.h"

namespace sc::test {

/// Every state change of the level, with the game time it happened at.
class StateLog final : public Component {
public:
    struct Entry {
        GameState state;
        double time;  ///< seconds of game time
    };
    std::vector<Entry> entries;

    void Record(GameState state) { entries.push_back({state, Time::time()}); }
    std::vector<GameState> states() const {
        std::vector<GameState> out;
        for (const Entry& e : entries) out.push_back(e.state);
        return out;
    }
    /// Game time of the first change to state, or -1.
    double TimeOf(GameState state) const {
        for (const Entry& e : entries)
            if (e.state == state) return e.time;
        return -1;
    }
};

class GameplayWorld {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    /// The world before the gameplay scene loads; Play() loads it.
    GameplayWorld() {
        DataFolder::SetOverride(data_.path());
        Resources::SetRoot(STUNTCAR_ASSETS);
        if (worlds_++ == 0) InstallFastServices();  // a second world at once shares them
        RegisterComponentTypes();
        DeclareGameEvents(engine.events());
        PhysicsWorld::Current();
        engine.scenes().SetBuildList({{"Splash", "scenes/splash"},
                                      {"InitializationScene", "scenes/initialization"},
                                      {"MainMenu", "scenes/main_menu"},
                                      {"Gameplay", "scenes/gameplay"}});
        Instantiate(*Template::Load("core/long_lived"));
        GameObject& logger = GameObject::Create("StateLog");
        DontDestroyOnLoad(logger);
        log = &logger.AddComponent<StateLog>();
        auto* changed = engine.events().Get<OnGameStateChanged>("OnGameStateChanged");
        changed->AddListener(*log, &StateLog::Record);
    }
    ~GameplayWorld() {
        if (--worlds_ == 0) {
            AdNetwork::Uninstall();
            AnalyticsServices::Uninstall();
            ServiceClock::SetLockstep(false);
        }
        DataFolder::SetOverride({});
    }

    /// Services that answer within a fraction of a second, in lockstep with the frames.
    static void InstallFastServices() {
        ServiceClock::SetLockstep(true);
        AdNetwork::Settings ads;
        ads.initSeconds = 0.05;
        ads.loadSeconds = 0.1;
        ads.unfilled = {AdFormat::Interstitial, AdFormat::Rewarded};
        AdNetwork::Install(std::make_unique<AdNetwork>(ads));
        AnalyticsServices::Settings services = AnalyticsServices::Defaults();
        services.analytics.dependencyCheckSeconds = 0.05;
        services.remoteConfig.fetchSeconds = 0.05;
        AnalyticsServices::Install(std::make_unique<AnalyticsServices>(services));
    }

    /// Has the network fill `format` from now on and the ad manager load one; true once loaded.
    bool LoadAdvert(AdFormat format) {
        AdNetwork& network = AdNetwork::Current();
        std::vector<AdFormat> unfilled = network.settings().unfilled;
        std::erase(unfilled, format);
        network.SetUnfilled(unfilled);
        Ads_Manager& manager = ads();
        if (format == AdFormat::Interstitial)
            manager.StartCoroutine(manager.RequestInterstitial());
        else
            manager.StartCoroutine(manager.RequestAdmobRewardedVideoAd(0));
        return RunUntil([&] {
            const auto& ad = format == AdFormat::Interstitial ? manager.admob_interstitial
                                                              : manager.admob_rewarded_video_ad;
            return ad && ad->IsLoaded();
        }, 5);
    }

    GameData& record() { return HUB::Instance()->database; }
    Ads_Manager& ads() { return *Ads_Manager::Instance; }
    GameManager& game() { return *GameManager::Instance; }

    /// Makes the level the one to load and loads the gameplay scene; its first frame runs.
    void Play(GameplayEnvironment environment, int level) {
        record().SelectedEnvironment = environment;
        record().SetLevelToLoad(level);
        ASSERT_TRUE(engine.scenes().LoadScene(3));
        // Tests drive the flat test track in the place of Desert level 1, so that level's
        // design can change without moving them.
        if (auto* desert = game().EnvironmentItems.LevelPrefabs.Find(GameplayEnvironment::Desert))
            desert->ObjectItem[0] = TemplateRef(Template::Load("levels/test/flat_track"));
        engine.Frame(kFrame);
    }

    /// Runs frames for that many seconds of real time.
    void RunFor(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) engine.Frame(kFrame);
    }
    /// Runs frames until done() or the time is up; true when done() was met.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 30) {
        for (double t = 0; t < maxSeconds; t += kFrame) {
            if (done()) return true;
            engine.Frame(kFrame);
        }
        return done();
    }
    bool RunUntilState(GameState state, double maxSeconds = 30) {
        return RunUntil([&] { return GameManager::Instance && game().GetGameState() == state; },
                        maxSeconds);
    }

private:
    static inline int worlds_ = 0;
    Log::Capture quiet_;  // the game's log lines stay out of the test output
    TempDir data_;

public:
    Engine engine;
    StateLog* log = nullptr;
};

}  // namespace sc::test
