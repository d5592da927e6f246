// The assembling track piece: scattered until the car comes near, then sliding into place fast
// enough to carry the car, landing once with a sound; still on Low-tier devices.

#include <vector>

#include <gtest/gtest.h>

#include "hazard_pieces.h"
#include "hazards/dynamic_platform.h"
#include "telemetry/device_tier.h"

namespace sc::test {
namespace {

TEST(DynamicPlatform, AStepCoversTheElapsedShareOfTheBudgetTimesTheSpeedClamped) {
    struct Case { float elapsed, budget, speed, fraction; };
    // The fraction is elapsed / budget * speed, held in 0..1: 0.5 / 2 * 2 = 0.5, 1 / 2 * 7 = 3.5
    // becomes 1, and 1 / 2 * -3 = -1.5 becomes 0. A budget of 0 cannot be divided by, so it counts
    // as finished.
    for (const Case& c : std::vector<Case>{{0.5f, 2, 2, 0.5f},
                                           {1, 2, 7, 1},
                                           {1, 2, -3, 0},  // the car has fallen back
                                           {0, 0, 1, 1}}) {  // no budget: at once
        EXPECT_FLOAT_EQ(DynamicPlatform::StepFraction(c.elapsed, c.budget, c.speed), c.fraction);
    }
}

// A gap from z 150 to 162 in the road, bridged only by the assembling piece.
struct GapScene {
    // The level is not begun here, so a test can look at the scattered piece first and then call
    // Begin itself.
    GapScene() : track(0, GameplayEnvironment::Desert, {.longRoad = false, .begin = false}) {
        track.Box("Approach", "Road", Vec3(0, -0.5f, 100), Vec3(12, 1, 100));
        track.Box("FarSide", "Road", Vec3(0, -0.5f, 300), Vec3(12, 1, 276));
        // z 156 is the middle of the gap from 150 to 162.
        platform = Piece("assembling_platform", Vec3(0, -0.5f, 156)).GetComponent<DynamicPlatform>();
        track.RunFor(GameplayWorld::kFrame);  // its start: captured and scattered
    }
    // `startPos` is the assembled place, so an offset of zero means the piece is exactly in
    // position.
    Vec3 offset() { return platform->transform().position() - platform->startPos; }

    TestTrack track;
    DynamicPlatform* platform = nullptr;
};

TEST(DynamicPlatform, AssemblesInFrontOfTheCarCarriesItAndLandsOnce) {
    GapScene scene;
    // The scatter differs between runs, so the test checks ranges, plus a minimum length that
    // rules out a piece left in place.
    const Vec3 scattered = scene.offset();
    EXPECT_GE(scattered.x, 0);
    EXPECT_LE(scattered.x, 10);
    EXPECT_GE(scattered.y, 0);
    EXPECT_LE(scattered.y, 15);
    EXPECT_GT(glm::length(scattered), 0.1f) << "scattered before the level starts";
    scene.track.Begin();
    scene.track.RunFor(1);
    EXPECT_EQ(scene.offset(), scattered) << "the car is still far away";

    scene.track.controls().gas_input(true);
    // Two stages: `lerpPos` turns true when the slide begins, and `check` turns false when the
    // piece has landed.
    ASSERT_TRUE(scene.track.RunUntil([&] { return scene.platform->lerpPos; }, 10));
    ASSERT_TRUE(scene.track.RunUntil([&] { return !scene.platform->check; }, 3));
    // Compared exactly, without a tolerance: the last step must set the position and not merely
    // come close.
    EXPECT_EQ(scene.offset(), Vec3(0)) << "snapped into place";
    EXPECT_EQ(scene.platform->transform().rotation(), scene.platform->startRot);
    ASSERT_TRUE(scene.track.RunUntil([&] { return scene.track.position().z > 200; }, 8))
        << "the car crosses the gap on the piece";
    EXPECT_EQ(GameManager::Instance->GetGameState(), GameState::GamePlay);
    // Counted after the crossing, so a landing repeated while the car was on the piece would show.
    EXPECT_EQ(GameplaySoundsPlayed("Track_Transform"), 1) << "one landing sound";
}

TEST(DynamicPlatform, OnceStartedItSnapsIntoPlaceEvenIfTheCarFallsBack) {
    GapScene scene;
    scene.track.Begin();
    // The car is put at the edge of the gap, 6 units along z from the piece's assembled place,
    // which starts the slide without driving.
    scene.track.Place(Vec3(0, 1, 150));
    ASSERT_TRUE(scene.track.RunUntil([&] { return scene.platform->lerpPos; }, 1));
    scene.track.Place(Vec3(0, 1, 20));  // far beyond the distance again
    const double started = Time::time();
    ASSERT_TRUE(scene.track.RunUntil([&] { return !scene.platform->check; }, 3));
    // Position and rotation each add the frame time to the same elapsed value, so it runs twice as
    // fast: a `lerpTime` of 2 would land after about 1 s.
    EXPECT_NEAR(Time::time() - started, scene.platform->lerpTime / 2, 0.1)
        << "both steps spend the frame time: half the budget";
    EXPECT_EQ(scene.offset(), Vec3(0));
}

TEST(DynamicPlatform, StaysScatteredWhileTheCarNeverComesNear) {
    GapScene scene;
    // Shortened so that the car, which gets no gas in this test, stays out of range.
    scene.platform->distanceFromPlayer = 5;
    const Vec3 scattered = scene.offset();
    scene.track.Begin();
    scene.track.RunFor(3);
    EXPECT_FALSE(scene.platform->lerpPos);
    EXPECT_EQ(scene.offset(), scattered);
}

TEST(DynamicPlatform, OnALowTierDeviceItIsAssembledFromTheStartAndNeverMoves) {
    // Recorded before the scene is built, because the piece settles at its start whether to
    // scatter.
    RecordDeviceTier(DeviceTier::Low);
    GapScene scene;
    const Vec3 placed = scene.platform->transform().position();
    scene.track.Begin();
    scene.track.Place(Vec3(0, 1, 150));
    scene.track.RunFor(2);
    // Put back before the checks, and no ASSERT stands in between that could leave the test early,
    // so later tests do not inherit the Low tier.
    RecordDeviceTier(DeviceTier::High);
    EXPECT_EQ(scene.platform->transform().position(), placed);
    EXPECT_FALSE(scene.platform->check);
}

TEST(DynamicPlatform, APlatformThatGoesLeavesTheLevelStartedList) {
    GapScene scene;
    scene.track.RunFor(0.1);
    OnLevelStarted& started = *GameManager::Instance->LevelStartedEvent;
    // Taken after the piece has started, so its own listener is included in the count.
    const size_t listening = started.GameEvent.listenerCount();
    Destroy(scene.platform->gameObject());
    scene.track.RunFor(0.1);
    // Exactly one listener goes. Had there been none, 0 - 1 would wrap to the largest size_t and
    // the check would fail.
    EXPECT_EQ(started.GameEvent.listenerCount(), listening - 1);
}

}  // namespace
}  // namespace sc::test
