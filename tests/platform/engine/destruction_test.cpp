/*
 * Checks when destroyed objects and components really go, and what handles to them read before and
 * after. Destroy only asks for the removal, which the engine carries out at the end of a frame, so
 * these tests call Frame between the request and the check. DestroyImmediate and DestroyScene turn
 * handles null within the call itself. Recorders write the callbacks they receive to a shared
 * journal, which shows the order of the teardown.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "recorder.h"

namespace sc::test {
namespace {

using Lines = std::vector<std::string>;

class DestructionTest : public ::testing::Test {
protected:
    Journal journal;  // outlives the engine, whose end still reports OnDisable and OnDestroy
    Engine engine;
    void SetUp() override { engine.clock().fixedDeltaTime = 10; }  // no fixed steps in the way
};

TEST_F(DestructionTest, DestroyWaitsForEndOfFrameThenHandlesReadNull) {
    GameObject& prop = GameObject::Create("Barrel");
    GameObject& part = GameObject::Create("Lid", &prop.transform());
    AddRecorder(engine, prop, journal);
    AddRecorder(engine, part, journal);
    Ref<GameObject> propRef = &prop;
    Ref<Recorder> partRecorder = part.GetComponent<Recorder>();
    // This frame takes up whatever the recorders report when they start; clearing the journal then
    // leaves only the lines of the frame under test.
    engine.Frame(0.01f);
    journal.clear();

    Destroy(prop);
    EXPECT_TRUE(propRef) << "still there until the end of the frame";
    engine.Frame(0.01f);
    // The doomed objects still get a full Update and LateUpdate. The teardown then goes through
    // the whole tree twice, parent first: OnDisable for both objects, and only then OnDestroy.
    EXPECT_EQ(journal.lines, (Lines{"Barrel.Update", "Lid.Update", "Barrel.LateUpdate",
                                    "Lid.LateUpdate", "Barrel.OnDisable", "Lid.OnDisable",
                                    "Barrel.OnDestroy", "Lid.OnDestroy"}));
    EXPECT_FALSE(propRef);
    EXPECT_FALSE(partRecorder) << "children go with their parent";
    EXPECT_EQ(propRef, nullptr);
    EXPECT_TRUE(engine.Roots().empty());
}

TEST_F(DestructionTest, DelayedDestroyCountsGameTime) {
    GameObject& coin = GameObject::Create("Coin");
    Ref<GameObject> ref = &coin;
    Destroy(coin, 0.5f);
    // Four frames of 0.1 s make 0.4 s of the 0.5 s delay. The ten frames at time scale 0 add
    // nothing, and the single frame after them completes the delay.
    for (int i = 0; i < 4; ++i) engine.Frame(0.1f);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0);
    for (int i = 0; i < 10; ++i) engine.Frame(0.1f);
    EXPECT_TRUE(ref) << "a paused game holds delayed destruction";
    Time::SetTimeScale(1);
    engine.Frame(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(DestructionTest, DestroyImmediateInsideOwnUpdateIsSafe) {
    struct SelfDestroyer : Component {
        int updates = 0;
        void Update() override {
            ++updates;
            Engine::Current().DestroyImmediate(gameObject());
            ++updates;  // the memory is still ours until the end of the frame
        }
    };
    GameObject& object = GameObject::Create("Bomb");
    Ref<SelfDestroyer> bomb = &object.AddComponent<SelfDestroyer>();
    engine.Frame(0.01f);
    EXPECT_FALSE(bomb);
    // One more frame shows that the engine no longer calls the destroyed component.
    engine.Frame(0.01f);
}

TEST_F(DestructionTest, RemovingOneComponentLeavesTheObject) {
    GameObject& car = GameObject::Create("Car");
    Recorder& recorder = AddRecorder(engine, car, journal);
    Ref<Recorder> ref = &recorder;
    Destroy(recorder);
    engine.Frame(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(car.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(car.components().size(), 1u) << "only the transform is left";
    Destroy(car.transform());
    engine.Frame(0.01f);
    EXPECT_EQ(car.components().size(), 1u) << "the transform cannot be removed";
}

TEST_F(DestructionTest, SceneDestructionSparesObjectsKeptAcrossLoads) {
    GameObject& manager = GameObject::Create("AdManager");
    GameObject& level = GameObject::Create("Level");
    GameObject& managerChild = GameObject::Create("Banner", &manager.transform());
    DontDestroyOnLoad(managerChild);  // keeps the whole root
    Ref<GameObject> managerRef = &manager, levelRef = &level;
    // Scene 0 holds Level. The handles are checked without a frame in between, so the destruction
    // must be complete when the call returns.
    engine.DestroyScene(0);
    EXPECT_TRUE(managerRef);
    EXPECT_FALSE(levelRef);
    EXPECT_EQ(manager.scene(), kPersistentScene);
}

TEST_F(DestructionTest, HandlesOfReusedSlotsStayNull) {
    std::vector<Ref<GameObject>> stale;
    for (int i = 0; i < 200; ++i) {
        GameObject& object = GameObject::Create("Temp");
        stale.push_back(&object);
        engine.DestroyImmediate(object);
        // The memory of a destroyed object is held until the end of the frame, so each round needs
        // a frame before the next Create can take the slot again.
        engine.Frame(0.01f);
    }
    GameObject& fresh = GameObject::Create("Fresh");
    // A handle must tell its own object from a later one in the same slot, or some of these would
    // now point at a stranger.
    for (const auto& ref : stale) EXPECT_FALSE(ref);
    EXPECT_TRUE(Ref<GameObject>(&fresh));
}

}  // namespace
}  // namespace sc::test
