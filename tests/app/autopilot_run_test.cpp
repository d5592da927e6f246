// The autopilot driving the real cars on the test track: a jump landed on the wheels, and a
// respawn taken when a fall offers one.

#include <algorithm>

#include <gtest/gtest.h>

#include "app/run_driver.h"
#include "vehicle/test_track.h"

namespace sc::test {
namespace {

// The driver belongs to the new object in the track's world, so the reference must not outlive the
// track.
RunDriver& AddAutopilot(TestTrack& track) {
    GameObject& holder = GameObject::Create("Autopilot");
    RunDriver& driver = holder.AddComponent<RunDriver>();
    driver.Listen(*track.world.engine.events().Get<OnPlayerRespawned>("OnPlayerRespawned"));
    driver.UseAutopilot();
    return driver;
}

TEST(AutopilotRun, EveryCarTakesTheRampAndLandsOnItsWheels) {
    for (int car = 0; car < 4; ++car) {
        SCOPED_TRACE(car);
        TestTrack track(car);
        // The ramp is centred at z 60, so being airborne beyond z 70 rules out a hop on the way to
        // it.
        track.Box("Ramp", "Road", Vec3(0, 2.1f, 60), Vec3(12, 1, 20), -15);
        AddAutopilot(track);
        ASSERT_TRUE(track.RunUntil([&] { return track.car().is_in_air && track.position().z > 70; },
                                   15));
        ASSERT_TRUE(track.RunUntil([&] { return !track.car().is_in_air; }, 6));
        // Two seconds to settle, so a car that touches down and then rolls over fails the upright
        // check.
        track.RunFor(2);
        EXPECT_GT(track.position().z, 85) << "cleared the ramp";
        EXPECT_FALSE(track.collisions().IsCarDestroyed);
        EXPECT_GT(track.car().transform().up().y, 0.9f) << "on its wheels";
        EXPECT_EQ(GameManager::Instance->GetGameState(), GameState::GamePlay);
        EXPECT_EQ(track.controls().gas_value, 1);
    }
}

TEST(AutopilotRun, AFallsRespawnOfferIsTakenAndTheGasPressedAgain) {
    TestTrack track(0);
    track.Box("Water", "fail", Vec3(0, 1, 150), Vec3(12, 2, 20));
    RunDriver& driver = AddAutopilot(track);
    track.Place(Vec3(0, 4, 150), 180);  // on its roof: no time to turn before the water
    // Searches the recorded states, because the autopilot takes the offer and the current state
    // may have moved on before it is looked at.
    const auto offered = [&] {
        const std::vector<GameState> states = track.states();
        return std::find(states.begin(), states.end(), GameState::Respawn) != states.end();
    };
    ASSERT_TRUE(track.RunUntil(offered, 5));
    track.RunFor(0.5);
    EXPECT_EQ(GameManager::Instance->GetGameState(), GameState::GamePlay) << "respawned";
    EXPECT_EQ(track.controls().gas_value, 1) << "a held control counts after a fresh press";
    const auto& made = driver.made();
    // An entry with no control marks the respawn. Searching for the gas press from there on keeps
    // the press made at the start from counting.
    const auto respawn = std::find_if(made.begin(), made.end(), [](const ReplayEvent& e) {
        return e.control == DrivingControl::None;
    });
    // Stops with a clear failure when no respawn was recorded; the search below would find nothing
    // in an empty range.
    ASSERT_NE(respawn, made.end());
    EXPECT_TRUE(std::any_of(respawn, made.end(), [](const ReplayEvent& e) {
        return e.control == DrivingControl::Gas && e.pressed;
    }));
}

}  // namespace
}  // namespace sc::test
