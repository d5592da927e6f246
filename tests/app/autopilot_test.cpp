/*
 * Feeds the autopilot hand-made observations of the car and compares its choices, with no world or
 * physics running. The first test covers gas and leaning, the second the memory that keeps one
 * respawn offer from being taken twice.
 */
#include "app/autopilot.h"

#include <gtest/gtest.h>

namespace sc {
namespace {

TEST(Autopilot, GasWhilePlayingLeansToLandLevel) {
    // Rows are positional: state, airborne, nose angle, upside down, turn rate, with positive
    // meaning nose up. Turn rate counts as well as angle: at 20 degrees a rate of -30 still leans
    // the nose down, but -200 leans it back up.
    struct Case {
        const char* what;
        CarObservation seen;
        AutopilotChoice choice;
    } const cases[] = {
        {"counting down", {GameState::CutScene, false, 0, false, 0}, {}},
        {"on the ground, nose up", {GameState::GamePlay, false, 30, false, 0}, {true}},
        {"level in the air", {GameState::GamePlay, true, 2, false, 0}, {true}},
        {"nose up in the air", {GameState::GamePlay, true, 40, false, 0}, {true, true, false}},
        {"nose down in the air", {GameState::GamePlay, true, -40, false, 0}, {true, false, true}},
        {"nose up, turning down slowly", {GameState::GamePlay, true, 20, false, -30},
         {true, true, false}},
        {"nose up, turning down fast enough to overshoot",
         {GameState::GamePlay, true, 20, false, -200}, {true, false, true}},
        {"upside down turning nose up", {GameState::GamePlay, true, 0, true, 50},
         {true, false, true}},
        {"upside down turning nose down", {GameState::GamePlay, true, 0, true, -50},
         {true, true, false}},
        {"paused", {GameState::Paused, true, 40, false, 0}, {}},
        {"finished", {GameState::PreComplete, false, 0, false, 0}, {}},
    };
    for (const Case& c : cases) {
        // A new pilot for each row, since it remembers earlier observations.
        Autopilot pilot;
        EXPECT_EQ(pilot.Decide(c.seen), c.choice) << c.what;
    }
}

TEST(Autopilot, TakesEachRespawnOfferOnce) {
    Autopilot pilot;
    const CarObservation offer{GameState::Respawn, false, 0, false, 0};
    const CarObservation playing{GameState::GamePlay, false, 0, false, 0};
    EXPECT_TRUE(pilot.Decide(offer).respawn);
    EXPECT_FALSE(pilot.Decide(offer).respawn) << "the same offer is not taken twice";
    // Seeing play resume is what makes the next offer count as new.
    EXPECT_FALSE(pilot.Decide(playing).respawn);
    EXPECT_TRUE(pilot.Decide(offer).respawn) << "a later offer is taken";
}

}  // namespace
}  // namespace sc
