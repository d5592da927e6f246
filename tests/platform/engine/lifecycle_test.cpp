/*
 * Drives an Engine frame by frame and checks which component hooks run, and in what order.
 * Recorder components write each hook into the fixture's journal, and Take() empties it between
 * steps, so each expectation covers just what happened since the previous one. The cases cover a
 * first frame, enabling, inactive parents, reparenting and objects created in the middle of an
 * update.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "recorder.h"

namespace sc::test {
namespace {

using Lines = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
protected:
    Journal journal;  // outlives the engine, whose end still reports OnDisable and OnDestroy
    Engine engine;

    // Lines of the journal since the last call.
    Lines Take() {
        // The lines are copied before the clear, so the caller's list is independent of the
        // journal.
        Lines lines = journal.lines;
        journal.clear();
        return lines;
    }
};

TEST_F(LifecycleTest, FirstFrameRunsAwakeEnableStartThenUpdatesInFrameOrder) {
    GameObject& car = GameObject::Create("Car");
    AddRecorder(engine, car, journal);
    // Awake and OnEnable arrive before any frame has run; Start waits for the first frame.
    EXPECT_EQ(Take(), (Lines{"Car.Awake", "Car.OnEnable"}));

    engine.clock().fixedDeltaTime = 0.02f;
    // The frame is exactly one fixed step long, so FixedUpdate runs once, after Start and before
    // Update.
    engine.Frame(0.02f);
    EXPECT_EQ(Take(), (Lines{"Car.Start", "Car.FixedUpdate", "Car.Update", "Car.LateUpdate"}));

    engine.Frame(0.01f);  // less than one fixed step: no FixedUpdate
    EXPECT_EQ(Take(), (Lines{"Car.Update", "Car.LateUpdate"}));
    engine.Frame(0.03f);  // 0.04 s accumulated: two more fixed steps
    EXPECT_EQ(Take(), (Lines{"Car.FixedUpdate", "Car.FixedUpdate", "Car.Update", "Car.LateUpdate"}));
}

TEST_F(LifecycleTest, DisableAndReEnableCallsHooksOnceAndStartOnlyOnce) {
    GameObject& car = GameObject::Create("Car");
    Recorder& recorder = AddRecorder(engine, car, journal);
    engine.Frame(0.01f);
    Take();

    recorder.SetEnabled(false);
    // The repeated call changes nothing, so the journal holds one OnDisable, and the frame that
    // follows adds no updates.
    recorder.SetEnabled(false);
    engine.Frame(0.01f);
    EXPECT_EQ(Take(), (Lines{"Car.OnDisable"}));

    recorder.SetEnabled(true);
    engine.Frame(0.01f);
    EXPECT_EQ(Take(), (Lines{"Car.OnEnable", "Car.Update", "Car.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveParentHoldsChildrenUntilActivated) {
    GameObject& level = GameObject::Create("Level");
    // The parent must be inactive before the recorder is added, or Awake and OnEnable would run at
    // once.
    level.SetActive(false);
    GameObject& hammer = GameObject::Create("Hammer", &level.transform());
    AddRecorder(engine, hammer, journal);
    // activeSelf is the object's own flag; activeInHierarchy also needs the parent to be active.
    EXPECT_TRUE(hammer.activeSelf());
    EXPECT_FALSE(hammer.activeInHierarchy());
    engine.Frame(0.02f);
    EXPECT_EQ(Take(), Lines{}) << "nothing runs, not even Awake, under an inactive parent";

    level.SetActive(true);
    // Activation runs the held-back Awake and OnEnable inside SetActive itself, without waiting
    // for a frame.
    EXPECT_EQ(Take(), (Lines{"Hammer.Awake", "Hammer.OnEnable"}));
    engine.Frame(0.02f);
    EXPECT_EQ(Take(), (Lines{"Hammer.Start", "Hammer.FixedUpdate", "Hammer.Update",
                             "Hammer.LateUpdate"}));

    level.SetActive(false);
    EXPECT_EQ(Take(), (Lines{"Hammer.OnDisable"}));
    hammer.SetActive(false);  // already hidden by its parent: no second OnDisable
    level.SetActive(true);
    // The parent is active again, but the child's own flag was cleared meanwhile, so it stays
    // disabled until that flag is set too.
    EXPECT_EQ(Take(), Lines{});
    hammer.SetActive(true);
    EXPECT_EQ(Take(), (Lines{"Hammer.OnEnable"}));
}

TEST_F(LifecycleTest, ReparentingUnderInactiveObjectDisables) {
    GameObject& hidden = GameObject::Create("Hidden");
    hidden.SetActive(false);
    GameObject& coin = GameObject::Create("Coin");
    AddRecorder(engine, coin, journal);
    // Drops the Awake and OnEnable lines from adding the recorder, leaving just the effects of
    // reparenting.
    Take();
    coin.transform().SetParent(&hidden.transform());
    EXPECT_EQ(Take(), (Lines{"Coin.OnDisable"}));
    coin.transform().SetParent(nullptr);
    EXPECT_EQ(Take(), (Lines{"Coin.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentsAddedDuringUpdateStartNextPass) {
    struct Spawner : Component {
        Journal* journal = nullptr;
        bool spawned = false;
        void Update() override {
            // Without this guard the second frame would spawn another object and add its lines to
            // the journal.
            if (spawned) return;
            spawned = true;
            GameObject& child = GameObject::Create("Spawned");
            AddRecorder(Engine::Current(), child, *journal);
        }
    };
    engine.clock().fixedDeltaTime = 10;  // no fixed steps in the way
    GameObject& spawnerObject = GameObject::Create("Spawner");
    // Setting the pointer after AddComponent is early enough, because Spawner first reads it in
    // Update, during the frame below.
    spawnerObject.AddComponent<Spawner>().journal = &journal;
    engine.Frame(0.01f);
    EXPECT_EQ(Take(), (Lines{"Spawned.Awake", "Spawned.OnEnable"}))
        << "a component created in Update takes no part in the rest of that frame";
    engine.Frame(0.01f);
    EXPECT_EQ(Take(), (Lines{"Spawned.Start", "Spawned.Update", "Spawned.LateUpdate"}));
}

}  // namespace
}  // namespace sc::test
