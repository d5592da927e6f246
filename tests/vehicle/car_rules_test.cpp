// The car's per-step rules as pure functions: drive value, speed cap, pitch and flip counting,
// landing sound, engine parameter, parked drag and exhaust easing.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "vehicle/car_controller.h"

namespace sc {
namespace {

// The value is gas times torque times speed with the sign turned: 1 * 8000 * 120 gives -960000.
// Forward gas is therefore negative and reverse positive.
TEST(CarRules, DriveValueFollowsTheWheelsSignConvention) {
    struct Case { int gas, torque, speed; float motor; };
    for (const Case& c : std::vector<Case>{{1, 8000, 120, -960000}, {-1, 8000, 120, 960000},
                                           {0, 8000, 120, 0}, {1, 250, 120, -30000}})
        EXPECT_EQ(CarController::DriveValue(c.gas, c.torque, c.speed), c.motor) << c.gas;
}

// A velocity over the cap is scaled as a whole, vertical part included: (0, 30, 40) has length 50,
// so a cap of 25 halves it to (0, 15, 20). One exactly at the cap stays as it is, and zero must
// come back as zero and not as a division by its own length.
TEST(CarRules, SpeedCapKeepsTheDirection) {
    struct Case { Vec3 velocity; float cap; Vec3 capped; };
    for (const Case& c : std::vector<Case>{{Vec3(0, 0, 10), 30, Vec3(0, 0, 10)},
                                           {Vec3(0, 0, 30), 30, Vec3(0, 0, 30)},
                                           {Vec3(0, 30, 40), 25, Vec3(0, 15, 20)},
                                           {Vec3(0, 0, -60), 30, Vec3(0, 0, -30)},
                                           {Vec3(0), 30, Vec3(0)}}) {
        const Vec3 v = CarController::CapSpeed(c.velocity, c.cap);
        EXPECT_NEAR(glm::distance(v, c.capped), 0, 1e-4f) << c.velocity.y << "," << c.velocity.z;
    }
}

// The forward vector is pitched and then read back as an angle around 180, so 30 degrees nose down
// gives 210 and 30 nose up gives 150. That puts the wrap between 360 and 0 where the car is upside
// down, far from level driving.
TEST(CarRules, PitchAngleReads180ForALevelCar) {
    struct Case { float pitchDegrees; float angle; };  // rotation about +x: nose down
    for (const Case& c : std::vector<Case>{{0, 180}, {30, 210}, {90, 270}, {-30, 150},
                                           {-90, 90}, {179, 359}})
        EXPECT_NEAR(CarController::PitchAngle(AngleAxis(c.pitchDegrees, Vec3(1, 0, 0)) *
                                              Vec3(0, 0, 1)),
                    c.angle, 1e-3f)
            << c.pitchDegrees;
    EXPECT_EQ(CarController::PitchAngle(Vec3(0)), 360) << "no direction reads as angle 0";
}

// Turns the car through `degrees` of pitch in steps of `step`, counting flips as the car does.
struct FlipRun {
    // CountFlip updates both through references, so they carry over from step to step. The 180 is
    // the reading of a level car.
    float total = 0, last = 180;
    int front = 0, back = 0;
    // The sign of step sets the direction, as the loop compares sizes only. A step of zero would
    // never finish a turn.
    void Turn(float degrees, float step) {
        float pitch = 0;
        // The 1e-3 keeps rounding in done from adding one step too many.
        for (float done = 0; std::abs(done) < std::abs(degrees) - 1e-3f; done += step) {
            pitch += step;
            const float reading = CarController::PitchAngle(AngleAxis(pitch, Vec3(1, 0, 0)) *
                                                            Vec3(0, 0, 1));
            const int flip = CarController::CountFlip(total, last, reading);
            front += flip > 0;
            back += flip < 0;
        }
    }
};

// At 5 degrees a step, a turn of 330 sums to 325 because the step through the wrap is lost. That
// passes 320, so a flip is counted, and the 30 degrees left up to 360 raise the total from -40 to
// -10. Back flips mirror this, and a coarser step loses more: at -10 a step the flip comes at -340
// with -330 summed, the total is set to 40, and two more steps leave 20.
TEST(CarRules, FlipsAreCountedFromTheTurnedPitch) {
    struct Case { float degrees, step; int front, back; float total; };
    // The step that passes through 360 adds nothing, so a turn reads its step short.
    for (const Case& c : std::vector<Case>{
             {0, 5, 0, 0, 0},          // held level: nothing added
             {300, 5, 0, 0, 295},      // not yet past 320
             {320, 5, 0, 0, 315},
             {330, 5, 1, 0, -40},      // past 320: one front flip, total set to -40
             {360, 5, 1, 0, -10},
             {720, 5, 2, 0, -15},      // a second flip needs a second full turn
             {-360, -5, 0, 1, 10},      // back flips
             {-360, -10, 0, 1, 20}}) {
        // A new run for each case, since leftovers in total would shift the next count.
        FlipRun run;
        run.Turn(c.degrees, c.step);
        EXPECT_EQ(run.front, c.front) << c.degrees;
        EXPECT_EQ(run.back, c.back) << c.degrees;
        EXPECT_NEAR(run.total, c.total, 1e-2f) << c.degrees;
    }
}

// A jump that large is taken for the change between 360 and 0. The last reading still moves on, so
// the next step is measured from the new angle.
TEST(CarRules, JumpsAboveHundredDegreesAStepAddNothingAndLeftoversCarryOver) {
    float total = 0, last = 180;
    CarController::CountFlip(total, last, 300);
    EXPECT_EQ(total, 0) << "a 120-degree step is taken as the wrap";
    EXPECT_EQ(last, 300);
    // 300 degrees in one jump, then the car lands (total kept) and turns 30 more in the next.
    total = 300, last = 180;
    // The kept 300 plus 210 - 180 = 30 makes 330, which is past 320.
    EXPECT_EQ(CarController::CountFlip(total, last, 210), 1);
    EXPECT_EQ(total, -40);
}

// Air time adds up over hops until a landing finds more than one second. Hops of 0.3 reach 0.9 at
// the third landing and 1.2 at the fourth, so the fourth sounds. Exactly 1.0 stays silent, and a
// silent landing keeps the time gathered so far.
TEST(CarRules, LandingSoundOnlyAfterMoreThanOneSecondInTheAir) {
    struct Case { std::vector<float> hops; std::vector<bool> sounds; };
    for (const Case& c : std::vector<Case>{{{0.6f, 0.6f}, {false, true}},
                                           {{1.0f}, {false}},
                                           {{1.2f, 0.4f}, {true, false}},
                                           {{0.3f, 0.3f, 0.3f, 0.3f},
                                            {false, false, false, true}}}) {
        float air = 0;
        for (std::size_t i = 0; i < c.hops.size(); ++i) {
            // Rounds instead of truncating, so a hop of 0.6 gives 30 steps even if the division
            // comes out just below.
            for (int step = 0; step < std::lround(c.hops[i] / 0.02f); ++step)
                CarController::LandingStep(air, false, 0.02f);
            EXPECT_EQ(CarController::LandingStep(air, true, 0.02f), c.sounds[i]) << i;
            if (c.sounds[i]) {
                EXPECT_EQ(air, 0) << "air time starts again";
            }
        }
    }
}

// In the air the gas decides: 1.0 with it, 0.1 without it or in reverse. On the ground with
// forward gas the value follows the speed, held between 0.1 and 0.9, so 0.5 stays 0.5 and 40 gives
// 0.9.
TEST(CarRules, EngineParameterStaysInItsRange) {
    struct Case { bool airborne; int gas; bool forward; float speed; float value; };
    for (const Case& c : std::vector<Case>{{true, 1, true, 40, 1.0f}, {true, 0, false, 40, 0.1f},
                                           {true, -1, true, 10, 0.1f}, {false, 1, true, 40, 0.9f},
                                           {false, 1, true, 0, 0.1f}, {false, 1, true, 0.5f, 0.5f},
                                           {false, 0, false, 30, 0.1f}})
        EXPECT_FLOAT_EQ(CarController::EngineParameter(c.airborne, c.gas, c.forward, c.speed),
                        c.value);
}

// Environment, level and state count together. Beach 8 rolls during play but is held on respawn,
// while Desert 3 rolls even then. Desert 4 and City 3 are held, so neither the environment nor the
// level number is enough alone.
TEST(CarRules, ParkedDragLetsThreeLevelsRollOn) {
    using Env = GameplayEnvironment;
    struct Case { Env env; int level; GameState state; float drag; };
    for (const Case& c : std::vector<Case>{{Env::Beach, 8, GameState::GamePlay, 0},
                                           {Env::Beach, 8, GameState::Respawn, 30},
                                           {Env::Desert, 3, GameState::Respawn, 0},
                                           {Env::Desert, 5, GameState::GamePlay, 0},
                                           {Env::Desert, 4, GameState::GamePlay, 30},
                                           {Env::City, 3, GameState::GamePlay, 30}})
        EXPECT_EQ(CarController::ParkedDrag(c.env, c.level, c.state), c.drag) << c.level;
}

// Each call covers a tenth of the way to the target, which is 350 with gas and 30 without: 0 moves
// to 35, and 100 drops by 7 to 93. A rate already at its target stays there.
TEST(CarRules, ExhaustRatesEaseTowardTheirTarget) {
    EXPECT_FLOAT_EQ(CarController::EaseEmission(0, 1), 35);
    EXPECT_FLOAT_EQ(CarController::EaseEmission(350, 1), 350);
    EXPECT_FLOAT_EQ(CarController::EaseEmission(100, 0), 93) << "no gas eases toward 30";
    EXPECT_FLOAT_EQ(CarController::EaseEmission(100, -1), 93) << "reverse clamps to 30";
}

}  // namespace
}  // namespace sc
