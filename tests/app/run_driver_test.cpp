/*
 * Checks that a recorded drive can be replayed exactly. One RunDriver follows a shared Inputs
 * while a list of actions is applied, one action per fixed step, and the controls are noted after
 * each step. Its events then go to a second RunDriver, which works the same Inputs alone, and each
 * step's controls must equal those noted before.
 */
#include "app/run_driver.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace sc {
namespace {

struct Held {
    int gas;
    bool forward, front, back;
    friend bool operator==(const Held&, const Held&) = default;
};

Held Read(const Inputs& inputs) {
    return {inputs.gas_value, inputs.forward, inputs.front_lean, inputs.back_lean};
}

// The player works the level's Inputs between fixed steps, as the HUD's buttons and the respawn
// offer do; the events the driver notes, played back, must give the car the same controls at
// every step.
TEST(RunDriver, WhatThePlayerDoesPlaysBackTheSameAtEveryStep) {
    Log::Capture quiet;
    Engine engine;
    Inputs& inputs = GameObject::Create("Inputs").AddComponent<Inputs>();
    // The position in this list is the step number: the eleventh entry, front_flip(true) with
    // RespawnPlayer, happens before step 10.
    const std::vector<std::function<void(Inputs&)>> player = {
        [](Inputs& i) { i.gas_input(true); },
        [](Inputs& i) { i.back_flip(true); },
        [](Inputs& i) { i.brake_input(true); },
        [](Inputs& i) { i.brake_input(false), i.gas_input(false), i.gas_input(true); },
        [](Inputs& i) { i.reverse_input(true), i.back_flip(false); },  // gas still held
        [](Inputs& i) { i.gas_input(false); },                         // no drive, reverse held
        [](Inputs& i) { i.reverse_input(false), i.reverse_input(true); },
        [](Inputs& i) { i.brake_input(true); },
        [](Inputs& i) { i.gas_input(true); },
        [](Inputs& i) { i.reverse_input(false); },
        [](Inputs& i) { i.front_flip(true), i.RespawnPlayer(); },
        [](Inputs& i) { i.front_flip(true), i.gas_input(true); },
        [](Inputs&) {},
    };

    RunDriver& recorder = GameObject::Create("Recorder").AddComponent<RunDriver>();
    recorder.FollowPlayer();
    std::vector<Held> recorded;
    for (const auto& act : player) {
        act(inputs);
        // The action comes before the step and the reading after it, so a respawn held back until
        // the step shows up in that step's entry.
        recorder.FixedUpdate();
        recorded.push_back(Read(inputs));
    }
    EXPECT_EQ(recorded[10], (Held{0, false, false, false})) << "respawned at the step's start";
    EXPECT_TRUE(std::count(recorder.made().begin(), recorder.made().end(),
                           ReplayEvent{10, DrivingControl::None, true}));
    // A copy, because the recorder that owns the list is destroyed on the next line.
    const std::vector<ReplayEvent> events = recorder.made();
    engine.DestroyImmediate(recorder.gameObject());
    EXPECT_FALSE(Inputs::respawnDeferral) << "a recording's end lets respawns happen at once";

    // The last actions press front_flip and never release it. Left held, it could make playback
    // match without any event having been played.
    inputs.reverse_input(false), inputs.front_flip(false), inputs.back_flip(false);
    RunDriver& player2 = GameObject::Create("Playback").AddComponent<RunDriver>();
    player2.PlayBack(events);
    for (size_t step = 0; step < player.size(); ++step) {
        player2.FixedUpdate();
        EXPECT_EQ(Read(inputs), recorded[step]) << "step " << step;
    }
}

}  // namespace
}  // namespace sc
