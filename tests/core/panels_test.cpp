/*
 * Checks the panels drawn over a level: which one is visible in each state, what their buttons do,
 * and how rewards are credited, saved and shown. The fixture plays a real level in GameplayWorld
 * and reaches the panels through UIManager, then presses buttons by calling the panels' methods or
 * by feeding keys through an input hook. Advert results are simulated by invoking the game's
 * events directly, so a test decides when a reward arrives. Money is checked both in the live
 * record and in the save file, since a credit must reach both at once.
 */
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "audio/sound_manager.h"
#include "core/level_complete_panel.h"
#include "core/level_fail_panel.h"
#include "core/pause_panel.h"
#include "core/respawn_panel.h"
#include "core/ui_manager.h"
#include "gameplay_world.h"
#include "platform/engine/routine.h"
#include "platform/input/control_map.h"
#include "platform/input/input.h"
#include "platform/ui/button_navigation.h"
#include "platform/ui/ui_event_system.h"

namespace sc::test {
namespace {

using enum GameState;
using Env = GameplayEnvironment;

// What the record holds in a fresh data folder. The expected sums below are built on it, so they
// change with the starting cash.
constexpr int kNewPlayerCash = 100;

// Waits a second of game time once started, so a test can see game time hold.
class Waiter final : public Component {
public:
    bool done = false;
    Routine WaitASecond() {
        co_await WaitForSeconds{1};
        done = true;
    }
};

// Adds simulated input and short ways to the panels, events and counters to a fresh GameplayWorld.
// The panels are looked up anew on each call, because a scene change replaces them.
class PanelsTest : public ::testing::Test {
protected:
    GameplayWorld world;
    std::function<void()> nextInput;  // fed to Input in the next frame

    PanelsTest() {
        SoundManager::Instance->CreateMainMenuMusic();  // as the menu does: the UI sounds' bus
        world.engine.SetInputHook([this] {
            Input::BeginEvents();
            // The slot is emptied before the function runs, so an input is fed in one frame and
            // not repeated in the next.
            if (nextInput) std::exchange(nextInput, nullptr)();
            Input::EndEvents(static_cast<float>(GameplayWorld::kFrame));
            // Comes after EndEvents so that the UI works with the input of this same frame.
            UiEventSystem::Process();
        });
    }
    // Input is shared by the whole process, so a key left down by one test would still be down in
    // the next.
    ~PanelsTest() override { Input::Reset(); }

    void PlayToGamePlay(Env environment = Env::City, int level = 1) {
        world.Play(environment, level);
        ASSERT_TRUE(world.RunUntilState(GamePlay, 10));
    }
    void ReachState(GameState state) { ASSERT_TRUE(world.RunUntilState(state, 10)) << EnumName(state); }

    UIManager& ui() { return *UIManager::Instance; }
    template <class Panel>
    Panel& panel(const Ref<Canvas>& layer) {
        // Each panel component sits on the same object as the canvas that draws it.
        return *layer->GetComponent<Panel>();
    }
    LevelCompletePanel& complete() { return panel<LevelCompletePanel>(ui().LevelCompletePanel); }
    LevelFailPanel& failPanel() { return panel<LevelFailPanel>(ui().LevelFailPanel); }
    PausePanel& pause() { return panel<PausePanel>(ui().PausedPanel); }
    RespawnPanel& respawn() { return panel<RespawnPanel>(ui().RespawnPanel); }

    // Stands in for the end of a rewarded advert, so none has to be loaded. The key says what the
    // reward is for, and a panel pays only for a key it has asked for itself.
    void Reward(const std::string& key) {
        world.engine.events().Get<OnUserEarnedReward>("OnUserEarnedReward")->InvokeEvent(key);
    }
    void AdShown(bool shown) {
        world.engine.events().Get<OnAdShown>("OnAdShown")->InvokeEvent(shown);
    }
    // Reads the file, not the live record. A missing file, text that does not parse and a record
    // without cash all give -1, which no expected sum equals.
    int SavedCash() {
        const auto text = ReadAllText(DataFolder::File("GameData.json"));
        const auto saved = nlohmann::json::parse(text.value_or(""), nullptr, false);
        return saved.is_object() ? saved.value("cash", -1) : -1;
    }
    /// Interstitials are shown, each after its 2 s wait.
    void OfferInterstitials() { ASSERT_TRUE(world.LoadAdvert(AdFormat::Interstitial)); }
    // Build indices follow the list in GameplayWorld: 2 is the main menu, 3 the gameplay scene.
    int ActiveScene() { return world.engine.scenes().activeScene().buildIndex; }
    // Counts entries into a state, not time spent in it. The log survives scene loads, so the
    // count covers the whole test, including levels left behind.
    long Count(GameState state) {
        const auto states = world.log->states();
        return std::count(states.begin(), states.end(), state);
    }
    long SoundsPlayed(const std::string& path) {
        const auto& played = SoundManager::Instance->playedOneShots;
        return std::count(played.begin(), played.end(), path);
    }
    // Takes two frames, one with the key down and one with it up. Without the release a second
    // press of the same key would not be a new press.
    void PressKey(Key key) {
        nextInput = [key] { Input::SetKey(key, true); };
        world.engine.Frame(GameplayWorld::kFrame);
        nextInput = [key] { Input::SetKey(key, false); };
        world.engine.Frame(GameplayWorld::kFrame);
    }
};

TEST_F(PanelsTest, ExactlyTheOverlayOfTheStateIsDrawnAndHiddenPanelsKeepListening) {
    PlayToGamePlay();
    struct Case {
        GameState state;
        Ref<Canvas> UIManager::*drawn;  // null: nothing drawn
    };
    const Case cases[] = {{CutScene, &UIManager::FadeImageObject},
                          {GamePlay, &UIManager::HUDPanel},
                          {Respawn, &UIManager::RespawnPanel},
                          {PreComplete, nullptr},
                          {PreFail, nullptr},
                          {Paused, &UIManager::PausedPanel},
                          {LevelComplete, &UIManager::LevelCompletePanel},
                          {LevelFail, &UIManager::LevelFailPanel},
                          {Loading, &UIManager::LoadingPanel}};
    // Every canvas that a state may draw belongs in this list, as only those listed are checked
    // for being hidden.
    Ref<Canvas> UIManager::*const layers[] = {
        &UIManager::FadeImageObject, &UIManager::HUDPanel,         &UIManager::RespawnPanel,
        &UIManager::PausedPanel,     &UIManager::LevelCompletePanel, &UIManager::LevelFailPanel,
        &UIManager::LoadingPanel};
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.state));
        // The state is set directly and no frame follows, so the overlays must switch within this
        // call.
        world.game().SetGameState(c.state);
        for (auto layer : layers) {
            Canvas& canvas = *(ui().*layer);
            // One comparison covers both directions. For a state that draws nothing c.drawn is
            // null, equals no layer, and each canvas must be disabled.
            EXPECT_EQ(canvas.enabled(), layer == c.drawn) << canvas.name();
            EXPECT_TRUE(canvas.gameObject().activeInHierarchy()) << "hidden, never deactivated";
        }
        // Panels stay active while another is drawn, since an inactive one would miss the state
        // change that is meant to show it.
        EXPECT_TRUE(complete().isActiveAndEnabled() && respawn().isActiveAndEnabled());
    }
}

TEST_F(PanelsTest, FinishedLevelIsCreditedSavedCountedUpAndStarredOnce) {
    PlayToGamePlay();
    GameManager& game = world.game();
    // Collected and total are both 4, which earns the three stars checked below.
    game.coinsToAdd = game.totalLevelCoins = 4;
    game.frontFlipsToAdd = 1;
    game.finish_state();
    ReachState(LevelComplete);
    LevelCompletePanel& panel = complete();
    EXPECT_EQ(world.record().cash, kNewPlayerCash + 750) << "50 x (4 coins + 1 flip) + 500";
    EXPECT_EQ(SavedCash(), kNewPlayerCash + 750) << "credited and saved at once";
    EXPECT_EQ(panel.totalCoinsText->text, "750");
    EXPECT_EQ(panel.front_f->text, "+50") << "the attempt's flips, not the last jump's";
    EXPECT_EQ(panel.back_f->text, "+0");
    EXPECT_EQ(panel.level_num_text->text, "LEVEL # 1");
    // Checked in the frame the panel opens: the cash is already credited in full while the figures
    // on the panel are still running up to it.
    EXPECT_NE(panel.challegne->text, "+500") << "the figures count up";

    // Long enough for the figures to finish and for three stars to appear, the first of which
    // waits half a second.
    world.RunFor(3);
    EXPECT_EQ(panel.challegne->text, "+500");
    EXPECT_EQ(panel.collected->text, "+200");
    for (const auto& star : panel.stars) EXPECT_TRUE(star->activeSelf());
    for (const char* sound : {"event:/UI/1_Star", "event:/UI/2_Star", "event:/UI/3_Star"})
        EXPECT_EQ(SoundsPlayed(sound), 1) << sound;

    // The same attempt again: 1 front flip, no backflip, 4 coins, 3 stars. The panel must
    // recognise that it has already paid.
    panel.set_stats(1, 0, 4, 3);
    EXPECT_EQ(world.record().cash, kNewPlayerCash + 750) << "one credit per finished level";
}

TEST_F(PanelsTest, DoubleCoinsArePaidOnceAndOnlyForTheAskingPanel) {
    PlayToGamePlay();
    world.game().coinsToAdd = 4;
    world.game().frontFlipsToAdd = 1;
    world.game().finish_state();
    ReachState(LevelComplete);
    // The level's own reward of 750 is already in here, so what is added below comes from the
    // doubling alone.
    const int credited = world.record().cash;
    LevelCompletePanel& panel = complete();

    Reward("Earn2X");
    EXPECT_EQ(world.record().cash, credited) << "a reward this panel never asked for";
    // No rewarded advert is loaded in this test. The call matters because it marks the panel as
    // waiting for "Earn2X", after which the event is accepted.
    panel.Earn2XReward();
    Reward("SkipLevel");
    EXPECT_EQ(world.record().cash, credited) << "the fail panel's key changes nothing here";
    Reward("Earn2X");
    // The first event uses up the request, so this one must pay nothing.
    Reward("Earn2X");
    EXPECT_EQ(world.record().cash, credited + 750) << "the whole reward doubled, once";
    EXPECT_EQ(SavedCash(), credited + 750) << "and saved at once";
    EXPECT_EQ(panel.totalCoinsText->text, "1500");
    world.RunFor(4);
    // 500 and 200 double to 1000 and 400. The total of 1500 counts the flip's 50 twice as well,
    // though its own line stays as it was.
    EXPECT_EQ(panel.challegne->text, "+1000");
    EXPECT_EQ(panel.collected->text, "+400");
    EXPECT_EQ(panel.front_f->text, "+50") << "the flip lines keep their values";
}

TEST_F(PanelsTest, StarsAreRevealedOneByOneUpToThree) {
    // Out-of-range counts are cut to what the panel can show: 5 gives three stars and -1 gives
    // none.
    struct Case {
        int stars, shown;
    } const cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {5, 3}, {-1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        // Cleared for each case, so that the number of sounds can be compared with the number of
        // stars.
        SoundManager::Instance->playedOneShots.clear();
        // The panel is created alone from its template, with no level loaded, so set_stats is the
        // only thing that drives it.
        GameObject& object = Instantiate(*Template::Load("ui/level_complete_panel"));
        LevelCompletePanel& panel = *object.GetComponent<LevelCompletePanel>();
        panel.set_stats(0, 0, 0, c.stars);
        world.RunFor(0.45);
        EXPECT_FALSE(panel.stars[0]->activeSelf()) << "the first star waits half a second";
        // Brings the total to 1.95 s, by which time the third star must have appeared.
        world.RunFor(1.5);
        const auto shown = std::count_if(panel.stars.begin(), panel.stars.end(),
                                         [](const auto& star) { return star->activeSelf(); });
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(static_cast<int>(SoundManager::Instance->playedOneShots.size()), c.shown);
        // Removed before the next case, so that two panels never reveal stars at the same time.
        Destroy(object);
    }
    // A layout with fewer stars than earned shows what it has.
    GameObject& object = Instantiate(*Template::Load("ui/level_complete_panel"));
    LevelCompletePanel& panel = *object.GetComponent<LevelCompletePanel>();
    // Shortened before set_stats, so the reveal starts with one star in the layout and three
    // earned. It must stop at the end of the list.
    panel.stars.resize(1);
    panel.set_stats(0, 0, 0, 3);
    world.RunFor(2);
    EXPECT_TRUE(panel.stars[0]->activeSelf());
}

// The order matters: LeaveCaseName uses the values as indices into its list of names.
enum class Screen { Complete, Fail, Pause };

struct LeaveCase {
    Screen screen;
    const char* press;  // the operation pressed first
    int scene;          // build index the scene switch ends in
};

class PanelLeaveTest : public PanelsTest, public ::testing::WithParamInterface<LeaveCase> {
protected:
    // Brings up a screen by the same game call that leads to it in play, and returns it as a plain
    // Component, since the test presses buttons by operation name and needs no panel type.
    Component& Open(Screen screen) {
        switch (screen) {
            case Screen::Complete:
                world.game().finish_state();
                ReachState(LevelComplete);
                return complete();
            case Screen::Fail:
                world.game().TriggerFailState();
                ReachState(LevelFail);
                return failPanel();
            case Screen::Pause:
                world.game().pause_game();
                ReachState(Paused);
                return pause();
        }
        return pause();
    }
};

TEST_P(PanelLeaveTest, RestartAndHomeLeaveOnceWhateverElseIsPressed) {
    const LeaveCase& c = GetParam();
    PlayToGamePlay();
    // Opened before an interstitial is loaded. Otherwise the pause would wait 2 s for it and use
    // the advert meant for the Home button.
    Component& panel = Open(c.screen);
    OfferInterstitials();  // Home then waits 2 s for one
    ASSERT_TRUE(panel.CallOperation(c.press));
    // The rest of the panel is dead while the scene is left.
    for (const char* other : {"RestartButton", "HomeButton", "NextButton", "ResumeButton"})
        panel.CallOperation(other);
    // The pause screen had set this to 0. Left there, the game-time wait before the scene switch
    // would not end.
    EXPECT_EQ(Time::timeScale(), 1) << "game time runs for the scene switch";
    // Home needs up to 3 s: 2 s for its interstitial and 1 s for the scene switch.
    world.RunFor(3.5);
    EXPECT_EQ(ActiveScene(), c.scene);
    // For Restart the scene index is 3 before and after, so this count is what proves that the
    // scene was left, and left once.
    EXPECT_EQ(Count(Loading), 1) << "one scene switch";
    // The one entry is from the start of the test: ResumeButton did nothing, and a restarted level
    // has not got this far yet.
    EXPECT_EQ(Count(GamePlay), 1) << "no resume on the way out";
}

// Gives names such as "CompleteRestartButton". GoogleTest accepts letters, digits and underscores
// here, and each name must be unique.
std::string LeaveCaseName(const ::testing::TestParamInfo<LeaveCase>& info) {
    static const char* const screens[] = {"Complete", "Fail", "Pause"};
    return std::string(screens[static_cast<int>(info.param.screen)]) + info.param.press;
}

// Restart loads the gameplay scene again, index 3, and Home goes to the main menu, index 2, from
// each of the three screens.
INSTANTIATE_TEST_SUITE_P(
    EachPanel, PanelLeaveTest,
    ::testing::Values(LeaveCase{Screen::Complete, "RestartButton", 3},
                      LeaveCase{Screen::Complete, "HomeButton", 2},
                      LeaveCase{Screen::Fail, "RestartButton", 3},
                      LeaveCase{Screen::Fail, "HomeButton", 2},
                      LeaveCase{Screen::Pause, "RestartButton", 3},
                      LeaveCase{Screen::Pause, "HomeButton", 2}),
    LeaveCaseName);

TEST_F(PanelsTest, RespawnOfferIsFreeTwiceThenForAnAdvertThenTheLevelFails) {
    PlayToGamePlay();
    GameManager& game = world.game();
    RespawnPanel& offer = respawn();
    // The counter goes from 3 to 2 and then to 1. While respawns remain the offer is free.
    for (int fall = 1; fall <= 2; ++fall) {
        SCOPED_TRACE(fall);
        game.ReduceFailCounter(FailType::FallFromRamp);
        ReachState(Respawn);
        EXPECT_TRUE(offer.RespawnBtn->activeSelf());
        EXPECT_FALSE(offer.RespawnWithAdsBtn->activeSelf());
        EXPECT_FALSE(offer.NoThanksBtn->activeSelf());
        // Had this press worked, it would have failed the level, and the respawn on the next line
        // would not have led back to GamePlay.
        offer.PressNoThanks();  // not on the free offer
        offer.PressRespawn();
        EXPECT_EQ(game.GetGameState(), GamePlay);
    }
    // The third fall takes the counter to 0, which swaps the free button for the advert and the
    // refusal.
    game.ReduceFailCounter(FailType::FallFromRamp);
    ReachState(Respawn);
    EXPECT_EQ(game.fail_counter, 0);
    EXPECT_FALSE(offer.RespawnBtn->activeSelf());
    EXPECT_TRUE(offer.RespawnWithAdsBtn->activeSelf());
    EXPECT_TRUE(offer.NoThanksBtn->activeSelf());

    AdShown(true);
    EXPECT_FALSE(offer.NoThanksBtn->activeSelf()) << "no way out while the advert comes";
    AdShown(false);
    // The button need not return within the event itself; a few frames are allowed for it.
    world.RunFor(3 * GameplayWorld::kFrame);
    EXPECT_TRUE(offer.NoThanksBtn->activeSelf()) << "back once the advert is gone";

    // The request has to come before the reward, which the panel would otherwise ignore.
    offer.PressRespawnWithAds();
    Reward("LevelRespawn");
    EXPECT_EQ(game.GetGameState(), GamePlay) << "the advert's reward respawns the car";

    game.ReduceFailCounter(FailType::FallFromRamp);
    ReachState(LevelFail);
    EXPECT_EQ(Count(Respawn), 3);
}

TEST_F(PanelsTest, NoThanksOnTheAdvertisedOfferEndsTheLevel) {
    PlayToGamePlay();
    // Skips the two free offers: the next fall takes the counter to 0 and brings up the advertised
    // one.
    world.game().fail_counter = 1;
    world.game().ReduceFailCounter(FailType::FallFromRamp);
    ReachState(Respawn);
    respawn().PressNoThanks();
    ReachState(LevelFail);
}

TEST_F(PanelsTest, LevelFailPanelCreditsTheAttemptOnceWithoutChallengePoints) {
    PlayToGamePlay();
    // 2 coins and 1 backflip at 50 each make 150. The 500 for a completed level is not added to a
    // failed one.
    world.game().coinsToAdd = 2;
    world.game().backflipsToAdd = 1;
    world.game().TriggerFailState();
    ReachState(LevelFail);
    LevelFailPanel& panel = failPanel();
    EXPECT_EQ(panel.challegne->text, "+0");
    EXPECT_EQ(panel.back_f->text, "+50");
    EXPECT_EQ(panel.collected->text, "+100");
    EXPECT_EQ(panel.totalCoinsText->text, "150");
    EXPECT_EQ(world.record().cash, kNewPlayerCash + 150);
    EXPECT_EQ(SavedCash(), kNewPlayerCash + 150) << "saved right after the credit";
    EXPECT_EQ(SoundsPlayed("event:/UI/Stage_Failed"), 1);
    // Enters the state a second time, which shows the panel again but must not pay again.
    world.game().SetGameState(LevelFail);
    EXPECT_EQ(world.record().cash, kNewPlayerCash + 150) << "credited once";

    // Neither reward was requested, so the level must not change: still the gameplay scene, still
    // level 1 to load.
    Reward("Earn2X");
    Reward("SkipLevel");
    EXPECT_EQ(ActiveScene(), 3);
    EXPECT_EQ(world.record().GetLevelToLoad(Env::City), 1) << "a skip nobody asked for";
    panel.SkipLevelUsingAds();
    Reward("SkipLevel");
    EXPECT_EQ(world.record().GetLevelToLoad(Env::City), 2) << "the asked-for skip moves on";
}

TEST_F(PanelsTest, PauseHoldsGameTimeAndRoutinesUntilResume) {
    PlayToGamePlay();
    Waiter& waiter = GameObject::Create("Waiter").AddComponent<Waiter>();
    // Started with no frame between it and the pause, so its full second is still ahead when the
    // game resumes.
    waiter.StartCoroutine(waiter.WaitASecond());
    world.game().pause_game();
    EXPECT_EQ(world.game().GetGameState(), Paused) << "no interstitial: paused at once";
    EXPECT_EQ(Time::timeScale(), 0);
    const double pausedAt = Time::time();
    world.RunFor(3);
    // Exact equality is right here: frames run for 3 s of real time, but a time scale of 0 adds
    // nothing to game time.
    EXPECT_EQ(Time::time(), pausedAt);
    EXPECT_FALSE(waiter.done) << "routines waiting on game time hold";
    world.game().pause_game();
    EXPECT_EQ(Count(Paused), 1) << "a pause outside GamePlay is ignored";

    pause().ResumeButton();
    EXPECT_EQ(world.game().GetGameState(), GamePlay);
    EXPECT_EQ(Time::timeScale(), 1);
    // Slightly over the one second of game time the routine still has to wait.
    world.RunFor(1.1);
    EXPECT_TRUE(waiter.done);
}

TEST_F(PanelsTest, PauseWaitingForItsInterstitialGivesWayToAFall) {
    PlayToGamePlay();
    OfferInterstitials();
    world.game().pause_game();
    // A second press during the wait; together with the first it must still lead to no pause once
    // the car has fallen.
    world.game().pause_game();
    world.RunFor(0.5);
    EXPECT_EQ(world.game().GetGameState(), GamePlay) << "the game runs during the 2 s wait";
    world.game().ReduceFailCounter(FailType::FallFromRamp);
    // The fall came 0.5 s into the wait, so this runs to 2.5 s, past the moment the pause was due.
    world.RunFor(2);
    EXPECT_EQ(world.game().GetGameState(), Respawn) << "the pause does not cover the offer";
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(Count(Paused), 0);
}

TEST_F(PanelsTest, EngineSoundPausesUnderEveryPanelAndPlaysInPlay) {
    SoundManager& sound = *SoundManager::Instance;
    // Set before the level starts, because the engine sound is started with it.
    sound.ChoosenCarEngineSound = "event:/Gameplay/Car_Engine_v2";
    PlayToGamePlay();
    // Both conditions are needed: an event that has been released is not paused, but it does not
    // play either.
    const auto engineRuns = [&] { return sound.car_engine.isValid() && !sound.car_engine.isPaused(); };
    EXPECT_TRUE(engineRuns());

    world.game().pause_game();
    EXPECT_FALSE(engineRuns()) << "paused level";
    pause().ResumeButton();
    EXPECT_TRUE(engineRuns()) << "resumed level";

    world.game().ReduceFailCounter(FailType::FallFromRamp);
    ReachState(Respawn);
    EXPECT_FALSE(engineRuns()) << "respawn offer";
    respawn().PressRespawn();
    EXPECT_TRUE(engineRuns()) << "respawned";

    world.game().finish_state();
    ReachState(LevelComplete);
    // A finished level keeps its three sounds and pauses them, unlike a failed one, which drops
    // them as the next test shows.
    EXPECT_TRUE(sound.car_engine.isPaused()) << "finished level";
    EXPECT_TRUE(sound.gameplay.isPaused() && sound.ambience.isPaused());
}

TEST_F(PanelsTest, FailedLevelSwitchesTheLevelSoundsOff) {
    SoundManager& sound = *SoundManager::Instance;
    sound.ChoosenCarEngineSound = "event:/Gameplay/Car_Engine_v2";
    PlayToGamePlay();
    world.game().TriggerFailState();
    ReachState(LevelFail);
    // Checked for validity, not for pause: after a fail the sound events themselves must be gone.
    EXPECT_FALSE(sound.car_engine.isValid());
    EXPECT_FALSE(sound.gameplay.isValid());
    EXPECT_FALSE(sound.ambience.isValid());
}

TEST_F(PanelsTest, EscapePausesAndResumesAndLosingFocusPauses) {
    PlayToGamePlay();
    PressKey(Key::Escape);
    EXPECT_EQ(world.game().GetGameState(), Paused);
    PressKey(Key::Escape);
    EXPECT_EQ(world.game().GetGameState(), GamePlay);
    // Fed through the hook like a key, so that the loss of focus arrives between BeginEvents and
    // EndEvents of a normal frame.
    nextInput = [] { Input::LoseFocus(); };
    world.engine.Frame(GameplayWorld::kFrame);
    EXPECT_EQ(world.game().GetGameState(), Paused);
}

TEST_F(PanelsTest, ThePlayersPauseKeyPausesAndResumesAtOnce) {
    // Bound before the level starts and shared by the whole process, so it has to be undone at the
    // end.
    ControlMap::BindKey(DrivingControl::Pause, Key::K);
    PlayToGamePlay();
    PressKey(Key::P);
    EXPECT_EQ(world.game().GetGameState(), GamePlay) << "the old key does nothing";
    PressKey(Key::K);
    EXPECT_EQ(world.game().GetGameState(), Paused);
    PressKey(Key::K);
    EXPECT_EQ(world.game().GetGameState(), GamePlay);
    // Reached even when a check above has failed, since EXPECT does not leave the test; later
    // tests find the default keys again.
    ControlMap::ResetToDefaults();
}

TEST_F(PanelsTest, ArrowsMoveThePanelHighlightAndEnterTakesIt) {
    PlayToGamePlay();
    world.game().pause_game();
    // The highlight is not there in the call that opens the panel. Frames still run during a
    // pause, and two are enough.
    world.RunFor(2 * GameplayWorld::kFrame);
    const ButtonNavigation& navigation = *pause().GetComponent<ButtonNavigation>();
    ASSERT_TRUE(navigation.highlighted());
    EXPECT_EQ(navigation.highlighted()->name(), "Resume") << "the panel's first choice";
    // The buttons stand in the order Home, Restart, Resume from left to right, so each press moves
    // one place and the third finds no neighbour.
    PressKey(Key::Left);
    EXPECT_EQ(navigation.highlighted()->name(), "Restart");
    PressKey(Key::Left);
    EXPECT_EQ(navigation.highlighted()->name(), "Home");
    PressKey(Key::Left);
    EXPECT_EQ(navigation.highlighted()->name(), "Home") << "nothing further left";
    PressKey(Key::Right);
    // The step right went from Home to Restart. Had the highlight been on Resume, Enter would have
    // led back to GamePlay instead.
    PressKey(Key::Return);
    EXPECT_EQ(world.game().GetGameState(), Loading) << "Enter took Restart";
}

}  // namespace
}  // namespace sc::test
