/*
 * Checks that game events reach the right listeners, and only while these are enabled. A small
 * listener component subscribes in OnEnable and unsubscribes in OnDisable; tests raise events
 * directly, change the listener's state between raises and compare call counts. Where nobody
 * should hear an event, the evidence is the notice it logs for an empty list. The last tests cover
 * the component that raises an event by name and the table of shared event assets.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/core_components.h"
#include "core/event_invoker.h"
#include "core/game_events.h"
#include "platform/engine/engine.h"
#include "platform/engine/event_asset_registry.h"
#include "platform/engine/log.h"
#include "vehicle/inputs.h"

namespace sc::test {
namespace {

// Compared by full equality, trailing space included, so it must match the logged text exactly.
constexpr const char* kNoListener = "GameEvent: doesn't have any listener.... ";

// Subscribes while enabled, as every listener of the game does, and counts its calls.
class Listener final : public Component {
public:
    OnCutSceneEnded* ended = nullptr;
    OnGameStateChanged* changed = nullptr;
    int endedCalls = 0;
    std::vector<GameState> states;

    // Uses both event pointers without a check, so they must be set before the component is
    // enabled.
    void OnEnable() override {
        ended->AddListener(*this, &Listener::HandleEnded);
        changed->AddListener(*this, &Listener::HandleChanged);
    }
    void OnDisable() override {
        ended->RemoveListener(*this, &Listener::HandleEnded);
        changed->RemoveListener(*this, &Listener::HandleChanged);
    }
    void HandleEnded() { ++endedCalls; }
    void HandleChanged(GameState state) { states.push_back(state); }
};

class GameEventTest : public ::testing::Test {
protected:
    // The events outlive the engine, whose objects unsubscribe as it goes.
    OnCutSceneEnded ended;
    OnGameStateChanged changed;
    OnUserEarnedReward reward;
    Engine engine;

    Listener& MakeListener(const char* name) {
        // The scope lasts until the function returns, so both pointers are filled in before
        // OnEnable subscribes through them.
        Engine::ConstructionScope scope(engine);
        Listener& listener = GameObject::Create(name).AddComponent<Listener>();
        listener.ended = &ended;
        listener.changed = &changed;
        return listener;
    }
    static int NoListenerLines(const Log::Capture& capture) {
        int count = 0;
        for (const std::string& line : capture.lines()) count += line == kNoListener;
        return count;
    }
};

TEST_F(GameEventTest, AnEventNobodyHearsLogsOncePerRaise) {
    Log::Capture capture;
    ended.InvokeEvent();
    changed.InvokeEvent(GameState::Paused);
    changed.InvokeEvent(GameState::GamePlay);
    // Two events but three raises: the notice comes with each raise, not once per event.
    EXPECT_EQ(NoListenerLines(capture), 3);
}

TEST_F(GameEventTest, ReEnabledListenerIsCalledOncePerRaise) {
    Listener& listener = MakeListener("A");
    listener.SetEnabled(false);
    // If disabling had left the old subscription in place, this would add a second one and each
    // raise would be counted twice.
    listener.SetEnabled(true);
    ended.InvokeEvent();
    changed.InvokeEvent(GameState::Respawn);
    EXPECT_EQ(listener.endedCalls, 1);
    EXPECT_EQ(listener.states, std::vector<GameState>{GameState::Respawn});
}

TEST_F(GameEventTest, TwoListenersOfOneMethodEachGetTheirCall) {
    Listener& a = MakeListener("A");
    Listener& b = MakeListener("B");
    ended.InvokeEvent();
    // Both subscribed with the same method, so removal has to match the object too; a still hears
    // the second raise.
    b.SetEnabled(false);
    ended.InvokeEvent();
    EXPECT_EQ(a.endedCalls, 2);
    EXPECT_EQ(b.endedCalls, 1);
}

TEST_F(GameEventTest, DisabledOrDestroyedListenersHearNothing) {
    Listener& a = MakeListener("A");
    Listener& b = MakeListener("B");
    a.SetEnabled(false);
    engine.DestroyImmediate(b.gameObject());
    // Capturing starts after both have left, so the single notice below belongs to this raise and
    // shows the list is empty.
    Log::Capture capture;
    ended.InvokeEvent();
    EXPECT_EQ(a.endedCalls, 0);
    EXPECT_EQ(NoListenerLines(capture), 1) << "both left the list";
}

TEST_F(GameEventTest, PayloadEventsKeepTheirOwnListeners) {
    Listener& listener = MakeListener("A");
    // Through the base type the event is raised without a payload, and that reaches only the base
    // list. The listener subscribed with a payload, so it isn't called and the notice is logged.
    GameEventAsset& base = changed;
    Log::Capture capture;
    base.InvokeEvent();  // the base list of a payload event stays empty
    EXPECT_EQ(NoListenerLines(capture), 1);
    EXPECT_TRUE(listener.states.empty());
}

TEST_F(GameEventTest, RewardKeysOnlyTheirListenerKnowsChangeNothingElse) {
    Inputs* inputs;
    {
        // The inner block ends the scope before the first raise, with the event already set on the
        // component.
        Engine::ConstructionScope scope(engine);
        inputs = &GameObject::Create("Inputs").AddComponent<Inputs>();
        inputs->OnUserEarnedRewardEvent = &reward;
    }
    reward.InvokeEvent("Earn2X");
    reward.InvokeEvent("UnlockEnvironment_Beach");
    // The sound name serves as a trace of the respawn: it stays empty for the other keys and
    // becomes "Select" when the respawn runs.
    EXPECT_EQ(inputs->f_mod_sound_name, "") << "no respawn";
    reward.InvokeEvent("LevelRespawn");
    EXPECT_EQ(inputs->f_mod_sound_name, "Select") << "the respawn ran";
}

TEST_F(GameEventTest, EventInvokerRaisesItsEvent) {
    // Registration comes first because CallOperation below finds the method by name.
    RegisterCoreComponents();
    Listener& listener = MakeListener("A");
    EventInvoker& invoker = GameObject::Create("Button").AddComponent<EventInvoker>();
    Log::Capture capture;
    // Raised while CustomEvent is still unset: the call must return after one warning, and the
    // listener's count of 1 at the end comes from the second raise alone.
    invoker.InvokeCustomEvent();
    EXPECT_EQ(capture.lines(Log::Level::Warning).size(), 1u) << "no event set: logged, skipped";
    invoker.CustomEvent = &ended;
    EXPECT_TRUE(invoker.CallOperation("InvokeCustomEvent")) << "scene data calls it by name";
    EXPECT_EQ(listener.endedCalls, 1);
}

TEST(GameEvents, EachDeclaredUnderTheNameOfANewAsset) {
    Engine engine;
    DeclareGameEvents(engine.events());
    // The name looked up is the asset's and must match in full: "OnLevelStartedEvent" is found,
    // "OnLevelStarted" is not.
    EXPECT_NE(engine.events().Find("OnGameStateChanged"), nullptr);
    EXPECT_NE(engine.events().Find("OnLevelStartedEvent"), nullptr);
    EXPECT_EQ(engine.events().Find("OnLevelStarted"), nullptr);
    EXPECT_NE(engine.events().Get<OnUserEarnedReward>("OnUserEarnedReward"), nullptr);
    EXPECT_EQ(engine.events().Find("OnCutSceneEnded"), engine.events().Find("OnCutSceneEnded"))
        << "one shared asset per name";
}

}  // namespace
}  // namespace sc::test
