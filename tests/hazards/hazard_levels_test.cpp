// Each hazard's test level played to its end by the autopilot: what the car met, and how the
// level went on from there.

#include <gtest/gtest.h>

#include "hazard_level.h"
#include "hazards/destroy_things.h"
#include "hazards/hammer.h"
#include "hazards/magnet_controller.h"
#include "platform/animation/animator.h"
#include "vehicle/car_controller.h"

namespace sc::test {
namespace {

// Takes the component from the named object or from one of its children, so a hazard may sit below
// its named root. Call it after the HazardLevel is built, whose constructor runs the frame that
// follows the scene load.
template <class T>
T& Find(const char* object) {
    GameObject* found = GameObject::Find(object);
    EXPECT_NE(found, nullptr) << object;
    return *found->GetComponentInChildren<T>();
}

TEST(HazardLevels, AVerticalHammerHitsTheCarAndIsRewoundOnTheRespawn) {
    HazardLevel level("hazard_hammer");
    Hammer& hammer = Find<Hammer>("Hammer");
    ASSERT_TRUE(level.world.RunUntil([&] { return level.Hits("Hammer") > 0; }, 20))
        << "the dropped hammer meets the car";
    EXPECT_TRUE(hammer.dropped());
    // The fail is reported by hand, so the respawn does not depend on how the car lands after the
    // knock.
    GameManager::Instance->ReduceFailCounter(FailType::FallFromRamp);
    // The first GamePlay entry is the level's start and the second is play resuming after the
    // respawn, so a count of 2 means the car is driving again.
    ASSERT_TRUE(level.world.RunUntil([&] { return level.Count(GameState::GamePlay) == 2; }, 5))
        << "the autopilot takes the respawn";
    EXPECT_FALSE(hammer.dropped()) << "rewound for the next pass";
}

TEST(HazardLevels, TheSwingingHammerKeepsItsDrawnTime) {
    HazardLevel level("hazard_swing");
    Hammer& hammer = Find<Hammer>("SwingHammer");
    // A swinging hammer stands frozen through the opening, so its speed and clip time are measured
    // only once play has begun.
    ASSERT_TRUE(level.world.RunUntilState(GameState::GamePlay, 6));
    Animator& swing = *hammer._animator;
    EXPECT_GE(swing.speed, hammer.min_duration);
    EXPECT_LE(swing.speed, hammer.max_duration);
    const float before = swing.stateTime();
    level.world.RunFor(1);
    // The clip time wraps at 2.4, so the later reading can be the smaller one. From 2.0 at speed
    // 1.25 it reaches 0.85, and 0.85 - 2.0 + 2.4 gives 1.25 again; the added 2.4 keeps the result
    // from going negative.
    const float swung = std::fmod(swing.stateTime() - before + 2.4f, 2.4f);
    EXPECT_NEAR(swung, std::fmod(swing.speed * 1.0f, 2.4f), 0.05f)
        << "one second of play swings the clip on by the drawn speed";
}

TEST(HazardLevels, PlatformsAssembleInFrontOfTheCarAndCarryItToTheFinish) {
    HazardLevel level("hazard_platform");
    ASSERT_TRUE(level.world.RunUntilState(GameState::LevelComplete, 40));
    EXPECT_EQ(level.Hits("DynamicPlatform"), 2);
    // fails() is 3 minus the fail counter, so 0 means that no try was lost on the way.
    EXPECT_EQ(level.fails(), 0) << "the gap is bridged in time";
}

TEST(HazardLevels, TheMagnetCarriesTheCarOnAndLetsGo) {
    HazardLevel level("hazard_magnet");
    MagnetController& magnet = Find<MagnetController>("Magnet");
    ASSERT_TRUE(level.world.RunUntil([&] { return magnet.holdsCar(); }, 20));
    EXPECT_EQ(level.Hits("Magnet"), 1);
    // holdsCar() is also false before the grab, so this wait means a release only because the wait
    // above has seen the car held.
    ASSERT_TRUE(level.world.RunUntil([&] { return !magnet.holdsCar(); }, 8));
    ASSERT_TRUE(level.world.RunUntilState(GameState::LevelComplete, 30))
        << "let go on the road, the car drives to the finish";
}

TEST(HazardLevels, TheMagnetsCarIsFreedByTheRespawn) {
    HazardLevel level("hazard_magnet");
    MagnetController& magnet = Find<MagnetController>("Magnet");
    ASSERT_TRUE(level.world.RunUntil([&] { return magnet.isVehicleAttached; }, 20));
    // The fail strikes while the car still hangs, so it is the respawn that has to free it and not
    // the end of the ride.
    GameManager::Instance->ReduceFailCounter(FailType::FallFromRamp);
    ASSERT_TRUE(level.world.RunUntil([&] { return level.Count(GameState::GamePlay) == 2; }, 5));
    EXPECT_FALSE(magnet.holdsCar());
    EXPECT_EQ(CarController::Instance->transform().parent(), nullptr);
    level.world.RunFor(3);
    EXPECT_FALSE(magnet.holdsCar()) << "one grab per level load";
    EXPECT_EQ(level.Hits("Magnet"), 1);
}

TEST(HazardLevels, ABarrelBlastEndsInTheRespawnOffer) {
    HazardLevel level("hazard_barrel");
    ASSERT_TRUE(level.world.RunUntilState(GameState::Respawn, 20));
    EXPECT_EQ(level.Hits("Blast"), 1);
    // The counter has gone from 3 to 2: the blast costs one try, not one for each part it touches.
    EXPECT_EQ(level.fails(), 1);
    EXPECT_EQ(level.Count(GameState::PreFail), 1) << "a blast, not a fall";
}

TEST(HazardLevels, TheBreakingBridgeDropsTheCarAndStandsAgainAfterTheRespawn) {
    HazardLevel level("hazard_bridge");
    DestroyThings& bridge = Find<DestroyThings>("Bridge");
    ASSERT_TRUE(level.world.RunUntil([&] { return bridge.broken(); }, 20));
    EXPECT_EQ(level.Hits("DestroyThings"), 1);
    // No fail is reported by hand here, the fall itself has to cost the try. The limit is
    // therefore 15 and not 5, to cover the fall as well as the respawn.
    ASSERT_TRUE(level.world.RunUntil([&] { return level.Count(GameState::GamePlay) == 2; }, 15))
        << "the car falls through and is respawned " << EnumName(level.state());
    EXPECT_FALSE(bridge.broken()) << "the planks are back for the next try";
}

TEST(HazardLevels, APressLaunchesTheCarOnAndCountsAsAHazard) {
    HazardLevel level("hazard_press");
    ASSERT_TRUE(level.world.RunUntil([&] { return level.Hits("HydraulicPress") > 0; }, 20));
    ASSERT_TRUE(level.world.RunUntilState(GameState::LevelComplete, 30))
        << "on the Beach the press stays and the car drives on";
    // Counted again at the finish, so a press that reported the same launch twice would show up
    // here.
    EXPECT_EQ(level.Hits("HydraulicPress"), 1);
    EXPECT_EQ(level.fails(), 0);
}

}  // namespace
}  // namespace sc::test
