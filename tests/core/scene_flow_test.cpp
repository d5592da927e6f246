// The way from the splash to the menu, and the loading screen's way into a level.

#include <gtest/gtest.h>

#include "ads/ads_manager.h"
#include "audio/sound_manager.h"
#include "core/gameplay_world.h"
#include "core/load_scene.h"
#include "core/loading_screen.h"
#include "core/menu_intro_helper.h"
#include "platform/engine/component_registry.h"

namespace sc::test {
namespace {

// Game time at which each scene became active, and when the menu said it is on screen.
class SceneTimes final : public Component {
public:
    // Keyed by scene name: a scene that becomes active again overwrites its earlier time, and a
    // scene that never did has no entry.
    std::map<std::string, double> loaded;
    // Starts at -1 so that "> 0" holds only once the event has arrived; a test that waits for it
    // again must put -1 back.
    double menuShownAt = -1;
    void Scene(sc::Scene, sc::Scene to) { loaded[to.name] = Time::unscaledTime(); }
    void MenuShown() { menuShownAt = Time::unscaledTime(); }
};

class SceneFlowTest : public ::testing::Test {
protected:
    SceneFlowTest() {
        // This flag is static and outlives the world of a single test, so a value left by an
        // earlier test would otherwise decide whether the intro plays here.
        Helper::SplashAnimationShown = false;
        GameObject& holder = GameObject::Create("SceneTimes");
        // The listener has to survive the scene changes it records, so its object is kept across
        // loads.
        DontDestroyOnLoad(holder);
        times = &holder.AddComponent<SceneTimes>();
        world.engine.scenes().activeSceneChanged().AddListener(*times, &SceneTimes::Scene);
        world.engine.events()
            .Get<OnSplashAnimationEnded>("OnSplashAnimationEnded")
            ->AddListener(*times, &SceneTimes::MenuShown);
    }
    // Tests for the entry before indexing, because operator[] would insert a 0 for a missing scene
    // and so raise the map's size, which the loader test counts.
    double LoadedAt(const std::string& scene) {
        return times->loaded.contains(scene) ? times->loaded[scene] : -1;
    }

    // Declared before `times` and built before the constructor body runs, which needs the engine
    // to create the holder and reach its events.
    GameplayWorld world;
    // Points into the holder object, which owns the component; the fixture must not delete it.
    SceneTimes* times = nullptr;
};

TEST_F(SceneFlowTest, TheSplashLeadsThroughInitialisationToTheMenuAndItsIntro) {
    ASSERT_TRUE(world.engine.scenes().LoadScene(0));
    ASSERT_TRUE(world.RunUntil([&] { return times->menuShownAt > 0; }, 20));
    EXPECT_GE(LoadedAt("InitializationScene"), 3.0) << "3 s after the banks are loaded";
    EXPECT_LT(LoadedAt("InitializationScene"), 3.2);
    EXPECT_TRUE(Ads_Manager::Instance->initializationComplete);
    // A missing menu would give -1 minus about 3, a negative difference, so this fails as well if
    // the scene never loaded.
    EXPECT_GE(LoadedAt("MainMenu") - LoadedAt("InitializationScene"), 4.0)
        << "4 s after advertising started";
    EXPECT_NEAR(times->menuShownAt - LoadedAt("MainMenu"), 3.0, 0.1) << "the first visit's intro";
    EXPECT_TRUE(GameObject::Find("MainMenuPanel")->activeSelf());
    EXPECT_TRUE(Helper::SplashAnimationShown);
    world.RunFor(1.1);
    EXPECT_TRUE(Ads_Manager::Instance->SmallBannerVisible()) << "1 s after the intro";

    // A second visit shows the menu at once.
    times->menuShownAt = -1;
    // SplashAnimationShown is still true from the first visit, and that is the state this second
    // load depends on.
    ASSERT_TRUE(world.engine.scenes().LoadScene(2));
    world.engine.Frame(GameplayWorld::kFrame);
    EXPECT_GT(times->menuShownAt, 0) << "no intro on a second visit";
    EXPECT_TRUE(GameObject::Find("MainMenuPanel")->activeSelf());
}

TEST_F(SceneFlowTest, TheLoaderMovesOnlyForItsTransitionAndEvenIfTheEventCameFirst) {
    world.RunUntil([] { return Ads_Manager::Instance->initializationComplete; }, 6);
    ASSERT_TRUE(Ads_Manager::Instance->initializationComplete);
    // An empty name means that the transition must load no scene at all; the other two cases
    // expect exactly the named scene.
    const std::pair<currenscene, std::string> cases[] = {
        {currenscene::gameplay_to_menu, ""},
        {currenscene::none, "InitializationScene"},
        {currenscene::splash_to_menu, "MainMenu"}};
    for (const auto& [transition, expected] : cases) {
        times->loaded.clear();
        GameObject& object = GameObject::Create("Loader");
        const Ref<GameObject> kept(object);  // the scene load below may destroy it
        // Inactive while the component is added, so that it is not enabled before its `scene`
        // field holds the transition under test.
        object.SetActive(false);
        auto& loader = static_cast<LoadScene&>(
            object.AddComponent(*ComponentRegistry::Find("LoadScene")));
        loader.scene = transition;
        object.SetActive(true);  // enabled after OnAdsInitializationComplete was raised
        // Slightly longer than the 4 s wait, so a load due at 4 s has happened.
        world.RunFor(4.1);
        EXPECT_EQ(times->loaded.size(), expected.empty() ? 0u : 1u) << EnumName(transition);
        if (!expected.empty()) {
            EXPECT_TRUE(times->loaded.contains(expected)) << EnumName(transition);
        }
        // The reference is empty if the scene load took the object along; a loader that is still
        // there is removed so it cannot act during the next case.
        if (GameObject* left = kept.get()) Destroy(*left);
        world.RunFor(0.05);
    }
}

TEST_F(SceneFlowTest, TheLoadingScreenHidesAtOnceAndLoadsOneLevelForADoubleTap) {
    // With the intro marked as shown, the menu starts at once and the 0.1 s can be measured from
    // the first frame.
    Helper::SplashAnimationShown = true;
    ASSERT_TRUE(world.engine.scenes().LoadScene(2));
    world.engine.Frame(GameplayWorld::kFrame);
    LoadingScreen& loading = *LoadingScreen::Instance;
    EXPECT_TRUE(loading.gameObject().activeSelf());
    world.RunFor(0.12);
    EXPECT_FALSE(loading.gameObject().activeSelf()) << "hidden 0.1 s after the menu starts";

    int loads = 0;
    world.engine.scenes().activeSceneChanged().AddListener(*times, &SceneTimes::Scene);
    // No frame runs between the two calls, as with a tap repeated before the first load has taken
    // effect.
    loading.SceneLoaderFtn(3);
    loading.SceneLoaderFtn(3);
    EXPECT_TRUE(loading.gameObject().activeSelf());
    world.RunFor(0.2);
    for (const auto& [scene, at] : times->loaded) loads += scene == "Gameplay";
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(world.engine.scenes().activeScene().name, "Gameplay");
}

}  // namespace
}  // namespace sc::test
