/*
 * Loads scenes from a small build list into an engine world and checks what each load removes,
 * keeps, announces and logs. A watcher on a persistent object lives through the loads and collects
 * the changes of the active scene, so a test can read the history afterwards. Synchronous loads
 * take effect within the call, asynchronous ones at the next Frame. The last test points the asset
 * root at a temporary folder to follow when templates are parsed and released.
 */
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_manager.h"
#include "temp_dir.h"
#include "test_components.h"

namespace sc::test {
namespace {

// Keeps every (old, new) pair of active-scene changes; lives across loads.
class SceneWatcher : public Component {
public:
    std::vector<std::pair<Scene, Scene>> changes;
    std::string sceneAfterAwait;
    void Changed(Scene from, Scene to) { changes.emplace_back(from, to); }
    Routine AwaitLoad(SceneLoad load) {
        co_await load;
        sceneAfterAwait = Engine::Current().scenes().activeScene().name;
    }
};

// Loads another scene from inside its own Update, then goes on using itself.
class Switcher : public Component {
public:
    int target = -1;
    int updatesAfterLoad = 0;
    void Update() override {
        if (target < 0) return;
        const int scene = target;
        // Cleared before the call, so one request loads one scene however often Update runs.
        target = -1;
        Engine::Current().scenes().LoadScene(scene);
        // Touches a member after the load call, so the component has to stay in memory until its
        // Update returns, even though its scene is being replaced.
        ++updatesAfterLoad;
    }
};

class SceneManagerTest : public ::testing::Test {
protected:
    TemplateWorld world;
    SceneManager& scenes = world.engine.scenes();
    SceneWatcher* watcher = nullptr;

    SceneManagerTest() {
        // The position in this list is the build index: Menu 0, Gameplay 1, Broken 2. A path may
        // be given with or without .json.
        scenes.SetBuildList({{"Menu", "scenes/menu"}, {"Gameplay", "scenes/gameplay.json"},
                             {"Broken", "scenes/broken"}});
        GameObject& kept = GameObject::Create("Kept");
        // Without this the first load would remove the object, and the plain pointer in watcher
        // would dangle.
        DontDestroyOnLoad(kept);
        watcher = &kept.AddComponent<SceneWatcher>();
        scenes.activeSceneChanged().AddListener(*watcher, &SceneWatcher::Changed);
    }
};

TEST_F(SceneManagerTest, LoadSceneReplacesTheSceneAndKeepsPersistentObjects) {
    // Belongs to no loaded scene, yet the first load removes it as well: being created early does
    // not make an object persistent.
    GameObject& stray = GameObject::Create("BeforeAnyScene");
    Ref<GameObject> strayRef = &stray;
    ASSERT_TRUE(scenes.LoadScene("Menu"));
    EXPECT_FALSE(strayRef);
    EXPECT_EQ(scenes.activeScene().name, "Menu");
    EXPECT_EQ(scenes.activeScene().buildIndex, 0);
    EXPECT_EQ(scenes.sceneCount(), 1);

    GameObject* panel = GameObject::Find("Panel");
    ASSERT_NE(panel, nullptr);
    TestCar* car = panel->GetComponent<TestCar>();
    EXPECT_EQ(car->com.get(), &panel->transform().Find("Button")->gameObject());
    EXPECT_EQ(car->front.get(), GameObject::Find("Manager")->GetComponent<TestWheel>())
        << "a scene's paths start at its root objects";
    Ref<GameObject> menuPanel = panel;

    ASSERT_TRUE(scenes.LoadScene(1));
    EXPECT_FALSE(menuPanel);
    EXPECT_NE(GameObject::Find("Level"), nullptr);
    ASSERT_TRUE(watcher) << "kept across loads";
    EXPECT_NE(GameObject::Find("Kept"), nullptr);
    ASSERT_EQ(watcher->changes.size(), 2u);
    EXPECT_EQ(watcher->changes[1].first.name, "Menu");
    EXPECT_EQ(watcher->changes[1].second.name, "Gameplay");
    EXPECT_NE(watcher->changes[0].second.handle, watcher->changes[1].second.handle);
}

TEST_F(SceneManagerTest, UnknownOrUnreadableScenesLogAndChangeNothing) {
    scenes.LoadScene(0);
    const struct {
        std::function<bool()> load;
        const char* lastLine;  // how the last line logged begins
    } cases[] = {
        {[&] { return scenes.LoadScene(7); }, "SceneManager: no scene with build index 7"},
        {[&] { return scenes.LoadScene("Nowhere"); }, "SceneManager: no scene named Nowhere in the build list"},
        {[&] { return scenes.LoadScene("Broken"); }, "SceneManager: scene 2 (Broken) not loaded"},
        {[&] { return scenes.LoadSceneAsync(-1).valid(); }, "SceneManager: no scene with build index -1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastLine);
        Log::Capture log;
        EXPECT_FALSE(c.load());
        // A broken file may log lines of its own before the manager's, so only the last line is
        // compared, and rfind at position 0 makes that a test of how it begins.
        ASSERT_FALSE(log.lines().empty());
        EXPECT_EQ(log.lines().back().rfind(c.lastLine, 0), 0u) << log.lines().back();
        EXPECT_EQ(scenes.activeScene().name, "Menu");
        EXPECT_NE(GameObject::Find("Panel"), nullptr);
    }
    EXPECT_TRUE(scenes.LoadSceneAsync(-1).isDone()) << "nothing for a routine to wait for";
    EXPECT_EQ(watcher->changes.size(), 1u);
}

TEST_F(SceneManagerTest, LoadSceneAsyncCompletesAtTheStartOfTheNextFrame) {
    scenes.LoadScene(0);
    SceneLoad load = scenes.LoadSceneAsync("Gameplay");
    EXPECT_FALSE(load.isDone());
    EXPECT_EQ(load.progress(), 0.0f);
    EXPECT_EQ(scenes.activeScene().name, "Menu");

    // The routine runs on the persistent watcher, which outlives Menu. It waits over the load and,
    // in the same Frame that completes it, finds Gameplay active already.
    watcher->StartCoroutine(watcher->AwaitLoad(load));
    EXPECT_EQ(watcher->sceneAfterAwait, "");

    world.engine.Frame(0.02f);
    EXPECT_TRUE(load.isDone());
    EXPECT_EQ(load.progress(), 1.0f);
    EXPECT_EQ(scenes.activeScene().name, "Gameplay");
    EXPECT_EQ(watcher->sceneAfterAwait, "Gameplay");
    ASSERT_EQ(watcher->changes.size(), 2u);
    EXPECT_EQ(watcher->changes[1].first.buildIndex, 0);
    EXPECT_EQ(watcher->changes[1].second.buildIndex, 1);
}

TEST_F(SceneManagerTest, AComponentOfTheOldSceneCanLoadASceneFromItsUpdate) {
    scenes.LoadScene(0);
    Switcher& switcher = GameObject::Find("Panel")->AddComponent<Switcher>();
    switcher.target = 1;
    Ref<Switcher> handle = &switcher;
    world.engine.Frame(0.02f);
    EXPECT_FALSE(handle);
    EXPECT_EQ(scenes.activeScene().name, "Gameplay");
    // No check follows: the frame only has to get through without running anything of the removed
    // scene.
    world.engine.Frame(0.02f);
}

TEST_F(SceneManagerTest, TemplatesAreParsedWhenBuiltAndReleasedWithTheSceneThatUsedThem) {
    TempDir assets;
    std::filesystem::create_directories(assets / "levels");
    std::ofstream(assets / "levels/played.json") << R"({"name": "Played"})";
    std::ofstream(assets / "levels/broken.json") << R"({"name": )";
    std::ofstream(assets / "list.json") << R"({"children": [{"name": "List", "components": [
        {"type": "TestCar", "spare": "template:levels/played"},
        {"type": "TestCar", "spare": "template:levels/broken"}]}]})";
    std::ofstream(assets / "empty.json") << R"({"children": []})";
    Resources::SetRoot(assets.path());
    scenes.SetBuildList({{"List", "list"}, {"Empty", "empty"}});

    Log::Capture log;
    ASSERT_TRUE(scenes.LoadScene("List"));
    // The message after << is evaluated only on failure, so lines()[0] is not read while the list
    // is empty.
    EXPECT_TRUE(log.lines().empty()) << "no level is parsed before it is built: " << log.lines()[0];
    const std::vector<TestCar*> refs = GameObject::Find("List")->GetComponents<TestCar>();
    ASSERT_EQ(refs.size(), 2u);
    ASSERT_TRUE(refs[0]->spare);
    EXPECT_EQ(Instantiate(*refs[0]->spare.get()).name(), "Played");
    // Testing a reference as a bool is what asks for its template: here the broken file is parsed
    // and its one line logged.
    EXPECT_FALSE(refs[1]->spare) << "a broken file is found out when first asked for";
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("Template levels/broken.json: not valid JSON", 0), 0u);

    std::string problem;
    // Only a weak pointer is kept, so the test does not hold the template alive itself; what keeps
    // it after this line is the scene.
    std::weak_ptr<const Template> played = Template::Share("levels/played", &problem);
    world.engine.Frame(0.02f);
    EXPECT_FALSE(played.expired()) << "held while the scene that named it lives";
    ASSERT_TRUE(scenes.LoadScene("Empty"));
    world.engine.Frame(0.02f);
    EXPECT_TRUE(played.expired()) << "released with the scene";
    EXPECT_EQ(Template::Load("scenes/menu"), Template::Load("scenes/menu"));
    // The root is not tied to this test, so it is set back for those that follow.
    Resources::SetRoot(STUNTCAR_TEST_ASSETS);
}

}  // namespace
}  // namespace sc::test
