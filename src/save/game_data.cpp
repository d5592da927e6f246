/*
 * Reads, changes, resets and repairs the player's record. Most per-level calls work on
 * SelectedEnvironment, so that field must be set before them, while the environment calls take
 * their key as an argument. Changes stay in memory, except that the two environment unlocks also
 * save. ClampToRange is the repair pass: it measures a record against a default one, takes over
 * the level counts, and then fits indices, level entries and lock lists to them, logging what it
 * alters.
 */
#include "save/game_data.h"

#include <algorithm>
#include <optional>

#include "platform/engine/log.h"
#include "save/save_manager.h"

namespace sc {
namespace {

// The levels every environment gets from the unlock-all path.
constexpr int kMaxedLevelToLoad = 10;
// One less than the level above because this table counts from 0 and LevelToLoad from 1: level 10
// has index 9.
constexpr int kMaxedUnlockedLevelIndex = 9;

// The list of environments includes None, so None gets an entry in the table too.
void SetForEveryEnvironment(IntDictionary& table, int value) {
    for (GameplayEnvironment environment : GameData::AvailableEnvironmentNames())
        table.Set(environment, value);
}

// Puts the table's value of environment into [low, high], adding it as low when missing;
// logs the change.
void ClampEntry(const char* field, IntDictionary& table, GameplayEnvironment environment, int low,
                int high) {
    int* value = table.Find(environment);
    if (!value) {
        Log::Warning("GameData: {0} has no entry for {1}; using {2}", field, environment, low);
        table.Set(environment, low);
        return;
    }
    // With a range of 1 to 10, 15 becomes 10 and 0 becomes 1. std::clamp needs low <= high, which
    // ClampLevels ensures by passing only counts above 0.
    const int clamped = std::clamp(*value, low, high);
    if (clamped == *value) return;
    Log::Warning("GameData: {0} of {1} was {2}, outside {3} to {4}; using {5}", field, environment,
                 *value, low, high, clamped);
    *value = clamped;
}

// A car index that names no car selects the first car, which is never locked.
void ClampCarIndex(const char* field, int& index, int cars) {
    // With 5 cars, 4 stays and both 5 and -1 become 0. When the number of cars is not known (0),
    // the index is left alone.
    if (cars <= 0 || (index >= 0 && index < cars)) return;
    Log::Warning("GameData: {0} was {1}, outside 0 to {2}; using 0", field, index, cars - 1);
    index = 0;
}

// Lengthens a lock list to `count` entries; the new ones are locked. An empty list gets its
// first entry unlocked, as a new player has it.
void ExtendLocks(const char* field, std::vector<bool>& locks, size_t count) {
    // A longer list is never cut. Past this test count is at least 1, so locks[0] exists after the
    // resize.
    if (locks.size() >= count) return;
    Log::Warning("GameData: {0} had {1} of {2} entries; the added ones are locked", field,
                 locks.size(), count);
    // Must be read before the resize, which makes the list non-empty. Extending {false, true} to 4
    // gives {false, true, true, true}; extending an empty list gives {false, true, true, true} as
    // well.
    const bool wasEmpty = locks.empty();
    locks.resize(count, true);
    if (wasEmpty) locks[0] = false;
}

}  // namespace

int GameData::GetLevelToLoad(GameplayEnvironment environment) const {
    return LevelToLoad.Get(environment);
}

// Writes to the selected environment only, whereas GetLevelToLoad reads whichever one it is given.
void GameData::SetLevelToLoad(int levelToLoad) {
    LevelToLoad.Set(SelectedEnvironment, levelToLoad);
    Log::Info("Level to load is: {0} : {1}", SelectedEnvironment, levelToLoad);
}

int GameData::GetLatestUnlockedLevel() const { return UnlockedLevelIndex.Get(SelectedEnvironment); }

void GameData::SetLatestUnlockedLevel(int level_num) {
    UnlockedLevelIndex.Set(SelectedEnvironment, level_num);
}

int GameData::GetLevelCount(GameplayEnvironment environment_name) const {
    Log::Info("trying to get level count for {0}", environment_name);
    return LevelCount.Get(environment_name);
}

int GameData::GetLevelScore(const std::string& level_name) const {
    const int* stars = TotalStarScore.Get(SelectedEnvironment).LevelScore.Find(level_name);
    return stars ? *stars : 0;
}

// Adds the environment's holder if it is absent. The value is stored as given, with no comparison
// to the earlier one, so a lower score replaces a higher one.
void GameData::SetLevelStarScore(const std::string& level_name, int val) {
    TotalStarScore.GetOrAdd(SelectedEnvironment).LevelScore.Set(level_name, val);
}

bool GameData::CheckEnvironmentLockedState(GameplayEnvironment environment_name) const {
    return EnvironmentUnlocked.Get(environment_name) != 0;
}

bool GameData::CheckEnvironmentUnlockViaAdsState(GameplayEnvironment environment_name) const {
    const bool* viaAds = EnvironmentUnlockViaAds.Find(environment_name);
    return viaAds && *viaAds;
}

void GameData::UnlockEnvironment(GameplayEnvironment environment_name) {
    Log::Info("Unlocking environment: {0}", environment_name);
    EnvironmentUnlocked.Set(environment_name, 1);
    SaveManager::SaveData("");
}

void GameData::UnlockAllEnvironments() {
    // The keys are collected first so that the table is not written while it is being walked. Only
    // environments that already have an entry in EnvironmentUnlocked are considered.
    std::vector<GameplayEnvironment> unlockable;
    for (const auto& [environment, unlocked] : EnvironmentUnlocked)
        if (CheckEnvironmentUnlockViaAdsState(environment)) unlockable.push_back(environment);
    for (GameplayEnvironment environment : unlockable) EnvironmentUnlocked.Set(environment, 1);
    // One save after the loop covers all the unlocks.
    SaveManager::SaveData("");
}

std::array<GameplayEnvironment, 4> GameData::AvailableEnvironmentNames() {
    return {GameplayEnvironment::Desert, GameplayEnvironment::Beach, GameplayEnvironment::City,
            GameplayEnvironment::None};
}

// Counts None as well, so the result is 4 and not the number of playable environments.
int GameData::GetAvailableEnvironmentsCount() const {
    const int count = static_cast<int>(AvailableEnvironmentNames().size());
    Log::Info("Available environments {0}", count);
    return count;
}

int GameData::LockedCarsCount() const {
    const int count = static_cast<int>(std::count(iscarlocked.begin(), iscarlocked.end(), true));
    Log::Info("Locked Cars count is: {0}", count);
    return count;
}

// Also true while cars are still locked, once the ad counter has run out.
bool GameData::AllCarsUnlockedViaAds() const {
    return CurrentUnlockViaAdsCounter <= 0 ||
           std::find(iscarlocked.begin(), iscarlocked.end(), true) == iscarlocked.end();
}

// Counts down, despite the name: from 3, three calls reach 0 and AllCarsUnlockedViaAds turns true.
// Nothing stops it going below 0, which is why that test uses <= 0.
void GameData::IncreaseFreeUnlockAdsCounter() { --CurrentUnlockViaAdsCounter; }

// Changes the record in memory only; saving it is up to the caller.
void GameData::ResetGameData() {
    Log::Info("Resetting Game Data");
    ResetAllLevels();
    ResetAllUnlockedLevels();
    ResetAllUnlockedEnvironments();
    cash = 100;
    currentlySelectedCarIndex = 0;
    browsingCarIndex = 0;
    lastLoginDay = 0;
    lastLoginMonth = 0;
    lastLoginYear = 0;
    DailyReward = 1;
    TodayRewardClaimed = false;
    // Both lists keep their length and only entry 0 ends up unlocked, which matches the car
    // indices set to 0 above. An empty list stays empty.
    for (size_t i = 0; i < iscarlocked.size(); ++i) iscarlocked[i] = i != 0;
    for (size_t i = 0; i < ispaintlocked.size(); ++i) ispaintlocked[i] = i != 0;
    player_name = "Player";
    age = 20;
    male = true;
    female = false;
}

void GameData::ResetAllLevels() { SetForEveryEnvironment(LevelToLoad, 1); }

void GameData::ResetAllUnlockedLevels() { SetForEveryEnvironment(UnlockedLevelIndex, 0); }

// Desert is the one environment left open, so a reset player has somewhere to start.
void GameData::ResetAllUnlockedEnvironments() {
    for (GameplayEnvironment environment : AvailableEnvironmentNames())
        EnvironmentUnlocked.Set(environment, environment == GameplayEnvironment::Desert ? 1 : 0);
}

void GameData::MaxOutAllLevels() { SetForEveryEnvironment(LevelToLoad, kMaxedLevelToLoad); }

void GameData::MaxOutAllLockedLevels() {
    SetForEveryEnvironment(UnlockedLevelIndex, kMaxedUnlockedLevelIndex);
}

// The order matters: LevelCount is settled before ClampLevels uses it as the upper limit. The car
// indices are checked against the default list's length, which ExtendLocks then guarantees for
// iscarlocked, so both indices are valid in it.
void GameData::ClampToRange(const GameData& defaults) {
    const int cars = static_cast<int>(defaults.iscarlocked.size());
    ClampCarIndex("currentlySelectedCarIndex", currentlySelectedCarIndex, cars);
    ClampCarIndex("browsingCarIndex", browsingCarIndex, cars);
    // The level counts are the game's data: a version with more levels shows them to everyone.
    if (!defaults.LevelCount.empty() && !(LevelCount == defaults.LevelCount)) {
        Log::Info("GameData: the level counts are the game's own, not the file's");
        LevelCount = defaults.LevelCount;
    }
    // Runs even when the defaults have no level counts; the record's own counts are the limits
    // then.
    ClampLevels();
    ExtendLocks("iscarlocked", iscarlocked, defaults.iscarlocked.size());
    ExtendLocks("ispaintlocked", ispaintlocked, defaults.ispaintlocked.size());
}

void GameData::ClampLevels() {
    std::optional<GameplayEnvironment> firstPlayable;
    for (const auto& [environment, count] : LevelCount) {
        // An environment without levels has no valid range, so its entries stay as they are and it
        // cannot become the fallback selection.
        if (count <= 0) continue;
        if (!firstPlayable) firstPlayable = environment;
        // UnlockedLevelIndex reaches LevelCount once the last level is completed.
        ClampEntry("LevelToLoad", LevelToLoad, environment, 1, count);
        // With a count of 10, LevelToLoad 11 becomes 10, since no level 11 exists, but
        // UnlockedLevelIndex 10 is kept and only 11 or more is lowered.
        ClampEntry("UnlockedLevelIndex", UnlockedLevelIndex, environment, 0, count);
        if (!TotalStarScore.ContainsKey(environment)) {
            Log::Warning("GameData: TotalStarScore has no entry for {0}; adding an empty one",
                         environment);
            TotalStarScore.GetOrAdd(environment);
        }
    }
    // Without a playable environment there is nothing to fall back on, so SelectedEnvironment
    // keeps its value.
    if (!firstPlayable) {
        Log::Error("GameData: no environment has levels");
        return;
    }
    const int* selected = LevelCount.Find(SelectedEnvironment);
    if (!selected || *selected <= 0) {
        // The old selection is logged as a number, which works even for a value that names no
        // environment.
        Log::Warning("GameData: SelectedEnvironment {0} has no levels; using {1}",
                     static_cast<int>(SelectedEnvironment), *firstPlayable);
        // The replacement is the first environment with levels in the table's own order.
        SelectedEnvironment = *firstPlayable;
    }
}

}  // namespace sc
