// The five driving controls: sequences of presses and releases and the state they leave.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_events.h"
#include "platform/engine/engine.h"
#include "vehicle/inputs.h"
#include "vehicle/vehicle_components.h"

namespace sc {
namespace {

class InputsTest : public ::testing::Test {
protected:
    // Declared before the engine because members are destroyed in reverse order: the engine goes
    // first, while the event that the Inputs component points to still exists.
    OnUserEarnedReward reward;
    Engine engine;
    Inputs* inputs = nullptr;

    void SetUp() override {
        RegisterVehicleComponents();
        // GameObject::Create takes no engine argument; this scope makes the fixture's engine the
        // one it creates into.
        Engine::ConstructionScope scope(engine);
        inputs = &GameObject::Create("Inputs").AddComponent<Inputs>();
        // The event is connected by hand, since no game scene is loaded here to do it.
        inputs->OnUserEarnedRewardEvent = &reward;
    }
};

// The table fixes how the controls override each other. The last press or release wins and nothing
// held earlier is restored: gas sets 1, reverse makes it -1, and releasing reverse gives 0 even
// with gas still down. Brake clears only gas_value and leaves forward as it was, so it stays true
// after gas and false when brake is pressed alone.
TEST_F(InputsTest, PressSequencesLeaveTheDriveState) {
    using Step = std::function<void(Inputs&)>;
    const Step gas = [](Inputs& i) { i.gas_input(true); };
    const Step gasUp = [](Inputs& i) { i.gas_input(false); };
    const Step reverse = [](Inputs& i) { i.reverse_input(true); };
    const Step reverseUp = [](Inputs& i) { i.reverse_input(false); };
    const Step brake = [](Inputs& i) { i.brake_input(true); };
    const Step brakeUp = [](Inputs& i) { i.brake_input(false); };
    struct Case { const char* what; std::vector<Step> steps; int gas; bool forward; };
    for (const Case& c : std::vector<Case>{
             {"gas", {gas}, 1, true},
             {"gas released", {gas, gasUp}, 0, false},
             {"reverse", {reverse}, -1, true},
             {"gas, reverse, reverse released: nothing though gas is held",
              {gas, reverse, reverseUp}, 0, false},
             {"brake while gas is held stops the drive", {gas, brake}, 0, true},
             {"releasing brake does not restore it", {gas, brake, brakeUp}, 0, true},
             {"brake alone", {brake}, 0, false}}) {
        Inputs& i = *inputs;
        // The cases share one Inputs object. Releasing the gas first puts gas_value back to 0 and
        // forward to false, so no case starts from what the one before left.
        i.gas_input(false);
        for (const Step& step : c.steps) step(i);
        EXPECT_EQ(i.gas_value, c.gas) << c.what;
        EXPECT_EQ(i.forward, c.forward) << c.what;
    }
}

TEST_F(InputsTest, LeansSetBothFlagsAndReleaseBoth) {
    inputs->front_flip(true);
    EXPECT_TRUE(inputs->front_lean && inputs->front_lean_ispressing);
    EXPECT_FALSE(inputs->back_lean || inputs->back_lean_ispressing);
    // Both leans are held for a moment, so releasing the front one must clear its own two flags
    // and leave the back pair set.
    inputs->back_flip(true);
    inputs->front_flip(false);
    EXPECT_FALSE(inputs->front_lean || inputs->front_lean_ispressing);
    EXPECT_TRUE(inputs->back_lean && inputs->back_lean_ispressing);
    inputs->back_flip(false);
    EXPECT_FALSE(inputs->back_lean || inputs->back_lean_ispressing);
}

TEST_F(InputsTest, OnlyTheRespawnRewardRespawnsAndClearsTheControls) {
    inputs->gas_input(true);
    inputs->front_flip(true);
    // The key must match exactly: "levelrespawn" differs from the real key only in case and must
    // have no effect, nor must the empty key.
    for (const char* key : {"Earn2X", "levelrespawn", "UnlockEnvironment_Beach", ""})
        reward.InvokeEvent(key);
    EXPECT_EQ(inputs->gas_value, 1) << "other keys change nothing";
    EXPECT_TRUE(inputs->front_lean);
    reward.InvokeEvent("LevelRespawn");
    EXPECT_EQ(inputs->f_mod_sound_name, "Select");
    EXPECT_EQ(inputs->gas_value, 0);
    EXPECT_FALSE(inputs->forward || inputs->front_lean || inputs->front_lean_ispressing ||
                 inputs->back_lean || inputs->back_lean_ispressing);
}

// The HUD's buttons reach the controls by name, so this path must pass the flag on: true presses
// and false releases, as in a direct call.
TEST_F(InputsTest, ControlsAreCallableByNameWithTheirFlag) {
    EXPECT_TRUE(inputs->CallOperation("gas_input", true));
    EXPECT_EQ(inputs->gas_value, 1);
    EXPECT_TRUE(inputs->CallOperation("gas_input", false));
    EXPECT_EQ(inputs->gas_value, 0);
    EXPECT_TRUE(inputs->CallOperation("back_flip", true));
    EXPECT_TRUE(inputs->back_lean_ispressing);
}

}  // namespace
}  // namespace sc
