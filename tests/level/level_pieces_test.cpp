// The level pieces on the real gameplay scene: props that break and come back after a respawn,
// coins counted once and placed by their pattern, checkpoints crossed once.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/check_point_manager_ui.h"
#include "core/checkpoint.h"
#include "core/checkpoint_controller.h"
#include "level/coin_mover.h"
#include "level/coins_spawner.h"
#include "level/level_items_container.h"
#include "level/props_breakable.h"
#include "level/stranded_car_watch.h"
#include "platform/ui/image.h"
#include "vehicle/test_track.h"

namespace sc::test {
namespace {

// A piece of the library placed in the level at local (x, y, z), under `parent` (the level).
GameObject& Place(const std::string& piece, Vec3 at, Transform* parent = nullptr) {
    // The parent is looked up when the call runs, so a world with a current level must already
    // exist; the tests build their TestTrack first. The position is local to whichever parent is
    // used.
    Transform& level = GameManager::Instance->CurrentLevelItemContainer->transform();
    GameObject& object = Instantiate(*Template::Load(piece), parent ? parent : &level);
    object.transform().SetLocalPosition(at);
    return object;
}

// Matches the whole name and skips inactive objects, so a recreated "Retrieved _ Fence" is not
// counted as a "Fence". The order is that of the engine's object list, which the tests rely on
// when they index the result. The pointers are plain ones and must not be used after their object
// is destroyed; hold a Ref for that.
std::vector<GameObject*> Named(const std::string& name) {
    std::vector<GameObject*> found;
    for (const auto& object : Engine::Current().Objects())
        if (object->name() == name && object->activeInHierarchy()) found.push_back(object.get());
    return found;
}

// Drives with the gas held until the car is past z.
bool DriveTo(TestTrack& track, float z, double seconds = 20) {
    // The gas is released whether or not the car arrives, so it is still rolling when this
    // returns. A false result means that the time ran out first.
    track.controls().gas_input(true);
    const bool reached = track.RunUntil([&] { return track.position().z > z; }, seconds);
    track.controls().gas_input(false);
    return reached;
}

// One fence hangs directly under the level and one inside a group, so both the parent and the
// local position have to be restored. The wall breaks but stays, and the barrel is left alone as
// the control.
TEST(BreakableProps, ARespawnRecreatesThePropsBrokenSinceEachAtItsOwnPlaceAndNothingElse) {
    TestTrack track(0);
    Place("pieces/props/Fence", Vec3(0, 0, 40));
    GameObject& group = GameObject::Create("Group", &GameManager::Instance->CurrentLevelItemContainer->transform());
    // The group stands at z 70 and its fence at local z 10, which gives the world z of 80 that is
    // checked after the respawn.
    group.transform().SetLocalPosition(Vec3(0, 0, 70));
    Place("pieces/props/Fence", Vec3(0, 0, 10), &group.transform());
    Place("pieces/props/WallBreakable", Vec3(0, 0, 120));
    Place("pieces/props/Barrel", Vec3(20, 0, 60));  // beside the road: never touched
    // Driving to 140 takes the car past the fences at 40 and 80 and the wall at 120.
    ASSERT_TRUE(DriveTo(track, 140));
    for (GameObject* fence : Named("Fence"))
        EXPECT_TRUE(fence->GetComponent<props_breakable>()->isDestroyed) << "every fence broke";
    track.RunFor(0.5);

    track.controls().RespawnPlayer();
    track.RunFor(0.1);
    // Recreated props carry this prefix. The checks below expect the fence at 40 first and the
    // grouped one second, so they also depend on the order in which the copies are made.
    const std::vector<GameObject*> fences = Named("Retrieved _ Fence");
    ASSERT_EQ(fences.size(), 2u) << "both fences come back";
    EXPECT_EQ(fences[0]->transform().parent(), &GameManager::Instance->CurrentLevelItemContainer->transform());
    EXPECT_NEAR(fences[0]->transform().localPosition().z, 40, 1e-3f);
    EXPECT_EQ(fences[1]->transform().parent(), &group.transform()) << "back in its group";
    EXPECT_NEAR(fences[1]->transform().position().z, 80, 1e-3f) << "where it stood";
    EXPECT_FALSE(fences[0]->GetComponent<props_breakable>()->isDestroyed) << "a fresh prop";
    EXPECT_EQ(Named("Fence").size(), 0u) << "the broken fences are gone at once, none stands twice";
    EXPECT_TRUE(Named("Retrieved _ WallBreakable").empty()) << "a wall is never removed";
    EXPECT_EQ(Named("Barrel").size(), 1u);
    EXPECT_TRUE(Named("Retrieved _ Barrel").empty()) << "only what broke comes back";
    // The respawn must use up the list of props to bring back, or the next respawn would bring the
    // same ones back again.
    EXPECT_TRUE(GameManager::Instance->CurrentLevelItemContainer->Level_Prop_Items.empty());

    // A prop that came back breaks and comes back again, as a new copy.
    const Ref<GameObject> returned = fences[0];
    // From z 20 to 50 the car meets the fence at 40 but not the one at 80. The first fence is held
    // by a Ref because the check after the respawn asks whether it still exists, which a plain
    // pointer could not tell.
    track.Place(Vec3(0, 1.5f, 20));
    ASSERT_TRUE(DriveTo(track, 50));
    EXPECT_TRUE(returned->GetComponent<props_breakable>()->isDestroyed);
    track.controls().RespawnPlayer();
    track.RunFor(0.1);
    EXPECT_FALSE(returned) << "the broken copy is gone";
    // Two again: a new copy of the fence at 40, and the copy at 80, which was not touched this
    // time.
    EXPECT_EQ(Named("Retrieved _ Fence").size(), 2u);
}

// Three moments are told apart here: the contact sets isDestroyed, the delayed
// EnableObjectBehaviour runs half a second later, and the object is removed five seconds after
// that.
TEST(BreakableProps, ASolidPropBreaksHalfASecondAfterTheFirstContactAndIsGoneFiveSecondsLater) {
    TestTrack track(0);
    GameObject& box = Place("pieces/props/Box", Vec3(0, 0, 40));
    props_breakable& prop = *box.GetComponent<props_breakable>();
    int hits = 0;
    OnUserHitObstacle* hit = Engine::Current().events().Get<OnUserHitObstacle>("OnUserHitObstacle");
    // Listeners are registered as a component and one of its methods, so counting the event takes
    // a small component. It writes through a pointer to the test's own counter.
    struct Counter final : Component {
        int* hits = nullptr;
        void Hit(PropType) { ++*hits; }
    };
    Counter& counter = GameObject::Create("Counter").AddComponent<Counter>();
    counter.hits = &hits;
    hit->AddListener(counter, &Counter::Hit);
    // The condition also holds the gas, since it is evaluated again as the run goes on. It ends at
    // the first contact, when isDestroyed is set, so the time taken next is the moment of
    // touching.
    ASSERT_TRUE(track.RunUntil([&] {
        track.controls().gas_input(true);
        return prop.isDestroyed;
    }, 10));
    const double touched = Time::time();
    // While the call is still pending the prop has been hit but has not yet come apart. IsInvoking
    // turning false marks the end of that delay.
    ASSERT_TRUE(track.RunUntil([&] { return !prop.IsInvoking("EnableObjectBehaviour"); }, 2));
    EXPECT_NEAR(Time::time() - touched, 0.5, 0.05);
    EXPECT_EQ(hits, 1) << "one hit however many contacts";
    // A Ref reads as false once its object is destroyed, so it can be tested after the box is
    // gone, when the references to the box and its component can no longer be used.
    const Ref<GameObject> handle = box;
    // The five seconds run from the end of the delay. This point is 4.8 s after it, about 5.3 s
    // after the contact, so a count taken from the contact would already have removed the box. The
    // next 0.4 s brings it to 5.2 s.
    track.RunFor(4.8);
    EXPECT_TRUE(handle) << "still there just before 5 s";
    track.RunFor(0.4);
    EXPECT_FALSE(handle) << "destroyed 5 s after breaking";
    // The listener points at a local variable, so it is taken off before that variable goes out of
    // scope.
    hit->RemoveListener(counter, &Counter::Hit);
}

TEST(Coins, EachPatternPlacesItsThreeCoinsAroundTheAnchor) {
    const Vec3 a(1, 2, 10);
    struct Case {
        int shape;
        float height;
        std::vector<Vec3> expected;
    };
    // With the anchor at (1, 2, 10), shape 0 is a row with coins 3 m before and after it, and
    // shape 1 is the same row with the middle coin 1 m higher. Shape 2 starts at the anchor and
    // goes on 3 m and 7 m ahead, and the height lifts just those two: 2 + 4 = 6. Shape 3 is a
    // column with 3 m steps. An unknown shape such as 7 gives no coins.
    const std::vector<Case> cases = {
        {0, 0, {{1, 2, 10}, {1, 2, 7}, {1, 2, 13}}},
        {1, 0, {{1, 3, 10}, {1, 2, 7}, {1, 2, 13}}},
        {2, 0, {{1, 2, 10}, {1, 2, 13}, {1, 2, 17}}},
        {2, 4, {{1, 2, 10}, {1, 6, 13}, {1, 6, 17}}},
        {3, 0, {{1, 2, 10}, {1, 5, 10}, {1, 8, 10}}},
        {7, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CoinsSpawner::PatternPositions(c.shape, a, c.height), c.expected) << "pattern " << c.shape;
}

TEST(Coins, FlightStepsAtMostOneMetreAndLandsOnTheTarget) {
    // A target closer than one metre is reached in a single step, without overshooting.
    EXPECT_EQ(CoinMover::FlightStep(Vec3(0), Vec3(0.5f, 0, 0)), Vec3(0.5f, 0, 0));
    Vec3 at(0);
    int steps = 0;
    // The exact comparison can end the loop because the last step returns the target itself. The
    // cap of 100 turns a flight that misses it into a failed count instead of an endless loop.
    while (at != Vec3(0, 10, 0) && steps < 100) {
        at = CoinMover::FlightStep(at, Vec3(0, 10, 0));
        ++steps;
    }
    EXPECT_EQ(steps, 10);
}

TEST(Coins, TheLevelTotalIsKnownBeforeAnyCoinAndEachCoinCountsOnce) {
    TestTrack track(0);
    GameManager& game = *GameManager::Instance;
    EXPECT_EQ(game.totalLevelCoins, 6) << "two spawners of three, before the car moves";
    EXPECT_EQ(game.coinsToAdd, 0);
    std::vector<CoinsSpawner*> spawners =
        game.CurrentLevelItemContainer->gameObject().GetComponentsInChildren<CoinsSpawner>();
    ASSERT_EQ(spawners.size(), 2u);
    // More than one child under the spawner is taken as the sign that it has fired. The run stops
    // there, before the coins have had time to fly off, so their pattern can still be measured.
    ASSERT_TRUE(track.RunUntil([&] {
        track.controls().gas_input(true);
        return spawners[0]->transform().childCount() > 1;
    }, 10));
    // Right after firing, the coins stand in the spawner's pattern.
    const Vec3 anchor = spawners[0]->spawnCoinsAt->position();
    const std::vector<Vec3> expected = CoinsSpawner::PatternPositions(spawners[0]->coinsShape, anchor, 0);
    std::vector<CoinMover*> coins = spawners[0]->gameObject().GetComponentsInChildren<CoinMover>();
    ASSERT_EQ(coins.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_LT(glm::distance(coins[i]->transform().position(), expected[i]), 1e-3f) << "coin " << i;

    // Driving to 110 passes both spawners, and the 3 s that follow give the last coins time to
    // finish their flight.
    ASSERT_TRUE(DriveTo(track, 110));
    track.RunFor(3);
    EXPECT_EQ(game.coinsToAdd, 6);
    // A flight of no length must stay where it is. Dividing by a zero distance would give NaN,
    // which compares unequal even to itself.
    EXPECT_EQ(CoinMover::FlightStep(Vec3(0), Vec3(0)), Vec3(0));
    // Passing true includes inactive objects. The coins are switched off by now, so without it the
    // loop would have nothing to check.
    for (CoinMover* coin : spawners[0]->gameObject().GetComponentsInChildren<CoinMover>(true))
        EXPECT_FALSE(coin->gameObject().activeSelf()) << "flown to the HUD and switched off";

    // Through the spawners again: nothing new, nothing counted twice.
    track.Place(Vec3(0, 1.5f, 0));
    ASSERT_TRUE(DriveTo(track, 110));
    EXPECT_EQ(game.coinsToAdd, 6);
    // Switched-off coins are included, so three means that the second pass made no new ones.
    EXPECT_EQ(spawners[0]->gameObject().GetComponentsInChildren<CoinMover>(true).size(), 3u);
}

// Follows one run through numbering, markers, crossing, and a failure further on that returns the
// car to the last checkpoint.
TEST(Checkpoints, ACheckpointCrossedTwiceCountsOnceAndBecomesTheRespawnPoint) {
    TestTrack track(1);
    GameObject& near = Place("pieces/checkpoint", Vec3(0, 1.5f, 40));
    GameObject& far = Place("pieces/checkpoint", Vec3(0, 1.5f, 80));
    track.RunFor(0.1);  // their Start numbers them and makes the markers
    Checkpoint& first = *near.GetComponent<Checkpoint>();
    Checkpoint& second = *far.GetComponent<Checkpoint>();
    EXPECT_EQ(first.checkPointID, 1);
    EXPECT_EQ(second.checkPointID, 2);
    EXPECT_FALSE(first.CheckpointMarker) << "40 m from the start: no marker";
    ASSERT_TRUE(second.CheckpointMarker);
    const RectTransform* marker = second.CheckpointMarker->GetComponent<RectTransform>();
    const float width = GameObject::Find("CheckPointStrip")->GetComponent<RectTransform>()->sizeDelta.x;
    // The marker's place is the share of the way covered, scaled to the strip: 80 m of 100 m is
    // 0.8, so a strip 500 wide would have it at 320.
    EXPECT_NEAR(marker->anchoredPosition.x, 80.0f / 100.0f * width, 1e-3f) << "at 80 % of the way";

    struct Crossings final : Component {
        int count = 0;
        void Crossed(Checkpoint&) { ++count; }
    };
    Crossings& crossings = GameObject::Create("Crossings").AddComponent<Crossings>();
    auto* crossed = Engine::Current().events().Get<OnCheckPointCrossed>("OnCheckPointCrossed");
    crossed->AddListener(crossings, &Crossings::Crossed);
    ASSERT_TRUE(DriveTo(track, 90));
    // From 60 the car drives through the checkpoint at 80 a second time but not the one at 40. A
    // repeated crossing that counted would make the total 3.
    track.Place(Vec3(0, 1.5f, 60));
    ASSERT_TRUE(DriveTo(track, 90));
    EXPECT_EQ(crossings.count, 2) << "each checkpoint crossed (and reported to analytics) once";
    crossed->RemoveListener(crossings, &Crossings::Crossed);
    EXPECT_TRUE(second.checkpoint_crossed);
    EXPECT_EQ(second.CheckpointMarker->GetComponent<Image>()->color, second.CrossedColor);
    EXPECT_LT(glm::distance(CheckpointController::Instance->LastCheckPointPosition, far.transform().position()), 1e-3f);

    track.Box("Water", "fail", Vec3(0, 1, 150), Vec3(12, 2, 20));
    track.controls().gas_input(true);
    track.controls().back_flip(true);  // lands on its roof, so the body touches the water
    // The drop from a height of 8 gives the car time to turn over before it comes down.
    track.Place(Vec3(0, 8, 150));
    ASSERT_TRUE(track.world.RunUntilState(GameState::Respawn, 5));
    track.controls().RespawnPlayer();
    // The position is read straight after RespawnPlayer with no frame in between, so the car must
    // be moved within that call. It failed at z 150 and has to stand at z 80.
    EXPECT_LT(glm::distance(track.position(), far.transform().position()), 1e-3f)
        << "the car comes back at the last checkpoint";
}

// The same gate is entered twice, first with the car's behaviour disabled and then enabled, so the
// flag is what makes the difference.
TEST(Checkpoints, OnlyACarInPlayMovesTheRespawnPoint) {
    TestTrack track(0);
    GameObject& gate = Place("pieces/checkpoint", Vec3(0, 1.5f, 40));
    track.RunFor(0.1);
    const Vec3 spawn = CheckpointController::Instance->LastCheckPointPosition;
    track.car().disableBehaviour = true;  // thrown by a hazard
    track.Place(Vec3(0, 1.5f, 40));
    track.RunFor(0.1);
    EXPECT_FALSE(gate.GetComponent<Checkpoint>()->checkpoint_crossed);
    EXPECT_EQ(CheckpointController::Instance->LastCheckPointPosition, spawn);
    track.car().disableBehaviour = false;
    // The car is moved out of the gate and given time there first, so that putting it back at 40
    // is a new entry and not a continued stay inside.
    track.Place(Vec3(0, 1.5f, 20));
    track.RunFor(0.1);
    track.Place(Vec3(0, 1.5f, 40));
    track.RunFor(0.1);
    EXPECT_TRUE(gate.GetComponent<Checkpoint>()->checkpoint_crossed) << "in play it counts";
}

TEST(StrandedCar, ADisabledCarAtRestInPlayIsReportedAsAFallAfterThreeSeconds) {
    TestTrack track(0);
    track.car().disableBehaviour = true;  // thrown by a spring, landed back on the road
    // This stays under the three-second limit, so the game must still be in play; the wait that
    // follows allows two more seconds for the change.
    track.RunFor(2.5);
    EXPECT_EQ(GameManager::Instance->GetGameState(), GameState::GamePlay) << "it may still roll on";
    ASSERT_TRUE(track.world.RunUntilState(GameState::Respawn, 2));
    track.controls().RespawnPlayer();
    EXPECT_FALSE(track.car().disableBehaviour);
    // Four seconds is longer than the limit. Standing still is therefore not enough by itself: the
    // car must also be disabled.
    track.RunFor(4);
    EXPECT_EQ(GameManager::Instance->GetGameState(), GameState::GamePlay) << "a drivable car waits";
    // The arguments are the rest time so far, whether the car is disabled, its speed and the step.
    // At speed 3 the two seconds are dropped and counting starts over; at 0.7 the step is added,
    // giving about 2.02.
    EXPECT_EQ(StrandedCarWatch::RestAfterStep(2, true, 3, 0.02f), 0) << "a moving car is not at rest";
    EXPECT_GT(StrandedCarWatch::RestAfterStep(2, true, 0.7f, 0.02f), 2)
        << "a thrown car creeping on at walking pace is going nowhere";
}

TEST(StrandedCar, ADisabledCarKeptMovingIsGivenUpAfterEightSeconds) {
    TestTrack track(0);
    track.car().disableBehaviour = true;  // batted about by a swinging hammer
    // Setting the speed to 3 again and again keeps the rest time at zero, so the three-second rule
    // cannot fire and the longer limit has to end the wait.
    const bool given = track.RunUntil(
        [&] {
            track.body().SetVelocity(Vec3(0, 0, 3));
            return GameManager::Instance->GetGameState() == GameState::Respawn;
        },
        10);
    ASSERT_TRUE(given) << "a car that never drives again is offered the respawn";
    // Eight seconds at 3 m/s is about 24 m, so passing 20 shows that the car was not stopped
    // early.
    EXPECT_GT(track.position().z, 20) << "it kept moving all the while";
}

TEST(BreakableProps, EveryKindReactsToTheCarAlongTheTestRowAndTheRemovedOnesComeBack) {
    GameplayWorld world;
    world.record().SelectedEnvironment = GameplayEnvironment::Desert;
    world.record().SetLevelToLoad(1);
    ASSERT_TRUE(world.engine.scenes().LoadScene(3));
    // The row of every prop kind across the road takes the place of Desert level 1.
    world.game().EnvironmentItems.LevelPrefabs.Find(GameplayEnvironment::Desert)->ObjectItem[0] =
        TemplateRef(Template::Load("levels/test/prop_row"));
    // The level prefab has to be replaced before this first frame after loading, so that the level
    // is built from the test row.
    world.engine.Frame(GameplayWorld::kFrame);
    ASSERT_TRUE(world.RunUntilState(GameState::GamePlay, 10));

    // A set, so that several hits on props of one kind count once.
    std::set<PropType> hit;
    struct Hits final : Component {
        std::set<PropType>* kinds = nullptr;
        void Hit(PropType kind) { kinds->insert(kind); }
    };
    Hits& hits = GameObject::Create("Hits").AddComponent<Hits>();
    hits.kinds = &hit;
    auto* event = world.engine.events().Get<OnUserHitObstacle>("OnUserHitObstacle");
    event->AddListener(hits, &Hits::Hit);
    // Each prop is driven at from just before it, whatever the last one did to the car.
    Transform& level = world.game().CurrentLevelItemContainer->transform();
    for (props_breakable* prop : level.gameObject().GetComponentsInChildren<props_breakable>()) {
        // The previous prop may have ended the run. The game has to be back in play before the car
        // is set up for the next one.
        if (world.game().GetGameState() == GameState::Respawn) Inputs::Instance->RespawnPlayer();
        Rigidbody& car = *CarController::Instance->rigid;
        // Starting 12 m short at 12 m/s, the car arrives after about one second, halfway through
        // the two seconds it is given.
        car.SetPosition(Vec3(0, 1.5f, prop->transform().position().z - 12));
        // This is the identity rotation. Together with the fixed velocity, the cleared spin and
        // the two calls after them, it removes whatever the last prop did to the car.
        car.SetRotation(Quat(1, 0, 0, 0));
        car.SetVelocity(Vec3(0, 0, 12));
        car.SetAngularVelocity(Vec3(0));
        CarController::Instance->disableBehaviour = false;
        CarController::Instance->DerailCarFromTrack(false);
        Inputs::Instance->gas_input(true);
        world.RunFor(2);
    }
    event->RemoveListener(hits, &Hits::Hit);
    EXPECT_GE(hit.size(), 15u) << "nearly every kind is reached on the way";
    Inputs::Instance->RespawnPlayer();
    world.RunFor(0.1);
    // The list of broken props is used up by the respawn, and the recreated ones are kept in
    // RetrievedProps.
    EXPECT_TRUE(world.game().CurrentLevelItemContainer->Level_Prop_Items.empty());
    EXPECT_FALSE(world.game().CurrentLevelItemContainer->RetrievedProps.empty());
}

}  // namespace
}  // namespace sc::test
