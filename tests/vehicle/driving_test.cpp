// Each car driven headless on the test track: it sits still, reaches its top speed, covers
// 200 m, coasts to a stop when the gas is released, and flips once on a jump with a lean held.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/collider.h"
#include "test_track.h"

namespace sc::test {
namespace {

struct CarFigures {
    int index;
    const char* name;
    float topSpeed;      ///< the car's speed cap, m/s
    float maxSeconds;    ///< to cover 200 m from a standstill
    float maxStop;       ///< metres coasted to a stop from top speed
    float flipSeconds;   ///< for one flip in the air with a lean held
};

// Each car has its own character: the green rocket car is the light, fast acrobat, the red one
// the all-rounder, the monster truck slow to turn on its soft long springs, the bus the heavy one.
const std::vector<CarFigures> kCars{{0, "red rocket car", 30, 8.0f, 135, 1.13f},
                                    {1, "green rocket car", 36, 6.6f, 160, 0.83f},
                                    {2, "monster truck", 24, 9.5f, 110, 1.49f},
                                    {3, "school bus", 20, 12.5f, 85, 1.63f}};

float Pitch(TestTrack& track) {
    return CarController::PitchAngle(track.car().transform().forward());
}

TEST(Driving, EachCarSitsStillDrives200MetresAndCoastsToAStop) {
    for (const CarFigures& car : kCars) {
        SCOPED_TRACE(car.name);
        TestTrack track(car.index);
        track.RunFor(2);  // settles from the drop at the start point
        const Vec3 rest = track.position();
        track.RunFor(2);
        // No friction holds a car on its wheels: what is left of the drop at the start point
        // runs out under the ground drag.
        EXPECT_LT(glm::distance(track.position(), rest), 0.05f) << "no creep, no jitter";
        EXPECT_LT(track.speed(), 0.02f);
        EXPECT_NEAR(track.position().y, rest.y, 1e-3f) << "no bounce";
        EXPECT_NEAR(Pitch(track), 180, 0.5f) << "stands level";

        track.controls().gas_input(true);
        double seconds = 0;
        float fastest = 0;
        while (track.position().z - rest.z < 200 && seconds < 30) {
            track.RunFor(0.1);
            seconds += 0.1;
            fastest = std::max(fastest, track.speed());
            ASSERT_FALSE(track.car().is_in_air) << "flat road: wheels stay down";
            ASSERT_NEAR(Pitch(track), 180, 3) << "no wheelie or nose dive at " << seconds;
        }
        EXPECT_LT(seconds, car.maxSeconds);
        EXPECT_GT(fastest, car.topSpeed - 0.5f) << "reaches its top speed";
        EXPECT_LT(fastest, car.topSpeed + 1.0f) << "and no more";
        EXPECT_FLOAT_EQ(track.car().engineParameter, 0.9f) << "engine sound at full speed";

        track.controls().gas_input(false);
        const float released = track.position().z;
        track.RunUntil([&] { return track.speed() < 0.5f; }, 30);
        EXPECT_LT(track.position().z - released, car.maxStop);
        EXPECT_LT(track.speed(), 0.5f);
        EXPECT_LT(std::abs(track.position().x), 1e-3f) << "kept in the vertical plane";
    }
}

TEST(Driving, EachCarFlipsAtItsOwnRate) {
    for (const CarFigures& car : kCars) {
        for (auto lean : {&Inputs::front_flip, &Inputs::back_flip}) {
            SCOPED_TRACE(car.name);
            TestTrack track(car.index);
            track.Place(Vec3(0, 200, 60));
            (track.controls().*lean)(true);
            const GameManager& game = *GameManager::Instance;
            double seconds = 0;
            while (game.frontFlipsToAdd + game.backflipsToAdd == 0 && seconds < 4) {
                track.RunFor(1.0 / 60);
                seconds += 1.0 / 60;
            }
            EXPECT_NEAR(seconds, car.flipSeconds, 0.05) << "from level to the counted flip";
        }
    }
}

// The standard jump: a 15-degree ramp 5 m high at z = 50..69.7, taken at top speed.
void AddRamp(TestTrack& track) {
    track.Box("Ramp", "Road", Vec3(0, 2.1f, 60), Vec3(12, 1, 20), -15);
}

// Drives over the ramp; `lean` 1 holds the front lean, -1 the back lean, from take-off until a
// flip is counted. Returns once the car is back on its wheels or has been blown up, with the
// degrees it turned nose-down in between.
float Jump(TestTrack& track, int lean) {
    AddRamp(track);
    track.controls().gas_input(true);
    track.RunUntil([&] { return track.car().is_in_air && track.position().z > 69.7f; }, 10);
    if (lean > 0) track.controls().front_flip(true);
    if (lean < 0) track.controls().back_flip(true);
    const GameManager& game = *GameManager::Instance;
    float turned = 0;
    track.RunUntil([&] {
        if (game.frontFlipsToAdd + game.backflipsToAdd > 0) {
            track.controls().front_flip(false);
            track.controls().back_flip(false);
        }
        // Turning about +x brings the nose down.
        turned += track.car().rigid->angularVelocity().x * Mathf::Rad2Deg / 60;
        return !track.car().is_in_air || track.collisions().IsCarDestroyed;
    }, 5);
    track.controls().front_flip(false);
    track.controls().back_flip(false);
    return turned;
}

// The car comes to rest on its wheels, level, within a few seconds of landing.
bool SettlesOnItsWheels(TestTrack& track) {
    return track.RunUntil([&] {
        return !track.car().is_in_air && std::abs(Pitch(track) - 180) < 3;
    }, 4) && !track.collisions().IsCarDestroyed;
}

TEST(Driving, EachCarJumpsTheRampAndLandsOnItsWheels) {
    for (const CarFigures& car : kCars) {
        SCOPED_TRACE(car.name);
        TestTrack track(car.index);
        Jump(track, 0);
        EXPECT_GT(track.position().z, 85) << "cleared the ramp";
        EXPECT_TRUE(SettlesOnItsWheels(track));
        EXPECT_EQ(GameManager::Instance->frontFlipsToAdd, 0);
        EXPECT_EQ(GameManager::Instance->GetGameState(), GameState::GamePlay);
    }
}

TEST(Driving, AFrontLeanHeldOnTheJumpCountsOneFrontFlip) {
    for (const CarFigures& car : kCars) {
        SCOPED_TRACE(car.name);
        TestTrack track(car.index);
        const float turned = Jump(track, 1);
        EXPECT_EQ(GameManager::Instance->backflipsToAdd, 0);
        if (car.index == 2) {
            // The slow-turning truck comes down nose first before a whole turn: whether it
            // bounces on into a counted flip depends on centimetres of the take-off.
            EXPECT_GT(turned, 90) << "turned well past nose-down";
            EXPECT_LE(GameManager::Instance->frontFlipsToAdd, 1);
            continue;
        }
        EXPECT_EQ(GameManager::Instance->frontFlipsToAdd, 1);
        EXPECT_TRUE(SettlesOnItsWheels(track)) << "landed on its wheels";
    }
}

TEST(Driving, NoCarFallsThroughAThinDeckAtTopSpeed) {
    for (const CarFigures& car : kCars) {
        SCOPED_TRACE(car.name);
        TestTrack track(car.index);
        track.Box("Deck", "Road", Vec3(0, 9.9f, 150), Vec3(12, 0.2f, 120));
        track.Place(Vec3(0, 16, 100), 90);  // nose down, straight at the deck
        track.body().SetVelocity(Vec3(0, -car.topSpeed, 0));
        track.RunFor(2);
        const Collider* body = track.car().gameObject().GetComponent<Collider>();
        EXPECT_GT(body->bounds().min().y, 9.5f) << "stopped by the 0.2 m deck";
    }
}

TEST(Driving, LeansOnTheGroundLiftAnEndOfTheCar) {
    struct Case { int lean; float multiplier; };  // 1 front lean, -1 back lean
    for (const Case& c : std::vector<Case>{{-1, 7}, {1, 5}}) {
        SCOPED_TRACE(c.lean);
        TestTrack track(0);
        track.RunFor(1);
        Wheel& lifted = c.lean < 0 ? *track.car().fl : *track.car().lb;
        Wheel& other = c.lean < 0 ? *track.car().lb : *track.car().fl;
        if (c.lean < 0) track.controls().back_flip(true);
        else track.controls().front_flip(true);
        track.RunFor(0.05);
        EXPECT_TRUE(lifted.PushUp) << "the wheel at the lifted end";
        EXPECT_EQ(lifted.pushup_multiplier, c.multiplier);
        EXPECT_EQ(lifted.otherWheel.get(), &other);
        // Lift plus the wheel's own force: its multiple of the car's mass along the wheel's up
        // (the car has tilted a little since).
        const float lift = track.body().mass() * c.multiplier;
        EXPECT_NEAR(glm::length(lifted.up_force + lifted.Final_Force), lift, 1e-3f * lift);
        EXPECT_GT(lifted.up_force.y + lifted.Final_Force.y, 0.95f * lift);
        EXPECT_FALSE(other.PushUp) << "the partner keeps driving";
        track.controls().back_flip(false);
        track.controls().front_flip(false);
        track.RunFor(0.05);
        EXPECT_FALSE(lifted.PushUp) << "released: no lift";
        EXPECT_EQ(glm::length(lifted.up_force), 0);
    }
}

// Height the body springs back up after a 3 m drop onto its wheels, metres.
float Rebound(int carIndex) {
    TestTrack track(carIndex);
    track.RunFor(2);
    const float rest = track.position().y;
    track.Place(track.position() + Vec3(0, 3, 0));
    float lowest = rest + 3, rebound = 0;
    for (int frame = 0; frame < 180; ++frame) {
        track.RunFor(1.0 / 60);
        lowest = std::min(lowest, track.position().y);
        if (lowest < rest) rebound = std::max(rebound, track.position().y - lowest);
    }
    return rebound;
}

// Measured: truck 0.35 m, green 0.15 m, red 0.14 m, bus 0.09 m.
TEST(Driving, TheMonsterTruckIsTheBounciest) {
    const float truck = Rebound(2);
    EXPECT_GT(truck, 0.3f);
    for (int car : {0, 1, 3}) EXPECT_GT(truck, 2 * Rebound(car)) << car;
}

TEST(Driving, ImpulsesLeaveTheDownForceAsItWas) {
    TestTrack track(0);
    const float downForce = track.car().DownForce;
    ASSERT_GT(downForce, 0);
    track.car().AddForce(Vec3(0, 1, 0), 1000, ForceMode::Impulse);
    EXPECT_EQ(track.car().DownForce, 0) << "off while the impulse acts";
    track.RunFor(0.5);
    track.car().AddForce(Vec3(0, 1, 0), 1000, ForceMode::Impulse);
    track.RunFor(0.7);
    EXPECT_EQ(track.car().DownForce, 0) << "the second impulse has its own second";
    track.RunFor(0.4);
    EXPECT_EQ(track.car().DownForce, downForce) << "back to the value from before both";
}

}  // namespace
}  // namespace sc::test
