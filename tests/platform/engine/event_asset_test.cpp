/*
 * Checks how event assets call their listeners, and how the registry hands out one shared asset
 * per name. Listeners write each call they receive to a common list, and Raise in the fixture
 * clears that list, raises the event and returns what was written. Comparing the lists shows
 * order, duplicates, and the effect of changes or failures in the middle of a raise.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/event_asset_registry.h"
#include "platform/engine/log.h"

namespace sc::test {
namespace {

using Calls = std::vector<std::string>;

class OnScore final : public EventAsset<int> {};
class OnOther final : public EventAsset<> {};

// A listener that writes "<name>.<method>(<payload>)" for every call it receives.
class Listener : public Component {
public:
    Calls* calls = nullptr;
    std::string label;
    std::function<void()> during;  // run inside the next call, then dropped

    void Hit(int score) { Note("Hit", score); }
    void Miss(int score) { Note("Miss", score); }

private:
    void Note(const char* method, int score) {
        // Written before the action runs, so a call whose action throws is still on record.
        calls->push_back(label + "." + method + "(" + std::to_string(score) + ")");
        if (auto action = std::move(during)) {
            // A moved-from std::function has an unspecified state, so it is emptied explicitly.
            // This happens before the call, so an action that throws is not run again by the next
            // raise.
            during = nullptr;
            action();
        }
    }
};

// Subscribes its base's methods.
class PitListener final : public Listener {};

class EventAssetTest : public ::testing::Test {
protected:
    Calls calls;
    // Must stay between `calls` and the listeners: the initializers of `a` and `b` run Make, which
    // creates objects in this engine and stores the address of `calls`.
    Engine engine;
    OnScore event;
    Listener& a = Make<Listener>("A");
    PitListener& b = Make<PitListener>("B");

    template <class T>
    T& Make(const char* label) {
        T& l = GameObject::Create(label).AddComponent<T>();
        l.calls = &calls;
        l.label = label;
        return l;
    }
    Calls Raise(int score) {
        calls.clear();
        event.Raise(score);
        return calls;
    }
};

TEST_F(EventAssetTest, HandlersRunInOrderOncePerPresence) {
    event.AddListener(a, &Listener::Hit);
    event.AddListener(b, &Listener::Hit);
    event.AddListener(a, &Listener::Hit);
    EXPECT_EQ(Raise(1), (Calls{"A.Hit(1)", "B.Hit(1)", "A.Hit(1)"}));
}

TEST_F(EventAssetTest, RemoveTakesOutOnlyTheLastEqualHandler) {
    event.AddListener(a, &Listener::Hit);
    event.AddListener(a, &Listener::Miss);
    event.AddListener(b, &Listener::Hit);
    event.AddListener(a, &Listener::Hit);
    // The list is A.Hit, A.Miss, B.Hit, A.Hit. Removal searches from the end, so the first A.Hit
    // keeps its place at the front.
    event.RemoveListener(a, &Listener::Hit);
    EXPECT_EQ(Raise(2), (Calls{"A.Hit(2)", "A.Miss(2)", "B.Hit(2)"}));
    event.RemoveListener(b, &Listener::Miss);  // not present: nothing happens
    event.RemoveListener(a, &Listener::Miss);
    EXPECT_EQ(Raise(3), (Calls{"A.Hit(3)", "B.Hit(3)"}));
}

TEST_F(EventAssetTest, ChangesDuringARaiseTakeEffectAtTheNextRaise) {
    event.AddListener(a, &Listener::Hit);
    event.AddListener(b, &Listener::Hit);
    // A is called first and changes the list while B is still waiting. B is called all the same,
    // and the added A.Miss has to wait for the next raise.
    a.during = [&] {
        event.AddListener(a, &Listener::Miss);
        event.RemoveListener(b, &Listener::Hit);
    };
    EXPECT_EQ(Raise(1), (Calls{"A.Hit(1)", "B.Hit(1)"}));
    EXPECT_EQ(Raise(2), (Calls{"A.Hit(2)", "A.Miss(2)"}));
}

TEST_F(EventAssetTest, DestroyedReceiversAreSkippedAndAThrowEndsTheRaise) {
    event.AddListener(a, &Listener::Hit);
    event.AddListener(b, &Listener::Hit);
    event.AddListener(a, &Listener::Miss);
    engine.DestroyImmediate(b.gameObject());
    // A's first handler throws, so the raise never gets to B's or A.Miss. The exception reaches
    // whoever raised the event.
    a.during = [] { throw std::runtime_error("handler failed"); };
    calls.clear();
    EXPECT_THROW(event.Raise(4), std::runtime_error);
    EXPECT_EQ(calls, (Calls{"A.Hit(4)"}));
    EXPECT_EQ(Raise(5), (Calls{"A.Hit(5)", "A.Miss(5)"}));
    EXPECT_EQ(event.listenerCount(), 2u) << "a whole raise drops the destroyed receiver's handler";
}

TEST(EventAssetRegistryTest, OneSharedAssetPerNameAndUnknownNamesLog) {
    Engine engine;
    EventAssetRegistry& events = engine.events();
    events.Declare<OnScore>("OnScore");
    events.DeclareClass<OnOther>("OnOther");
    // Ties an event name to a class by the class's name, which is why OnOther is declared as a
    // class first.
    events.Declare("OnOtherEvent", "OnOther");
    Log::Capture log;

    OnScore* score = events.Get<OnScore>("OnScore");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->name(), "OnScore");
    EXPECT_EQ(events.Get<OnScore>("OnScore"), score);
    EXPECT_NE(events.Get<OnOther>("OnOtherEvent"), nullptr);
    EXPECT_TRUE(log.lines().empty());

    EXPECT_EQ(events.Get<OnScore>("OnNothing"), nullptr);
    // The event exists but has class OnOther, so the request gives null and a log line instead of
    // a wrongly typed pointer.
    EXPECT_EQ(events.Get<OnScore>("OnOtherEvent"), nullptr);
    // An unknown class is reported by the declaration itself, without waiting for a Get.
    events.Declare("OnThird", "NoSuchClass");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "EventAssetRegistry: no event named OnNothing",
                               "EventAssetRegistry: event OnOtherEvent is not of the class asked for",
                               "EventAssetRegistry: event OnThird names the unknown class NoSuchClass"}));
}

}  // namespace
}  // namespace sc::test
