#pragma once
// The player's progress and preferences: one record, kept live by HUB, changed in place by every
// screen and written whole to GameData.json by SaveManager.

#include <array>
#include <string>
#include <vector>

#include "platform/engine/fields.h"
#include "save/game_tables.h"
#include "save/gameplay_environment.h"

namespace sc {

class GameData {
public:
    // Fields, in the order the save file lists them.
    IntDictionary LevelToLoad;              ///< 1-based level the gameplay scene loads next
    IntDictionary UnlockedLevelIndex;       ///< levels completed in a row = index of the next
    IntDictionary LevelCount;               ///< levels of each environment (designer's data)
    IntDictionary EnvironmentUnlocked;      ///< 1 unlocked, 0 locked
    BoolDictionary EnvironmentUnlockViaAds; ///< may be unlocked by a rewarded ad; absent = no
    IntArrayDictionary TotalStarScore;      ///< stars per level, one holder per environment
    int cash = 0;                           ///< coin balance
    GameplayEnvironment SelectedEnvironment = GameplayEnvironment::Desert;
    int currentlySelectedCarIndex = 0;      ///< car driven: index of the car templates
    int browsingCarIndex = 0;               ///< car shown in the garage
    int lastLoginDay = 0;                   ///< date of the last daily-reward check
    int lastLoginMonth = 0;
    int lastLoginYear = 0;
    int DailyReward = 0;                    ///< day of the daily-reward calendar, from 1
    bool DoubleRewardClaimed = false;       ///< today's reward was doubled
    int TargetUnlockViaAdsCounter = 3;      ///< not read by the game
    int CurrentUnlockViaAdsCounter = 3;     ///< ads still to watch for a free car
    bool TodayRewardClaimed = false;
    bool onceingame = false;                ///< the profile was entered once
    std::vector<bool> iscarlocked;          ///< per car index: true = locked
    std::vector<bool> ispaintlocked;        ///< per paint: true = locked
    bool ismusic = false;                   ///< music on
    bool issound = false;                   ///< sound effects on
    float music_slider = 0;                 ///< music volume, 0 to 1
    float sound_slider = 0;                 ///< effects volume, 0 to 1
    std::string player_name;
    int age = 0;                            ///< years
    bool male = false;
    bool female = false;

    // Levels of the selected environment.
    int GetLevelToLoad(GameplayEnvironment environment) const;
    void SetLevelToLoad(int levelToLoad);
    int GetLatestUnlockedLevel() const;
    void SetLatestUnlockedLevel(int level_num);
    int GetLevelCount(GameplayEnvironment environment_name) const;
    /// Stars of "Level_{0}" in the selected environment; 0 for a level never scored.
    int GetLevelScore(const std::string& level_name) const;
    void SetLevelStarScore(const std::string& level_name, int val);

    // Environments.
    /// True when the environment is unlocked.
    bool CheckEnvironmentLockedState(GameplayEnvironment environment_name) const;
    bool CheckEnvironmentUnlockViaAdsState(GameplayEnvironment environment_name) const;
    /// Unlocks the environment and writes the save file.
    void UnlockEnvironment(GameplayEnvironment environment_name);
    /// Unlocks every environment that a rewarded ad may unlock and writes the save file.
    void UnlockAllEnvironments();
    /// Every environment in value order, None included.
    static std::array<GameplayEnvironment, 4> AvailableEnvironmentNames();
    int GetAvailableEnvironmentsCount() const;

    // Cars.
    int LockedCarsCount() const;
    bool AllCarsUnlockedViaAds() const;
    void IncreaseFreeUnlockAdsCounter();

    // Resets and cheats.
    /// A new player's progress; fields of the designer's data and settings stay.
    void ResetGameData();
    void ResetAllLevels();
    void ResetAllUnlockedLevels();
    void ResetAllUnlockedEnvironments();
    void MaxOutAllLevels();
    void MaxOutAllLockedLevels();

    /// Brings every value that indexes an array or table into range, logging each change:
    /// LevelCount becomes that of `defaults` (the game's data, when it has any), the car
    /// indices fit the cars of `defaults`, the levels and SelectedEnvironment fit LevelCount
    /// (missing entries added), the lock lists get at least the lengths of `defaults`'
    /// (extended locked).
    void ClampToRange(const GameData& defaults);

    /// The level entries of every environment with levels, and SelectedEnvironment, in range.
    void ClampLevels();

    /// Calls visit(name, member pointer) for every field, in declaration order.
    template <class Visit>
    static void ForEachField(Visit&& visit);
    static void Describe(Fields<GameData>& f) {
        ForEachField([&f](const char* name, auto member) { f.add(name, member); });
    }

    friend bool operator==(const GameData&, const GameData&) = default;
};

/// In templates a GameData field names a file in the save file's own form:
/// "database": "asset:save/new_player.json" (game_data_json.cpp).
const FieldCodec& CodecFor(FieldTag<GameData>);

template <class Visit>
void GameData::ForEachField(Visit&& visit) {
    visit("LevelToLoad", &GameData::LevelToLoad);
    visit("UnlockedLevelIndex", &GameData::UnlockedLevelIndex);
    visit("LevelCount", &GameData::LevelCount);
    visit("EnvironmentUnlocked", &GameData::EnvironmentUnlocked);
    visit("EnvironmentUnlockViaAds", &GameData::EnvironmentUnlockViaAds);
    visit("TotalStarScore", &GameData::TotalStarScore);
    visit("cash", &GameData::cash);
    visit("SelectedEnvironment", &GameData::SelectedEnvironment);
    visit("currentlySelectedCarIndex", &GameData::currentlySelectedCarIndex);
    visit("browsingCarIndex", &GameData::browsingCarIndex);
    visit("lastLoginDay", &GameData::lastLoginDay);
    visit("lastLoginMonth", &GameData::lastLoginMonth);
    visit("lastLoginYear", &GameData::lastLoginYear);
    visit("DailyReward", &GameData::DailyReward);
    visit("DoubleRewardClaimed", &GameData::DoubleRewardClaimed);
    visit("TargetUnlockViaAdsCounter", &GameData::TargetUnlockViaAdsCounter);
    visit("CurrentUnlockViaAdsCounter", &GameData::CurrentUnlockViaAdsCounter);
    visit("TodayRewardClaimed", &GameData::TodayRewardClaimed);
    visit("onceingame", &GameData::onceingame);
    visit("iscarlocked", &GameData::iscarlocked);
    visit("ispaintlocked", &GameData::ispaintlocked);
    visit("ismusic", &GameData::ismusic);
    visit("issound", &GameData::issound);
    visit("music_slider", &GameData::music_slider);
    visit("sound_slider", &GameData::sound_slider);
    visit("player_name", &GameData::player_name);
    visit("age", &GameData::age);
    visit("male", &GameData::male);
    visit("female", &GameData::female);
}

}  // namespace sc
