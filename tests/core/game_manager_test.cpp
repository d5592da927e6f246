/*
 * Plays whole levels without a window through GameplayWorld and checks which states the
 * GameManager passes, when, and what is left in the save record. Most tests start a level, run
 * frames until a state is reached, call a game event such as a finish or a fail, and compare the
 * StateLog with the exact expected sequence. That comparison also catches a state entered twice or
 * in the wrong order. Frames are a fixed 1/60 s, so waits can be checked to within a frame or two.
 * The last test checks the delay tables alone, with no world.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "ads/rewarded_ad_loading_panel.h"
#include "audio/sound_manager.h"
#include "core/level_complete_panel.h"
#include "core/level_end_delays.h"
#include "gameplay_world.h"
#include "level/level_items_container.h"
#include "save/game_data_json.h"
#include "save/save_manager.h"
#include "vehicle/car_controller.h"
#include "vehicle/inputs.h"

namespace sc::test {
namespace {

using enum GameState;
using Env = GameplayEnvironment;

// The countdown: three digits of 1.15 s and "GO!" for 0.5 s.
constexpr double kCountdownSeconds = 3 * 1.15 + 0.5;

// GoogleTest builds a new fixture for each test, so each one starts with a fresh data folder, an
// empty state log and an untouched record.
class GameManagerTest : public ::testing::Test {
protected:
    GameplayWorld world;

    // Plays the level into GamePlay (its countdown included).
    void PlayToGamePlay(Env environment, int level) {
        world.Play(environment, level);
        // A fatal assertion leaves only the function it stands in: after a timeout here the test
        // is marked failed, but the calling test body still runs on.
        ASSERT_TRUE(world.RunUntilState(GamePlay, 10));
    }
    std::vector<GameState> States() const { return world.log->states(); }
};

TEST_F(GameManagerTest, LevelWithCountdownIsPlayedToLevelComplete) {
    world.Play(Env::Desert, 1);
    GameManager& game = world.game();
    EXPECT_EQ(game.level_number_text->text, "Level: 1");
    // Play has already run the scene's first frame, so the first digit must be up by the end of
    // that frame.
    EXPECT_EQ(game.CountdownText->text, "3");
    ASSERT_TRUE(world.RunUntilState(GamePlay, 10));
    // Each of the four waits ends in the frame it is due: 3.95 s is 237 frames of 1/60 s.
    const double countdown = world.log->TimeOf(GamePlay) - world.log->TimeOf(CutScene);
    // Each digit lasts 69 frames and "GO!" 30, and 3 x 69 + 30 = 237. No wait has to be rounded up
    // to a frame, so the tolerance can be a microsecond.
    EXPECT_NEAR(countdown, kCountdownSeconds, 1e-6);
    EXPECT_FALSE(game.CountdownText->gameObject().activeInHierarchy()) << "countdown hidden";
    EXPECT_TRUE(game.HasLevelStarted);
    EXPECT_TRUE(world.ads().SmallBannerVisible()) << "the small banner is shown exactly in GamePlay";
    // The complete list is compared, so an extra, missing or reordered sound fails too: one intro,
    // one sound for each of the three digits, one for "GO!".
    EXPECT_EQ(SoundManager::Instance->playedOneShots,
              (std::vector<std::string>{"event:/Gameplay/Game_Intro", "event:/Gameplay/Countdown",
                                        "event:/Gameplay/Countdown", "event:/Gameplay/Countdown",
                                        "event:/Gameplay/Countdown_GO"}));

    // The pedal is pressed once and not released by this test, so the car keeps its drive all the
    // way to the finish.
    Inputs::Instance->gas_input(true);
    world.RunFor(1.5);
    const float driven = game.DistanceBar->fillAmount();
    EXPECT_GT(driven, 0.1f) << "the bar fills as the car nears the finish";
    EXPECT_LT(driven, 0.5f);

    ASSERT_TRUE(world.RunUntilState(LevelComplete, 30)) << "the car rolls to the finish";
    // The log must be read as a whole: reaching LevelComplete alone would not show that
    // PreComplete came first.
    EXPECT_EQ(States(), (std::vector<GameState>{CutScene, GamePlay, PreComplete, LevelComplete}));
    EXPECT_FALSE(world.ads().SmallBannerVisible());
    // The fast services leave interstitials unfilled unless a test calls LoadAdvert, so the end of
    // this level has none to show.
    EXPECT_TRUE(world.ads().LargeBannerVisible()) << "no interstitial: the large banner instead";
    EXPECT_FALSE(game.Player) << "the car is unloaded";
    EXPECT_FALSE(game.CurrentLevelItemContainer) << "the level is unloaded";
    // The unlock index counts from 0: 0 is level 1, so finishing level n leaves at least n here.
    EXPECT_EQ(world.record().GetLatestUnlockedLevel(), 1) << "level 2 unlocked";
    EXPECT_TRUE(game.LevelCompletePanel->rewardCredited) << "the results reach the panel";
}

TEST_F(GameManagerTest, DesertLevelTwoWaitsForTheCarToEndItsOpening) {
    world.Play(Env::Desert, 2);
    // The two runs bracket the release: still CutScene after 1.9 s, GamePlay after 2.1 s. A
    // countdown takes 3.95 s, so it could not be what ended this opening.
    world.RunFor(1.9);
    EXPECT_EQ(States(), (std::vector<GameState>{CutScene})) << "the car hangs in the magnet";
    EXPECT_EQ(world.game().CountdownText->text, "") << "no countdown digit was shown";
    world.RunFor(0.2);
    EXPECT_EQ(States(), (std::vector<GameState>{CutScene, GamePlay}))
        << "the car's release from the magnet ends the opening";
}

TEST_F(GameManagerTest, FourFallsOfferThreeRespawnsThenFailTheLevel) {
    PlayToGamePlay(Env::City, 1);
    // The counter starts at 3. The first three falls leave 2, 1 and 0 and each gets an offer; the
    // fourth finds nothing left and ends the level.
    for (int fall = 0; fall < 4; ++fall) {
        world.game().ReduceFailCounter(FailType::FallFromRamp);
        world.RunFor(0.1);
        // The fourth fall unloads the driving controls, as checked below, so after it there is no
        // Inputs to call.
        if (fall < 3) Inputs::Instance->RespawnPlayer();
        world.RunFor(0.1);
    }
    EXPECT_EQ(States(), (std::vector<GameState>{CutScene, GamePlay, Respawn, GamePlay, Respawn,
                                                GamePlay, Respawn, GamePlay, LevelFail}))
        << "a fall never passes through PreFail";
    EXPECT_FALSE(world.game().Player);
    EXPECT_FALSE(Inputs::Instance) << "the driving controls are unloaded";
}

TEST_F(GameManagerTest, BlastWaitsInPreFailForTheFailDelay) {
    PlayToGamePlay(Env::Desert, 3);
    world.game().ReduceFailCounter(FailType::Blast);
    ASSERT_TRUE(world.RunUntilState(Respawn, 10));
    EXPECT_EQ(States(), (std::vector<GameState>{CutScene, GamePlay, PreFail, Respawn}));
    // Desert level 3 has a fail delay of 2 s. Both times are taken on frame boundaries, hence the
    // tolerance of two frames, about 0.033 s.
    EXPECT_NEAR(world.log->TimeOf(Respawn) - world.log->TimeOf(PreFail),
                FailDelay(Env::Desert, 3), 2 * GameplayWorld::kFrame);
}

TEST_F(GameManagerTest, FinishReachedTwiceRunsTheSequenceOnce) {
    PlayToGamePlay(Env::Beach, 1);
    // Read before the finish, so that the difference below holds just what this level paid.
    const int cashBefore = world.record().cash;
    world.game().finish_state();
    world.game().finish_state();
    ASSERT_TRUE(world.RunUntilState(LevelComplete, 10));
    // The third call comes when the level is already complete. The 6 s that follow outlast the 4 s
    // complete delay of Beach level 1, so a second sequence would show in the log.
    world.game().finish_state();
    world.RunFor(6);
    EXPECT_EQ(States(), (std::vector<GameState>{CutScene, GamePlay, PreComplete, LevelComplete}));
    EXPECT_NEAR(world.log->TimeOf(LevelComplete) - world.log->TimeOf(PreComplete),
                CompleteDelay(Env::Beach, 1), 2 * GameplayWorld::kFrame);
    EXPECT_EQ(world.record().cash - cashBefore, world.game().LevelCompletePanel->totalCoinsEarned)
        << "the level's reward is credited once";
}

// Once the finish is reached the result stands: neither a fall, a direct fail nor a late blast may
// add a state or take one of the three respawns.
TEST_F(GameManagerTest, FailsAfterTheFinishChangeNothing) {
    PlayToGamePlay(Env::City, 2);
    world.game().finish_state();
    world.game().ReduceFailCounter(FailType::FallFromRamp);
    world.game().TriggerFailState();
    ASSERT_TRUE(world.RunUntilState(LevelComplete, 10));
    world.game().ReduceFailCounter(FailType::Blast);
    world.RunFor(6);
    EXPECT_EQ(States(), (std::vector<GameState>{CutScene, GamePlay, PreComplete, LevelComplete}));
    EXPECT_EQ(world.game().GetFailCounter(), 3);
}

TEST_F(GameManagerTest, OneFallCountsOnceAndOnlyTheRespawnReArmsIt) {
    PlayToGamePlay(Env::City, 1);
    // No frame runs between the five contacts, so the first must block the others within its own
    // call: the counter goes from 3 to 2, not below 0.
    for (int contact = 0; contact < 5; ++contact)  // one fall touching the fail floor again and again
        world.game().ReduceFailCounter(FailType::FallFromRamp);
    world.RunFor(0.5);
    world.game().ReduceFailCounter(FailType::Blast);  // the wreck on the floor of the offer
    world.game().finish_state();                      // rolling on into the finish
    // Long enough for a PreFail or PreComplete wait, had one been started by the two calls above,
    // to end and appear in the log.
    world.RunFor(6);
    EXPECT_EQ(world.game().GetFailCounter(), 2);
    EXPECT_EQ(States(), (std::vector<GameState>{CutScene, GamePlay, Respawn}));
    Inputs::Instance->RespawnPlayer();
    world.RunFor(0.1);
    world.game().ReduceFailCounter(FailType::FallFromRamp);
    world.RunFor(0.1);
    EXPECT_EQ(world.game().GetFailCounter(), 1) << "the respawn lets the next fall count";
    // Set directly because pause_game does nothing outside GamePlay. No respawn is pressed here:
    // the return to GamePlay is itself enough to let the next fall count, taking the counter from
    // 1 to 0.
    world.game().SetGameState(Paused);    // a pause that landed over the respawn offer
    world.game().SetGameState(GamePlay);  // and its resume
    world.game().ReduceFailCounter(FailType::FallFromRamp);
    EXPECT_EQ(world.game().GetFailCounter(), 0) << "play again after a resume counts a fall";
}

TEST_F(GameManagerTest, AFinishAfterTheFinalFailIsIgnored) {
    PlayToGamePlay(Env::Desert, 1);
    world.game().TriggerFailState();
    // The repeated call must not log a second LevelFail.
    world.game().TriggerFailState();
    world.RunFor(0.5);
    world.game().finish_state();
    world.game().ReduceFailCounter(FailType::FallFromRamp);
    ASSERT_TRUE(world.RunUntilState(LevelFail, 10));
    world.game().finish_state();
    // Seven seconds outlast the longest delay in the table tested at the end, 5 s, so a completion
    // started by the late finish would have surfaced.
    world.RunFor(7);
    EXPECT_EQ(States(), (std::vector<GameState>{CutScene, GamePlay, LevelFail}))
        << "failed once, never completed";
    EXPECT_EQ(world.record().GetLatestUnlockedLevel(), 0) << "nothing unlocked";
    EXPECT_FALSE(world.game().LevelCompletePanel->rewardCredited) << "no level reward";
}

TEST_F(GameManagerTest, TheCutSceneEndsOnlyFromTheCutScene) {
    PlayToGamePlay(Env::Beach, 2);
    const GameState after[] = {PreComplete, Respawn, PreFail};
    for (GameState state : after) {
        SCOPED_TRACE(EnumName(state));
        // No frame runs between setting the state and ending the cutscene, so the check sees the
        // effect of EndCutScene alone.
        world.game().SetGameState(state);
        world.game().EndCutScene();  // a magnet letting the car go, say
        EXPECT_EQ(world.game().GetGameState(), state);
    }
}

TEST_F(GameManagerTest, ABlastInTheCountdownKeepsItsRespawnOffer) {
    world.Play(Env::City, 3);
    world.RunFor(1);
    world.game().ReduceFailCounter(FailType::Blast);
    // The blast comes 1 s in, the countdown ends about 2.95 s later, and the 5 s fail delay of
    // City level 3 is still running then. The countdown therefore ends inside PreFail, and this
    // run of 8.95 s covers both ends.
    world.RunFor(kCountdownSeconds + FailDelay(Env::City, 3));
    EXPECT_EQ(States(), (std::vector<GameState>{CutScene, PreFail, Respawn}))
        << "the countdown's end does not revive the wreck into GamePlay";
    EXPECT_TRUE(world.game().HasLevelStarted) << "the level has started all the same";
    Inputs::Instance->RespawnPlayer();
    world.RunFor(0.1);
    EXPECT_EQ(world.game().GetGameState(), GamePlay);
}

TEST_F(GameManagerTest, TheStarsEarnedAreInTheSaveFile) {
    world.record().SelectedEnvironment = Env::Beach;
    PlayToGamePlay(Env::Beach, 5);
    // The counters are set by hand instead of driving through coins: 4 of 4 collected is worth
    // three stars.
    world.game().totalLevelCoins = 4;
    world.game().coinsToAdd = 4;
    world.game().finish_state();
    ASSERT_TRUE(world.RunUntilState(LevelComplete, 10));
    GameData saved;
    // The file is read in the frame LevelComplete is reached, with no time for a later save, so
    // unlock and stars must both be written by then.
    const auto text = ReadAllText(SaveManager::DefaultPath());
    ASSERT_TRUE(text);
    ASSERT_EQ(GameDataJson::Read(*text, "GameData.json", saved), GameDataJson::ReadResult::Whole);
    // GetLevelScore takes only a level name and looks in the selected environment, so that has to
    // be chosen on the loaded copy first.
    saved.SelectedEnvironment = Env::Beach;
    EXPECT_EQ(saved.GetLevelScore("Level_5"), 3) << "the stars are saved, not only the unlock";
    EXPECT_EQ(saved.UnlockedLevelIndex.Get(Env::Beach), 5);
}

// One finished attempt: coins collected of the total, the score saved before it, the score that
// must be saved after it, and the stars the panel lights for this attempt alone.
struct StarCase {
    int collected, total, earlier, stored, shown;
};

TEST(GameManagerStars, NeedEveryCoinAndOnlyEverRise) {
    const StarCase cases[] = {
        {9, 10, 0, 0, 0},    // a coin missing scores nothing
        {10, 10, 0, 3, 3},   // every coin: three stars
        {9, 10, 3, 3, 0},    // a better earlier score stays
        {0, 0, 0, 0, 0},     // a level without coins
        {12, 10, 0, 3, 3},   // coins counted twice still score three, not six
    };
    for (const StarCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.collected << "/" << c.total << " earlier " << c.earlier);
        // A world for each case, so that no score, unlock or cash carries over from the one
        // before.
        GameplayWorld level;
        level.record().SelectedEnvironment = Env::City;
        // The earlier score goes in before the level starts and after the environment is chosen,
        // since it is filed under that environment.
        level.record().SetLevelStarScore("Level_4", c.earlier);
        level.Play(Env::City, 4);
        ASSERT_TRUE(level.RunUntilState(GamePlay, 10));
        level.game().coinsToAdd = c.collected;
        level.game().totalLevelCoins = c.total;
        level.game().finish_state();
        ASSERT_TRUE(level.RunUntilState(LevelComplete, 10));
        EXPECT_EQ(level.record().GetLevelScore("Level_4"), c.stored);
        level.RunFor(2);  // the stars come one by one
        const LevelCompletePanel& panel = *level.game().LevelCompletePanel;
        const auto shown = std::count_if(panel.stars.begin(), panel.stars.end(),
                                         [](const auto& star) { return star->activeSelf(); });
        EXPECT_EQ(shown, c.shown);
        // Coins pay 50 each with no cap at the level's total: 12 collected of 10 give 600.
        EXPECT_EQ(panel.coinsEarnedInLevel, 50 * c.collected);
    }
}

TEST_F(GameManagerTest, CoinTextShowsTheTotalUntilEveryCoinIsIn) {
    world.Play(Env::Desert, 1);
    // The total stands alone once it is reached, so 5 of 5 reads "5", and a level without coins
    // reads "0" instead of "0/0".
    struct {
        int collected, total;
        const char* text;
    } const cases[] = {{3, 5, "3/5"}, {5, 5, "5"}, {0, 0, "0"}, {0, 4, "0/4"}};
    for (const auto& c : cases) {
        world.game().coinsToAdd = c.collected;
        world.game().totalLevelCoins = c.total;
        world.game().UpdateLevelCoins();
        EXPECT_EQ(world.game().CoinsAchievedText->text, c.text);
    }
    // The last case left coinsToAdd at 0, so one call must make it exactly 1.
    world.game().coin_detail_shows();
    EXPECT_EQ(world.game().coinsToAdd, 1);
}

TEST(GameManagerNextLevel, AfterTheLastStartsTheEnvironmentOver) {
    struct {
        // Level 10 is the last: the next is 1 and nothing is unlocked. From level 4 the next is 5,
        // and next_level itself raises the index to 4, as no finish was reached here.
        int level, next, unlocked;
    } const cases[] = {{10, 1, 0}, {4, 5, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        GameplayWorld level;
        level.Play(Env::Beach, c.level);
        // The id is kept, not a pointer or reference, because loading the scene replaces this
        // manager.
        const ObjectId before = GameManager::Instance.id();
        level.game().next_level();
        EXPECT_EQ(level.record().GetLevelToLoad(Env::Beach), c.next);
        EXPECT_EQ(level.record().GetLatestUnlockedLevel(), c.unlocked);
        ASSERT_TRUE(GameManager::Instance);
        EXPECT_NE(GameManager::Instance.id(), before) << "the scene was loaded again";
        // The new scene needs its first frame, as in Play. The game() call below looks the
        // instance up again and so reaches the new manager.
        level.engine.Frame(GameplayWorld::kFrame);
        EXPECT_EQ(level.game().GetCurrentLevel(), c.next);
    }
}

TEST_F(GameManagerTest, PauseWaitsForTheInterstitialDelayWhileTheGameRunsOn) {
    PlayToGamePlay(Env::Desert, 1);
    // Without a loaded interstitial the pause would come at once, as the next test shows.
    ASSERT_TRUE(world.LoadAdvert(AdFormat::Interstitial));
    Inputs::Instance->gas_input(true);
    const float startZ = world.game().Player->transform().position().z;
    world.game().pause_game();
    world.RunFor(1.9);
    EXPECT_EQ(world.game().GetGameState(), GamePlay) << "the interstitial's 2 s delay runs first";
    EXPECT_GT(world.game().Player->transform().position().z, startZ + 10) << "the car drove on";
    world.RunFor(0.2);
    EXPECT_EQ(world.game().GetGameState(), Paused);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(world.ads().LargeBannerVisible()) << "an interstitial was shown: no large banner";
    EXPECT_FALSE(RewardedAdLoadingPanel::Instance->iconAndTextShown);
}

TEST_F(GameManagerTest, PauseWithoutInterstitialIsImmediate) {
    PlayToGamePlay(Env::Desert, 1);
    world.game().pause_game();
    // No frame has run since the call, so the pause must be complete when pause_game returns.
    EXPECT_EQ(world.game().GetGameState(), Paused);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(world.ads().LargeBannerVisible());
    EXPECT_EQ(world.game().f_mod_sound_name, "Select");
}

TEST_F(GameManagerTest, SwitchSceneLeavesOneSecondLater) {
    PlayToGamePlay(Env::Desert, 1);
    // Index 2 of the build list is MainMenu. Loading is entered at once, while the gameplay scene
    // stays active until the second is over.
    world.game().SwitchScene(2);
    EXPECT_EQ(world.game().GetGameState(), Loading);
    world.RunFor(0.9);
    EXPECT_EQ(world.engine.scenes().activeScene().name, "Gameplay");
    world.RunFor(0.2);
    EXPECT_EQ(world.engine.scenes().activeScene().name, "MainMenu");
    EXPECT_FALSE(GameManager::Instance);
    EXPECT_TRUE(HUB::Instance()) << "the long-lived objects stay";
}

TEST_F(GameManagerTest, RespawnForAnAdvertAsksForTheRespawnReward) {
    PlayToGamePlay(Env::Desert, 1);
    ASSERT_TRUE(world.LoadAdvert(AdFormat::Rewarded));
    world.game().RespawnWithAds();
    // The same key the reward event carries when the advert has been watched, which ties the
    // reward to the respawn.
    EXPECT_EQ(world.ads().RewardInfo, "LevelRespawn");
}

TEST_F(GameManagerTest, TheSchoolBusStartsThreeUnitsLower) {
    // Chosen before Play, because the car is created with the level.
    world.record().currentlySelectedCarIndex = 3;
    world.Play(Env::City, 1);
    const Transform& start = *world.game().CurrentLevelItemContainer->start_pos;
    EXPECT_EQ(CarController::Instance->_currentVehicleType, VehicleType::SchoolBus);
    EXPECT_NEAR(world.game().Player->transform().position().y, start.position().y - 3, 0.05);
}

// The two delays are looked up independently: Desert level 6 completes after 2 s but fails after 3
// s. The values are whole numbers, which a float holds exactly, so they can be compared for
// equality.
TEST(LevelEndDelays, ByEnvironmentAndLevel) {
    struct {
        Env environment;
        int level;
        float complete, fail;
    } const cases[] = {
        {Env::Desert, 1, 5, 5}, {Env::Desert, 3, 2, 2}, {Env::Desert, 6, 2, 3},
        {Env::Beach, 1, 4, 5},  {Env::Beach, 2, 4, 2},  {Env::City, 3, 5, 5},
        {Env::None, 2, 5, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << EnumName(c.environment) << " " << c.level);
        EXPECT_EQ(CompleteDelay(c.environment, c.level), c.complete);
        EXPECT_EQ(FailDelay(c.environment, c.level), c.fail);
    }
}

}  // namespace
}  // namespace sc::test
