/*
 * Exercises the rules of the progress record: scores, unlocks, resetting, the lines operations
 * log, and the repair of values that would index outside an array or table. Tests of the record
 * alone work on a copy from NewPlayer(); those that save or go through the hub use the record
 * inside the HUB that AddHub() returns. ClampToRange gets the record to repair and the defaults to
 * measure it by. Most of the repair checks compare whole records, so a repair that also touches an
 * unrelated field fails.
 */
#include "save/game_data.h"

#include <functional>

#include <gmock/gmock.h>

#include "save/save_manager.h"
#include "save_test.h"

namespace sc::test {
namespace {

using Env = GameplayEnvironment;
using testing::Contains;
using testing::ElementsAre;

class GameDataTest : public SaveTest {};

TEST_F(GameDataTest, LevelScoresOfTheSelectedEnvironment) {
    GameData data = NewPlayer();
    data.SelectedEnvironment = Env::Beach;
    EXPECT_EQ(data.GetLevelScore("Level_4"), 0) << "a level never completed";
    data.SetLevelStarScore("Level_4", 2);
    // A second score for the same level takes the place of the first and is not added to it: the
    // result is 3, not 5.
    data.SetLevelStarScore("Level_4", 3);
    EXPECT_EQ(data.GetLevelScore("Level_4"), 3);
    // Scores belong to an environment, so the same level name starts at 0 in the City. Asking for
    // a score that does not exist is normal and must not be logged.
    data.SelectedEnvironment = Env::City;
    EXPECT_EQ(data.GetLevelScore("Level_4"), 0);
    EXPECT_TRUE(log.lines().empty());

    data.SelectedEnvironment = Env::None;  // no holder: the score is still kept
    EXPECT_EQ(data.GetLevelScore("Level_1"), 0);
    data.SetLevelStarScore("Level_1", 1);
    EXPECT_EQ(data.GetLevelScore("Level_1"), 1);
}

TEST_F(GameDataTest, UnlockAllEnvironmentsUnlocksOnlyThoseAnAdMayUnlock) {
    HUB& hub = AddHub();
    GameData& data = hub.database;
    // The table is rebuilt to hold three situations: Beach true, City false, None absent. Only the
    // Beach may go from 0 to 1; the Desert is 1 already because a new player owns it.
    data.EnvironmentUnlockViaAds.Clear();
    data.EnvironmentUnlockViaAds.Set(Env::Beach, true);
    data.EnvironmentUnlockViaAds.Set(Env::City, false);  // None has no entry
    data.UnlockAllEnvironments();
    EXPECT_EQ(Entries(data.EnvironmentUnlocked),
              (std::vector<std::pair<Env, int>>{
                  {Env::Desert, 1}, {Env::Beach, 1}, {Env::City, 0}, {Env::None, 0}}));
    // The test never calls SaveData, so the write has to come from UnlockAllEnvironments itself.
    EXPECT_EQ(FileText(), GameDataJson::Write(data)) << "and the file is written";
}

TEST_F(GameDataTest, ResetKeepsTheDesignersDataAndTheSettings) {
    GameData data = NewPlayer();
    // With both tables emptied, the reset has to create the entries again; updating the ones it
    // finds would leave the tables empty.
    data.LevelToLoad.Clear();
    data.EnvironmentUnlocked.Clear();
    data.cash = 5;
    data.iscarlocked = {true, true, false};
    data.SelectedEnvironment = Env::City;
    data.music_slider = 0.25f;
    data.DoubleRewardClaimed = true;
    data.onceingame = true;
    data.CurrentUnlockViaAdsCounter = 1;
    data.player_name = "Ada";
    // Copied after the edits and before the reset, so fields the reset must leave alone, such as
    // the slider at 0.25 and the selected City, are compared with their edited values.
    GameData expected = data;
    data.ResetGameData();

    // These three tables are copied from the result to take them out of the whole-record
    // comparison. LevelToLoad and EnvironmentUnlocked are then checked entry by entry below.
    expected.LevelToLoad = data.LevelToLoad;
    expected.UnlockedLevelIndex = data.UnlockedLevelIndex;
    expected.EnvironmentUnlocked = data.EnvironmentUnlocked;
    expected.cash = 100;
    // The first car is opened and the others are locked, whatever they were before. The list keeps
    // its own length of three and does not grow to the four cars of a new player.
    expected.iscarlocked = {false, true, true};
    expected.player_name = "Player";
    EXPECT_TRUE(data == expected);
    EXPECT_EQ(Entries(data.LevelToLoad), (std::vector<std::pair<Env, int>>{
                                             {Env::Desert, 1}, {Env::Beach, 1}, {Env::City, 1}, {Env::None, 1}}));
    EXPECT_EQ(Entries(data.EnvironmentUnlocked),
              (std::vector<std::pair<Env, int>>{
                  {Env::Desert, 1}, {Env::Beach, 0}, {Env::City, 0}, {Env::None, 0}}));
}

TEST_F(GameDataTest, AllCarsUnlockedViaAds) {
    struct Case {
        int counter;
        std::vector<bool> locks;
        bool expected;
    };
    // Either condition is enough: a counter of 0 or less, or no locked car. Only the first case,
    // with 3 ads to go and one car locked, gives false. An empty list has no locked car and so
    // counts as all unlocked.
    const Case cases[] = {{3, {false, true}, false}, {0, {false, true}, true},
                          {-1, {false, true}, true}, {3, {false, false}, true}, {3, {}, true}};
    for (const Case& c : cases) {
        GameData data;
        data.CurrentUnlockViaAdsCounter = c.counter;
        data.iscarlocked = c.locks;
        EXPECT_EQ(data.AllCarsUnlockedViaAds(), c.expected) << c.counter << " " << c.locks.size();
    }
}

TEST_F(GameDataTest, UnlockingTheNextCarOrPaint) {
    HUB& hub = AddHub();
    hub.database.iscarlocked = {false, false, true, true};
    // Despite the name the choice is fixed: with cars 2 and 3 both locked, the lowest locked index
    // is taken and returned. When nothing is locked the answer is -1, so callers must test for it
    // before using the value as an index.
    EXPECT_EQ(hub.UnlockRandomCar(), 2);
    hub.UnlockCar(3);
    hub.UnlockCar(4);  // no such car: logged, nothing changes
    EXPECT_EQ(hub.database.iscarlocked, (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(hub.UnlockRandomCar(), -1);
    hub.database.ispaintlocked = {false, true};
    EXPECT_EQ(hub.UnlockRandomPaint(), 1);
    EXPECT_EQ(hub.UnlockRandomPaint(), -1);
    EXPECT_THAT(log.lines(), Contains("HUB: there is no car 4 to unlock"));
}

TEST_F(GameDataTest, OperationsLogTheirLines) {
    HUB& hub = AddHub();
    GameData& data = hub.database;
    data.SelectedEnvironment = Env::City;
    struct Case {
        const char* label;
        std::function<void()> call;
        // Held as a string because the line expected of SaveData is put together from the path of
        // the test's own file.
        std::string line;
    };
    // The cases run in this order on one hub, and later ones rely on earlier ones. LockedCarsCount
    // finds 3 because nothing is unlocked yet; the two "No Locked" lines need UnlockAllGame to
    // have run; and the reset leaves 100 coins, which pay for a paint at 100 but not for a car at
    // 500. Moving a case can change its result.
    const Case cases[] = {
        {"SetLevelToLoad", [&] { data.SetLevelToLoad(4); }, "Level to load is: City : 4"},
        {"GetLevelCount", [&] { EXPECT_EQ(data.GetLevelCount(Env::Beach), 10); },
         "trying to get level count for Beach"},
        {"GetAvailableEnvironmentsCount", [&] { EXPECT_EQ(data.GetAvailableEnvironmentsCount(), 4); },
         "Available environments 4"},
        {"LockedCarsCount", [&] { EXPECT_EQ(data.LockedCarsCount(), 3); }, "Locked Cars count is: 3"},
        {"UnlockEnvironment", [&] { data.UnlockEnvironment(Env::Beach); }, "Unlocking environment: Beach"},
        {"ResetGameData", [&] { data.ResetGameData(); }, "Resetting Game Data"},
        {"UnlockAllGame", [&] { hub.UnlockAllGame(); }, "UnlockAllEnvironments(): "},
        {"CanBuySelectedCar", [&] { EXPECT_FALSE(hub.CanBuySelectedCar(500)); },
         "Trying to check purchase Car availability for : 500"},
        {"CanBuySelectedPaint", [&] { EXPECT_TRUE(hub.CanBuySelectedPaint(100)); },
         "Trying to check purchase paint availability for : 100"},
        {"UnlockRandomCar", [&] { hub.UnlockRandomCar(); }, "No Locked car Found"},
        {"UnlockRandomPaint", [&] { hub.UnlockRandomPaint(); }, "No Locked Paint Found"},
        {"SaveData", [&] { SaveManager::SaveData(""); },
         "Trying to save file:  [" + file().string() + "]  Data : []"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A capture of its own for each case keeps earlier lines out. Only the first line is
        // compared, since an operation may log more after it, and the check for an empty list must
        // come before front() is used.
        Log::Capture captured;
        c.call();
        ASSERT_FALSE(captured.lines().empty());
        EXPECT_EQ(captured.lines().front(), c.line);
    }
    EXPECT_EQ(data.GetLevelToLoad(Env::City), 10) << "after UnlockAllGame";
    EXPECT_EQ(data.GetLatestUnlockedLevel(), 9);
    // True means the environment is open, the opposite of what the name suggests. UnlockAllGame
    // opens the Beach but leaves None closed.
    EXPECT_TRUE(data.CheckEnvironmentLockedState(Env::Beach));
    EXPECT_FALSE(data.CheckEnvironmentLockedState(Env::None));
}

TEST_F(GameDataTest, ValuesThatIndexArraysAndTablesAreBroughtIntoRange) {
    // change damages a record made from the defaults, and expect describes the repaired one as a
    // difference from those same defaults.
    struct Case {
        const char* label;
        std::function<void(GameData&)> change;
        std::function<void(GameData&)> expect;  // applied to an unchanged record for comparison
    };
    // Car indices out of range go back to 0, not to the nearest car: 4 with four cars becomes 0.
    // Levels go to the nearest bound instead: the level to load stays within 1 to 10, so 0 becomes
    // 1 and 11 becomes 10, and the unlocked level stays within 0 to 10. Short lock lists keep what
    // they have and take the rest from the same positions of the defaults, so {true} becomes four
    // times true, while an empty list becomes {false, true, true, true}.
    const Case cases[] = {
        {"car past the last", [](GameData& d) { d.currentlySelectedCarIndex = 4; },
         [](GameData& d) { d.currentlySelectedCarIndex = 0; }},
        {"negative car", [](GameData& d) { d.currentlySelectedCarIndex = -1; },
         [](GameData& d) { d.currentlySelectedCarIndex = 0; }},
        {"browsed car", [](GameData& d) { d.browsingCarIndex = 99; }, [](GameData& d) { d.browsingCarIndex = 0; }},
        {"level to load 0", [](GameData& d) { d.LevelToLoad.Set(Env::Beach, 0); },
         [](GameData& d) { d.LevelToLoad.Set(Env::Beach, 1); }},
        {"level to load past the count", [](GameData& d) { d.LevelToLoad.Set(Env::City, 11); },
         [](GameData& d) { d.LevelToLoad.Set(Env::City, 10); }},
        {"negative unlocked level", [](GameData& d) { d.UnlockedLevelIndex.Set(Env::Desert, -2); },
         [](GameData& d) { d.UnlockedLevelIndex.Set(Env::Desert, 0); }},
        {"unlocked level past the count", [](GameData& d) { d.UnlockedLevelIndex.Set(Env::Desert, 12); },
         [](GameData& d) { d.UnlockedLevelIndex.Set(Env::Desert, 10); }},
        {"short car locks", [](GameData& d) { d.iscarlocked = {false, false}; },
         [](GameData& d) { d.iscarlocked = {false, false, true, true}; }},
        {"short car locks, first locked", [](GameData& d) { d.iscarlocked = {true}; },
         [](GameData& d) { d.iscarlocked = {true, true, true, true}; }},
        {"no car locks", [](GameData& d) { d.iscarlocked.clear(); },
         [](GameData& d) { d.iscarlocked = {false, true, true, true}; }},
        {"short paint locks", [](GameData& d) { d.ispaintlocked = {false, false, false}; },
         [](GameData& d) { d.ispaintlocked = {false, false, false, true, true, true, true, true}; }},
        {"unknown environment", [](GameData& d) { d.SelectedEnvironment = static_cast<Env>(7); },
         [](GameData& d) { d.SelectedEnvironment = Env::Desert; }},
        {"environment without levels", [](GameData& d) { d.SelectedEnvironment = Env::None; },
         [](GameData& d) { d.SelectedEnvironment = Env::Desert; }},
        {"no level to load for the selected", [](GameData& d) {
             // The missing Beach entry is added with level 1 and comes last, so the expected table
             // is built in that order. None has no entry here either and gets none.
             d.SelectedEnvironment = Env::Beach;
             d.LevelToLoad = {};
             d.LevelToLoad.Set(Env::Desert, 1);
             d.LevelToLoad.Set(Env::City, 1);
         },
         [](GameData& d) {
             d.SelectedEnvironment = Env::Beach;
             d.LevelToLoad = {};
             for (Env e : {Env::Desert, Env::City, Env::Beach}) d.LevelToLoad.Set(e, 1);
         }},
        {"no unlocked level of the Beach",
         [](GameData& d) {
             // None keeps the entry it has, and the Beach is appended with 0, the value for no
             // level completed.
             d.UnlockedLevelIndex = {};
             for (Env e : {Env::Desert, Env::City, Env::None}) d.UnlockedLevelIndex.Set(e, 0);
         },
         [](GameData& d) {
             d.UnlockedLevelIndex = {};
             for (Env e : {Env::Desert, Env::City, Env::None, Env::Beach})
                 d.UnlockedLevelIndex.Set(e, 0);
         }},
        {"no star scores for the City",
         [](GameData& d) {
             d.TotalStarScore = {};
             for (Env e : {Env::Desert, Env::Beach}) d.TotalStarScore.GetOrAdd(e);
         },
         [](GameData& d) {
             d.TotalStarScore = {};
             for (Env e : {Env::Desert, Env::Beach, Env::City}) d.TotalStarScore.GetOrAdd(e);
         }},
    };
    const GameData defaults = NewPlayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        GameData data = defaults;
        c.change(data);
        GameData expected = defaults;
        c.expect(expected);
        Log::Capture captured;
        data.ClampToRange(defaults);
        EXPECT_TRUE(data == expected) << GameDataJson::Write(data);
        // One damaged field means exactly one warning. A new case that breaks two fields at once
        // would fail here even if both were repaired properly.
        EXPECT_EQ(captured.lines(Log::Level::Warning).size(), 1u);
    }
}

TEST_F(GameDataTest, ValuesInRangeStayAsTheyAre) {
    const GameData defaults = NewPlayer();
    GameData data = defaults;
    // The values sit on the edge of what is allowed: car 3 is the last of four, and level 10
    // equals the count. Both limits are inclusive, and a fifth lock is kept, not cut off. Nothing
    // may be logged, since a warning stands for a changed value.
    data.currentlySelectedCarIndex = 3;
    data.LevelToLoad.Set(Env::Beach, 10);
    data.UnlockedLevelIndex.Set(Env::Beach, 10);  // every level of the Beach completed
    data.LevelToLoad.Set(Env::None, 40);          // no levels to index: left alone
    data.iscarlocked.push_back(true);             // longer than the defaults
    data.SelectedEnvironment = Env::City;
    const GameData before = data;
    data.ClampToRange(defaults);
    EXPECT_TRUE(data == before);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(GameDataTest, LevelCountsAreTheGamesOwn) {
    const GameData defaults = NewPlayer();
    struct {
        const char* label;
        std::function<void(IntDictionary&)> change;
    } const cases[] = {
        {"fewer levels than this version has", [](IntDictionary& t) { t.Set(Env::Beach, 6); }},
        {"no levels", [](IntDictionary& t) { t.Set(Env::Desert, 0); }},
        {"negative", [](IntDictionary& t) { t.Set(Env::City, -3); }},
        {"none at all", [](IntDictionary& t) { t = {}; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        GameData data = defaults;
        c.change(data.LevelCount);
        // Level 9 lies above the Beach's stored count of 6 in the first case. It survives only if
        // the counts are replaced before the levels are clamped; in the other order it would be
        // cut to 6 and progress would be lost.
        data.LevelToLoad.Set(Env::Beach, 9);
        data.ClampToRange(defaults);
        EXPECT_EQ(data.LevelCount, defaults.LevelCount);
        EXPECT_EQ(data.LevelToLoad.Get(Env::Beach), 9) << "level 9 of 10 is played on";
        // The choice of environment needs the restored counts as well: by the stored count of 0,
        // the Desert would pass for an environment without levels.
        EXPECT_EQ(data.SelectedEnvironment, Env::Desert);
    }
}

}  // namespace
}  // namespace sc::test
