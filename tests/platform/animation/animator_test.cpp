/*
 * Exercises clip sampling, the animator's state machine and the checks made on controller data.
 * Most tests use a fixture that builds a Hammer with a Head child, a test component and an
 * Animator, then parse a controller from JSON text and start it through Use. From there they set
 * triggers or fields, move time with Advance or Engine::Frame, and read back the state, its time
 * and the values written to the objects. Use has to come first, since SetUp gives the animator no
 * controller.
 */
#include "platform/animation/animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation_components.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace sc {
namespace {

// Counts the times a clip's event called it, and carries a number and a colour to animate.
class Bell final : public Component {
public:
    std::vector<std::string> rings;
    float alpha = 0;
    Color tint;
    std::string switchTo;  // a state the ring switches its animator to
    void Ring(const std::string& note) {
        rings.push_back(note);
        // Runs while the animator is still inside Advance, so a test can change the state from
        // within an event.
        if (!switchTo.empty()) GetComponent<Animator>()->Play(switchTo);
    }
    static void Describe(Fields<Bell>& f) {
        // These names are what the controller texts refer to: "alpha" and "tint" as track fields,
        // "Ring" as an event's operation.
        f.add("alpha", &Bell::alpha).add("tint", &Bell::tint).op("Ring", &Bell::Ring);
    }
};

// Parses the text directly; the path is only a label here, the same one Use gives to its AssetRef.
std::shared_ptr<const AnimatorController> Controller(const std::string& json) {
    return AnimatorController::Parse("animations/test.json", json);
}

// A two-state hammer: it waits in Idle until "AnimationTriggered", swings down over 1 s
// (ringing at 0.5 s), then goes back to Idle; "Reset" from any state returns to Idle.
const char* kHammer = R"({
  "default": "Idle",
  "states": [
    { "name": "Idle", "clip": { "length": 1, "loop": true,
      "tracks": [ { "path": "Head", "property": "rotation", "keys": [[0, 0, 0, 0]] } ] } },
    { "name": "Swing", "next": "Idle", "clip": { "length": 1,
      "tracks": [ { "path": "Head", "property": "rotation", "keys": [[0, 0, 0, 0], [1, 90, 0, 0]] },
                  { "path": "Head", "property": "position", "keys": [[0, 0, 0, 0], [1, 0, -2, 0]] } ],
      "events": [ { "time": 0.5, "operation": "Ring", "argument": "half" } ] } } ],
  "transitions": [ { "from": "Idle", "trigger": "AnimationTriggered", "to": "Swing" },
                   { "from": "Any", "trigger": "Reset", "to": "Idle" } ] })";

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAnimationComponents();
        // Tracks find the component by this name, as in "component": "TestBell".
        ComponentRegistry::Register<Bell>("TestBell");
        GameObject& hammer = GameObject::Create("Hammer");
        // Head hangs below the object that carries the Animator, which is how the track path
        // "Head" reaches it.
        head = &GameObject::Create("Head", &hammer.transform()).transform();
        bell = &hammer.AddComponent<Bell>();
        animator = &hammer.AddComponent<Animator>();
    }
    // Assigns the controller before Start, so that the animator starts with states to play. Tests
    // can then call Advance directly, without running an engine frame.
    void Use(const char* json) {
        animator->controller = AssetRef<AnimatorController>("animations/test.json", Controller(json));
        animator->Start();
    }

    // As a member it is built before SetUp creates any object and destroyed after the test body.
    // The pointers below only borrow; nothing here deletes them.
    Engine engine;
    Transform* head = nullptr;
    Bell* bell = nullptr;
    Animator* animator = nullptr;
};

TEST(AnimationTrackTest, KeysInterpolateLinearlyHoldOutsideAndActiveFlagsStep) {
    AnimationTrack move;
    // A key is its time followed by its values: {2, 4, -2, 8} means (4, -2, 8) at 2 s.
    move.keys = {{0, 0, 0, 0}, {2, 4, -2, 8}};
    AnimationTrack show;
    show.property = AnimatedProperty::active;
    show.keys = {{0, 0}, {1, 1}};
    struct Case {
        const AnimationTrack* track;
        float time;
        std::vector<float> expected;
    };
    // At 0.5 s the move is a quarter of the way to its key at 2 s, so (4, -2, 8) gives (1, -0.5,
    // 2). The active track does not blend: it is still 0 at 0.99 s and becomes 1 at exactly 1 s.
    const std::vector<Case> cases = {
        {&move, -1, {0, 0, 0}},  {&move, 0.5f, {1, -0.5f, 2}}, {&move, 2, {4, -2, 8}},
        {&move, 9, {4, -2, 8}},  {&show, 0.99f, {0}},          {&show, 1, {1}},
        {&show, 5, {1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SampleTrack(*c.track, c.time), c.expected) << "at " << c.time << " s";
}

TEST_F(AnimatorTest, TriggerSwitchesStateAndIsUsedUpNextStateFollowsTheEnd) {
    Use(kHammer);
    EXPECT_EQ(animator->currentState(), "Idle");
    animator->SetTrigger("AnimationTriggered");
    // The switch happens inside this tick and all of its 0.25 s counts for Swing: a quarter of 90
    // degrees is 22.5, a quarter of -2 is -0.5.
    animator->Advance(0.25f);
    EXPECT_EQ(animator->currentState(), "Swing");
    EXPECT_FALSE(animator->IsTriggerPending("AnimationTriggered"));
    EXPECT_NEAR(ToEuler(head->localRotation()).x, 22.5f, 1e-3f);
    EXPECT_NEAR(head->localPosition().y, -0.5f, 1e-5f);

    animator->Advance(0.8f);  // passes the end: back to Idle, whose pose is written
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_NEAR(Angle(head->localRotation(), Quat(1, 0, 0, 0)), 0, 1e-3f);
    // The head stood at -0.5 before this tick, so -2 shows that Swing's last key was applied on
    // the way out, although the tick jumped from 0.25 s to 1.05 s.
    EXPECT_NEAR(head->localPosition().y, -2, 1e-5f) << "Idle keys no position: it stays";
}

TEST_F(AnimatorTest, TriggerNoTransitionTakesWaitsUntilOneDoesOrIsReset) {
    Use(kHammer);
    animator->SetTrigger("AnimationTriggered");
    animator->Advance(0.1f);
    animator->SetTrigger("AnimationTriggered");  // Swing has no transition for it
    animator->Advance(0.1f);
    EXPECT_EQ(animator->currentState(), "Swing");
    EXPECT_TRUE(animator->IsTriggerPending("AnimationTriggered"));

    animator->SetTrigger("Reset");  // from Any
    animator->Advance(0.1f);
    // AnimationTriggered is still pending here and Idle has a transition for it, so the tick that
    // took Reset did not take a second transition as well. The trigger has to be reset before the
    // next Advance for the last check to hold.
    EXPECT_EQ(animator->currentState(), "Idle");
    animator->ResetTrigger("AnimationTriggered");
    animator->Advance(0.1f);
    EXPECT_EQ(animator->currentState(), "Idle") << "a reset trigger no longer switches";
}

TEST_F(AnimatorTest, EventsCallTheOperationOncePerPassWithTheirArgument) {
    Use(kHammer);
    animator->SetTrigger("AnimationTriggered");
    // The steps meet the key at 0.5 s on or next to a step's end, where counting it at both the
    // end of one tick and the start of the next would ring twice.
    for (int i = 0; i < 10; ++i) animator->Advance(0.1f);
    EXPECT_EQ(bell->rings, (std::vector<std::string>{"half"}));

    animator->SetTrigger("AnimationTriggered");
    animator->Advance(5);  // one long tick passes the key too
    EXPECT_EQ(bell->rings.size(), 2u);
}

TEST_F(AnimatorTest, EventThatSwitchesStateWinsOverTheRestOfTheTick) {
    Use(kHammer);
    bell->switchTo = "Idle";
    animator->SetTrigger("AnimationTriggered");
    // The ring at 0.5 s plays Idle from inside the tick. The remaining 0.25 s must not be added to
    // the new state, so its time is exactly 0.
    animator->Advance(0.75f);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(animator->stateTime(), 0);
}

TEST_F(AnimatorTest, SpeedScalesPlaybackAndZeroHoldsThePose) {
    Use(kHammer);
    animator->SetTrigger("AnimationTriggered");
    animator->SetSpeed(2);
    // 0.25 s at speed 2 moves the state by 0.5 s. The later 10 s at speed 0 move it by nothing, so
    // Swing never reaches its end.
    animator->Advance(0.25f);
    EXPECT_FLOAT_EQ(animator->stateTime(), 0.5f);
    animator->speed = 0;
    animator->Advance(10);
    EXPECT_FLOAT_EQ(animator->stateTime(), 0.5f);
    EXPECT_EQ(animator->currentState(), "Swing");
}

TEST_F(AnimatorTest, LoopWrapsAndAClipWithoutNextHoldsItsEnd) {
    // No default is named, so play begins in the first state, Spin. Its track has no path and
    // therefore animates the animator's own object.
    Use(R"({ "states": [
        { "name": "Spin", "clip": { "length": 2, "loop": true,
          "tracks": [ { "property": "scale", "keys": [[0, 1, 1, 1], [2, 3, 3, 3]] } ] } },
        { "name": "Fade", "clip": { "length": 1,
          "tracks": [ { "property": "field", "component": "TestBell", "field": "alpha",
                        "keys": [[0, 0], [1, 1]] },
                      { "property": "field", "component": "TestBell", "field": "tint",
                        "keys": [[0, 1, 0, 0, 0], [1, 1, 0, 0, 1]] },
                      { "path": "Head", "property": "active", "keys": [[0, 1], [0.5, 0]] } ] } } ] })");
    // In a loop of 2 s, 2.5 s wraps to 0.5 s, a quarter of the way from scale 1 to 3: 1.5.
    animator->Advance(2.5f);
    EXPECT_FLOAT_EQ(animator->stateTime(), 0.5f);
    EXPECT_FLOAT_EQ(animator->transform().localScale().x, 1.5f);

    animator->Play("Fade");
    animator->Advance(0.25f);
    EXPECT_FLOAT_EQ(bell->alpha, 0.25f);
    EXPECT_TRUE(head->gameObject().activeSelf());
    // 3.25 s is far beyond Fade's length of 1 s. With no loop and no next state, each track stays
    // at its last key.
    animator->Advance(3);
    EXPECT_TRUE(animator->finished());
    EXPECT_FLOAT_EQ(bell->alpha, 1);
    EXPECT_EQ(bell->tint, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(head->gameObject().activeSelf());
}

TEST_F(AnimatorTest, UpdateModeChoosesTheClockTicksComeFrom) {
    Use(kHammer);
    animator->SetTrigger("AnimationTriggered");
    // Sets the physics step, so that the frame of 0.04 s at the end holds exactly two of them.
    engine.clock().fixedDeltaTime = 0.02f;
    Time::SetTimeScale(0);
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    engine.Frame(0.1f);
    EXPECT_NEAR(animator->stateTime(), 0.1f, 1e-5f) << "a paused game still plays its menus";
    animator->updateMode = AnimatorUpdateMode::Normal;
    engine.Frame(0.1f);
    EXPECT_NEAR(animator->stateTime(), 0.1f, 1e-5f) << "game time stands still while paused";
    Time::SetTimeScale(1);
    animator->updateMode = AnimatorUpdateMode::AnimatePhysics;
    // The time stood at 0.1 s after the two paused frames; two steps of 0.02 s bring it to 0.14 s.
    engine.Frame(0.04f);
    EXPECT_NEAR(animator->stateTime(), 0.14f, 1e-5f) << "two fixed steps";
}

TEST(AnimatorControllerTest, FaultsAreNamedAndWhatPlaysIsKept) {
    // Parse still returns a controller for well-formed JSON with bad contents; Check is what lists
    // the faults.
    const auto controller = Controller(R"({ "default": "Nowhere",
        "states": [ { "name": "A", "next": "B", "clip": { "length": 0,
            "tracks": [ { "property": "position", "keys": [[0, 1, 2], [1, 0, 0, 0], [0.5, 0, 0, 0]] } ],
            "events": [ { "time": 0.1 } ] } } ],
        "transitions": [ { "from": "C", "trigger": "", "to": "A" } ] })");
    ASSERT_TRUE(controller);
    const std::vector<std::string> faults = controller->Check();
    // The whole list is compared, so the order counts too: the default state, then each state with
    // its tracks and events, then the transitions. Key 0 holds a time and only 2 values; key 2 is
    // at 0.5 s, after a key at 1 s.
    const std::vector<std::string> expected = {
        "default state Nowhere does not exist",
        "state A: next state B does not exist",
        "state A: length 0 is not a positive number of seconds",
        "state A: track 0: key 0 has 2 values, expected 3",
        "state A: track 0: key 2 comes before the key ahead of it",
        "state A: event 0: names no operation",
        "transition 0: from state C does not exist",
        "transition 0: names no trigger",
    };
    EXPECT_EQ(faults, expected);
    // The unknown default falls back to index 0, state A.
    EXPECT_EQ(controller->DefaultState(), 0);
    EXPECT_FALSE(AnimatorController::Parse("animations/bad.json", "[1, 2"));
}

}  // namespace
}  // namespace sc
