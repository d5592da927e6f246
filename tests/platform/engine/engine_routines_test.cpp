// Routines and timed calls as components use them, driven by the engine's frames.
#include <gtest/gtest.h>

#include "platform/engine/component_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/routine.h"
#include "platform/engine/timed_calls.h"

namespace sc::test {
namespace {

// Counts down in a coroutine begun by Start and writes each text to `said`. Beep adds to the same
// list, so a test that counts beeps has to filter by prefix.
class Countdown : public Component {
public:
    std::vector<std::string> said;
    bool realtime = false;

    void Start() override { StartCoroutine(Run()); }
    void Beep() { said.push_back("beep@" + std::to_string(Time::time())); }

    // Gives Beep the name by which Invoke and InvokeRepeating find it.
    static void Describe(Fields<Countdown>& f) { f.op("Beep", &Countdown::Beep); }

private:
    Routine Run() {
        for (const char* text : {"3", "2", "1"}) {
            said.push_back(text);
            // Read anew at each step, so a test sets the flag before the first frame to have all
            // the waits in real time. There is a wait after "1" too, which puts "GO!" three
            // seconds after "3".
            if (realtime)
                co_await WaitForSecondsRealtime{1};
            else
                co_await WaitForSeconds{1};
        }
        said.push_back("GO!");
    }
};

class EngineRoutinesTest : public ::testing::Test {
protected:
    Engine engine;
    Countdown* countdown = nullptr;

    void SetUp() override {
        ComponentRegistry::Register<Countdown>("Countdown");
        countdown = &GameObject::Create("Countdown").AddComponent<Countdown>();
    }
    void Frames(int count, float dt = 0.25f) {
        for (int i = 0; i < count; ++i) engine.Frame(dt);
    }
    using Said = std::vector<std::string>;
};

TEST_F(EngineRoutinesTest, GameTimeWaitsFollowTheTimeScale) {
    Frames(1);
    EXPECT_EQ(countdown->said, Said{"3"});
    // Four frames of 0.25 s make up the one-second wait.
    Frames(4);
    EXPECT_EQ(countdown->said, (Said{"3", "2"}));
    Time::SetTimeScale(0);
    Frames(20);
    EXPECT_EQ(countdown->said, (Said{"3", "2"})) << "a paused game holds its countdown";
    Time::SetTimeScale(1);
    Frames(8);
    EXPECT_EQ(countdown->said, (Said{"3", "2", "1", "GO!"}));
}

TEST_F(EngineRoutinesTest, RealtimeWaitsRunThroughAPause) {
    countdown->realtime = true;
    Time::SetTimeScale(0);
    // The first frame starts the routine and the other 12 give 12 x 0.25 = 3 s. Real time here is
    // the time passed to Frame before scaling, not the wall clock.
    Frames(13);
    EXPECT_EQ(countdown->said, (Said{"3", "2", "1", "GO!"}));
}

TEST_F(EngineRoutinesTest, DeactivationAndDestructionStopRoutines) {
    Frames(1);
    countdown->gameObject().SetActive(false);
    // Activating the object again neither resumes the routine nor runs Start a second time, so
    // nothing is added to `said`.
    countdown->gameObject().SetActive(true);
    Frames(20);
    EXPECT_EQ(countdown->said, Said{"3"}) << "the routine died with the deactivation";
    EXPECT_EQ(engine.routines().Count(), 0u);

    countdown->gameObject().SetActive(false);
    EXPECT_FALSE(countdown->StartCoroutine(Routine()).valid()) << "an inactive object starts none";
}

TEST_F(EngineRoutinesTest, TimedCallsByNameUseGameTimeAndEndWithTheirObject) {
    countdown->Invoke("Beep", 0.5f);
    countdown->InvokeRepeating("Beep", 1.0f, 1.0f);
    countdown->Invoke("NoSuchOperation", 0);
    // The single call falls due at 0.5 s and the repeating one at 1 s and 2 s, which gives three
    // beeps. The unknown name adds none.
    Frames(9);  // 2.25 s
    EXPECT_EQ(std::count_if(countdown->said.begin(), countdown->said.end(),
                            [](const std::string& s) { return s.rfind("beep", 0) == 0; }),
              3);
    EXPECT_TRUE(countdown->IsInvoking("Beep"));
    // The id is copied now because `countdown` dangles once the object is destroyed.
    const ObjectId owner = countdown->id();
    Destroy(countdown->gameObject());
    Frames(1);
    EXPECT_FALSE(engine.timedCalls().IsInvoking(owner)) << "destruction cancels its timed calls";
}

}  // namespace
}  // namespace sc::test
